/*
 * Shows the brush texture at a point for 2 s. Update advances a phase at twice the seconds and
 * turns it into an opacity ramp. Draw puts that opacity into the colour's alpha and the phase into
 * the frame time.
 */
#include "effects/brush_effect.h"

#include "effects/effect_util.h"

CBrushEffect::CBrushEffect(const char* n, const Point2f* pos, const void*) : CEffect(n) {
  if (pos) {
    x = pos->x;
    y = pos->y;
  }
}

uint32_t CBrushEffect::Update(float dt) {
  phase += dt * 2.0f;
  // The phase runs 0 to 0.5 ramping up (0.25 gives 0.5), holds at 1 up to 3, then falls back to 0;
  // at 4 (2 s) the effect finishes.
  if (phase >= 4.0f) {
    finished = 1;
    opacity = 0.0f;
  } else if (phase < 0.5f) {
    opacity = 2.0f * phase;
  } else if (phase <= 3.0f) {
    opacity = 1.0f;
  } else {
    opacity = 4.0f - phase;
  }
  return 1;
}

uint32_t CBrushEffect::Draw(float alpha) {
  CSprite* s = fx::texture(BRUSH_TEXTURE);
  if (!fx::world() || !fx::usable(s)) return 1;
  const int w = s->width, h = s->height;
  grDrawRegion(fx::MAT_TEXT, int(x - 67.0f), int(y - 71.0f), w, h, s, 0, 0, w, h,
               fx::argb(fx::byteOf(opacity * 255.0f * alpha), 255, 255, 255), int(phase * 1000.0f));
  return 1;
}
