// The bowling photo pair: 15 differences.
#pragma once

#include "minigames/late/photo_spot.h"

class CMinigameBowlingPhoto : public CMinigamePhotoSpot {
 public:
  explicit CMinigameBowlingPhoto(const char* identifier);
  static const PhotoSpotConfig kConfig;
};
