/*
 * Checks the platform string helpers against tables of inputs and their expected results. It
 * covers path extension and directory splitting, path and case-insensitive comparison, bounded
 * copy and append, byte-to-UTF-16 widening, the UTF-16 helpers, and number parsing and printing.
 * The tests share no state except the process locale, which the last test changes and then
 * restores.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/strings.h"

namespace {

// Only the last component's dot counts as an extension: "dir.old\\x" gains ".raw" rather than
// losing "old\\x". An empty ext keeps the dot ("a."), and a null ext leaves the path as it was.
TEST(PathChangeExt, Cases) {
  struct Case {
    const char* path;
    const char* ext;
    const char* want;
  } cases[] = {
      {"a.tga", "raw", "a.raw"},
      {"data\\x", "raw", "data\\x.raw"},
      {"dir.old\\x", "raw", "dir.old\\x.raw"},
      {"dir.old/x.tga", "fh", "dir.old/x.fh"},
      {"a.b.c", "d", "a.b.d"},
      {"a.tga", "", "a."},
      {"a.tga", nullptr, "a.tga"},
  };
  for (const Case& c : cases) {
    char out[64];
    pathChangeExt(c.path, c.ext, out);
    // Streaming the input path names the failing row of the table.
    EXPECT_STREQ(out, c.want) << c.path;
  }
}

// Both separators split, and the last one wins ("mixed\\dir/a" gives "mixed\\dir"). A bare name
// has an empty directory. A trailing separator or an empty path has no file name, and
// pathDirectory then returns null.
TEST(PathFileNameAndDirectory, Cases) {
  struct Case {
    const char* path;
    const char* file;  // null: no file name
    const char* dir;   // null: the call fails and leaves out alone
  } cases[] = {
      {"data\\img\\a.tga", "a.tga", "data\\img"},
      {"data/img/a.tga", "a.tga", "data/img"},
      {"mixed\\dir/a", "a", "mixed\\dir"},
      {"img.tga", "img.tga", ""},
      {"data\\img\\", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const char* f = pathFileName(c.path);
    if (c.file)
      EXPECT_STREQ(f, c.file) << c.path;
    else
      EXPECT_EQ(f, nullptr) << c.path;
    // Prefilled so that a failing call which still writes into out shows up as a changed string.
    char out[64] = "untouched";
    char* r = pathDirectory(c.path, out);
    if (c.dir) {
      EXPECT_EQ(r, out);
      EXPECT_STREQ(out, c.dir) << c.path;
    } else {
      EXPECT_EQ(r, nullptr);
      EXPECT_STREQ(out, "untouched");
    }
  }
  EXPECT_EQ(pathFileName(nullptr), nullptr);
}

// The result here is 0 for a match and 1 otherwise, not an ordering; a trailing separator counts
// as a difference.
TEST(PathCompare, SeparatorsAndCase) {
  EXPECT_EQ(pathCompare("data/menu/a.ini", "DATA\\MENU\\A.INI"), 0);
  EXPECT_EQ(pathCompare("data/menu/a.ini", "data/menu/b.ini"), 1);
  EXPECT_EQ(pathCompare("data/menu", "data/menu/"), 1);
  EXPECT_EQ(pathCompare(nullptr, "a"), 1);
  // Only A..Z fold: bytes above 0x7F compare exactly.
  EXPECT_EQ(pathCompare("\xC0", "\xE0"), 1);
}

// Gives an ordering: -1, 0 or 1. A longer string sorts after its prefix, and a null sorts after
// "a".
TEST(StrCmpNoCase, OrderAndNulls) {
  EXPECT_EQ(StrCmpNoCase("Main", "mAIN"), 0);
  EXPECT_EQ(StrCmpNoCase("a", "b"), -1);
  EXPECT_EQ(StrCmpNoCase("b", "A"), 1);
  EXPECT_EQ(StrCmpNoCase("ab", "a"), 1);
  EXPECT_EQ(StrCmpNoCase(nullptr, "a"), 1);
  // Bytes compare signed: 0xC0 sorts before 'A'.
  EXPECT_EQ(StrCmpNoCase("\xC0", "A"), -1);
}

TEST(StrCopyN, BoundsAndResult) {
  char buf[4];
  const char* src = "abcdef";
  // With a 4-byte buffer, three characters and the terminator are copied, and the result points at
  // the first source byte left uncopied (src + 3).
  const char* stop = strCopyN(buf, src, sizeof buf);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(stop, src + 3);
  char big[16] = "ab";
  strAppend(big, "cd");
  EXPECT_STREQ(big, "abcd");
  // strAppend ignores a null destination or source, and big keeps its contents.
  strAppend(nullptr, "x");
  strAppend(big, nullptr);
  EXPECT_STREQ(big, "abcd");
}

// Each byte becomes one unit without sign extension, so 0xE9 gives U+00E9, not 0xFFE9.
TEST(StrWiden, ZeroExtendsEachByte) {
  char16_t out[8];
  StrWiden("A\xE9\xFF", out);
  EXPECT_EQ(out[0], u'A');
  EXPECT_EQ(out[1], char16_t(0xE9));
  EXPECT_EQ(out[2], char16_t(0xFF));
  EXPECT_EQ(out[3], 0);
}

// wstrFind returns null for an empty needle, a needle longer than the haystack, or a null
// haystack.
TEST(WideStrings, CompareFindAppend) {
  EXPECT_EQ(wstrCmp(u"abc", u"abc"), 0);
  EXPECT_EQ(wstrCmp(u"ab", u"abc"), -1);
  EXPECT_EQ(wstrCmp(u"\xFFFF", u"a"), 1);  // unsigned units
  EXPECT_EQ(wstrCmp(nullptr, u"a"), 1);
  const char16_t* hay = u"hello world";
  EXPECT_EQ(wstrFind(hay, u"world"), hay + 6);
  EXPECT_EQ(wstrFind(hay, u""), nullptr);
  EXPECT_EQ(wstrFind(u"ab", u"abc"), nullptr);
  EXPECT_EQ(wstrFind(nullptr, u"a"), nullptr);
  char16_t buf[16] = u"ab";
  wstrAppend(buf, u"cd");
  EXPECT_EQ(wstrCmp(buf, u"abcd"), 0);
  EXPECT_EQ(wstrLen(buf), 4);
}

TEST(Numbers, CLocaleWhateverTheUserLocale) {
  // A locale with a decimal comma must not change how data numbers read or print.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The name is copied because the next setlocale call may overwrite the string that old points
  // to.
  std::string saved = old ? old : "C";
  // If neither decimal-comma locale exists, the checks still run in the current locale, and the
  // test is marked skipped only at the end.
  bool haveComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  EXPECT_DOUBLE_EQ(strToDouble("1.5"), 1.5);
  // Leading space is skipped, reading stops at the first non-digit, and text without digits gives
  // 0.
  EXPECT_EQ(strToInt(" 42x"), 42);
  EXPECT_EQ(strToInt("-7"), -7);
  EXPECT_EQ(strToInt("abc"), 0);
  char buf[32];
  strFormat(buf, sizeof buf, "%f", 0.5);
  EXPECT_STREQ(buf, "0.500000");
  // The locale is restored before the skip so that later tests run in the original one.
  std::setlocale(LC_ALL, saved.c_str());
  if (!haveComma) GTEST_SKIP() << "no decimal-comma locale installed; checked in the C locale only";
}

}  // namespace
