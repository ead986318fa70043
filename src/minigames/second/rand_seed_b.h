// The random state word shared by the minigames of this batch. Most of them reseed it from the
// millisecond clock at every Load, so every deal differs.
#pragma once

#include "platform/random.h"

extern CRandom g_RandSeedB;

// Reseeds g_RandSeedB with the clock's milliseconds, truncated.
void randSeedBFromClock();
