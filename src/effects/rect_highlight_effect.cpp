#include "effects/rect_highlight_effect.h"

#include "effects/effect_util.h"

CRectHighLightEffect::CRectHighLightEffect(const char* n, const Point2f* pos, const void* params) : CEffect(n) {
  if (params) {
    const int32_t* r = static_cast<const int32_t*>(params);
    left = r[0];
    top = r[1];
    right = r[2];
    bottom = r[3];
  }
  if (pos) {
    x = pos->x;
    y = pos->y;
  }
}

uint32_t CRectHighLightEffect::Start() {
  elapsed = 0.0f;
  lifetime = 2.0f;
  sprite = fx::texture(RECT_HL_TEXTURE);
  colour1 = fx::argb(255, 255, 255, 0);
  colour2 = fx::argb(0, 255, 102, 0);
  // Deviation: a second Start builds the sparkles anew instead of adding to them.
  sparkles.clear();
  const int64_t width = int64_t(right) - left, height = int64_t(bottom) - top;
  const int count = fx::countOf(double(width * height / 100));
  const int F = sprite ? grSpriteGetFrameTime(sprite) : 0;
  const float cx = (float(left) + float(right)) / 2.0f, cy = (float(top) + float(bottom)) / 2.0f;
  const float hw = float(width) / 2.0f, hh = float(height) / 2.0f;
  sparkles.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    Sparkle& sp = sparkles[size_t(i)];
    sp.start = (lifetime - float(int(float(F) * 0.001f))) * float(fx::rnd()) / 32768.0f;
    uint32_t ch[3];
    const uint32_t a[3] = {fx::chanR(colour1), fx::chanG(colour1), fx::chanB(colour1)};
    const uint32_t b[3] = {fx::chanR(colour2), fx::chanG(colour2), fx::chanB(colour2)};
    for (int k = 0; k < 3; ++k)
      ch[k] = fx::byteOf(float(a[k]) + float(fx::rnd()) / 32768.0f * (float(b[k]) - float(a[k])));
    sp.colour = fx::argb(255, ch[0], ch[1], ch[2]);
    // No point is drawn for every third sparkle (the random sequence stays as it is); it is
    // left out of the drawing rather than shown at the screen's corner.
    if (i % 3 == 0) continue;
    sp.placed = true;
    bool inside = false;
    for (int tries = 0; tries < RECT_HL_MAX_TRIES && !inside; ++tries) {
      sp.x = int32_t(float(left) + float(fx::rnd()) / 32768.0f * float(width));
      sp.y = int32_t(float(top) + float(fx::rnd()) / 32768.0f * float(height));
      const float dx = float(sp.x) - cx, dy = float(sp.y) - cy;
      inside = dx * dx / (hw * hw) + dy * dy / (hh * hh) < 1.0f;
    }
    // Mended: a rectangle one pixel wide or high has no point strictly inside its ellipse.
    if (!inside) {
      sp.x = int32_t(cx);
      sp.y = int32_t(cy);
    }
  }
  return 0;
}

uint32_t CRectHighLightEffect::Update(float dt) {
  if (finished) return 0;
  elapsed += dt;
  if (elapsed > lifetime) finished = 1;
  return 0;
}

uint32_t CRectHighLightEffect::Draw(float) {
  // The catalogue's sprite is taken again: a catalogue reload replaces the one seen at Start.
  sprite = fx::texture(RECT_HL_TEXTURE);
  if (finished || !fx::usable(sprite)) return 0;
  const int w = sprite->width, h = sprite->height;
  const float cycle = float(grSpriteGetFrameTime(sprite)) * 0.001f;
  for (const Sparkle& sp : sparkles) {
    if (!sp.placed || sp.start > elapsed || elapsed > sp.start + cycle) continue;
    grDrawRegion(fx::MAT_ADD_TINT_OPAQUE, sp.x - w / 2, sp.y - h / 2, w, h, sprite, 0, 0, w, h, sp.colour,
                 int((elapsed - sp.start) * 1000.0f));
  }
  return 0;
}

uint32_t CRectHighLightEffect::Stop() {
  sparkles.clear();
  return 0;
}

uint32_t CRectHighLightEffect::Release() { return Stop(); }
