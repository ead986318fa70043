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

using namespace grpx;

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

// Float to a 64-bit integer, rounded to nearest and kept in a range no step can overflow.
int64_t toFixed(float v) {
  if (!(v == v)) return 0;
  if (v > 1e12f) return int64_t(1e12);
  if (v < -1e12f) return -int64_t(1e12);
  return int64_t(std::llrint(double(v)));
}

float guard(float v) {
  return std::fabs(v) < 0.00001f ? 0.00001f : v;
}

// The frame's pixels and alpha plane with the masks of the texel addressing.
struct Texture {
  const uint8_t* bytes;  // RGB565 words, or 8-bit palette indices
  const uint8_t* alpha;  // null without an alpha plane
  const uint16_t* palette;
  int64_t colMask, rowMask, colReject, rowReject;
};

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

// Whether v + step * k stays in the int32 range for k from 0 to count - 1.
inline bool fits32(int64_t v, int64_t step, int64_t count) {
  const int64_t end = v + step * (count - 1);
  return v >= INT32_MIN && v <= INT32_MAX && end >= INT32_MIN && end <= INT32_MAX && step * 8 >= INT32_MIN &&
         step * 8 <= INT32_MAX;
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
  if (blocks > 0 && fits32(U, dU, blocks * 8) && fits32(V, dV, blocks * 8)) {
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

template <TriMat M>
SpanRun spanRunFor(bool palette, bool alpha, bool fast) {
  if (fast && M == TM_2_2_30 && !palette && alpha) return spanRunDefault;
  if (palette) return alpha ? spanRun<M, true, true> : spanRun<M, true, false>;
  return alpha ? spanRun<M, false, true> : spanRun<M, false, false>;
}

SpanRun spanRunFor(TriMat m, bool palette, bool alpha, bool fast) {
  switch (m) {
    case TM_1_2_30:
      return spanRunFor<TM_1_2_30>(palette, alpha, fast);
    case TM_3_2_30:
      return spanRunFor<TM_3_2_30>(palette, alpha, fast);
    case TM_2_2_30:
      return spanRunFor<TM_2_2_30>(palette, alpha, fast);
    case TM_4_2_30:
      return spanRunFor<TM_4_2_30>(palette, alpha, fast);
    case TM_2_4_30:
      return spanRunFor<TM_2_4_30>(palette, alpha, fast);
    case TM_3_4_30:
      return spanRunFor<TM_3_4_30>(palette, alpha, fast);
    case TM_4_4_30:
      return spanRunFor<TM_4_4_30>(palette, alpha, fast);
    case TM_1_2_31:
      return spanRunFor<TM_1_2_31>(palette, alpha, fast);
    case TM_1_4_31:
      return spanRunFor<TM_1_4_31>(palette, alpha, fast);
    case TM_2_4_31:
      return spanRunFor<TM_2_4_31>(palette, alpha, fast);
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
// the over rule; lanes (when given) clear the alpha or texel of pixels outside a row's span,
// which then keep their value.
template <TriMat M>
void turnedTile(uint16_t* const rows[8], int64_t x0, int64_t c0, int cs, const int64_t R[8], const Texture& tex,
                const __m128i* lanes) {
  using namespace grsse2;
  const uint16_t* words = reinterpret_cast<const uint16_t*>(tex.bytes);
  const int64_t first = cs > 0 ? c0 : c0 - 7;
  const int flip = cs > 0 ? 0 : 7;
  __m128i a[8], at[8], px[8], pt[8];
  if constexpr (M == TM_2_2_30) {
    // The 64 alphas as eight words of eight bytes: all 15 or less when no high nibble is
    // set anywhere, all 240 or more when every high nibble is full.
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    uint64_t bytes[8], any = 0, all = ~uint64_t(0);
    for (int j = 0; j < 8; ++j) {
      std::memcpy(&bytes[j], tex.alpha + R[j] + first, 8);
      any |= bytes[j];
      all &= bytes[j];
    }
    if ((any & kHigh) == 0) return;  // all transparent: nothing to draw
    const bool opaque = !lanes && (all & kHigh) == kHigh;
    for (int j = 0; j < 8; ++j) px[j] = loadu(words + R[j] + first);
    transpose8(px, pt);
    if (opaque) {
      for (int r = 0; r < 8; ++r) storeu(rows[r] + x0, pt[r ^ flip]);
      return;
    }
    for (int j = 0; j < 8; ++j) a[j] = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(bytes[j])), _mm_setzero_si128());
    transpose8(a, at);
    // Rows of the tile that are all transparent or all opaque need no blend.
    for (int r = 0; r < 8; ++r) {
      const __m128i ar = lanes ? _mm_and_si128(at[r ^ flip], lanes[r]) : at[r ^ flip], tr = pt[r ^ flip];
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
      const __m128i d = loadu(rows[r] + x0), tr = lanes ? _mm_and_si128(pt[r ^ flip], lanes[r]) : pt[r ^ flip];
      storeu(rows[r] + x0, select(_mm_cmpeq_epi16(tr, zero), d, tr));
    }
  }
}

// Eight spans on consecutive target rows, with the texture column every row reads.
struct TurnedGroup {
  const RowSpan* g;
  uint16_t* rows[8];
  int64_t lo, hi;  // the columns any of the rows covers
  int64_t c0;      // texture column of the first row
  int cs;          // 1 or -1 when the rows read neighbouring columns inside the frame, else 0
};

TurnedGroup turnedGroup(const RowSpan* g, const Texture& tex) {
  TurnedGroup t{g, {}, g[0].from, g[0].to, (g[0].U >> 10) & tex.colMask, 0};
  bool columnsOk = true;  // every row reads a texture column inside the frame
  for (int r = 0; r < 8; ++r) {
    t.rows[r] = g[r].row;
    t.lo = g[r].from < t.lo ? g[r].from : t.lo;
    t.hi = g[r].to > t.hi ? g[r].to : t.hi;
    if ((g[r].U >> 10) & tex.colReject) columnsOk = false;
  }
  if (!columnsOk) return t;
  const int64_t step = ((g[1].U >> 10) & tex.colMask) - t.c0;
  t.cs = step == 1 || step == -1 ? int(step) : 0;
  for (int r = 2; r < 8 && t.cs != 0; ++r)
    if (((g[r].U >> 10) & tex.colMask) != t.c0 + r * t.cs) t.cs = 0;
  return t;
}

// Columns x0..x0 + 7 of a group: one tile where it lies inside the triangle and reads an
// 8 x 8 block of the frame, else the row walk.
template <TriMat M>
void turnedColumns(const TurnedGroup& t, int64_t x0, SpanRun run, int64_t fVdx, const Texture& tex, uint32_t colour) {
  const RowSpan* g = t.g;
  const int64_t x1 = x0 + 7;
  // A tile needs its eight texture rows inside the frame, and its columns inside the span of
  // some row of the group (so inside the clip rectangle): rows whose span does not cover all
  // eight columns get lanes that leave the target as it is.
  bool tile = t.cs != 0 && x0 >= t.lo && x1 <= t.hi;
  int64_t R[8];
  for (int j = 0; j < 8 && tile; ++j) {
    const int64_t rowOff = (g[0].V + fVdx * (x0 + j - g[0].from)) >> 10;
    if (rowOff & tex.rowReject) tile = false;
    R[j] = rowOff & tex.rowMask;
  }
  if (tile) {
    bool full = true;
    for (int r = 0; r < 8; ++r) full = full && g[r].from <= x0 && g[r].to >= x1;
    if (full) {
      turnedTile<M>(t.rows, x0, t.c0, t.cs, R, tex, nullptr);
      return;
    }
    __m128i lanes[8];
    const __m128i index = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    for (int r = 0; r < 8; ++r) {
      const int64_t first = g[r].from - x0, last = g[r].to - x0;  // lanes first..last are inside
      const int16_t f = int16_t(first < 0   ? 0
                                : first > 8 ? 8
                                            : first),
                    l = int16_t(last < -1  ? -1
                                : last > 7 ? 7
                                           : last);
      lanes[r] = _mm_and_si128(_mm_cmpgt_epi16(index, _mm_set1_epi16(int16_t(f - 1))),
                               _mm_cmpgt_epi16(_mm_set1_epi16(int16_t(l + 1)), index));
    }
    turnedTile<M>(t.rows, x0, t.c0, t.cs, R, tex, lanes);
    return;
  }
  for (int r = 0; r < 8; ++r) {
    const int64_t from = g[r].from > x0 ? g[r].from : x0, to = g[r].to < x1 ? g[r].to : x1;
    if (from <= to) run(g[r].row, from, to, g[r].U, g[r].V + fVdx * (from - g[r].from), 0, fVdx, tex, colour);
  }
}

// The spans of a triangle whose texture column depends only on the target row and texture
// row only on the target column (fUdx = fVdy = 0, a quarter turn), in groups of eight
// consecutive rows drawn 8 x 8 tile by tile; four groups at a time walk across together, so
// that each cache line of the frame is used whole.
template <TriMat M>
void drawTurned(const std::vector<RowSpan>& spans, SpanRun run, int64_t fVdx, const Texture& tex, uint32_t colour) {
  constexpr int kBand = 4;
  size_t i = 0;
  while (i < spans.size()) {
    TurnedGroup band[kBand];
    int groups = 0;
    while (groups < kBand && i < spans.size()) {
      size_t n = 1;
      while (n < 8 && i + n < spans.size() && spans[i + n].y == spans[i].y + int64_t(n)) ++n;
      if (n < 8) {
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
    for (int64_t x0 = lo; x0 <= hi; x0 += 8)
      for (int k = 0; k < groups; ++k)
        if (x0 + 7 >= band[k].lo && x0 <= band[k].hi) turnedColumns<M>(band[k], x0, run, fVdx, tex, colour);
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

  // Vertices far outside any sprite (or not numbers) are not scan-converted: the integer
  // edge arithmetic below would overflow.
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
  const SpanRun run = spanRunFor(mat, s->palette != nullptr, frameAlpha != nullptr, g_grBlitFast);
  if (!g_grBlitFast) {
    // The reference: every row walked from its first column to its last.
    for (const RowSpan& sp : spans) run(sp.row, sp.from, sp.to, sp.U, sp.V, fUdx, fVdx, tex, colour);
    return;
  }
  if (fUdx == 0 && fVdy == 0 && !s->palette) {
    if (mat == TM_2_2_30 && frameAlpha) return drawTurned<TM_2_2_30>(spans, run, fVdx, tex, colour);
    if (mat == TM_1_2_30) return drawTurned<TM_1_2_30>(spans, run, fVdx, tex, colour);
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

void grDrawRotated(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                   uint32_t colour, int time, float angle) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s) return;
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
  // Sizes and positions in 64 bits: extreme arguments must not overflow.
  const int64_t aw = std::llabs(int64_t(w)), ah = std::llabs(int64_t(h));
  if (turn == 0 || turn == 2) {
    const int64_t x = int64_t(cx) - aw / 2, y = int64_t(cy) - ah / 2;
    const int64_t dw = turn == 0 ? int64_t(w) : -int64_t(w), dh = turn == 0 ? int64_t(h) : -int64_t(h);
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX || dw > INT32_MAX || dh > INT32_MAX) return;
    grDrawRegion(m, int(x), int(y), int(dw), int(dh), sprite, sx, sy, sw, sh, colour, time);
    return;
  }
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
