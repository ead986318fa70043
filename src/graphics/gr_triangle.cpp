// The triangle rasteriser with affine texture mapping in 22.10 fixed point, and the rotated
// and quarter-turned drawing built on it.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "graphics/blit_pixel.h"
#include "graphics/blit_span.h"
#include "graphics/blit_sse2.h"
#include "graphics/gr_internal.h"
#include "graphics/gr_triangle_kernels.h"
#include "platform/log.h"

using namespace grpx;
using grtri::Texture;

namespace {

enum TriMat {
  TM_1_2_30,
  TM_3_2_30,
  TM_2_2_30,
  TM_4_2_30,
  TM_2_4_30,
  TM_3_4_30,
  TM_4_4_30,
  TM_1_2_31,
  TM_1_4_31,
  TM_2_4_31,
  TM_UNKNOWN
};

TriMat triMaterial(sMaterial m) {
  if (m.third != 1) return TM_UNKNOWN;
  const int a = m.alphaSource, c = m.colorOp, b = m.blendMode;
  if (b == 30) {
    if (a == 1 && c == 2) return TM_1_2_30;
    if (a == 3 && c == 2) return TM_3_2_30;
    if (a == 2 && c == 2) return TM_2_2_30;
    if (a == 4 && c == 2) return TM_4_2_30;
    if (a == 2 && c == 4) return TM_2_4_30;
    if (a == 3 && c == 4) return TM_3_4_30;
    if (a == 4 && c == 4) return TM_4_4_30;
  } else if (b == 31) {
    if (a == 1 && c == 2) return TM_1_2_31;
    if (a == 1 && c == 4) return TM_1_4_31;
    if (a == 2 && c == 4) return TM_2_4_31;
  }
  return TM_UNKNOWN;
}

// Deviation: float to a 64-bit integer, rounded to nearest and kept in a range no step can overflow.
int64_t toFixed(float v) {
  if (!(v == v)) return 0;
  if (v > 1e12f) return int64_t(1e12);
  if (v < -1e12f) return -int64_t(1e12);
  return int64_t(std::llrint(double(v)));
}

float guard(float v) {
  return std::fabs(v) < 0.00001f ? 0.00001f : v;
}

template <TriMat M>
inline void shade(uint16_t& d, uint32_t t, uint32_t a8, uint32_t colour) {
  const uint32_t A = colour >> 24;
  if constexpr (M == TM_1_2_30) {
    if (t != 0) d = uint16_t(t);
  } else if constexpr (M == TM_3_2_30) {
    d = blend(t, d, int(A));
  } else if constexpr (M == TM_2_2_30 || M == TM_4_2_30) {
    if (M == TM_4_2_30) a8 = (a8 * A) >> 8;
    if (a8 <= 15) return;
    d = a8 >= 240 ? uint16_t(t) : blend(t, d, int(a8));
  } else if constexpr (M == TM_2_4_30 || M == TM_4_4_30) {
    if (M == TM_4_4_30) a8 = (a8 * A) >> 8;
    if (a8 <= 15) return;
    d = a8 > 240 ? mod(t, colour) : blend(mod(t, colour), d, int(a8));
  } else if constexpr (M == TM_3_4_30) {
    d = blend(mod(t, colour), d, int(A));
  } else if constexpr (M == TM_1_2_31) {
    if (t != 0) d = sadd(d, t);
  } else if constexpr (M == TM_1_4_31) {
    d = addModulated(d, t, colour);
  } else if constexpr (M == TM_2_4_31) {
    if (a8 <= 15) return;
    const uint32_t R = (colour >> 16) & 0xFF, G = (colour >> 8) & 0xFF, B = colour & 0xFF;
    d = uint16_t(limit((((t & R_MASK) * R * a8 >> 16) & R_MASK) + (d & R_MASK), R_MASK) |
                 limit((((t & G_MASK) * G * a8 >> 16) & G_MASK) + (d & G_MASK), G_MASK) |
                 limit((((t & B_MASK) * B * a8 >> 16) & B_MASK) + (d & B_MASK), B_MASK));
  }
}

// Columns from..to (both included) of one target row, the texture position stepping by
// (dU, dV) per column; one instance per material, texel kind and alpha plane, so that the
// loop itself decides nothing.
using SpanRun = void (*)(uint16_t* row, int64_t from, int64_t to, int64_t U, int64_t V, int64_t dU, int64_t dV,
                         const Texture& tex, uint32_t colour);

template <TriMat M, bool Palette, bool Alpha>
void spanRun(uint16_t* row, int64_t from, int64_t to, int64_t U, int64_t V, int64_t dU, int64_t dV, const Texture& tex,
             uint32_t colour) {
  const uint16_t* words = reinterpret_cast<const uint16_t*>(tex.bytes);
  for (int64_t x = from; x <= to; ++x, U += dU, V += dV) {
    const int64_t col = U >> 10, rowOff = V >> 10;
    if ((col & tex.colReject) | (rowOff & tex.rowReject)) continue;
    const int64_t index = (col & tex.colMask) + (rowOff & tex.rowMask);
    const uint32_t texel = Palette ? tex.palette[tex.bytes[index]] : words[index];
    const uint32_t a8 = Alpha ? tex.alpha[index] : 255;
    shade<M>(row[x], texel, a8, colour);
  }
}

// Lane k of v set to value (k a constant after unrolling).
inline __m128i insertLane(__m128i v, int value, int k) {
  switch (k) {
    case 1:
      return _mm_insert_epi16(v, value, 1);
    case 2:
      return _mm_insert_epi16(v, value, 2);
    case 3:
      return _mm_insert_epi16(v, value, 3);
    case 4:
      return _mm_insert_epi16(v, value, 4);
    case 5:
      return _mm_insert_epi16(v, value, 5);
    case 6:
      return _mm_insert_epi16(v, value, 6);
    default:
      return _mm_insert_epi16(v, value, 7);
  }
}

// Whether v + step * k stays in the int32 range for k from 0 to count - 1, and so does the
// step of a block of lanes.
inline bool fits32(int64_t v, int64_t step, int64_t count, int64_t lanes) {
  const int64_t end = v + step * (count - 1);
  return v >= INT32_MIN && v <= INT32_MAX && end >= INT32_MIN && end <= INT32_MAX && step * lanes >= INT32_MIN &&
         step * lanes <= INT32_MAX;
}

// The default material (2, 2, 1, 30) from RGB565 pixels with an alpha plane, eight pixels at
// a time: the texture positions in 32-bit lanes (when the span's positions fit, where the
// shifts and mask tests give the 64-bit results), texels and alphas fetched by index
// (rejected pixels get alpha 0 and stay), then the over rule on eight pixels.
void spanRunDefault(uint16_t* row, int64_t from, int64_t to, int64_t U, int64_t V, int64_t dU, int64_t dV,
                    const Texture& tex, uint32_t colour) {
  using namespace grsse2;
  const int64_t blocks = (to - from + 1) / 8;
  int64_t x = from;
  if (blocks > 0 && fits32(U, dU, blocks * 8, 8) && fits32(V, dV, blocks * 8, 8)) {
    const uint16_t* words = reinterpret_cast<const uint16_t*>(tex.bytes);
    const int32_t u = int32_t(U), v = int32_t(V), du = int32_t(dU), dv = int32_t(dV);
    __m128i u0 = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du), u1 = _mm_add_epi32(u0, _mm_set1_epi32(4 * du));
    __m128i v0 = _mm_setr_epi32(v, v + dv, v + 2 * dv, v + 3 * dv), v1 = _mm_add_epi32(v0, _mm_set1_epi32(4 * dv));
    const __m128i stepU = _mm_set1_epi32(8 * du), stepV = _mm_set1_epi32(8 * dv);
    const __m128i colMask = _mm_set1_epi32(int32_t(tex.colMask)), rowMask = _mm_set1_epi32(int32_t(tex.rowMask));
    const __m128i colReject = _mm_set1_epi32(int32_t(tex.colReject));
    const __m128i rowReject = _mm_set1_epi32(int32_t(tex.rowReject));
    const __m128i zero = _mm_setzero_si128();
    alignas(16) int32_t index[8];
    for (int64_t b = 0; b < blocks; ++b, x += 8) {
      __m128i ok[2];
      for (int h = 0; h < 2; ++h) {
        const __m128i col = _mm_srai_epi32(h ? u1 : u0, 10), rowOff = _mm_srai_epi32(h ? v1 : v0, 10);
        const __m128i bad = _mm_or_si128(_mm_and_si128(col, colReject), _mm_and_si128(rowOff, rowReject));
        ok[h] = _mm_cmpeq_epi32(bad, zero);
        const __m128i at = _mm_add_epi32(_mm_and_si128(col, colMask), _mm_and_si128(rowOff, rowMask));
        _mm_store_si128(reinterpret_cast<__m128i*>(index + 4 * h), _mm_and_si128(at, ok[h]));
      }
      u0 = _mm_add_epi32(u0, stepU), u1 = _mm_add_epi32(u1, stepU);
      v0 = _mm_add_epi32(v0, stepV), v1 = _mm_add_epi32(v1, stepV);
      // Lanes are filled from registers (going through memory would stall on the forward of
      // eight small stores into one wide load); texels only where some alpha shows.
      __m128i al = _mm_cvtsi32_si128(tex.alpha[index[0]]);
      for (int k = 1; k < 8; ++k) al = insertLane(al, tex.alpha[index[k]], k);
      const __m128i a = _mm_and_si128(al, _mm_packs_epi32(ok[0], ok[1]));
      if (_mm_movemask_epi8(_mm_cmpgt_epi16(a, _mm_set1_epi16(15))) == 0) continue;
      __m128i t = _mm_cvtsi32_si128(words[index[0]]);
      for (int k = 1; k < 8; ++k) t = insertLane(t, words[index[k]], k);
      if (_mm_movemask_epi8(_mm_cmplt_epi16(a, _mm_set1_epi16(240))) == 0)
        storeu(row + x, t);
      else
        storeu(row + x, over8(t, loadu(row + x), a));
    }
  }
  if (x <= to)
    spanRun<TM_2_2_30, false, true>(row, x, to, U + dU * (x - from), V + dV * (x - from), dU, dV, tex, colour);
}

