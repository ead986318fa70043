// Compile-time conversion of UTF-8 string literals to code page 1251 byte strings. The data
// files store Cyrillic names (levels, objects, triggers, minigames) as 1251 bytes and the code
// compares them byte for byte, so the source spells them readably and this turns them into
// the stored bytes: CP1251("Уровень") is a pointer to static, NUL-terminated 1251 bytes.
// A character that 1251 cannot hold, or malformed UTF-8, stops the compilation.
#pragma once

#include <cstddef>

namespace cp1251_detail {

// Unicode code points of the bytes 0x80 .. 0xBF (0 marks the one unused byte, 0x98).
inline constexpr char32_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// The 1251 byte of a code point; a character outside the code page is a compile error when
// evaluated in a constant expression.
constexpr unsigned char encode(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(0xC0 + (c - 0x0410));
  for (int i = 0; i < 64; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  throw "character not in code page 1251";
}

}  // namespace cp1251_detail

// The Unicode code point of a 1251 byte; 0 for the one unused byte (0x98).
constexpr char32_t cp1251ToUnicode(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return cp1251_detail::kHigh[b - 0x80];
}

// A converted string: at most N - 1 bytes and a terminator (UTF-8 never gets longer).
template <std::size_t N>
struct Cp1251String {
  char data[N] = {};
  std::size_t length = 0;
  constexpr const char* c_str() const { return data; }
};

template <std::size_t N>
constexpr Cp1251String<N> cp1251FromUtf8(const char (&utf8)[N]) {
  Cp1251String<N> out{};
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < N && utf8[i] != '\0') {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t c = 0;
    int extra = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      throw "malformed UTF-8";
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= N) throw "malformed UTF-8";
      unsigned char t = static_cast<unsigned char>(utf8[i]);
      if ((t & 0xC0) != 0x80) throw "malformed UTF-8";
      c = (c << 6) | (t & 0x3F);
    }
    out.data[n++] = static_cast<char>(cp1251_detail::encode(c));
  }
  out.data[n] = '\0';
  out.length = n;
  return out;
}

// Pointer to the static 1251 bytes of a UTF-8 literal, converted at compile time.
#define CP1251(literal)                                                  \
  ([]() -> const char* {                                                 \
    static constexpr auto converted_ = ::cp1251FromUtf8(literal);        \
    return converted_.data;                                              \
  }())
