/*
 * Start looks up the translated lost text, loads a font and lays the letters out on a line centred
 * at x 330, each with its own bounce factor. Update moves every letter along a damped swing toward
 * y 300 for A seconds, then holds it there. Draw fades the text in over A, holds it for H and
 * fades it out over F. Stop, also run by the destructor, releases the font and drops the letters,
 * so Start must come before Update and Draw.
 */
#include "effects/lose_effect.h"

#include <cmath>

#include "effects/effect_util.h"
#include "platform/ini.h"

CMiniGameLoseEffect::CMiniGameLoseEffect(const char* n, const Point2f*, const void*) : CEffect(n) {}

CMiniGameLoseEffect::~CMiniGameLoseEffect() { CMiniGameLoseEffect::Stop(); }

uint32_t CMiniGameLoseEffect::Start() {
  fx::copyText(text, iniLookupTranslation("data/translation.ini", "#EFFECT_MG_LOST"));
  elapsed = 0.0f;
  A = 1.8f;
  H = 0.8f;
  F = 0.7f;
  // A second Start drops the reference of the first.
  if (font) grReleaseFont(font);
  font = grLoadFont(EFFECT_LOSE_FONT_FILE, nullptr);
  colour = 0xFFFFFFFFu;
  current.clear();
  target.clear();
  bounce.clear();
  const float lineHeight = font ? float(CGraphFont::GetHeight(font)) : 0.0f;
  int x = 330 - fx::textWidth(font, text) / 2;
  for (int i = 0; text[i]; ++i) {
    const int w = fx::charWidth(font, text[i]);
    const float cx = float(x) + float(w) / 2.0f;
    current.emplace_back(cx, -lineHeight);
    target.emplace_back(cx, 300.0f);
    // Bounce factor 8.0 to 12.9, since rnd() * 50 >> 15 is 0 to 49.
    bounce.push_back(float(((fx::rnd() * 50) >> 15) + 80) * 0.1f);
    x = int(float(x) + float(w));
  }
  finished = 0;
  return 1;
}

uint32_t CMiniGameLoseEffect::Update(float dt) {
  if (finished) return 0;
  const float p = elapsed / A;
  for (size_t i = 0; i < current.size(); ++i) {
    current[i].x = target[i].x;
    if (p > 1.0f) {
      current[i].y = target[i].y;
    } else {
      const float q = 1.0f - p;
      // At p 0 this is 300 - 350 = -50, above the line; the (1 - p) cubed factor shrinks the swing
      // to 0 by p 1.
      current[i].y =
          int32_t(300.0f + 350.0f * std::cos(3.14159265f * (1.0f + bounce[i] * p * p)) * (q * q * q));
    }
  }
  elapsed += dt;
  // The clock is clamped to A + H + F, 3.3 s, as the effect finishes.
  if (elapsed > A + H + F) {
    elapsed = A + H + F;
    finished = 1;
  }
  return 0;
}

uint32_t CMiniGameLoseEffect::Draw(float alpha) {
  if (finished) return 0;
  float f = 0.0f;
  if (elapsed <= A)
    f = elapsed / A;
  else if (elapsed <= A + H)
    f = 1.0f;
  else if (elapsed <= A + H + F)
    f = 1.0f - (elapsed - A - H) / F;
  if (!font) return 0;
  // Only the alpha byte of colour is replaced; f 0.5 and alpha 1 give 127.
  const uint32_t c = (colour & 0x00FFFFFFu) | fx::byteOf(f * 255.0f * alpha) << 24;
  for (size_t i = 0; i < current.size() && text[i]; ++i) {
    const char16_t one[2] = {text[i], 0};
    CGraphFont::DrawText(fx::MAT_TEXT, font, current[i].x, current[i].y, 1.0f, 1.0f, one, c, 0, 0, 0);
  }
  return 0;
}

uint32_t CMiniGameLoseEffect::Stop() {
  finished = 1;
  if (font) grReleaseFont(font);
  font = nullptr;
  current.clear();
  target.clear();
  bounce.clear();
  return 1;
}