// The default material sixteen pixels at a time through the AVX2 loop where the span's
// positions fit, the rest eight at a time.
void spanRunDefaultAvx2(uint16_t* row, int64_t from, int64_t to, int64_t U, int64_t V, int64_t dU, int64_t dV,
                        const Texture& tex, uint32_t colour) {
  const int64_t count = (to - from + 1) / 16 * 16;
  if (count > 0 && fits32(U, dU, count, 16) && fits32(V, dV, count, 16)) {
    grtri::defaultRunAvx2(row + from, count, int32_t(U), int32_t(V), int32_t(dU), int32_t(dV), tex);
    from += count, U += dU * count, V += dV * count;
  }
  spanRunDefault(row, from, to, U, V, dU, dV, tex, colour);
}

template <TriMat M>
SpanRun spanRunFor(bool palette, bool alpha, bool fast, bool avx2) {
  if (fast && M == TM_2_2_30 && !palette && alpha) return avx2 ? spanRunDefaultAvx2 : spanRunDefault;
  if (palette) return alpha ? spanRun<M, true, true> : spanRun<M, true, false>;
  return alpha ? spanRun<M, false, true> : spanRun<M, false, false>;
}

SpanRun spanRunFor(TriMat m, bool palette, bool alpha, bool fast, bool avx2) {
  switch (m) {
    case TM_1_2_30:
      return spanRunFor<TM_1_2_30>(palette, alpha, fast, avx2);
    case TM_3_2_30:
      return spanRunFor<TM_3_2_30>(palette, alpha, fast, avx2);
    case TM_2_2_30:
      return spanRunFor<TM_2_2_30>(palette, alpha, fast, avx2);
    case TM_4_2_30:
      return spanRunFor<TM_4_2_30>(palette, alpha, fast, avx2);
    case TM_2_4_30:
      return spanRunFor<TM_2_4_30>(palette, alpha, fast, avx2);
    case TM_3_4_30:
      return spanRunFor<TM_3_4_30>(palette, alpha, fast, avx2);
    case TM_4_4_30:
      return spanRunFor<TM_4_4_30>(palette, alpha, fast, avx2);
    case TM_1_2_31:
      return spanRunFor<TM_1_2_31>(palette, alpha, fast, avx2);
    case TM_1_4_31:
      return spanRunFor<TM_1_4_31>(palette, alpha, fast, avx2);
    case TM_2_4_31:
      return spanRunFor<TM_2_4_31>(palette, alpha, fast, avx2);
    default:
      return nullptr;
  }
}

