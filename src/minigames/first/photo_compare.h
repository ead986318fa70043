// Spot the difference: two photographs side by side, the right one 347 pixels to the right;
// the player clicks the 8 places where they differ while a loupe mark shows the same point on
// the other photograph. Finding all 8 wins.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"

struct CSprite;

class CMinigamePhotoCompare : public CStagedMinigame {
 public:
  static constexpr int kDiffs = 8;
  static constexpr float kOffset = 347.0f;

  explicit CMinigamePhotoCompare(const char* identifier);
  ~CMinigamePhotoCompare() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // The same point on the other photograph; (-100, -100) from x 660 on.
  static Point2f MirrorPoint(int x, int y);
  // Differences not open (found, fading in or shown).
  int FoundCount() const;

  const char* findSound = "mg14_2_tick";
  const char* missSound = "mg14_2_error";
  float loupeX = -100.0f, loupeY = -100.0f;
  float diffs[kDiffs][3] = {{108, 410, 24}, {211, 521, 30}, {119, 365, 24}, {211, 262, 27},
                            {265, 311, 18}, {228, 421, 32}, {180, 406, 11}, {24, 247, 15}};
  int32_t diffState[kDiffs] = {};  // 0 open, 1 found and fading in, 2 found
  float diffTimer[kDiffs] = {};
  CArray<Point2f> misses;  // left-photograph coordinates
  CArray<float> missTimers;
  CArray<CSprite*> sprites;
};
