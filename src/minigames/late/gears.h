// The gear-train minigame: loose gears are dragged from the tray onto a chain of pins; a pin
// turns when it carries a gear of its size and the pin before it turns. The gear on the last
// pin turning wins.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

struct GearPin {
  int32_t x = 0, y = 0;
  int32_t requiredSize = -1;
  int32_t gear = -1;
  int32_t direction = 0;
  int32_t placedSize = -1;
};

struct GearWheel {
  CSprite* sprite = nullptr;
  int32_t homeX = 0, homeY = 0;
  int32_t x = 0, y = 0;
  int32_t turning = 0;
  int32_t direction = 1;
  int32_t sizeClass = -1;
  int32_t pin = -1;
  int32_t cycleTime = 1000;
  float phase = 0.0f;
};

class CMinigameGears : public CStagedMinigame {
 public:
  static constexpr int kPins = 7;
  static constexpr int kGears = 7;

  explicit CMinigameGears(const char* identifier);
  ~CMinigameGears() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void BeforeStage(float dt) override;
  void AfterStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // Pick radius of a size class: (4 - size) x 25.
  static int PickRadius(int sizeClass) { return (4 - sizeClass) * 25; }

  CArray<CSprite*> sprites;
  GearPin pins[kPins];
  GearWheel gears[kGears];
  void* mainSound = nullptr;
  void* gearSounds[kGears] = {};  // entries 1 .. 6 used
  int32_t held = -1;

 private:
  void StopSounds();
  void StopGearSound(int g);
  static void Turn(GearWheel& g, float dt);
  void DrawGear(const GearWheel& g, int time, uint32_t colour) const;
};