// One target row's span of the triangle and the texture position at its first column.
struct RowSpan {
  uint16_t* row;
  int64_t y;
  int64_t from, to;
  int64_t U, V;
};

// One 8 x 8 tile of a quarter turn: target row r reads texture column c0 + r * cs (cs 1
// or -1, all inside the frame), target column j the texture row offset R[j]. The block is
// loaded along the texture's rows from its lowest column and transposed, so that transposed
// row k holds texture column first + k: target row k when cs is 1, row 7 - k when it is -1.
// Eight pixels at a time, (1, 2, 1, 30) stores texels that are not 0, (2, 2, 1, 30) applies
// the over rule; laneBits (when given) clear the alpha or texel of pixels outside a row's
// span (bit j for column j), which then keep their value.
template <TriMat M>
void turnedTile(uint16_t* const rows[8], int64_t x0, int64_t c0, int cs, const int64_t R[8], const Texture& tex,
                const uint16_t* laneBits) {
  using namespace grsse2;
  const uint16_t* words = reinterpret_cast<const uint16_t*>(tex.bytes);
  const int64_t first = cs > 0 ? c0 : c0 - 7;
  const int flip = cs > 0 ? 0 : 7;
  const __m128i bit = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
  auto lanes = [&](int r) { return _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(int16_t(laneBits[r])), bit), bit); };
  __m128i a[8], at[8], px[8], pt[8];
  if constexpr (M == TM_2_2_30) {
    const grtri::TileAlpha<8> alpha = grtri::tileAlpha<8>(tex.alpha, first, R);
    if (!alpha.any) return;  // all transparent: nothing to draw
    const bool opaque = !laneBits && alpha.opaque;
    for (int j = 0; j < 8; ++j) px[j] = loadu(words + R[j] + first);
    transpose8(px, pt);
    if (opaque) {
      for (int r = 0; r < 8; ++r) storeu(rows[r] + x0, pt[r ^ flip]);
      return;
    }
    for (int j = 0; j < 8; ++j)
      a[j] = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(alpha.bytes[j])), _mm_setzero_si128());
    transpose8(a, at);
    // Rows of the tile that are all transparent or all opaque need no blend.
    for (int r = 0; r < 8; ++r) {
      const __m128i ar = laneBits ? _mm_and_si128(at[r ^ flip], lanes(r)) : at[r ^ flip], tr = pt[r ^ flip];
      if (_mm_movemask_epi8(_mm_cmpgt_epi16(ar, _mm_set1_epi16(15))) == 0) continue;
      if (_mm_movemask_epi8(_mm_cmplt_epi16(ar, _mm_set1_epi16(240))) == 0)
        storeu(rows[r] + x0, tr);
      else
        storeu(rows[r] + x0, over8(tr, loadu(rows[r] + x0), ar));
    }
  } else {
    for (int j = 0; j < 8; ++j) px[j] = loadu(words + R[j] + first);
    transpose8(px, pt);
    const __m128i zero = _mm_setzero_si128();
    for (int r = 0; r < 8; ++r) {
      const __m128i d = loadu(rows[r] + x0), tr = laneBits ? _mm_and_si128(pt[r ^ flip], lanes(r)) : pt[r ^ flip];
      storeu(rows[r] + x0, select(_mm_cmpeq_epi16(tr, zero), d, tr));
    }
  }
}

