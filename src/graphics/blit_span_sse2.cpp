// SSE2 span kernels for the most used materials, eight pixels at a time, with runs of fully
// transparent or fully opaque alpha skipped or copied sixteen pixels at a time. Each gives
// the same 16-bit results as its scalar reference (the field arithmetic is rewritten on
// field values: for a field of value x over d, ((x - d) * a >> 8) keeps exactly the bits
// that the reference's shifted formula keeps). Tails and other materials use the scalar loops.
#include <cstring>

#include "graphics/blit_pixel.h"
#include "graphics/blit_span.h"
#include "graphics/blit_sse2.h"

namespace {

using namespace grsse2;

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
  grSpanScalarFrom(g, i, BM_2_2_30);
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
  grSpanScalarFrom(g, i, BM_4_4_30);
}

// Tinted sprites: mod(s) over the target by the alpha plane; opaque runs store mod(s).
void f_2_4_30(const SpanArgs& g) {
  const __m128i R = _mm_set1_epi16(int16_t((g.colour >> 16) & 0xFF));
  const __m128i G = _mm_set1_epi16(int16_t((g.colour >> 8) & 0xFF));
  const __m128i B = _mm_set1_epi16(int16_t(g.colour & 0xFF));
  int i = 0;
  for (; i + 16 <= g.n; i += 16) {
    const int run = alphaRun16(g.alpha + i);
    if (run == 1) continue;
    for (int h = 0; h < 16; h += 8) {
      __m128i x = mod8(loadu(g.src + i + h), R, G, B);
      if (run == 2)
        storeu(g.dst + i + h, x);
      else
        storeu(g.dst + i + h, over8(x, loadu(g.dst + i + h), load8a(g.alpha + i + h)));
    }
  }
  grSpanScalarFrom(g, i, BM_2_4_30);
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
  grSpanScalarFrom(g, i, BM_4_2_30);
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
  grSpanScalarFrom(g, i, BM_2_2_31);
}

}  // namespace

SpanFn grSpanFast(BlitMat m) {
  if (g_grBlitAvx2)
    if (SpanFn f = grSpanAvx2(m)) return f;
  return grSpanSse2(m);
}

SpanFn grSpanSse2(BlitMat m) {
  switch (m) {
    case BM_2_2_30:
      return f_2_2_30;
    case BM_4_4_30:
      return f_4_4_30;
    case BM_4_2_30:
      return f_4_2_30;
    case BM_2_4_30:
      return f_2_4_30;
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
