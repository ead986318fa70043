// SSE2 span kernels for the most used materials, eight pixels at a time, with runs of fully
// transparent or fully opaque alpha skipped or copied sixteen pixels at a time. Each gives
// the same 16-bit results as its scalar reference (the field arithmetic is rewritten on
// field values: for a field of value x over d, ((x - d) * a >> 8) keeps exactly the bits
// that the reference's shifted formula keeps). Tails and other materials use the scalar loops.
#include <emmintrin.h>

#include <cstring>

#include "graphics/blit_pixel.h"
#include "graphics/blit_span.h"

namespace {

inline __m128i load8a(const uint8_t* p) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline __m128i loadu(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void storeu(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// blend(x, d, a) on eight pixels; a holds 16-bit alphas 0..255.
inline __m128i blend8(__m128i x, __m128i d, __m128i a) {
  const __m128i m5 = _mm_set1_epi16(31), m6 = _mm_set1_epi16(63);
  __m128i xr = _mm_srli_epi16(x, 11), dr = _mm_srli_epi16(d, 11);
  __m128i xg = _mm_and_si128(_mm_srli_epi16(x, 5), m6), dg = _mm_and_si128(_mm_srli_epi16(d, 5), m6);
  __m128i xb = _mm_and_si128(x, m5), db = _mm_and_si128(d, m5);
  __m128i r = _mm_add_epi16(_mm_and_si128(_mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(xr, dr), a), 8), m5), dr);
  __m128i g = _mm_add_epi16(_mm_and_si128(_mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(xg, dg), a), 8), m6), dg);
  __m128i b = _mm_add_epi16(_mm_and_si128(_mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(xb, db), a), 8), m5), db);
  return _mm_or_si128(_mm_slli_epi16(r, 11), _mm_or_si128(_mm_slli_epi16(g, 5), b));
}

// mod(s) for the colour's channels given as 16-bit lanes.
inline __m128i mod8(__m128i s, __m128i R, __m128i G, __m128i B) {
  const __m128i m5 = _mm_set1_epi16(31), m6 = _mm_set1_epi16(63);
  __m128i r = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 11), R), 8);
  __m128i g = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(s, 5), m6), G), 8);
  __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, m5), B), 8);
  return _mm_or_si128(_mm_slli_epi16(r, 11), _mm_or_si128(_mm_slli_epi16(g, 5), b));
}

// The over rule: a >= 240 stores x, 16..239 blends, 15 and below keeps d.
inline __m128i over8(__m128i x, __m128i d, __m128i a) {
  __m128i full = _mm_cmpgt_epi16(a, _mm_set1_epi16(239));
  __m128i none = _mm_cmplt_epi16(a, _mm_set1_epi16(16));
  return select(none, d, select(full, x, blend8(x, d, a)));
}

// The pixels from i to the end of the span through the material's scalar loop.
inline void scalarTail(const SpanArgs& g, int i, BlitMat m) {
  if (i >= g.n) return;
  SpanArgs rest = g;
  rest.dst += i;
  rest.src += i;
  rest.alpha += i;
  rest.n -= i;
  grSpanScalar(m)(rest);
}

// 16 alpha bytes: 1 when all are 15 or less, 2 when all are 240 or more, else 0.
inline int alphaRun16(const uint8_t* p) {
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(a, _mm_set1_epi8(15)), a)) == 0xFFFF) return 1;
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(a, _mm_set1_epi8(char(240))), a)) == 0xFFFF) return 2;
  return 0;
}

void f_2_2_30(const SpanArgs& g) {
  int i = 0;
  for (; i + 16 <= g.n; i += 16) {
    int run = alphaRun16(g.alpha + i);
    if (run == 1) continue;
    if (run == 2) {
      std::memmove(g.dst + i, g.src + i, 32);
      continue;
    }
    for (int h = 0; h < 16; h += 8) {
      __m128i a = load8a(g.alpha + i + h);
      storeu(g.dst + i + h, over8(loadu(g.src + i + h), loadu(g.dst + i + h), a));
    }
  }
  scalarTail(g, i, BM_2_2_30);
}