// Eight spans on consecutive target rows, with the texture column every row reads.
struct TurnedGroup {
  const RowSpan* g;
  uint16_t* rows[8];
  int64_t lo, hi;      // the columns any of the rows covers
  int64_t inLo, inHi;  // the columns all of the rows cover (empty when inLo > inHi)
  int64_t c0;          // texture column of the first row
  int cs;              // 1 or -1 when the rows read neighbouring columns inside the frame, else 0
};

TurnedGroup turnedGroup(const RowSpan* g, const Texture& tex) {
  TurnedGroup t{g, {}, g[0].from, g[0].to, g[0].from, g[0].to, (g[0].U >> 10) & tex.colMask, 0};
  bool columnsOk = true;  // every row reads a texture column inside the frame
  for (int r = 0; r < 8; ++r) {
    t.rows[r] = g[r].row;
    t.lo = g[r].from < t.lo ? g[r].from : t.lo;
    t.hi = g[r].to > t.hi ? g[r].to : t.hi;
    t.inLo = g[r].from > t.inLo ? g[r].from : t.inLo;
    t.inHi = g[r].to < t.inHi ? g[r].to : t.inHi;
    if ((g[r].U >> 10) & tex.colReject) columnsOk = false;
  }
  if (!columnsOk) return t;
  const int64_t step = ((g[1].U >> 10) & tex.colMask) - t.c0;
  t.cs = step == 1 || step == -1 ? int(step) : 0;
  for (int r = 2; r < 8 && t.cs != 0; ++r)
    if (((g[r].U >> 10) & tex.colMask) != t.c0 + r * t.cs) t.cs = 0;
  return t;
}

// The texture rows of up to sixteen target columns from x0 on, the same for every row of a
// quarter turn: R[j] the row offset of column x0 + j where bit j of inside is set (its row
// lies inside the frame), else 0.
struct TileRows {
  int64_t R[16];
  uint32_t inside;
};

TileRows tileRows(int64_t V, int64_t fVdx, int n, const Texture& tex) {
  TileRows rows{};
  for (int j = 0; j < n; ++j, V += fVdx) {
    if ((V >> 10) & tex.rowReject) continue;
    rows.R[j] = (V >> 10) & tex.rowMask;
    rows.inside |= 1u << j;
  }
  return rows;
}

