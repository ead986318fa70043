// Typed UTF-8 text becomes code page 1251 bytes; what the code page lacks is dropped.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "host/host_window.h"

namespace {

std::string conv(const char* utf8, int size = 64) {
  char out[64];
  int n = hostUtf8ToCp1251(utf8, out, size);
  EXPECT_EQ(size_t(n), std::strlen(out));
  return std::string(out, size_t(n));
}

// Every byte of the code page, decoded by the C library, comes back as the same byte.
TEST(HostText, EveryCodePageCharacterRoundTrips) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(cd, (iconv_t)-1);
  int checked = 0;
  for (int b = 1; b < 256; ++b) {
    char in[2] = {char(b), 0};
    char utf8[8] = {};
    char* ip = in;
    char* op = utf8;
    size_t il = 1, ol = sizeof utf8 - 1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) continue;  // the unused byte 0x98
    EXPECT_EQ(conv(utf8), std::string(1, char(b))) << "byte " << b;
    ++checked;
  }
  iconv_close(cd);
  EXPECT_GE(checked, 254);
}

TEST(HostText, MixedTextAndDroppedCharacters) {
  struct Case {
    const char* utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "\xCF\xF0\xE8"},   // Cyrillic "Pri"
      {"x\xE6\x97\xA5y", "xy"},                       // CJK dropped
      {"\xF0\x9F\x98\x80!", "!"},                     // emoji dropped
      {"\xC3\xA9", ""},                               // e acute: not in the code page
      {"\xD0", ""},                                   // cut sequence
      {"\x80z", "z"},                                 // stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(conv(c.utf8), c.bytes) << c.utf8;
}

TEST(HostText, OutputIsBounded) {
  EXPECT_EQ(conv("abcdef", 4), "abc");
  EXPECT_EQ(conv(nullptr), "");
  EXPECT_EQ(hostUtf8ToCp1251("abc", nullptr, 4), 0);
}

}  // namespace
