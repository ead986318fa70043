// The zoo photo pair: 10 differences.
#pragma once

#include "minigames/late/photo_spot.h"

class CMinigamePhotoZOO : public CMinigamePhotoSpot {
 public:
  explicit CMinigamePhotoZOO(const char* identifier);
  static const PhotoSpotConfig kConfig;
};
