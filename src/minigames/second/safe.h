// The safe: concentric rings of a picture, each turned by a random number of steps; the player
// turns a ring one step at a time (left button clockwise, right anticlockwise) until every
// ring stands at step 0, after which the lever moves and the door opens.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

struct SafeRing {
  CSprite* sprite = nullptr;
  float radius = 0.0f;
  int32_t step = 0;
};

class CMinigameSafe : public CMinigame {
 public:
  // With every ring in place the lever moves; the opened door then waits before the fade-out.
  enum { kFadingIn = 1, kPlaying = 2, kLeverMoving = 3, kWaiting = 4, kFadingOut = 5 };

  explicit CMinigameSafe(const char* identifier);
  ~CMinigameSafe() override;

  void Solve() override;
  void Start() override;
  void Close() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 0; }
  int OnChar(uint32_t, uint32_t) override { return 0; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override {}
  int Load() override;
  int ReleaseSprites() override;

  // The innermost ring containing the point; -1 when none.
  int RingAtPoint(int x, int y) const;
  void RotateRing(int r, bool clockwise);
  // Loads the rings of the table, each but the centre turned by a random number of steps
  // (turned) or all at step 0, and redraws the ring picture.
  void LoadRings(bool turned);
  // Draws the background and every ring at its turn into the ring picture.
  void RedrawRings();
  // The turn of a ring in radians.
  float RingAngle(int r) const;

  int32_t state = 0;  // 0 until Load
  float stateTimer = 0.0f;
  float fadeInTime = 0.0f, fadeOutTime = 0.0f, leverTime = 0.0f, waitTime = 0.0f;
  int32_t centreX = 0, centreY = 0;
  int32_t stepsPerTurn = 0;
  int32_t hovered = 0;
  TArray<SafeRing> rings;
  CSprite* background = nullptr;
  CSprite* handles[3] = {};
  CSprite* ringPicture = nullptr;
};
