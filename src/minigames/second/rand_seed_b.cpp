/*
 * Owns the shared generator and reseeds it from the clock.
 */
#include "minigames/second/rand_seed_b.h"

#include "platform/timer.h"

CRandom g_RandSeedB;

void randSeedBFromClock() { g_RandSeedB.setSeed(uint32_t(int64_t(timerGetTime()))); }
