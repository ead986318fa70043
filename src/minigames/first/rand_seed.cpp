/*
 * Defines the shared generator and reseeds it from the timer value.
 */
#include "minigames/first/rand_seed.h"

#include "platform/timer.h"

CRandom g_RandSeedA;

void randSeedAFromClock() {
  g_RandSeedA.setSeed(uint32_t(int64_t(timerGetTime())));
}
