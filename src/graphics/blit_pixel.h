// The RGB565 pixel formulas shared by the rectangle and triangle blitters, fills and lines.
// These are the reference definitions: faster loops must give the same 16-bit results.
#pragma once

#include <cstdint>

namespace grpx {

constexpr uint32_t R_MASK = 0xF800, G_MASK = 0x07E0, B_MASK = 0x001F;

// Per field ((((x & f) - (d & f)) * a) >> 8 & f) + (d & f), ORed; a carry out of a field
// lands in the lowest bit of the field above it (and is lost above red).
inline uint16_t blend(uint32_t x, uint32_t d, int a) {
  int xr = int(x & R_MASK), dr = int(d & R_MASK);
  int xg = int(x & G_MASK), dg = int(d & G_MASK);
  int xb = int(x & B_MASK), db = int(d & B_MASK);
  int r = ((((xr - dr) * a) >> 8) & int(R_MASK)) + dr;
  int g = ((((xg - dg) * a) >> 8) & int(G_MASK)) + dg;
  int b = ((((xb - db) * a) >> 8) & int(B_MASK)) + db;
  return uint16_t(r | g | b);
}

// Source multiplied by the colour's R, G, B.
inline uint16_t mod(uint32_t s, uint32_t colour) {
  uint32_t R = (colour >> 16) & 0xFF, G = (colour >> 8) & 0xFF, B = colour & 0xFF;
  return uint16_t((((s & R_MASK) * R >> 8) & R_MASK) | (((s & G_MASK) * G >> 8) & G_MASK) | ((s & B_MASK) * B >> 8));
}

// The colour's fields as RGB565 field values.
inline uint32_t colourFieldR(uint32_t c) { return ((c >> 16) & 0xF8) << 8; }
inline uint32_t colourFieldG(uint32_t c) { return ((c >> 8) & 0xFC) << 3; }
inline uint32_t colourFieldB(uint32_t c) { return (c & 0xFF) >> 3; }

inline uint32_t limit(uint32_t v, uint32_t f) { return v > f ? f : v; }

// The colour's R, G, B added to the source, each field limited.
inline uint16_t addc(uint32_t s, uint32_t colour) {
  return uint16_t(limit((s & R_MASK) + colourFieldR(colour), R_MASK) |
                  limit((s & G_MASK) + colourFieldG(colour), G_MASK) | limit((s & B_MASK) + colourFieldB(colour), B_MASK));
}

// Saturating add: the lowest bits of red and green are dropped; an overflowing field
// becomes all ones.
inline uint16_t sadd(uint32_t d, uint32_t x) {
  uint32_t t = (d & 0xF7DF) + (x & 0xF7DF);
  uint32_t k = t & 0x10820;
  return uint16_t((k - (k >> 5)) | t);
}

// Additive pixel of material (2, 2, 1, 31): the source scaled by the alpha, fields without
// their lowest red and green bits.
inline uint32_t scaleAdd(uint32_t s, uint32_t a) {
  return ((((s & 0x07E0) * a) & 0x7C000) | (((s & 0x001F) * a) & 0x1F00) | (((s & 0xF800) * a) & 0xF00000)) >> 8;
}

// Additive pixel of material (2, 4, 1, 31): each field times its colour channel times the
// alpha, shifted right by 16 (32-bit unsigned product).
inline uint32_t modScaleAdd(uint32_t s, uint32_t colour, uint32_t a) {
  uint32_t R = (colour >> 16) & 0xFF, G = (colour >> 8) & 0xFF, B = colour & 0xFF;
  return (((s & R_MASK) * R * a >> 16) & 0xF000) | (((s & G_MASK) * G * a >> 16) & 0x07C0) |
         (((s & B_MASK) * B * a >> 16) & 0x001F);
}

// (d & f) + colour field + (s & f), each limited (colour operation 7 added to the target).
inline uint16_t addColourAndSource(uint32_t d, uint32_t s, uint32_t colour) {
  return uint16_t(limit((d & R_MASK) + colourFieldR(colour) + (s & R_MASK), R_MASK) |
                  limit((d & G_MASK) + colourFieldG(colour) + (s & G_MASK), G_MASK) |
                  limit((d & B_MASK) + colourFieldB(colour) + (s & B_MASK), B_MASK));
}

// ((s & f) * channel >> 8 & f) + (d & f), each limited (colour operation 4 added).
inline uint16_t addModulated(uint32_t d, uint32_t s, uint32_t colour) {
  uint32_t R = (colour >> 16) & 0xFF, G = (colour >> 8) & 0xFF, B = colour & 0xFF;
  return uint16_t(limit((((s & R_MASK) * R >> 8) & R_MASK) + (d & R_MASK), R_MASK) |
                  limit((((s & G_MASK) * G >> 8) & G_MASK) + (d & G_MASK), G_MASK) |
                  limit((((s & B_MASK) * B >> 8) & B_MASK) + (d & B_MASK), B_MASK));
}

}  // namespace grpx
