// Find-the-pair with footprints.
#pragma once

#include "minigames/late/pair_tiles.h"

// Adds only a constructor and the config table to the pair-tiles game.
class CMinigameImprints : public CMinigamePairTiles {
 public:
  explicit CMinigameImprints(const char* identifier);
  static const PairTilesConfig kConfig;
};
