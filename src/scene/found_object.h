// A picture of a found object or taken item that glows once where it was found, then flies
// along a curve to its task-panel slot or inventory slot, leaving a trail of small effects.
#pragma once

#include <cstdint>

#include "platform/math.h"

struct CSprite;

class CFoundObject {
 public:
  // horizontal chooses which side the curve bends to (by the horizontal direction instead
  // of the vertical one).
  CFoundObject(const char* spriteFile, float fromX, float fromY, float toX, float toY, int horizontal);
  CFoundObject(const CFoundObject&) = delete;
  CFoundObject& operator=(const CFoundObject&) = delete;
  virtual ~CFoundObject();

  // One step of dt seconds towards the target point (followed each step).
  int Update(float dt, float targetX, float targetY);
  int Draw(float alpha);
  int LoadSprite();
  int ReleaseSprite();
  // Drops both the sprite and its file name.
  int Release();

  int32_t mode = 0;
  float trailRate = 24.0f;
  float trailTimer = 0.0f;
  float bend = 1.0f;
  Point2f start;
  float progress = 0.0f;
  float rate = 0.0f;
  CSprite* sprite = nullptr;
  char* spriteFile = nullptr;
  float glow = 0.0f;
  float glowSpeed = 3.0f;
  int32_t glowPulses = 1;
  int32_t arrived = 0;
  Point2f pos;
};

// Installs the world's service that deletes flights (done at start-up).
void foundObjectInstallWorldServices();
