// The lockpick: eight spring catches that must be lifted in one secret order; a catch lifted
// out of order drops every lifted catch. When all eight are up the bolt slides open.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

class CMinigameLockpick : public CStagedMinigame {
 public:
  static constexpr int kCatches = 8;
  enum CatchState { kDown = 0, kRising = 1, kUp = 2, kFalling = 3 };

  explicit CMinigameLockpick(const char* identifier);
  ~CMinigameLockpick() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;
  // The first down catch under the point; -1 for none (or without the catch picture).
  int CatchAt(int x, int y) const;

  int32_t liftOrder[kCatches] = {4, 1, 6, 3, 7, 2, 5, 0};
  float pickX = 19.0f, pickY = 324.0f;
  float restPoints[kCatches][2] = {{145, 242}, {195, 240}, {244, 239}, {293, 239},
                                   {341, 239}, {390, 239}, {439, 239}, {490, 239}};
  float liftedPoints[kCatches][2] = {{145, 204}, {195, 192}, {244, 185}, {293, 175},
                                     {341, 175}, {390, 185}, {439, 192}, {490, 204}};
  float motion = 0.0f;
  int32_t catches[kCatches] = {};
  int32_t moving = 0;
  int32_t hoveredCatch = -1;
  CArray<CSprite*> sprites;

 private:
  void PickUnder(int k);
};