// Whether columns x0..x0 + N - 1 of a group can be drawn as one tile, and unless every row's
// span covers all N columns (full), the columns (bit j for x0 + j) inside each row's span in
// laneBits. A tile may reach past the group's spans as far as the target's rows go: the pixels
// outside are loaded and stored back unchanged. Not when a column inside some span reads a
// texture row outside the frame (R[j] not set), or the tile leaves the target.
template <int N>
bool tileLanes(const TurnedGroup& t, int64_t x0, int64_t width, uint32_t inside, uint16_t laneBits[8], bool& full) {
  if (t.cs == 0 || x0 < 0 || x0 + N > width) return false;
  constexpr uint32_t kAll = (1u << N) - 1;
  full = x0 >= t.inLo && x0 + N - 1 <= t.inHi;
  if (full) return (inside & kAll) == kAll;
  uint32_t used = 0;
  for (int r = 0; r < 8; ++r) {
    const int64_t first = t.g[r].from - x0, last = t.g[r].to - x0;  // columns first..last are inside
    const int f = int(first < 0 ? 0 : first), l = int(last > N - 1 ? N - 1 : last);
    laneBits[r] = f > l ? 0 : uint16_t(kAll >> (N - 1 - l) & ~((1u << f) - 1));
    used |= laneBits[r];
  }
  return used != 0 && (used & ~inside) == 0;
}

// Columns x0..x0 + 7 of a group: one tile where its texture rows lie inside the frame, else
// the row walk.
template <TriMat M>
void turnedColumns(const TurnedGroup& t, int64_t x0, const int64_t R[8], uint32_t inside, SpanRun run, int64_t fVdx,
                   int64_t width, const Texture& tex, uint32_t colour) {
  uint16_t laneBits[8];
  bool full;
  if (tileLanes<8>(t, x0, width, inside, laneBits, full)) {
    turnedTile<M>(t.rows, x0, t.c0, t.cs, R, tex, full ? nullptr : laneBits);
    return;
  }
  const RowSpan* g = t.g;
  const int64_t x1 = x0 + 7;
  for (int r = 0; r < 8; ++r) {
    const int64_t from = g[r].from > x0 ? g[r].from : x0, to = g[r].to < x1 ? g[r].to : x1;
    if (from <= to) run(g[r].row, from, to, g[r].U, g[r].V + fVdx * (from - g[r].from), 0, fVdx, tex, colour);
  }
}

// Columns x0..x0 + 15 of a group: one AVX2 tile where it fits, else two halves of eight.
template <TriMat M>
void turnedColumns16(const TurnedGroup& t, int64_t x0, const TileRows& rows, SpanRun run, int64_t fVdx, int64_t width,
                     const Texture& tex, uint32_t colour) {
  uint16_t laneBits[8];
  bool full;
  if (tileLanes<16>(t, x0, width, rows.inside, laneBits, full)) {
    grtri::turnedTile16Avx2(M == TM_2_2_30, t.rows, x0, t.cs > 0 ? t.c0 : t.c0 - 7, t.cs > 0 ? 0 : 7, rows.R, tex,
                            full ? nullptr : laneBits);
    return;
  }
  for (int h = 0; h < 2; ++h) {
    const int64_t x = x0 + 8 * h;
    if (x + 7 >= t.lo && x <= t.hi)
      turnedColumns<M>(t, x, rows.R + 8 * h, rows.inside >> (8 * h), run, fVdx, width, tex, colour);
  }
}

// The spans of a triangle whose texture column depends only on the target row and texture
// row only on the target column (fUdx = fVdy = 0, a quarter turn), in groups of eight
// consecutive rows drawn tile by tile (8 x 8, or 16 columns wide with AVX2); four groups at
// a time walk across together, so that each cache line of the frame is used whole. width,
// targetRows and pitch (in bytes) are those of the target's buffer, which the tiles stay inside.
template <TriMat M>
void drawTurned(const std::vector<RowSpan>& spans, SpanRun run, int64_t fVdx, int64_t width, int64_t targetRows,
                int64_t pitch, const Texture& tex, uint32_t colour, bool wide) {
  constexpr int kBand = 4;
  const int step = wide ? 16 : 8;
  size_t i = 0;
  while (i < spans.size()) {
    TurnedGroup band[kBand];
    RowSpan padded[kBand][8];
    int groups = 0;
    while (groups < kBand && i < spans.size()) {
      size_t n = 1;
      while (n < 8 && i + n < spans.size() && spans[i + n].y == spans[i].y + int64_t(n)) ++n;
      if (n < 8) {
        // A group of two to seven rows is drawn as tiles too, padded with empty spans on the
        // target rows below it or, where the texture columns below would leave the frame,
        // above it (the tiles store the pixels of those rows back unchanged).
        bool tiled = false;
        if (n >= 2) {
          const RowSpan& s0 = spans[i];
          const int64_t dU = spans[i + 1].U - s0.U, pad = int64_t(8 - n);
          for (const int64_t shift : {int64_t(0), pad}) {  // rows of the group start at shift
            if (s0.y - shift < 0 || s0.y - shift + 7 >= targetRows) continue;
            RowSpan* p = padded[groups];
            for (int64_t r = 0; r < 8; ++r)
              p[r] =
                  r >= shift && r < shift + int64_t(n)
                      ? spans[i + size_t(r - shift)]
                      : RowSpan{reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(s0.row) + (r - shift) * pitch),
                                s0.y + r - shift,
                                s0.from,
                                s0.from - 1,
                                s0.U + dU * (r - shift),
                                s0.V};
            const TurnedGroup t = turnedGroup(p, tex);
            if (t.cs == 0) continue;
            band[groups++] = t;
            tiled = true;
            break;
          }
        }
        if (!tiled)
          for (size_t r = i; r < i + n; ++r)
            run(spans[r].row, spans[r].from, spans[r].to, spans[r].U, spans[r].V, 0, fVdx, tex, colour);
        i += n;
        break;
      }
      band[groups++] = turnedGroup(&spans[i], tex);
      i += 8;
    }
    if (groups == 0) continue;
    // Tiles start at columns of the first group's grid, so every group sees whole tiles.
    int64_t lo = band[0].lo, hi = band[0].hi;
    for (int k = 1; k < groups; ++k) {
      lo = band[k].lo < lo ? band[k].lo : lo;
      hi = band[k].hi > hi ? band[k].hi : hi;
    }
    const RowSpan& g0 = band[0].g[0];
    for (int64_t x0 = lo; x0 <= hi; x0 += step) {
      const TileRows rows = tileRows(g0.V + fVdx * (x0 - g0.from), fVdx, step, tex);
      for (int k = 0; k < groups; ++k) {
        if (x0 + step - 1 < band[k].lo || x0 > band[k].hi) continue;
        if (wide)
          turnedColumns16<M>(band[k], x0, rows, run, fVdx, width, tex, colour);
        else
          turnedColumns<M>(band[k], x0, rows.R, rows.inside, run, fVdx, width, tex, colour);
      }
    }
  }
}

}  // namespace