void f_4_4_30(const SpanArgs& g) {
  const __m128i R = _mm_set1_epi16(int16_t((g.colour >> 16) & 0xFF));
  const __m128i G = _mm_set1_epi16(int16_t((g.colour >> 8) & 0xFF));
  const __m128i B = _mm_set1_epi16(int16_t(g.colour & 0xFF));
  const __m128i A = _mm_set1_epi16(int16_t(g.colour >> 24));
  int i = 0;
  for (; i + 16 <= g.n; i += 16) {
    if (alphaRun16(g.alpha + i) == 1) continue;
    for (int h = 0; h < 16; h += 8) {
      __m128i a = _mm_srli_epi16(_mm_mullo_epi16(load8a(g.alpha + i + h), A), 8);
      __m128i x = mod8(loadu(g.src + i + h), R, G, B);
      storeu(g.dst + i + h, over8(x, loadu(g.dst + i + h), a));
    }
  }
  scalarTail(g, i, BM_4_4_30);
}

void f_4_2_30(const SpanArgs& g) {
  const __m128i A = _mm_set1_epi16(int16_t(g.colour >> 24));
  int i = 0;
  for (; i + 16 <= g.n; i += 16) {
    if (alphaRun16(g.alpha + i) == 1) continue;
    for (int h = 0; h < 16; h += 8) {
      __m128i a = _mm_srli_epi16(_mm_mullo_epi16(load8a(g.alpha + i + h), A), 8);
      storeu(g.dst + i + h, over8(loadu(g.src + i + h), loadu(g.dst + i + h), a));
    }
  }
  scalarTail(g, i, BM_4_2_30);
}

void f_1_2_30(const SpanArgs& g) {
  if (!g.key) {
    std::memmove(g.dst, g.src, size_t(g.n) * 2);
    return;
  }
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= g.n; i += 8) {
    __m128i s = loadu(g.src + i);
    storeu(g.dst + i, select(_mm_cmpeq_epi16(s, zero), loadu(g.dst + i), s));
  }
  for (; i < g.n; ++i)
    if (g.src[i]) g.dst[i] = g.src[i];
}

// sadd(d, x): fields added with the lowest red and green bits dropped; an overflowing field
// becomes all ones. The red carry (bit 16) is found by an unsigned compare of the wrapped sum.
inline __m128i sadd8(__m128i d, __m128i x) {
  const __m128i keep = _mm_set1_epi16(int16_t(0xF7DF));
  const __m128i bias = _mm_set1_epi16(int16_t(0x8000));
  __m128i dm = _mm_and_si128(d, keep);
  __m128i t = _mm_add_epi16(dm, _mm_and_si128(x, keep));
  __m128i carry = _mm_cmpgt_epi16(_mm_xor_si128(dm, bias), _mm_xor_si128(t, bias));
  __m128i k = _mm_and_si128(t, _mm_set1_epi16(0x0820));
  __m128i low = _mm_sub_epi16(k, _mm_srli_epi16(k, 5));
  return _mm_or_si128(_mm_or_si128(low, t), _mm_and_si128(carry, _mm_set1_epi16(int16_t(0xF800))));
}

void f_1_2_31(const SpanArgs& g) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= g.n; i += 8) {
    __m128i s = loadu(g.src + i), d = loadu(g.dst + i);
    storeu(g.dst + i, select(_mm_cmpeq_epi16(s, zero), d, sadd8(d, s)));
  }
  for (; i < g.n; ++i)
    if (g.src[i]) g.dst[i] = grpx::sadd(g.dst[i], g.src[i]);
}

void f_2_2_31(const SpanArgs& g) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= g.n; i += 8) {
    __m128i s = loadu(g.src + i), d = loadu(g.dst + i);
    __m128i a = load8a(g.alpha + i);
    // scaleAdd: green (g6 * a) >> 9 << 6, blue (b5 * a) >> 8, red (r5 * a) >> 9 << 12.
    __m128i r = _mm_slli_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 11), a), 9), 12);
    __m128i gg = _mm_slli_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(s, 5), _mm_set1_epi16(63)), a), 9), 6);
    __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, _mm_set1_epi16(31)), a), 8);
    __m128i x = _mm_or_si128(r, _mm_or_si128(gg, b));
    __m128i skip = _mm_or_si128(_mm_cmpeq_epi16(s, zero), _mm_cmplt_epi16(a, _mm_set1_epi16(16)));
    storeu(g.dst + i, select(skip, d, sadd8(d, x)));
  }
  scalarTail(g, i, BM_2_2_31);
}

}  // namespace

SpanFn grSpanFast(BlitMat m) {
  switch (m) {
    case BM_2_2_30:
      return f_2_2_30;
    case BM_4_4_30:
      return f_4_4_30;
    case BM_4_2_30:
      return f_4_2_30;
    case BM_1_2_30:
      return f_1_2_30;
    case BM_1_2_31:
      return f_1_2_31;
    case BM_2_2_31:
      return f_2_2_31;
    default:
      return grSpanScalar(m);
  }
}
