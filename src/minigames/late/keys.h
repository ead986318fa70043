// Find-the-pair with keys.
#pragma once

#include "minigames/late/pair_tiles.h"

// Adds only a constructor and the config table to the pair-tiles game.
class CMinigameKeys : public CMinigamePairTiles {
 public:
  explicit CMinigameKeys(const char* identifier);
  static const PairTilesConfig kConfig;
};