void SpriteBlt(sMaterial m, float x0, float y0, float x1, float y1, float x2, float y2, CSprite* sprite, float tu0,
               float tv0, float tu1, float tv1, float tu2, float tv2, uint32_t colour, int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  CSpriteExt* t = g_grRenderTarget;
  if (!s || !t) return;
  if (!grClassifyAlpha(m, colour, s)) return;
  grLockSurface(s);
  grLockSurface(t);
  if (!s->pixels || !t->pixels || s->width <= 0 || s->height <= 0) return;
  const TriMat mat = triMaterial(m);

  const int64_t W = s->width, H = s->height;
  const int frame = grFrameForTime(s, time);
  const uint8_t* frameBytes = reinterpret_cast<const uint8_t*>(s->pixels) + int64_t(frame) * H * s->pitch;
  const uint8_t* frameAlpha = s->alpha ? s->alpha + int64_t(frame) * H * W : nullptr;
  const int64_t colMask = W - 1, rowMask = (H - 1) * W;
  const int64_t colReject = ~colMask, rowReject = ~(rowMask | colMask);
  // Texels are addressed as index = column + row offset: the frame's rows must be packed.
  if (!s->palette && s->pitch != 2 * W) return;
  if (s->palette && s->pitch != W) return;

  // Deviation: vertices far outside any sprite (or not numbers) are not scan-converted; the edge sums would overflow.
  for (float v : {x0, y0, x1, y1, x2, y2})
    if (!(std::fabs(v) < 16777216.0f)) return;
  const int64_t ix[3] = {std::llrint(double(x0)), std::llrint(double(x1)), std::llrint(double(x2))};
  const int64_t iy[3] = {std::llrint(double(y0)), std::llrint(double(y1)), std::llrint(double(y2))};

  const float det = (x0 - x2) * (y0 - y1) - (x0 - x1) * (y0 - y2);
  if (det > 0.00001f) return;
  const float divA = guard(det), divB = guard(-det);
  const float dudx = ((tu0 - tu2) * (y0 - y1) - (tu0 - tu1) * (y0 - y2)) / divA;
  const float dudy = ((tu0 - tu2) * (x0 - x1) - (tu0 - tu1) * (x0 - x2)) / divB;
  const float u0 = tu0 - dudx * x0 - dudy * y0;
  const float dvdx = ((tv0 - tv2) * (y0 - y1) - (tv0 - tv1) * (y0 - y2)) / divA;
  const float dvdy = ((tv0 - tv2) * (x0 - x1) - (tv0 - tv1) * (x0 - x2)) / divB;
  const float v0 = tv0 - dvdx * x0 - dvdy * y0;
  const float su = float(W) * 1024.0f, sv = float(H) * float(W) * 1024.0f;
  const int64_t fUdx = toFixed(dudx * su), fUdy = toFixed(dudy * su), fU0 = toFixed(u0 * su);
  const int64_t fVdx = toFixed(dvdx * sv), fVdy = toFixed(dvdy * sv), fV0 = toFixed(v0 * sv);

  if (mat == TM_UNKNOWN) {
    grUnknownMaterial(m);
    return;
  }

  // Vertices sorted by integer y: top, middle, bottom.
  int order[3] = {0, 1, 2};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2 - i; ++j)
      if (iy[order[j]] > iy[order[j + 1]]) std::swap(order[j], order[j + 1]);
  const int64_t xt = ix[order[0]], yt = iy[order[0]];
  const int64_t xm = ix[order[1]], ym = iy[order[1]];
  const int64_t xb = ix[order[2]], yb = iy[order[2]];
  if (yb == yt) return;
  const int64_t slopeLong = ((xb - xt) * 1024) / (yb - yt);
  const int64_t slopeUp = ym != yt ? ((xm - xt) * 1024) / (ym - yt) : 0;
  const int64_t slopeLow = yb != ym ? ((xb - xm) * 1024) / (yb - ym) : 0;
  const int64_t cross = (xm - xt) * (yb - yt) - (ym - yt) * (xb - xt);
  const bool longRight = cross < 0;

  const int targetRows = int(t->height) * (t->frameCount ? t->frameCount : 1);
  const int64_t clipL = t->clipX1 < 0 ? 0 : t->clipX1;
  const int64_t clipR = t->clipX2 > t->width ? t->width : t->clipX2;
  const int64_t clipT = t->clipY1 < 0 ? 0 : t->clipY1;
  const int64_t clipB = t->clipY2 > targetRows ? targetRows : t->clipY2;
  const int64_t yStart = yt > clipT ? yt : clipT;
  const int64_t yEnd = yb < clipB ? yb : clipB;

  // The spans of all rows first, then drawn in tiles of rows by columns: every pixel gets
  // the texture position of the row walk, while the texels read by a tile stay in the cache
  // however the texture is turned (a quarter turn reads it down its columns).
  static std::vector<RowSpan> spans;
  spans.clear();
  for (int64_t y = yStart; y < yEnd; ++y) {
    const int64_t xl = xt * 1024 + slopeLong * (y - yt);
    const int64_t xs = y < ym ? xt * 1024 + slopeUp * (y - yt) : xm * 1024 + slopeLow * (y - ym);
    const int64_t colLong = xl >> 10, colShort = xs >> 10;
    int64_t from, to;  // columns [from, to] inclusive
    if (longRight) {
      from = colShort < clipL ? clipL : colShort;
      to = colLong > clipR - 1 ? clipR - 1 : colLong;
    } else {
      from = colLong < clipL ? clipL : colLong;
      to = (colShort < clipR ? colShort : clipR) - 1;
    }
    if (from > to) continue;
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(t->pixels) + y * t->pitch);
    spans.push_back(
        RowSpan{row, y, from, to, fUdx * from + fUdy * y + fU0 + 512, fVdx * from + fVdy * y + fV0 + W * 512});
  }
  const Texture tex{frameBytes, frameAlpha, s->palette, colMask, rowMask, colReject, rowReject};
  const bool avx2 = g_grBlitFast && g_grBlitAvx2;
  const SpanRun run = spanRunFor(mat, s->palette != nullptr, frameAlpha != nullptr, g_grBlitFast, avx2);
  if (!g_grBlitFast) {
    // The reference: every row walked from its first column to its last.
    for (const RowSpan& sp : spans) run(sp.row, sp.from, sp.to, sp.U, sp.V, fUdx, fVdx, tex, colour);
    return;
  }
  if (fUdx == 0 && fVdy == 0 && !s->palette) {
    if (mat == TM_2_2_30 && frameAlpha)
      return drawTurned<TM_2_2_30>(spans, run, fVdx, t->width, targetRows, t->pitch, tex, colour, avx2);
    if (mat == TM_1_2_30)
      return drawTurned<TM_1_2_30>(spans, run, fVdx, t->width, targetRows, t->pitch, tex, colour, avx2);
  }
  constexpr size_t kTileRows = 16;
  constexpr int64_t kTileColumns = 64;
  for (size_t first = 0; first < spans.size(); first += kTileRows) {
    const size_t last = first + kTileRows < spans.size() ? first + kTileRows : spans.size();
    int64_t lo = spans[first].from, hi = spans[first].to;
    for (size_t r = first; r < last; ++r) {
      lo = spans[r].from < lo ? spans[r].from : lo;
      hi = spans[r].to > hi ? spans[r].to : hi;
    }
    for (int64_t x0 = lo; x0 <= hi; x0 += kTileColumns) {
      const int64_t x1 = x0 + kTileColumns - 1;
      for (size_t r = first; r < last; ++r) {
        const RowSpan& sp = spans[r];
        const int64_t from = sp.from > x0 ? sp.from : x0, to = sp.to < x1 ? sp.to : x1;
        if (from > to) continue;
        const int64_t k = from - sp.from;
        run(sp.row, from, to, sp.U + fUdx * k, sp.V + fVdx * k, fUdx, fVdx, tex, colour);
      }
    }
  }
}

