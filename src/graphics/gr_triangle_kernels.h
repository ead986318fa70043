// The texture a triangle reads and the AVX2 loop of the triangle filler (gr_triangle_avx2.cpp),
// which runs only where the processor reports AVX2 and g_grBlitAvx2 selects it.
#pragma once

#include <cstdint>
#include <cstring>

namespace grtri {

// The frame's pixels and alpha plane with the masks of the texel addressing.
struct Texture {
  const uint8_t* bytes;  // RGB565 words, or 8-bit palette indices
  const uint8_t* alpha;  // null without an alpha plane
  const uint16_t* palette;
  int64_t colMask, rowMask, colReject, rowReject;
};

// The default material (2, 2, 1, 30) from RGB565 pixels with an alpha plane on count pixels
// of a row (a multiple of 16), the texture position starting at (u, v) and stepping by
// (du, dv): every position of the run and 16 times each step must fit in 32 bits.
void defaultRunAvx2(uint16_t* row, int64_t count, int32_t u, int32_t v, int32_t du, int32_t dv, const Texture& tex);

// The alphas of a quarter-turn tile: eight bytes from texture column first of each texture
// row R[0..N-1], with whether any of them shows (some alpha above 15: a high nibble set
// anywhere) and whether all are opaque (240 or more: every high nibble full).
template <int N>
struct TileAlpha {
  uint64_t bytes[N];
  bool any, opaque;
};

template <int N>
inline TileAlpha<N> tileAlpha(const uint8_t* alpha, int64_t first, const int64_t R[N]) {
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
  TileAlpha<N> t;
  uint64_t any = 0, all = ~uint64_t(0);
  for (int j = 0; j < N; ++j) {
    std::memcpy(&t.bytes[j], alpha + R[j] + first, 8);
    any |= t.bytes[j];
    all &= t.bytes[j];
  }
  t.any = (any & kHigh) != 0;
  t.opaque = (all & kHigh) == kHigh;
  return t;
}

// A 16 x 8 tile of a quarter turn: target rows[r] from column x0 on, sixteen columns reading
// texture row offsets R[0..15] and row r the texture column first + (r ^ flip) (flip 0 or 7).
// laneBits (when given) holds for each row the columns (bit j for column x0 + j) inside its
// span; the others keep their value. Over applies the over rule of (2, 2, 1, 30), else the
// texels that are not 0 are stored (1, 2, 1, 30).
void turnedTile16Avx2(bool over, uint16_t* const rows[8], int64_t x0, int64_t first, int flip, const int64_t R[16],
                      const Texture& tex, const uint16_t* laneBits);

}  // namespace grtri
