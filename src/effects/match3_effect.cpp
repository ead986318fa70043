/*
 * A ball of one of six colours flies for 0.7 s along a quadratic Bézier from the params' start to
 * their end. The curve bends through a control point above the end at y 50. The ball shrinks to
 * half size and fades to 20% opacity on the way. The colour number comes in pos->x; the position
 * comes from params.
 */
#include "effects/match3_effect.h"

#include "effects/effect_util.h"
#include "platform/strings.h"

CMiniGameMatch3Effect::CMiniGameMatch3Effect(const char* n, const Point2f* pos, const void* params) : CEffect(n) {
  if (params) {
    const int32_t* p = static_cast<const int32_t*>(params);
    startX = float(p[0]);
    startY = float(p[1]);
    endX = float(p[2]);
    endY = float(p[3]);
  }
  controlX = endX;
  controlY = 50.0f;
  // The colour number is the float's integer part; values out of int range count as none.
  const float c = pos ? pos->x : 0.0f;
  // pos x 3.7 selects ball_3; 0, 7 or anything outside -1000 to 1000 loads no sprite, and Draw
  // then shows nothing.
  const int number = (c > -1000.0f && c < 1000.0f) ? int(c) : 0;
  if (number >= 1 && number <= 6) {
    char file[64];
    strFormat(file, sizeof file, "data/l14/minigame1/ball_%d.tga", number);
    ball = grLoadSprite(file, nullptr, 0);
  }
}

CMiniGameMatch3Effect::~CMiniGameMatch3Effect() { CMiniGameMatch3Effect::Release(); }

uint32_t CMiniGameMatch3Effect::Update(float dt) {
  if (finished) return 1;
  elapsed += dt;
  if (elapsed > 0.7f) finished = 1;
  return 1;
}

uint32_t CMiniGameMatch3Effect::Draw(float alpha) {
  if (finished || !fx::usable(ball)) return 1;
  const float p = elapsed / 0.7f;
  const float u = 1.0f - p;
  // The quadratic Bézier: at p 0.5 the point is a quarter start, half control and a quarter end.
  const float px = startX * (u * u) + controlX * (2.0f * p * u) + endX * (p * p);
  const float py = startY * (u * u) + controlY * (2.0f * p * u) + endY * (p * p);
  const float s = 1.0f - 0.5f * p;
  // Opacity falls from 1 to 0.2 over the flight and is scaled by the caller's alpha.
  const float opacity = (1.0f - 0.8f * p) * alpha;
  const int w = ball->width, h = ball->height;
  grDrawRegion(fx::MAT_FADE, int(px - float(w / 2)), int(py - float(h / 2)), int(float(w) * s), int(float(h) * s),
               ball, 0, 0, w, h, fx::argb(fx::byteOf(opacity * 255.0f), 255, 255, 255), 0);
  return 1;
}

uint32_t CMiniGameMatch3Effect::Release() {
  // The handle is cleared so that Release and the destructor drop the reference once.
  if (ball) grReleaseSprite(ball);
  ball = nullptr;
  return 1;
}
