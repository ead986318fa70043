// The reference span kernels: one plain per-pixel loop per material.
#include "graphics/blit_pixel.h"
#include "graphics/blit_span.h"

using namespace grpx;

namespace {

// The colour's top byte, used as the fade or constant alpha A; a 32-bit value shifted by 24 always
// lies in 0..255.
inline uint32_t colourA(uint32_t c) { return c >> 24; }

// Stores x at full alpha, blends from 16 to 239, skips 15 and below.
inline void overAlpha(uint16_t& d, uint32_t x, int a) {
  // The thresholds 240 and 16 are the ones over8 and the vector alpha-run masks use, so skipping
  // or copying whole runs there gives the pixels this loop gives.
  if (a >= 240)
    d = uint16_t(x);
  else if (a >= 16)
    d = blend(x, d, a);
}

// With the key flag set, a source pixel of 0 leaves the target as it is; without it every pixel,
// zero included, is copied.
void k_1_2_30(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (g.key && s == 0) continue;
    g.dst[i] = s;
  }
}
void k_1_4_30(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (g.key && s == 0) continue;
    g.dst[i] = mod(s, g.colour);
  }
}
void k_1_7_30(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (g.key && s == 0) continue;
    g.dst[i] = addc(s, g.colour);
  }
}
// The colour is converted to 565 once before the loop; the source is never read, and only the
// alpha plane shapes the fill.
void k_2_3_30(const SpanArgs& g) {
  const uint16_t c = grColorTo565(g.colour);
  for (int i = 0; i < g.n; ++i) overAlpha(g.dst[i], c, g.alpha[i]);
}
void k_2_2_30(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) overAlpha(g.dst[i], g.src[i], g.alpha[i]);
}
void k_2_4_30(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) overAlpha(g.dst[i], mod(g.src[i], g.colour), g.alpha[i]);
}
void k_2_7_30(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) overAlpha(g.dst[i], addc(g.src[i], g.colour), g.alpha[i]);
}
// The plane's alpha is scaled by A: alpha 200 with A 128 gives (200 * 128) >> 8 = 100, which
// blends; an A of 0 gives 0 everywhere, so nothing is drawn.
void k_4_2_30(const SpanArgs& g) {
  const uint32_t A = colourA(g.colour);
  for (int i = 0; i < g.n; ++i) overAlpha(g.dst[i], g.src[i], int((g.alpha[i] * A) >> 8));
}
void k_4_4_30(const SpanArgs& g) {
  const uint32_t A = colourA(g.colour);
  for (int i = 0; i < g.n; ++i) overAlpha(g.dst[i], mod(g.src[i], g.colour), int((g.alpha[i] * A) >> 8));
}
// One constant alpha weighs every pixel, and no over thresholds apply: blend is called for any A.
void k_3_2_30(const SpanArgs& g) {
  const int A = int(colourA(g.colour));
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (g.key && s == 0) continue;
    g.dst[i] = blend(s, g.dst[i], A);
  }
}
// Unlike k_3_2_30, zero source pixels are skipped whatever the key flag says.
void k_3_4_30(const SpanArgs& g) {
  const int A = int(colourA(g.colour));
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (s == 0) continue;
    g.dst[i] = blend(mod(s, g.colour), g.dst[i], A);
  }
}
// Zero source pixels leave the target untouched; the vector kernels build the same test as a lane
// compare and select.
void k_1_2_31(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (s == 0) continue;
    g.dst[i] = sadd(g.dst[i], s);
  }
}
// A pixel is skipped when its source is 0 or its alpha is below 16, the mask the SSE2 and AVX2
// kernels compute per lane.
void k_2_2_31(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    uint32_t a = g.alpha[i];
    if (s == 0 || a < 16) continue;
    g.dst[i] = sadd(g.dst[i], scaleAdd(s, a));
  }
}
void k_2_4_31(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    uint32_t a = g.alpha[i];
    if (s == 0 || a < 16) continue;
    g.dst[i] = sadd(g.dst[i], modScaleAdd(s, g.colour, a));
  }
}
// These two serve every alpha source that grBlitMaterialId maps to them, so they read no alpha
// plane.
void k_x_7_31(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (s == 0) continue;
    g.dst[i] = addColourAndSource(g.dst[i], s, g.colour);
  }
}
void k_x_4_31(const SpanArgs& g) {
  for (int i = 0; i < g.n; ++i) {
    uint16_t s = g.src[i];
    if (s == 0) continue;
    g.dst[i] = addModulated(g.dst[i], s, g.colour);
  }
}

// Indexed by BlitMat, so the order must follow the enum exactly.
const SpanFn kScalar[BM_COUNT] = {k_1_2_30, k_1_4_30, k_1_7_30, k_2_3_30, k_2_2_30, k_2_4_30,
                                  k_2_7_30, k_4_2_30, k_4_4_30, k_3_2_30, k_3_4_30, k_1_2_31,
                                  k_2_2_31, k_2_4_31, k_x_7_31, k_x_4_31};

}  // namespace

// Any value outside 0..BM_COUNT-1, BM_UNKNOWN included, gives null, so a caller must check before
// calling.
SpanFn grSpanScalar(BlitMat m) { return (m >= 0 && m < BM_COUNT) ? kScalar[m] : nullptr; }

// Example: alpha source 2, colour operation 4, blend mode 30 and third 1 give BM_2_4_30; the same
// with third 0 gives BM_UNKNOWN.
BlitMat grBlitMaterialId(sMaterial m) {
  const int a = m.alphaSource, c = m.colorOp, b = m.blendMode;
  // With blend mode 31 and third not 1, only the colour operation decides; the alpha source is
  // ignored.
  if (b == 31 && m.third != 1) {
    if (c == 7) return BM_X_7_31;
    if (c == 4) return BM_X_4_31;
    return BM_UNKNOWN;
  }
  if (m.third != 1) return BM_UNKNOWN;
  if (b == 30) {
    if (a == 1 && c == 2) return BM_1_2_30;
    if (a == 1 && c == 4) return BM_1_4_30;
    if (a == 1 && c == 7) return BM_1_7_30;
    if (a == 2 && c == 3) return BM_2_3_30;
    if (a == 2 && c == 2) return BM_2_2_30;
    if (a == 2 && c == 4) return BM_2_4_30;
    if (a == 2 && c == 7) return BM_2_7_30;
    if (a == 4 && c == 2) return BM_4_2_30;
    if (a == 4 && c == 4) return BM_4_4_30;
    if (a == 3 && c == 2) return BM_3_2_30;
    if (a == 3 && c == 4) return BM_3_4_30;
    return BM_UNKNOWN;
  }
  // With third 1, blend mode 31 tries the specific kernels first and then the X entries by colour
  // operation; any other blend mode is unknown.
  if (b == 31) {
    if (a == 1 && c == 2) return BM_1_2_31;
    if (a == 2 && c == 2) return BM_2_2_31;
    if (a == 2 && c == 4) return BM_2_4_31;
    if (c == 7) return BM_X_7_31;
    if (c == 4) return BM_X_4_31;
  }
  return BM_UNKNOWN;
}
