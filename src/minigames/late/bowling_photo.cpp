/*
 * Gives the shared photo-spot game the bowling photo's settings: its data folder, rules and
 * hint-name keys, and a table of 15 differences with three numbers each.
 */
#include "minigames/late/bowling_photo.h"

namespace {

constexpr float kBowlingDiffs[15][3] = {{25, 135, 30},  {200, 172, 22}, {245, 200, 12}, {280, 245, 18}, {278, 282, 20},
                                 {120, 215, 15}, {165, 237, 13}, {195, 296, 22}, {165, 348, 20}, {308, 410, 20},
                                 {290, 455, 23}, {50, 251, 15},  {93, 325, 18},  {51, 400, 15},  {51, 507, 15}};

}  // namespace

// The count 15 here must match the row count of kBowlingDiffs.
const PhotoSpotConfig CMinigameBowlingPhoto::kConfig = {
    "data\\l2_2\\minigame01\\", "LEVEL02_2_MINIGAME01_RULES", "LEVEL02_2_MINIGAME01_HINT_NAME", kBowlingDiffs, 15, 21, 339};

CMinigameBowlingPhoto::CMinigameBowlingPhoto(const char* identifier) : CMinigamePhotoSpot(identifier, kConfig) {}
