// One star of the catalogue that wanders from a point for 0.7 s, turning at random moments.
#pragma once

#include "effects/effect.h"

class CFlyingStarEffect : public CEffect {
 public:
  // pos: the start point (null starts at (0, 0)); the third argument is not used.
  CFlyingStarEffect(const char* name, const Point2f* pos, const void* unused);

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;

  float elapsed = 0.0f;
  float lifetime = 0.7f;
  int32_t texture = 36;
  float x = 0.0f, y = 0.0f;
  float dirX = 0.0f, dirY = 1.0f;
  float speed = 1.2f;  // pixels per logic step
  uint32_t colour = 0xFFFFFFFFu;
  float turnTimer = 0.0f;
};
