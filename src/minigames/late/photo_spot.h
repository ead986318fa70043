// Spot-the-difference on two photos side by side (the left photo x < 335, the right one 338
// pixels further right): clicks within a difference's circle mark it on both photos, others
// leave a short-lived "no" mark; a loupe follows the mouse on the opposite photo.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"
#include "platform/random.h"

struct CSprite;

// What differs between the games of this design.
struct PhotoSpotConfig {
  const char* folder;
  const char* rulesKey;
  const char* hintNameKey;
  const float (*diffs)[3];  // cx, cy, r in left-photo coordinates
  int diffCount;
  int iconStep;     // counter icons at x = 7 + step x j
  int effectBaseX;  // "GET_EFFECT" at base - step x n
};

class CMinigamePhotoSpot : public CStagedMinigame {
 public:
  static constexpr int kMaxDiffs = 16;
  // A point of the left photo lies this far right on the right photo.
  static constexpr int kRightPhotoOffset = 338;

  CMinigamePhotoSpot(const char* identifier, const PhotoSpotConfig& config);
  ~CMinigamePhotoSpot() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  int FoundCount() const;

  const PhotoSpotConfig& config;
  CArray<CSprite*> sprites;  // background, loupe, "no" mark, "yes" mark
  int32_t diffState[kMaxDiffs] = {};
  float diffTime[kMaxDiffs] = {};
  CArray<Point2f> misses;
  CArray<float> missAges;
  float loupeX = 0.0f, loupeY = 0.0f;
  CRandom rand;

 private:
  void MoveLoupe(int x, int y);
  void RemoveMiss(int i);
};