namespace {

void texCoords(CSpriteExt* s, int w, int h, int sx, int sy, int sw, int sh, float& tu0, float& tu1, float& tv0,
               float& tv1) {
  if (s->width > 0) {
    tu0 = float(sx) / float(s->width);
    tu1 = float(int64_t(sx) + sw) / float(s->width);  // the sum may pass the int range
  } else {
    tu0 = 0.0f;
    tu1 = 1.0f;
  }
  if (s->height > 0) {
    tv0 = float(sy) / float(s->height);
    tv1 = float(int64_t(sy) + sh) / float(s->height);
  } else {
    tv0 = 0.0f;
    tv1 = 1.0f;
  }
  if (w < 0) std::swap(tu0, tu1);
  if (h < 0) std::swap(tv0, tv1);
}

}  // namespace

namespace {

// Turned drawing addresses texels through masks of the sprite's width and height, which
// holds only for powers of two: other sizes draw in stripes. The log says so once per sprite,
// so that a content author learns it from there.
void logTurnSize(CSpriteExt* s) {
  const auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
  if (s->turnSizeLogged || (pow2(s->width) && pow2(s->height))) return;
  s->turnSizeLogged = true;
  logPrintf("WARNING: Sprite(%s, %d, %d) is turned, but its size is not a power of two: it draws in stripes.\n",
            s->file[0] ? s->file : s->name, s->width, s->height);
}

}  // namespace

