// AVX2 span kernels for the materials that dominate a frame: sprites blended by their alpha
// plane (plain, faded, tinted) and the additive ones. Sixteen pixels at a time; runs of
// transparent or opaque alpha are found 32 pixels at a time and skipped or stored whole.
// The field arithmetic is that of the SSE2 kernels, so the results equal the scalar
// reference. Every function carries its own target attribute: the rest of the build stays
// baseline x86-64, and these run only where the processor reports AVX2.
#include "graphics/blit_avx2.h"
#include "graphics/blit_span.h"

using namespace gravx2;

namespace {

// mod(s) for the colour's channels given as 16-bit lanes.
GR_AVX2 inline __m256i mod16(__m256i s, __m256i R, __m256i G, __m256i B) {
  const __m256i m5 = _mm256_set1_epi16(31), m6 = _mm256_set1_epi16(63);
  __m256i r = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), R), 8);
  __m256i g = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), m6), G), 8);
  __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, m5), B), 8);
  return _mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_or_si256(_mm256_slli_epi16(g, 5), b));
}

// sadd(d, x); the red carry (bit 16) is found by an unsigned compare of the wrapped sum.
GR_AVX2 inline __m256i sadd16(__m256i d, __m256i x) {
  const __m256i keep = _mm256_set1_epi16(int16_t(0xF7DF));
  const __m256i bias = _mm256_set1_epi16(int16_t(0x8000));
  __m256i dm = _mm256_and_si256(d, keep);
  __m256i t = _mm256_add_epi16(dm, _mm256_and_si256(x, keep));
  __m256i carry = _mm256_cmpgt_epi16(_mm256_xor_si256(dm, bias), _mm256_xor_si256(t, bias));
  __m256i k = _mm256_and_si256(t, _mm256_set1_epi16(0x0820));
  __m256i low = _mm256_sub_epi16(k, _mm256_srli_epi16(k, 5));
  return _mm256_or_si256(_mm256_or_si256(low, t), _mm256_and_si256(carry, _mm256_set1_epi16(int16_t(0xF800))));
}

// 32 alpha bytes: bit i of clear is set when alpha i is 15 or less, of opaque when it is
// 240 or more.
GR_AVX2 inline void alphaMasks32(const uint8_t* p, uint32_t& clear, uint32_t& opaque) {
  __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  clear = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(a, _mm256_set1_epi8(15)), a)));
  opaque = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(a, _mm256_set1_epi8(char(240))), a)));
}

// Materials blended over the target by the alpha plane: Mod tints the source by the colour,
// Fade scales the alpha by the colour's A (then only transparent runs can be skipped).
struct OverConsts {
  __m256i R, G, B, A;
};

// Sixteen pixels at at, given which of their alphas are clear and which opaque.
template <bool Mod, bool Fade>
GR_AVX2 inline void overBlock(const SpanArgs& g, const OverConsts& c, int at, uint32_t clear16, uint32_t opaque16) {
  if (clear16 == 0xFFFF) return;
  __m256i x = load256(g.src + at);
  if (Mod) x = mod16(x, c.R, c.G, c.B);
  if (!Fade && opaque16 == 0xFFFF) {
    store256(g.dst + at, x);
    return;
  }
  __m256i a = load16a(g.alpha + at);
  if (Fade) a = _mm256_srli_epi16(_mm256_mullo_epi16(a, c.A), 8);
  store256(g.dst + at, over16(x, load256(g.dst + at), a));
}

template <bool Mod, bool Fade>
GR_AVX2 void overKernel(const SpanArgs& g, BlitMat m) {
  const OverConsts c{_mm256_set1_epi16(int16_t((g.colour >> 16) & 0xFF)),
                     _mm256_set1_epi16(int16_t((g.colour >> 8) & 0xFF)), _mm256_set1_epi16(int16_t(g.colour & 0xFF)),
                     _mm256_set1_epi16(int16_t(g.colour >> 24))};
  int i = 0;
  for (; i + 32 <= g.n; i += 32) {
    uint32_t clear, opaque;
    alphaMasks32(g.alpha + i, clear, opaque);
    if (clear == 0xFFFFFFFFu) continue;
    if (!Mod && !Fade && opaque == 0xFFFFFFFFu) {
      const __m256i a = load256(g.src + i), b = load256(g.src + i + 16);
      store256(g.dst + i, a);
      store256(g.dst + i + 16, b);
      continue;
    }
    overBlock<Mod, Fade>(g, c, i, clear & 0xFFFF, opaque & 0xFFFF);
    overBlock<Mod, Fade>(g, c, i + 16, clear >> 16, opaque >> 16);
  }
  grSpanScalarFrom(g, i, m);
}

GR_AVX2 void a_2_2_30(const SpanArgs& g) {
  overKernel<false, false>(g, BM_2_2_30);
}
GR_AVX2 void a_2_4_30(const SpanArgs& g) {
  overKernel<true, false>(g, BM_2_4_30);
}
GR_AVX2 void a_4_2_30(const SpanArgs& g) {
  overKernel<false, true>(g, BM_4_2_30);
}
GR_AVX2 void a_4_4_30(const SpanArgs& g) {
  overKernel<true, true>(g, BM_4_4_30);
}

GR_AVX2 void a_1_2_31(const SpanArgs& g) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 16 <= g.n; i += 16) {
    __m256i s = load256(g.src + i), d = load256(g.dst + i);
    store256(g.dst + i, _mm256_blendv_epi8(sadd16(d, s), d, _mm256_cmpeq_epi16(s, zero)));
  }
  grSpanScalarFrom(g, i, BM_1_2_31);
}

GR_AVX2 void a_2_2_31(const SpanArgs& g) {
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 32 <= g.n; i += 32) {
    uint32_t clear, opaque;
    alphaMasks32(g.alpha + i, clear, opaque);
    for (int h = 0; h < 32; h += 16) {
      if (((clear >> h) & 0xFFFF) == 0xFFFF) continue;
      __m256i s = load256(g.src + i + h), d = load256(g.dst + i + h);
      __m256i a = load16a(g.alpha + i + h);
      // scaleAdd: green (g6 * a) >> 9 << 6, blue (b5 * a) >> 8, red (r5 * a) >> 9 << 12.
      __m256i r = _mm256_slli_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 11), a), 9), 12);
      __m256i gg = _mm256_slli_epi16(
          _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 5), _mm256_set1_epi16(63)), a), 9),
          6);
      __m256i b = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, _mm256_set1_epi16(31)), a), 8);
      __m256i x = _mm256_or_si256(r, _mm256_or_si256(gg, b));
      __m256i skip = _mm256_or_si256(_mm256_cmpeq_epi16(s, zero), _mm256_cmpgt_epi16(_mm256_set1_epi16(16), a));
      store256(g.dst + i + h, _mm256_blendv_epi8(sadd16(d, x), d, skip));
    }
  }
  grSpanScalarFrom(g, i, BM_2_2_31);
}

}  // namespace

bool grCpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool g_grBlitAvx2 = grCpuHasAvx2();

SpanFn grSpanAvx2(BlitMat m) {
  switch (m) {
    case BM_2_2_30:
      return a_2_2_30;
    case BM_2_4_30:
      return a_2_4_30;
    case BM_4_2_30:
      return a_4_2_30;
    case BM_4_4_30:
      return a_4_4_30;
    case BM_1_2_31:
      return a_1_2_31;
    case BM_2_2_31:
      return a_2_2_31;
    default:
      return nullptr;
  }
}
