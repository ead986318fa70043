// AVX2 pixel helpers shared by the rectangle and triangle kernels: sixteen RGB565 pixels per
// register, with the field arithmetic of the SSE2 helpers. Every function carries its own
// target attribute: the rest of the build stays baseline x86-64, and these run only where
// the processor reports AVX2.
#pragma once

#include <immintrin.h>

#include <cstdint>

#define GR_AVX2 __attribute__((target("avx2")))

namespace gravx2 {

GR_AVX2 inline __m256i load16a(const uint8_t* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
GR_AVX2 inline __m256i load256(const uint16_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
GR_AVX2 inline void store256(uint16_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// blend(x, d, a) on sixteen pixels; a holds 16-bit alphas 0..255.
GR_AVX2 inline __m256i blend16(__m256i x, __m256i d, __m256i a) {
  const __m256i m5 = _mm256_set1_epi16(31), m6 = _mm256_set1_epi16(63);
  __m256i xr = _mm256_srli_epi16(x, 11), dr = _mm256_srli_epi16(d, 11);
  __m256i xg = _mm256_and_si256(_mm256_srli_epi16(x, 5), m6), dg = _mm256_and_si256(_mm256_srli_epi16(d, 5), m6);
  __m256i xb = _mm256_and_si256(x, m5), db = _mm256_and_si256(d, m5);
  __m256i r =
      _mm256_add_epi16(_mm256_and_si256(_mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(xr, dr), a), 8), m5), dr);
  __m256i g =
      _mm256_add_epi16(_mm256_and_si256(_mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(xg, dg), a), 8), m6), dg);
  __m256i b =
      _mm256_add_epi16(_mm256_and_si256(_mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(xb, db), a), 8), m5), db);
  return _mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_or_si256(_mm256_slli_epi16(g, 5), b));
}

// The over rule: a >= 240 stores x, 16..239 blends, 15 and below keeps d.
GR_AVX2 inline __m256i over16(__m256i x, __m256i d, __m256i a) {
  __m256i full = _mm256_cmpgt_epi16(a, _mm256_set1_epi16(239));
  __m256i none = _mm256_cmpgt_epi16(_mm256_set1_epi16(16), a);
  return _mm256_blendv_epi8(_mm256_blendv_epi8(blend16(x, d, a), x, full), d, none);
}

// Transposes two 8 x 8 blocks of 16-bit lanes at once, one in each 128-bit half: the low
// half of out[i] holds lane i of the low halves of every row, the high half likewise.
GR_AVX2 inline void transpose8x2(const __m256i in[8], __m256i out[8]) {
  const __m256i t0 = _mm256_unpacklo_epi16(in[0], in[1]), t1 = _mm256_unpackhi_epi16(in[0], in[1]);
  const __m256i t2 = _mm256_unpacklo_epi16(in[2], in[3]), t3 = _mm256_unpackhi_epi16(in[2], in[3]);
  const __m256i t4 = _mm256_unpacklo_epi16(in[4], in[5]), t5 = _mm256_unpackhi_epi16(in[4], in[5]);
  const __m256i t6 = _mm256_unpacklo_epi16(in[6], in[7]), t7 = _mm256_unpackhi_epi16(in[6], in[7]);
  const __m256i u0 = _mm256_unpacklo_epi32(t0, t2), u1 = _mm256_unpackhi_epi32(t0, t2);
  const __m256i u2 = _mm256_unpacklo_epi32(t1, t3), u3 = _mm256_unpackhi_epi32(t1, t3);
  const __m256i u4 = _mm256_unpacklo_epi32(t4, t6), u5 = _mm256_unpackhi_epi32(t4, t6);
  const __m256i u6 = _mm256_unpacklo_epi32(t5, t7), u7 = _mm256_unpackhi_epi32(t5, t7);
  out[0] = _mm256_unpacklo_epi64(u0, u4), out[1] = _mm256_unpackhi_epi64(u0, u4);
  out[2] = _mm256_unpacklo_epi64(u1, u5), out[3] = _mm256_unpackhi_epi64(u1, u5);
  out[4] = _mm256_unpacklo_epi64(u2, u6), out[5] = _mm256_unpackhi_epi64(u2, u6);
  out[6] = _mm256_unpacklo_epi64(u3, u7), out[7] = _mm256_unpackhi_epi64(u3, u7);
}

}  // namespace gravx2
