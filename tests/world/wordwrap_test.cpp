// Word wrap in a catalogue font whose characters are all 10 pixels wide and 20 high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "graphics/gr.h"
#include "world/names.h"

namespace {

class WordWrapTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    font = makeTestFont();
    *world->fonts.At(0) = font;
  }
  void TearDown() override {
    FreeLines();
    world->fonts.Free();
    grReleaseFont(font);
    WorldTest::TearDown();
  }
  void FreeLines() {
    for (char16_t*& s : lines) wideFree(s);
    lines.Free();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (const char16_t* s : lines) {
      std::string n;
      for (const char16_t* p = s; p && *p; ++p) n.push_back(char(*p));
      v.push_back(n);
    }
    return v;
  }

  CGraphFont* font = nullptr;
  CArray<char16_t*> lines;
  float scale = -7.0f;
};

using L = std::vector<std::string>;

TEST_F(WordWrapTest, Layouts) {
  struct Case {
    const char* name;
    const char16_t* text;
    float bw, bh, maxScale;
    L lines;
    float scale;
  } cases[] = {
      // One word: min(boxHeight / H, boxWidth / W, maxScale).
      {"one word, height bound", u"Hello", 200, 60, 10, {"Hello"}, 3.0f},
      {"one word, width bound", u"Hello", 200, 100, 10, {"Hello"}, 4.0f},
      {"one word, max scale bound", u"Hello", 200, 100, 2, {"Hello"}, 2.0f},
      {"short text in a large box keeps maxScale", u"Hi there", 800, 600, 1.5f, {"Hi there"}, 1.5f},
      // W 160 at 80 % of 100 gives 2 lines; 80 fills the target exactly and stays, the next
      // word would cross it by all of its width and starts the second line.
      {"exact fit", u"aaaaaaa bbbbbbbb", 100, 100, 1, {"aaaaaaa ", "bbbbbbbb"}, 1.0f},
      // W 190: 3 lines at 80 % exceed floor(40 / 20) = 2, ceil(190 / 100) = 2 fit; the second
      // word crosses the target 95 by 5 (less than half its 50) and stays on the first line.
      {"full width when 80 % is too many lines", u"aaaa bbbb ccccccccc", 100, 40, 5, {"aaaa bbbb ", "ccccccccc"}, 1.0f},
      // W 100: 2 lines at 80 % equal the budget of 2, so the full width decides: 1 line.
      {"80 % count at the line budget", u"aaaa bbbbb", 100, 40, 5, {"aaaa bbbbb"}, 1.0f},
      // A word longer than the box: no empty lines before it, and the scale shrinks to fit.
      {"long word", u"supercalifragilistic", 100, 100, 1, {"supercalifragilistic"}, 0.5f},
      // Too long for one line of the box: the balanced layout makes round(sqrt(400 * 20 /
      // (100 * 20))) = 2 lines at scale 0.5.
      {"balanced fallback",
       u"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaaa",
       100,
       20,
       3,
       {"aaaa aaaa aaaa aaaa ", "aaaa aaaa aaaa aaaaa"},
       0.5f},
      // Forced breaks: each segment on its own lines; the scale is maxScale whatever the lengths.
      {"forced break", u"Hello world.<>Bye.", 100, 100, 3, {"Hello ", "world.", "Bye."}, 3.0f},
      {"forced breaks with empty segments", u"<>one<><>two<>", 300, 100, 2, {"one", "two"}, 2.0f},
  };
  for (const Case& c : cases) {
    FreeLines();
    scale = -7.0f;
    world->WrapText(c.text, &lines, &scale, 0, c.bw, c.bh, c.maxScale);
    EXPECT_EQ(Lines(), c.lines) << c.name;
    EXPECT_FLOAT_EQ(scale, c.scale) << c.name;
  }
}

TEST_F(WordWrapTest, BudgetedLayoutReportsWhetherTheTextFits) {
  EXPECT_EQ(world->WrapTextLayout(u"aaaa bbbb ccccccccc", &lines, &scale, 0, 100, 40, 5), 1);
  EXPECT_EQ(lines.GetSize(), 2);
  FreeLines();
  // Too long for one line: 0, with its lines and scale still written.
  EXPECT_EQ(world->WrapTextLayout(u"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaaa", &lines, &scale, 0, 100, 20, 3), 0);
  EXPECT_GE(lines.GetSize(), 1);
  EXPECT_GT(scale, 0.0f);
  FreeLines();
  EXPECT_EQ(world->WrapTextLayout(nullptr, &lines, &scale, 0, 100, 20, 3), 0);
  EXPECT_EQ(world->WrapTextLayout(u"x", nullptr, &scale, 0, 100, 20, 3), 0);
  EXPECT_EQ(world->WrapTextLayout(u"x", &lines, nullptr, 0, 100, 20, 3), 0);
}

TEST_F(WordWrapTest, LinesNeverExceedTheBoxAfterShrinking) {
  const char16_t* texts[] = {
      u"The quick brown fox jumps over the lazy dog again and again until the night falls",
      u"a bb ccc dddd eeeee ffffff ggggggg hhhhhhhh iiiiiiiii jjjjjjjjjj",
      u"short",
      u"one two  three   four",
  };
  const float boxes[][2] = {{100, 20}, {100, 100}, {300, 40}, {50, 200}, {640, 60}};
  for (const char16_t* t : texts) {
    for (const auto& b : boxes) {
      FreeLines();
      world->WrapText(t, &lines, &scale, 0, b[0], b[1], 2.0f);
      ASSERT_GE(lines.GetSize(), 1);
      EXPECT_LE(scale, 2.0f);
      std::u16string joined;
      for (const char16_t* s : lines) {
        EXPECT_LE(world->GetTextWidth(0, s) * scale, b[0] * 1.0001f);
        joined += s;
      }
      EXPECT_EQ(joined, std::u16string(t));  // no character is lost or added
    }
  }
}

TEST_F(WordWrapTest, NothingHappensForNoTextOrNoBox) {
  struct Case {
    const char16_t* text;
    float bw, bh;
  } cases[] = {{nullptr, 100, 100}, {u"", 100, 100},    {u"text", 0, 100},    {u"text", 100, 0},
               {u"text", -5, 100},  {u"text", 100, -1}, {u"text", 1e-6f, 100}};
  for (const Case& c : cases) {
    FreeLines();
    *lines.At(0) = wideDup(u"kept");
    scale = -7.0f;
    world->WrapText(c.text, &lines, &scale, 0, c.bw, c.bh, 1.0f);
    EXPECT_EQ(Lines(), (L{"kept"}));
    EXPECT_FLOAT_EQ(scale, -7.0f);
  }
}

TEST_F(WordWrapTest, OldLinesAreReplacedAndABadFontGivesOneLine) {
  *lines.At(0) = wideDup(u"old one");
  *lines.At(1) = wideDup(u"old two");
  world->WrapText(u"new", &lines, &scale, 0, 200, 100, 1);
  EXPECT_EQ(Lines(), (L{"new"}));
  // Without font metrics nothing can be measured: the text stays one line at maxScale.
  world->WrapText(u"no font here", &lines, &scale, 5, 200, 100, 1.25f);
  EXPECT_EQ(Lines(), (L{"no font here"}));
  EXPECT_FLOAT_EQ(scale, 1.25f);
}

}  // namespace
