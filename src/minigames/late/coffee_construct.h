// The coffee machine assembly: six parts are taken from the tray and dropped near their places;
// each fitted part shows and starts its animation; with all six in, the machine brews for 3 s
// and the game is won.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

// An animation timer: loops, or runs once and reports finished.
struct CoffeeTimer {
  float time = 0.0f;
  float duration = 1.0f;
  int32_t running = 0;
  int32_t oneShot = 0;
  int32_t finished = 0;

  void Step(float dt);
};

class CMinigameCoffeeMachineConstruct : public CStagedMinigame {
 public:
  static constexpr int kParts = 6;

  explicit CMinigameCoffeeMachineConstruct(const char* identifier);
  ~CMinigameCoffeeMachineConstruct() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  bool AllFitted() const;

  CArray<CSprite*> sprites;
  CoffeeTimer timers[5];
  int32_t fitted[kParts] = {};
  int32_t targetX[kParts] = {}, targetY[kParts] = {}, snap[kParts] = {};
  int32_t held = -1;
  int32_t mouseX = 0, mouseY = 0;
  uint32_t randState = 125423u;
};
