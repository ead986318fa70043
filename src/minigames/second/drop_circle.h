// The ring drop: rings are brought to an aiming line, moved with the mouse and dropped with a
// click; each falls under gravity, bounces off pegs and walls and lands in a basket (which is
// then filled and fades away) or falls out of the board. Filling all baskets wins; running out
// of rings with a basket open shows the lost text and starts again. The saucepans minigame runs
// the same engine with its own data and rules (the protected hooks).
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

struct DropPeg {
  float x = 0.0f, y = 0.0f;
};

class CMinigameDropCircle : public CMinigame {
 public:
  static constexpr int kMaxPegs = 48;
  static constexpr int kCatchers = 3;
  static constexpr int kMaxQueue = 6;
  // The ring comes up to the aiming line, is aimed, falls; closing fades everything out.
  enum { kComing = 1, kAiming = 2, kFalling = 3, kClosing = 4 };

  explicit CMinigameDropCircle(const char* identifier);
  ~CMinigameDropCircle() override;

  void Solve() override;
  void Start() override;
  void Close() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 0; }
  int OnChar(uint32_t, uint32_t) override { return 0; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;
  int PegCount() const { return pegs.GetSize(); }

  CArray<DropPeg> pegs;
  uint8_t pegVisible[kMaxPegs] = {};
  float pegRadius = 10.0f;
  float catcherX[kCatchers] = {}, catcherY[kCatchers] = {};
  int32_t catcherCount = kCatchers;
  float catchRadius[kCatchers] = {};
  float catcherAlpha[kCatchers] = {};
  float pegGlow[kMaxPegs] = {};
  int32_t queue[kMaxQueue] = {};  // sprite index of each ring, in throwing order
  int32_t queueLength = 0;
  int32_t ringsLeft = 0;
  float aimGain = 12.0f;
  float ringRadius = 20.0f;
  float gravity = 300.0f;
  float ringX = 0.0f, ringY = 0.0f;
  float releaseVX = 0.0f, releaseVY = 100.0f;
  float vx = 0.0f, vy = 0.0f;
  float startX = 610.0f, startY = 31.0f;
  float aimLeft = 20.0f, aimWidth = 610.0f, aimY = 90.0f;
  float closingTimer = 4.5f;
  int32_t state = kComing;
  float mouseX = 0.0f, mouseY = 0.0f;
  CArray<CSprite*> sprites;
  const char* lostTextKey = nullptr;

 protected:
  // The flight constants both boards share, with a new ring at (x, 31) coming to the aiming line.
  void ResetFlight(float x);
  // Ring back to the start point, the next ring of the queue to the front.
  void NextRing();
  void RingToStart();
  // The catch step of a falling ring.
  virtual void Catch();
  virtual void PegSound(int peg);
  // The ring fell below the board.
  virtual void Fallen();
  // The catchers' fade and the win test after the states.
  virtual void StepCatchers(float dt);
  // Whether a ring is there to bring to the aiming line.
  virtual bool RingWaiting() const { return true; }
};
