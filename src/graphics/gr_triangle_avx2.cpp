// AVX2 loop of the triangle filler: the quarter-turn tiles sixteen target columns wide. The
// pixel arithmetic is that of the SSE2 loops, so the results equal the plain row walk.
#include "graphics/blit_avx2.h"
#include "graphics/gr_triangle_kernels.h"

using namespace gravx2;

namespace grtri {

namespace {

// Lanes set where bits has the bit of the lane (bit j for lane j).
GR_AVX2 inline __m256i laneMask(uint16_t bits) {
  const __m256i bit =
      _mm256_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, int16_t(0x8000));
  return _mm256_cmpeq_epi16(_mm256_and_si256(_mm256_set1_epi16(int16_t(bits)), bit), bit);
}

// Register j holds texture row R[j] in its low half and R[j + 8] in its high half, from the
// tile's first texture column; transposed, register k holds that column + k for all sixteen.
GR_AVX2 inline void loadTurnedTexels(const uint16_t* words, int64_t first, const int64_t R[16], __m256i pt[8]) {
  __m256i px[8];
  for (int j = 0; j < 8; ++j)
    px[j] = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words + R[j] + first))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + R[j + 8] + first)), 1);
  transpose8x2(px, pt);
}

// Eight values (indices into base, of T) in the 16-bit lanes of a register, filled from
// general registers: going through memory would stall on the forward of eight small stores
// into one wide load.
template <typename T>
GR_AVX2 inline __m128i fetch8(const T* base, const int32_t* at) {
  __m128i v = _mm_cvtsi32_si128(base[at[0]]);
  v = _mm_insert_epi16(v, base[at[1]], 1);
  v = _mm_insert_epi16(v, base[at[2]], 2);
  v = _mm_insert_epi16(v, base[at[3]], 3);
  v = _mm_insert_epi16(v, base[at[4]], 4);
  v = _mm_insert_epi16(v, base[at[5]], 5);
  v = _mm_insert_epi16(v, base[at[6]], 6);
  return _mm_insert_epi16(v, base[at[7]], 7);
}

}  // namespace

GR_AVX2 void defaultRunAvx2(uint16_t* row, int64_t count, int32_t u, int32_t v, int32_t du, int32_t dv,
                            const Texture& tex) {
  const uint16_t* words = reinterpret_cast<const uint16_t*>(tex.bytes);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // Wrapping lane arithmetic: every position the loop uses fits, so each lane is exact.
  __m256i u0 = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
  __m256i v0 = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
  const __m256i half8U = _mm256_slli_epi32(_mm256_set1_epi32(du), 3);
  const __m256i half8V = _mm256_slli_epi32(_mm256_set1_epi32(dv), 3);
  const __m256i stepU = _mm256_slli_epi32(_mm256_set1_epi32(du), 4);
  const __m256i stepV = _mm256_slli_epi32(_mm256_set1_epi32(dv), 4);
  const __m256i colMask = _mm256_set1_epi32(int32_t(tex.colMask)), rowMask = _mm256_set1_epi32(int32_t(tex.rowMask));
  const __m256i colReject = _mm256_set1_epi32(int32_t(tex.colReject));
  const __m256i rowReject = _mm256_set1_epi32(int32_t(tex.rowReject));
  const __m256i zero = _mm256_setzero_si256();
  alignas(32) int32_t at[16];
  for (int64_t x = 0; x < count; x += 16) {
    __m256i ok[2];
    for (int h = 0; h < 2; ++h) {
      const __m256i uh = h ? _mm256_add_epi32(u0, half8U) : u0, vh = h ? _mm256_add_epi32(v0, half8V) : v0;
      const __m256i col = _mm256_srai_epi32(uh, 10), rowOff = _mm256_srai_epi32(vh, 10);
      const __m256i bad = _mm256_or_si256(_mm256_and_si256(col, colReject), _mm256_and_si256(rowOff, rowReject));
      ok[h] = _mm256_cmpeq_epi32(bad, zero);
      // Rejected pixels read index 0 and get alpha 0, so they stay.
      _mm256_store_si256(
          reinterpret_cast<__m256i*>(at + 8 * h),
          _mm256_and_si256(_mm256_add_epi32(_mm256_and_si256(col, colMask), _mm256_and_si256(rowOff, rowMask)), ok[h]));
    }
    u0 = _mm256_add_epi32(u0, stepU), v0 = _mm256_add_epi32(v0, stepV);
    const __m256i okLanes = _mm256_permute4x64_epi64(_mm256_packs_epi32(ok[0], ok[1]), 0xD8);
    const __m256i a = _mm256_and_si256(_mm256_set_m128i(fetch8(tex.alpha, at + 8), fetch8(tex.alpha, at)), okLanes);
    if (_mm256_movemask_epi8(_mm256_cmpgt_epi16(a, _mm256_set1_epi16(15))) == 0) continue;
    const __m256i t = _mm256_set_m128i(fetch8(words, at + 8), fetch8(words, at));
    if (_mm256_movemask_epi8(_mm256_cmpgt_epi16(_mm256_set1_epi16(240), a)) == 0)
      store256(row + x, t);
    else
      store256(row + x, over16(t, load256(row + x), a));
  }
}

GR_AVX2 void turnedTile16Avx2(bool over, uint16_t* const rows[8], int64_t x0, int64_t first, int flip,
                              const int64_t R[16], const Texture& tex, const uint16_t* laneBits) {
  const uint16_t* words = reinterpret_cast<const uint16_t*>(tex.bytes);
  __m256i pt[8];
  if (!over) {
    loadTurnedTexels(words, first, R, pt);
    const __m256i zero = _mm256_setzero_si256();
    for (int r = 0; r < 8; ++r) {
      const __m256i t = laneBits ? _mm256_and_si256(pt[r ^ flip], laneMask(laneBits[r])) : pt[r ^ flip];
      const __m256i d = load256(rows[r] + x0);
      store256(rows[r] + x0, _mm256_blendv_epi8(t, d, _mm256_cmpeq_epi16(t, zero)));
    }
    return;
  }
  const TileAlpha<16> alpha = tileAlpha<16>(tex.alpha, first, R);
  if (!alpha.any) return;
  loadTurnedTexels(words, first, R, pt);
  if (!laneBits && alpha.opaque) {
    for (int r = 0; r < 8; ++r) store256(rows[r] + x0, pt[r ^ flip]);
    return;
  }
  __m256i a[8], at[8];
  for (int j = 0; j < 8; ++j)
    a[j] = _mm256_cvtepu8_epi16(_mm_set_epi64x(int64_t(alpha.bytes[j + 8]), int64_t(alpha.bytes[j])));
  transpose8x2(a, at);
  // Rows of the tile that are all transparent or all opaque need no blend.
  for (int r = 0; r < 8; ++r) {
    const __m256i ar = laneBits ? _mm256_and_si256(at[r ^ flip], laneMask(laneBits[r])) : at[r ^ flip],
                  tr = pt[r ^ flip];
    if (_mm256_movemask_epi8(_mm256_cmpgt_epi16(ar, _mm256_set1_epi16(15))) == 0) continue;
    if (_mm256_movemask_epi8(_mm256_cmpgt_epi16(_mm256_set1_epi16(240), ar)) == 0)
      store256(rows[r] + x0, tr);
    else
      store256(rows[r] + x0, over16(tr, load256(rows[r] + x0), ar));
  }
}

}  // namespace grtri
