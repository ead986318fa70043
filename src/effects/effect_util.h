// Small helpers shared by the effect classes: the world's catalogues, colour bytes and words,
// font widths and bounded wide-string copies.
#pragma once

#include <cstdint>

#include "effects/effect.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "world/trigger_system.h"

namespace fx {

// Fixed capacity of the effects' wide strings (terminator included).
constexpr int TEXT_UNITS = 256;

inline CTriggerSystem* world() { return g_TriggerSystem; }

// The catalogue texture's sprite; null without a world, out of range or without a sprite.
inline CSprite* texture(int index) { return g_TriggerSystem ? g_TriggerSystem->GetTexture(index) : nullptr; }

// A sprite that has pixels to draw.
inline bool usable(const CSprite* s) { return s && s->width > 0 && s->height > 0; }

// A value truncated to an integer and limited to 0 .. 255.
inline uint32_t byteOf(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return uint32_t(int(v));
}

inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
inline uint32_t chanR(uint32_t c) { return (c >> 16) & 0xFF; }
inline uint32_t chanG(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint32_t chanB(uint32_t c) { return c & 0xFF; }

// Deviation: particle counts are limited, so a damaged design record cannot exhaust memory or overflow.
// (They come from rectangles and radii of the design data.)
constexpr int MAX_PARTICLES = 100000;
inline int countOf(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= double(MAX_PARTICLES)) return MAX_PARTICLES;
  return int(v);
}

// One step of the effects' random state: 0 .. 32767.
inline int rnd() { return g_EffectRandom.randNext(); }

inline int textWidth(CGraphFont* font, const char16_t* text) {
  return (font && text) ? CGraphFont::TextWidth(font, text, 0x7FFFFFFF) : 0;
}
inline int charWidth(CGraphFont* font, char16_t c) {
  const char16_t one[2] = {c, 0};
  return textWidth(font, one);
}

// Copies at most TEXT_UNITS - 1 units and a terminator; null copies as empty.
inline void copyText(char16_t* dst, const char16_t* src) {
  int n = 0;
  if (src)
    for (; n < TEXT_UNITS - 1 && src[n]; ++n) dst[n] = src[n];
  dst[n] = 0;
}
inline int textLength(const char16_t* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

constexpr sMaterial MAT_ADD_TINT{2, 4, 1, 31};       // alpha plane, tinted, additive
constexpr sMaterial MAT_ADD_TINT_OPAQUE{1, 4, 1, 31}; // no alpha, tinted, additive
constexpr sMaterial MAT_TEXT{4, 4, 1, 30};           // alpha plane x colour alpha, tinted, over
constexpr sMaterial MAT_FADE{4, 2, 1, 30};           // alpha plane x colour alpha, plain, over

}  // namespace fx
