/*
 * Holds the particles of the letter reveal. A spark starts near a point with a random velocity and
 * falls under its gravity while its clock is inside [start, end], fading from full grey to black.
 * A glow stays in place and grows, then shrinks, over its window. The glow has no Update, so its t
 * is set from outside. Each holds one sprite reference that its destructor releases.
 */
#include "effects/effect_particles.h"

#include "effects/effect_util.h"

EffectSpark::EffectSpark(float px, float py, float s, float e, float g) : x(px), y(py), start(s), end(e) {
  // Offsets are -10 to 10 pixels each way; vy below is -150 to 10, so sparks mostly start upward,
  // and vx is -20 to 20.
  y += float(fx::rnd() % 21 - 10);
  x += float(fx::rnd() % 21 - 10);
  vy = float(10 - fx::rnd() % 161);
  vx = float(fx::rnd() % 41 - 20);
  // One spark in ten gets an extra upward kick of 50 to 150 and a sideways one of -20 to 20,
  // because rnd()/32768 lies in [0, 1).
  if (fx::rnd() % 10 == 1) {
    vy += -50.0f - float(fx::rnd()) * 100.0f / 32768.0f;
    vx += float(fx::rnd()) * 40.0f / 32768.0f - 20.0f;
  }
  // Gravity is 160 to 240 pixels per second squared times g; g 0.5 gives 80 to 120.
  gravity = int32_t(float(160 + crtRand() % 81) * g);
  t = 0.0f;
  // rnd() is 0 to 32767, so rnd()*3 >> 15 is 0, 1 or 2, an index into the three spark files.
  const int k = (fx::rnd() * 3) >> 15;
  sprite = grLoadSprite(EFFECT_SPARK_FILES[k], nullptr, 0);
}

EffectSpark::~EffectSpark() {
  if (sprite) grReleaseSprite(sprite);
  sprite = nullptr;
}

void EffectSpark::Update(float dt) {
  t += dt;
  if (t < start || t > end) return;
  vy += float(gravity) * dt;
  x += vx * dt;
  y += vy * dt;
}

void EffectSpark::Draw() {
  if (t < start || t > end || !fx::usable(sprite)) return;
  // With additive blending, a grey falling from 255 at start to 0 at end fades the spark out.
  const float k = 1.0f - (t - start) / (end - start);
  const uint32_t grey = fx::byteOf(k * 255.0f);
  const int w = sprite->width, h = sprite->height;
  grDrawRegion(fx::MAT_ADD_TINT, int(x - float(w / 2)), int(y - float(h / 2)), w, h, sprite, 0, 0, w, h,
               fx::argb(255, grey, grey, grey), 0);
}

EffectGlow::EffectGlow(float px, float py, float s, float e) : x(px), y(py), start(s), end(e) {
  sprite = grLoadSprite(EFFECT_GLOW_FILE, nullptr, 0);
}

EffectGlow::~EffectGlow() {
  if (sprite) grReleaseSprite(sprite);
  sprite = nullptr;
}

void EffectGlow::Draw() {
  if (t < start || t > end || !fx::usable(sprite)) return;
  const float p = (t - start) / (end - start);
  // k rises from 0 to 1 over the first half of the window and back to 0; at p 0.25 the glow is
  // drawn at half size, centred on its point.
  const float k = p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
  const int w = sprite->width, h = sprite->height;
  const float dw = float(w) * k, dh = float(h) * k;
  grDrawRegion(fx::MAT_ADD_TINT, int(x - dw / 2.0f), int(y - dh / 2.0f), int(dw), int(dh), sprite, 0, 0, w, h,
               GR_WHITE, 0);
}
