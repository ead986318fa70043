// The random state word shared by the minigames of this batch (and the jigsaw code beside
// them). Most minigames reseed it from the millisecond clock at every Load.
#pragma once

#include "platform/random.h"

extern CRandom g_RandSeedA;

// Reseeds g_RandSeedA with the clock's milliseconds, truncated.
void randSeedAFromClock();
