// SSE2 pixel helpers shared by the rectangle and triangle kernels: eight RGB565 pixels per
// register, with the field arithmetic of the scalar formulas (for a field of value x over d,
// ((x - d) * a >> 8) keeps exactly the bits that the reference's shifted formula keeps).
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace grsse2 {

inline __m128i load8a(const uint8_t* p) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline __m128i loadu(const uint16_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void storeu(uint16_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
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

// Transposes eight rows of eight 16-bit lanes: out[i] holds lane i of every row.
inline void transpose8(const __m128i in[8], __m128i out[8]) {
  const __m128i t0 = _mm_unpacklo_epi16(in[0], in[1]), t1 = _mm_unpackhi_epi16(in[0], in[1]);
  const __m128i t2 = _mm_unpacklo_epi16(in[2], in[3]), t3 = _mm_unpackhi_epi16(in[2], in[3]);
  const __m128i t4 = _mm_unpacklo_epi16(in[4], in[5]), t5 = _mm_unpackhi_epi16(in[4], in[5]);
  const __m128i t6 = _mm_unpacklo_epi16(in[6], in[7]), t7 = _mm_unpackhi_epi16(in[6], in[7]);
  const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
  const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
  const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
  const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
  out[0] = _mm_unpacklo_epi64(u0, u4), out[1] = _mm_unpackhi_epi64(u0, u4);
  out[2] = _mm_unpacklo_epi64(u1, u5), out[3] = _mm_unpackhi_epi64(u1, u5);
  out[4] = _mm_unpacklo_epi64(u2, u6), out[5] = _mm_unpackhi_epi64(u2, u6);
  out[6] = _mm_unpacklo_epi64(u3, u7), out[7] = _mm_unpackhi_epi64(u3, u7);
}

}  // namespace grsse2
