// UTF-8 typed text to the 8-bit code page 1251 characters the game works with.
#include <cstdint>

#include "host/host_window.h"

namespace {

// Code page 1251, bytes 0x80..0xBF (0xC0..0xFF are U+0410..U+044F); 0 marks the unused byte.
const uint16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The byte for a code point, or -1 when code page 1251 has no such character.
int toCp1251(uint32_t cp) {
  if (cp < 0x80) return int(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return int(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
  return -1;
}

// Decodes one UTF-8 sequence at s; returns its length (at least 1) and the code point, or
// 0xFFFFFFFF for a malformed sequence.
int decode(const unsigned char* s, uint32_t* cp) {
  unsigned char c = s[0];
  int len;
  uint32_t v;
  if (c < 0x80) {
    *cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2;
    v = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    v = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    v = c & 0x07;
  } else {
    *cp = 0xFFFFFFFFu;
    return 1;
  }
  for (int i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) {
      *cp = 0xFFFFFFFFu;
      return i;
    }
    v = v << 6 | (s[i] & 0x3F);
  }
  *cp = v;
  return len;
}

}  // namespace

int hostUtf8ToCp1251(const char* utf8, char* out, int outSize) {
  if (!out || outSize <= 0) return 0;
  int n = 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
  while (*s && n < outSize - 1) {
    uint32_t cp;
    s += decode(s, &cp);
    int b = cp == 0xFFFFFFFFu ? -1 : toCp1251(cp);
    if (b > 0) out[n++] = char(b);
  }
  out[n] = '\0';
  return n;
}
