// An animated brush (catalogue texture 57) played at a point for 2 s, fading in and out.
#pragma once

#include "effects/effect.h"

class CBrushEffect : public CEffect {
 public:
  // pos: the point, or null for (0, 0); params is not used.
  CBrushEffect(const char* name, const Point2f* pos, const void* params);

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;

  float x = 0.0f, y = 0.0f;
  float phase = 0.0f;    // 0 .. 4, twice the seconds
  float opacity = 0.0f;  // 0 .. 1
};

constexpr int BRUSH_TEXTURE = 57;