void grDrawRotated(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                   uint32_t colour, int time, float angle) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s) return;
  logTurnSize(s);
  const float aw = std::fabs(float(w)), ah = std::fabs(float(h));
  const float ax = aw * std::cos(angle) / 2.0f, ay = aw * std::sin(angle) / 2.0f;
  const float bx = ah * std::cos(angle + 1.57075f) / 2.0f, by = ah * std::sin(angle + 1.57075f) / 2.0f;
  const float fx = float(cx), fy = float(cy);
  const float p0x = fx - ax - bx, p0y = fy - ay - by;
  const float p1x = fx + ax - bx, p1y = fy + ay - by;
  const float p2x = fx + ax + bx, p2y = fy + ay + by;
  const float p3x = fx - ax + bx, p3y = fy - ay + by;
  float tu0, tu1, tv0, tv1;
  texCoords(s, w, h, sx, sy, sw, sh, tu0, tu1, tv0, tv1);
  SpriteBlt(m, p0x, p0y, p1x, p1y, p2x, p2y, sprite, tu0, tv0, tu1, tv0, tu1, tv1, colour, time);
  SpriteBlt(m, p0x, p0y, p2x, p2y, p3x, p3y, sprite, tu0, tv0, tu1, tv1, tu0, tv1, colour, time);
}

void grDrawQuarterTurn(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                       uint32_t colour, int time, int turn) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s || turn < 0 || turn > 3) return;
  // Deviation: sizes and positions in 64 bits, so extreme arguments do not overflow.
  const int64_t aw = std::llabs(int64_t(w)), ah = std::llabs(int64_t(h));
  if (turn == 0 || turn == 2) {
    const int64_t x = int64_t(cx) - aw / 2, y = int64_t(cy) - ah / 2;
    const int64_t dw = turn == 0 ? int64_t(w) : -int64_t(w), dh = turn == 0 ? int64_t(h) : -int64_t(h);
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX || dw > INT32_MAX || dh > INT32_MAX) return;
    grDrawRegion(m, int(x), int(y), int(dw), int(dh), sprite, sx, sy, sw, sh, colour, time);
    return;
  }
  logTurnSize(s);
  const float left = float(int64_t(cx) - ah / 2), top = float(int64_t(cy) - aw / 2);
  const float right = left + float(ah), bottom = top + float(aw);
  float tu0, tu1, tv0, tv1;
  texCoords(s, w, h, sx, sy, sw, sh, tu0, tu1, tv0, tv1);
  // Texture coordinates at the footprint's top-left, top-right, bottom-right, bottom-left.
  float u[4], v[4];
  if (turn == 1) {
    u[0] = tu1, v[0] = tv0, u[1] = tu1, v[1] = tv1, u[2] = tu0, v[2] = tv1, u[3] = tu0, v[3] = tv0;
  } else {
    u[0] = tu0, v[0] = tv1, u[1] = tu0, v[1] = tv0, u[2] = tu1, v[2] = tv0, u[3] = tu1, v[3] = tv1;
  }
  SpriteBlt(m, left, top, right, top, right, bottom, sprite, u[0], v[0], u[1], v[1], u[2], v[2], colour, time);
  SpriteBlt(m, left, top, right, bottom, left, bottom, sprite, u[0], v[0], u[2], v[2], u[3], v[3], colour, time);
}
