// The sample game's generated fonts and pictures load through the sprite loader and draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx_test_util.h"
#include "graphics/font.h"
#include "support/temp_dir.h"

namespace {

std::string sampleDir() {
  const char* d = std::getenv("GAME_SAMPLE_DIR");
  return d && d[0] ? d : GAME_SAMPLE_FALLBACK_DIR;
}

TEST(SampleContent, FontsAndPicturesLoadAndDraw) {
  const std::string root = sampleDir();
  if (root.empty() || !pathExists(root + "/data/fonts/main.fh")) GTEST_SKIP() << "sample content not generated";
  MessageCapture boxes;
  TargetGuard guard;
  SpritePtr t = makeTarget(200, 60, 0);
  CGraphFont* font = grLoadFont((root + "\\data\\fonts\\MAIN.tga").c_str());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->frameTime, 3);  // normal, highlighted and pressed rows
  EXPECT_NE(font->alpha, nullptr);
  EXPECT_GT(CGraphFont::GetHeight(font), 15);
  EXPECT_GT(CGraphFont::TextWidth(font, u"Hello", 0xFFFFFFF), 30);
  CGraphFont::DrawTextAligned(font, 100, 30, u"Hello", 2, 0, 0);
  int yellow = 0;
  for (uint16_t p : pixelsOf(t.get())) yellow += p == grColorTo565(0xFFE060);
  EXPECT_GT(yellow, 10);
  for (const char* name : {"/data/pictures/ball.tga", "/data/pictures/star.tga", "/data/pictures/card.jpg",
                           "/data/pictures/background.jpg", "/data/fonts/small.tga"}) {
    CSprite* s = grLoadSprite((root + name).c_str());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(s->width, 0) << name;
    if (std::string(name).find("background") == std::string::npos) {
      EXPECT_NE(grSpriteObject(s)->alpha, nullptr) << name;
    }
    grDrawSprite(0, 0, s, 0);
    grReleaseSprite(s);
  }
  grReleaseFont(font);
  EXPECT_EQ(boxes.count(), 0u);
}

// The coverage of a glyph's first row (normal state) as W x line height bytes, row by row.
std::vector<uint8_t> glyphCoverage(CGraphFont* f, int code) {
  int x = 0, y = 0, w = 0, h = 0, lb = 0, rb = 0;
  f->GetGlyphInfo(uint16_t(code), x, y, w, h, lb, rb);
  std::vector<uint8_t> out;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) out.push_back(f->alpha[size_t(y + r) * size_t(f->width) + size_t(x + c)]);
  return out;
}

// The lowest line-relative row with any coverage, -1 for an empty glyph.
int lowestInkRow(CGraphFont* f, int code) {
  int x = 0, y = 0, w = 0, h = 0, lb = 0, rb = 0;
  f->GetGlyphInfo(uint16_t(code), x, y, w, h, lb, rb);
  const std::vector<uint8_t> cover = glyphCoverage(f, code);
  for (int r = h - 1; r >= 0; --r)
    for (int c = 0; c < w; ++c)
      if (cover[size_t(r * w + c)]) return r;
  return -1;
}

// A space advances by half the line height whatever the font; the sample's fonts are drawn so
// that this is a word gap of their own, no wider than any of their letters.
TEST(SampleContent, FontsSpaceWordsNoWiderThanTheirLetters) {
  const std::string root = sampleDir();
  if (root.empty() || !pathExists(root + "/data/fonts/main.fh")) GTEST_SKIP() << "sample content not generated";
  MessageCapture boxes;
  for (const char* name : {"main", "small", "big"}) {
    SCOPED_TRACE(name);
    CGraphFont* font = grLoadFont((root + "/data/fonts/" + name + ".tga").c_str());
    ASSERT_NE(font, nullptr);
    const int space = CGraphFont::GetSpaceWidth(font);
    EXPECT_GT(space, 0);
    for (char c : std::string("ilj.,abcmwHIMW")) {
      const char16_t text[2] = {char16_t(c), 0};
      EXPECT_LE(space, CGraphFont::TextWidth(font, text, 1)) << c;
    }
    grReleaseFont(font);
  }
  EXPECT_EQ(boxes.count(), 0u);
}

// The game's 8-bit texts are code page 1251: the upper half of each sample font holds those
// characters, so a Cyrillic letter or sign that looks like a Latin one has the Latin glyph.
TEST(SampleContent, FontsDrawTheUpperHalfAsCodePage1251) {
  const std::string root = sampleDir();
  if (root.empty() || !pathExists(root + "/data/fonts/main.fh")) GTEST_SKIP() << "sample content not generated";
  MessageCapture boxes;
  const struct {
    int code, twin;
  } twins[] = {{0xC0, 'A'}, {0xE0, 'a'}, {0xD0, 'P'}, {0xF1, 'c'}, {0xEE, 'o'}, {0xB2, 'I'},
               {0xB3, 'i'}, {0xA3, 'J'}, {0xBC, 'j'}, {0xBD, 'S'}, {0xBE, 's'}};
  for (const char* name : {"main", "small", "big"}) {
    SCOPED_TRACE(name);
    CGraphFont* font = grLoadFont((root + "/data/fonts/" + name + ".tga").c_str());
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->alpha, nullptr);
    for (const auto& t : twins) {
      EXPECT_EQ(glyphCoverage(font, t.code), glyphCoverage(font, t.twin)) << std::hex << t.code;
      EXPECT_EQ(CGraphFont::TextWidthA(font, std::string(1, char(t.code)).c_str(), 1),
                CGraphFont::TextWidthA(font, std::string(1, char(t.twin)).c_str(), 1))
          << std::hex << t.code;
    }
    // Every used byte from 0x80 up has a glyph (0x98 is unused, 0xA0 the no-break space).
    for (int code = 0x80; code < 0x100; ++code) {
      if (code == 0x98 || code == 0xA0) continue;
      int x = 0, y = 0, w = 0, h = 0, lb = 0, rb = 0;
      font->GetGlyphInfo(uint16_t(code), x, y, w, h, lb, rb);
      EXPECT_GT(w, 0) << std::hex << code;
    }
    // The numero sign stands on the baseline like an N, not above it like a superscript.
    EXPECT_EQ(lowestInkRow(font, 0xB9), lowestInkRow(font, 'N'));
    grReleaseFont(font);
  }
  EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
