/*
 * Sets up spot-the-difference for the zoo photos: ten circles given as centre x, y and radius in
 * left-photo pixels, counter icons 32 px apart and the found effect starting at x 344.
 */
#include "minigames/late/photo_zoo.h"

namespace {

constexpr float kZooDiffs[10][3] = {{88, 119, 24}, {304, 139, 28}, {218, 310, 24}, {265, 467, 27}, {167, 519, 20},
                                 {47, 437, 32}, {24, 377, 22},  {22, 313, 24},  {48, 180, 22},  {265, 330, 21}};

}  // namespace

const PhotoSpotConfig CMinigamePhotoZOO::kConfig = {
    "data\\l9_1\\minigame02\\", "LEVEL09_1_MINIGAME02_RULES", "LEVEL09_1_MINIGAME02_HINT_NAME", kZooDiffs, 10, 32, 344};

CMinigamePhotoZOO::CMinigamePhotoZOO(const char* identifier) : CMinigamePhotoSpot(identifier, kConfig) {}
