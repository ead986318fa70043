// Compile-time conversion of UTF-8 literals to code page 1251 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cp1251.h"

namespace {

// The conversion runs at compile time.
static_assert(cp1251FromUtf8("abc").length == 3);
static_assert(cp1251FromUtf8("Уровень").length == 7);
static_assert(static_cast<unsigned char>(cp1251FromUtf8("А").data[0]) == 0xC0);
static_assert(static_cast<unsigned char>(cp1251FromUtf8("я").data[0]) == 0xFF);

std::string bytes(const char* s) { return std::string(s); }

TEST(Cp1251Test, ConvertsCyrillicAndKeepsAscii) {
  struct Case {
    const char* converted;
    std::string expected;
  } cases[] = {
      {CP1251("Уровень"), "\xD3\xF0\xEE\xE2\xE5\xED\xFC"},
      {CP1251("АБВ абв"), "\xC0\xC1\xC2 \xE0\xE1\xE2"},
      {CP1251("Ёлка ёж"), "\xA8\xEB\xEA\xE0 \xB8\xE6"},
      {CP1251("№5 «да» — €"), "\xB9" "5 \xAB\xE4\xE0\xBB \x97 \x88"},
      {CP1251("Level_01"), "Level_01"},
      {CP1251(""), ""},
      {CP1251("ПисьмоДяди"), "\xCF\xE8\xF1\xFC\xEC\xEE\xC4\xFF\xE4\xE8"},
      {CP1251("Ўў Її Єє Ґґ"), "\xA1\xA2 \xAF\xBF \xAA\xBA \xA5\xB4"},
  };
  for (const Case& c : cases) EXPECT_EQ(bytes(c.converted), c.expected) << c.expected;
}

// Every used byte decodes to the character that encodes back to it.
TEST(Cp1251Test, BytesDecodeToTheirCharacters) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = cp1251ToUnicode(static_cast<unsigned char>(b));
    if (b == 0x98) {
      EXPECT_EQ(c, 0u);
      continue;
    }
    EXPECT_EQ(cp1251_detail::encode(c), b) << b;
  }
  EXPECT_EQ(cp1251ToUnicode(0xB9), U'\u2116');  // the numero sign, not a superscript one
  EXPECT_EQ(cp1251ToUnicode(0xA8), U'\u0401');
  EXPECT_EQ(cp1251ToUnicode(0xC0), U'\u0410');
  EXPECT_EQ(cp1251ToUnicode(0xFF), U'\u044F');
  EXPECT_EQ(cp1251ToUnicode('A'), U'A');
}

TEST(Cp1251Test, ResultIsStaticAndComparesByBytes) {
  const char* a = CP1251("Память");
  const char* b = CP1251("Память");
  EXPECT_EQ(std::strcmp(a, b), 0);
  // Byte order: every Cyrillic letter sorts after ASCII, 'а' (0xE0) after 'Я' (0xDF).
  EXPECT_GT(std::strcmp(CP1251("а"), CP1251("Я")), 0);
  EXPECT_GT(std::strcmp(CP1251("А"), "z"), 0);
  EXPECT_EQ(std::strlen(CP1251("ДомДядиВесы")), 11u);
}

}  // namespace
