// Bitmap fonts: the metrics file, table sizes, packing limits, rows by widget state, widths,
// alignments and the drawing forms, with malformed metrics.
#include <gtest/gtest.h>

#include <climits>

#include "gfx_files.h"
#include "gfx_test_util.h"
#include "graphics/font.h"
#include "support/temp_dir.h"

namespace {

class Fonts : public ::testing::Test {
 protected:
  void TearDown() override { releaseAllSprites(); }
  // A glyph image of w x h white pixels whose column x has the value x + 1 in blue, and a
  // metrics file with the given text.
  CGraphFont* font(const std::string& metrics, int w = 64, int h = 20) {
    std::vector<uint32_t> rgb(size_t(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) rgb[size_t(y * w + x)] = 0xFF0000 | uint32_t(((x + 1) * 8) & 0xFF) | uint32_t(y << 8);
    const std::string name = dir.file("font" + std::to_string(++n_) + ".tga");
    EXPECT_TRUE(writeTga24(name, w, h, rgb));
    writeFile(name.substr(0, name.size() - 3) + "fh", metrics);
    return grLoadFont(name.c_str());
  }
  TempDir dir;
  int n_ = 0;
};

TEST_F(Fonts, TableSizeFollowsTheGlyphCount) {
  CGraphFont* small = font("0 20 256\n65 10 0 12 14\n");
  EXPECT_EQ(small->glyphCount, 256);
  std::string big = "0 20 300\n";
  for (int i = 0; i < 300; ++i) big += std::to_string(1000 + i) + " 0 0 5 6\n";
  CGraphFont* wide = font(big);
  EXPECT_EQ(wide->glyphCount, 65536);
  int x, y, w, h, l, r;
  wide->GetGlyphInfo(1299, x, y, w, h, l, r);
  EXPECT_EQ(w, 5);
}

TEST_F(Fonts, GlyphLinesWithFiveOrSixNumbers) {
  CGraphFont* f = font("7 20 3\n65, 10, 0, 12, 14\n66, 10, 0, -2, 12, 3\n67 1 2 -20 70 20\n");
  int x, y, w, h, l, r;
  f->GetGlyphInfo(65, x, y, w, h, l, r);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
  f->GetGlyphInfo(66, x, y, w, h, l, r);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(CGraphFont::TextWidthA(f, "B", 100), 13);
  f->GetGlyphInfo(67, x, y, w, h, l, r);
  EXPECT_EQ(w, 63);  // 70 stored as 63
  EXPECT_EQ(l, -15);
  EXPECT_EQ(r, 15);
  // The space advance is half the line height whatever the first number says.
  EXPECT_EQ(CGraphFont::GetSpaceWidth(f), 10);
  EXPECT_EQ(CGraphFont::GetHeight(f), 20);
  EXPECT_EQ(CGraphFont::TextWidthA(f, "A A", 0xFFFFFFF), 12 + 10 + 12);
  EXPECT_EQ(CGraphFont::TextWidthA(f, "A A", 2), 22);
  EXPECT_EQ(CGraphFont::GetHeight(nullptr), 0);
  EXPECT_EQ(CGraphFont::TextWidth(nullptr, u"A", 5), 0);
  EXPECT_EQ(FontTextWidth(f, u"AA"), 24.0f);
  EXPECT_EQ(FontLineHeight(f), 20.0f);
  EXPECT_EQ(FontLineHeight(nullptr), 0.0f);
}

TEST_F(Fonts, GlyphPastTheImageEdgeIsCleared) {
  CGraphFont* f = font("0 10 2\n65 60 0 8 9\n66 0 0 4 5\n", 64, 10);
  int x, y, w, h, l, r;
  f->GetGlyphInfo(65, x, y, w, h, l, r);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(CGraphFont::TextWidthA(f, "A", 10), 0);
  EXPECT_EQ(CGraphFont::TextWidthA(f, "B", 10), 4);
}

TEST_F(Fonts, RowsByWidgetState) {
  // Line height 20, largest glyph y 40, a 180-pixel-high image: 3 rows.
  CGraphFont* f = font("0 20 2\n65 0 0 4 5\n66 0 40 4 5\n", 64, 180);
  EXPECT_EQ(f->frameTime, 3);
  SpritePtr t = makeTarget(20, 60, 0);
  // Each image row y has green y: the drawn glyph's top row tells the source row.
  auto topGreen = [&](int state, int& drawnY) {
    std::fill(t->pixels, t->pixels + 20 * 60, 0);
    CGraphFont::DrawTextAlignedA(f, 0, 10, "A", state, -1, -1);
    for (int y = 0; y < 60; ++y)
      if (pixelAt(t.get(), 0, y) != 0) {
        drawnY = y;
        return (pixelAt(t.get(), 0, y) >> 5) & 63;
      }
    return -1;
  };
  int y = 0;
  EXPECT_EQ(topGreen(1, y), 0 >> 2);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(topGreen(2, y), 20 >> 2);  // row 1
  EXPECT_EQ(y, 10);
  EXPECT_EQ(topGreen(3, y), 40 >> 2);  // row 2, one pixel lower
  EXPECT_EQ(y, 11);
}

TEST_F(Fonts, AlignmentsAndOddWidths) {
  CGraphFont* f = font("0 10 1\n65 0 0 5 6\n", 64, 10);
  SpritePtr t = makeTarget(40, 30, 0);
  auto firstLit = [&]() {
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 30; ++y)
        if (pixelAt(t.get(), x, y)) return std::pair<int, int>(x, y);
    return std::pair<int, int>(-1, -1);
  };
  struct Case {
    int xAlign, yAlign;
    int x, y;
  };
  // Width 5 (odd), line height 10.
  const Case cases[] = {{-1, -1, 20, 10}, {0, 0, 18, 5}, {1, 1, 15, 0}};
  for (const Case& c : cases) {
    std::fill(t->pixels, t->pixels + 40 * 30, 0);
    CGraphFont::DrawTextAligned(f, 20, 10, u"A", 1, c.xAlign, c.yAlign);
    EXPECT_EQ(firstLit(), (std::pair<int, int>(c.x, c.y))) << c.xAlign;
    std::fill(t->pixels, t->pixels + 40 * 30, 0);
    CGraphFont::DrawTextColor(GR_MATERIAL_DEFAULT, f, 20, 10, u"A", GR_WHITE, 1, c.xAlign, c.yAlign);
    EXPECT_EQ(firstLit(), (std::pair<int, int>(c.x, c.y))) << c.xAlign;
  }
  // Scaled by 2: the centred text starts at x - 2 x 5 / 2.
  std::fill(t->pixels, t->pixels + 40 * 30, 0);
  CGraphFont::DrawTextA(GR_MATERIAL_DEFAULT, f, 20, 15, 2.0f, 2.0f, "A", GR_WHITE, 1, 0, 0);
  EXPECT_EQ(firstLit(), (std::pair<int, int>(15, 5)));
  std::fill(t->pixels, t->pixels + 40 * 30, 0);
  CGraphFont::DrawText(GR_MATERIAL_DEFAULT, f, 20, 15, 0.0f, 1.0f, u"A", GR_WHITE, 1, 0, 0);
  EXPECT_EQ(firstLit(), (std::pair<int, int>(-1, -1)));
}

// Each glyph advances the pen by left bearing + width + right bearing in every drawing form,
// so glyphs with a right bearing keep their gap and the pen ends where the measured width says.
TEST_F(Fonts, RightBearingMovesThePenInEveryForm) {
  // A: left bearing 1, width 3, right bearing 2; B: 0, 4, 3. "ABA" is 6 + 7 + 6 = 19 wide.
  CGraphFont* f = font("0 10 2\n65 0 0 1 3 2\n66 10 0 0 4 3\n", 64, 10);
  ASSERT_EQ(CGraphFont::TextWidthA(f, "ABA", 100), 19);
  SpritePtr t = makeTarget(48, 12, 0);
  // The lit columns of row 1 as runs "first-last".
  auto runs = [&]() {
    std::string out;
    for (int x = 0; x < 48; ++x) {
      if (!pixelAt(t.get(), x, 1) || (x > 0 && pixelAt(t.get(), x - 1, 1))) continue;
      int last = x;
      while (last + 1 < 48 && pixelAt(t.get(), last + 1, 1)) ++last;
      out += std::to_string(x) + "-" + std::to_string(last) + " ";
    }
    return out;
  };
  const struct {
    const char* form;
    void (*draw)(CGraphFont* f, int x, int xAlign);
  } forms[] = {
      {"plain", [](CGraphFont* f, int x, int a) { CGraphFont::DrawTextAligned(f, x, 0, u"ABA", 1, a, -1); }},
      {"plain bytes", [](CGraphFont* f, int x, int a) { CGraphFont::DrawTextAlignedA(f, x, 0, "ABA", 1, a, -1); }},
      {"coloured", [](CGraphFont* f, int x, int a) {
         CGraphFont::DrawTextColor(GR_MATERIAL_DEFAULT, f, x, 0, u"ABA", GR_WHITE, 1, a, -1);
       }},
      {"scale 1", [](CGraphFont* f, int x, int a) {
         CGraphFont::DrawTextA(GR_MATERIAL_DEFAULT, f, x, 0, 1.0f, 1.0f, "ABA", GR_WHITE, 1, a, -1);
       }},
  };
  // From the left at 5 the pen ends at 24; aligned right at 40 it starts at 21 and ends at 40,
  // the last A's right bearing (2) after its last column 37.
  const struct {
    int x, xAlign;
    const char* runs;
  } cases[] = {{5, -1, "6-8 11-14 19-21 "}, {40, 1, "22-24 27-30 35-37 "}};
  for (const auto& form : forms) {
    for (const auto& c : cases) {
      std::fill(t->pixels, t->pixels + 48 * 12, 0);
      form.draw(f, c.x, c.xAlign);
      EXPECT_EQ(runs(), c.runs) << form.form << " aligned " << c.xAlign;
    }
  }
}

TEST_F(Fonts, MalformedMetricsStaySafe) {
  SpritePtr t = makeTarget(40, 30, 0);
  struct Case {
    const char* name;
    std::string metrics;
  };
  const Case cases[] = {
      {"zero line height", "0 0 2\n65 0 0 5 6\n66 0 0 5 6\n"},
      {"codes beyond the table", "0 10 2\n300 0 0 5 6\n-4 0 0 5 6\n"},
      {"count larger than the file", "0 10 100000\n65 0 0 5 6\n"},
      {"negative count", "0 10 -5\n"},
      {"empty", ""},
      {"words", "font height glyphs\nA B C"},
      {"negative line height", "0 -10 1\n65 0 0 5 6\n"},
  };
  for (const Case& c : cases) {
    CGraphFont* f = font(c.metrics);
    ASSERT_NE(f, nullptr) << c.name;
    const char16_t text[] = {u'A', u'B', u' ', char16_t(300), char16_t(0xFFFF), 0};
    CGraphFont::DrawTextAligned(f, 5, 5, text, 3, 0, 0);
    CGraphFont::DrawText(GR_MATERIAL_DEFAULT, f, 5, 5, 1.5f, 1.5f, text, GR_WHITE, 2, 1, 1);
    CGraphFont::DrawTextColorA(GR_MATERIAL_DEFAULT, f, 5, 5, "\xFF\x01 AB", GR_WHITE, 0, -1, -1);
    EXPECT_GE(CGraphFont::TextWidth(f, text, 100), -1000) << c.name;
  }
  // A missing metrics file leaves every glyph empty: only spaces advance.
  std::vector<uint32_t> rgb(16, 0xFFFFFF);
  ASSERT_TRUE(writeTga24(dir.file("nometrics.tga"), 4, 4, rgb));
  CGraphFont* f = grLoadFont(dir.file("nometrics.tga").c_str());
  EXPECT_EQ(CGraphFont::TextWidthA(f, "AB", 10), 0);
}

TEST_F(Fonts, CharsInWidth) {
  CGraphFont* f = font("0 10 1\n65 0 0 5 6\n", 64, 10);
  EXPECT_EQ(f->CharsInWidthA("AAAA", 10), 2);
  EXPECT_EQ(f->CharsInWidthA("AAAA", 11), 3);
  EXPECT_EQ(f->CharsInWidthA("AAAA", 0), 0);
}

TEST_F(Fonts, MissingImageShowsFontNotFound) {
  MessageCapture boxes;
  const std::string name = dir.file("none.tga");
  CGraphFont* f = grLoadFont(name.c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(boxes.has("Font not found!", name));
}

}  // namespace

namespace {

TEST(FontsExtreme, PositionsNearTheIntLimitsAreSafe) {
  TempDir dir;
  std::vector<uint32_t> rgb(64 * 10, 0xFFFFFF);
  ASSERT_TRUE(writeTga24(dir.file("e.tga"), 64, 10, rgb));
  writeFile(dir.file("e.fh"), std::string("0 10 1\n65 0 0 -5 5 6\n"));
  CGraphFont* f = grLoadFont(dir.file("e.tga").c_str());
  TargetGuard guard;
  SpritePtr t = makeTarget(8, 8, 0);
  for (int x : {INT_MIN, INT_MAX}) {
    CGraphFont::DrawTextAligned(f, x, x, u"AAAA", 3, 1, 1);
    CGraphFont::DrawTextAligned(f, x, x, u"AAAA", 3, 0, 0);
    CGraphFont::DrawText(GR_MATERIAL_DEFAULT, f, x, x, 1e30f, -1e30f, u"AA", GR_WHITE, 3, 1, 1);
    CGraphFont::DrawTextA(GR_MATERIAL_DEFAULT, f, x, x, 2.0f, 2.0f, "AA", GR_WHITE, 3, 0, 0);
  }
  grReleaseFont(f);
  SUCCEED();
}

}  // namespace
