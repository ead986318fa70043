// One ball of the match-three minigame thrown along an arc from its cell towards a target,
// shrinking and fading over 0.7 s.
#pragma once

#include "effects/effect.h"

struct CSprite;

class CMiniGameMatch3Effect : public CEffect {
 public:
  // pos->x holds the ball's colour number 1 .. 6; params: four int32 start x, start y, end x, end y.
  CMiniGameMatch3Effect(const char* name, const Point2f* pos, const void* params);
  ~CMiniGameMatch3Effect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  // Releases the ball sprite.
  uint32_t Release() override;

  float lifetime = 0.7f;
  float elapsed = 0.0f;
  float startX = 0.0f, startY = 0.0f;
  float controlX = 0.0f, controlY = 50.0f;
  float endX = 0.0f, endY = 0.0f;
  CSprite* ball = nullptr;  // owned reference
};
