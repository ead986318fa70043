// The police exam word search: four filler-only lines and eight phrase lines in order, lines
// filled up to the band and centred, the deal changing with the clock, drags that find a phrase,
// drags one letter short or long, drags from filler, drags stopped by a found phrase, a release
// left of the start, presses outside the lines, Solve and the win.
#include <string>

#include "first_fixture.h"
#include "graphics/font.h"
#include "host/host_sys.h"
#include "minigames/first/police_exam.h"
#include "world/trigger_system.h"

namespace {

const char* const kPhrases[8] = {"ABC", "POLICE", "X", "LAW", "ORDER", "CAR", "GUN", "BADGE"};

class ExamTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL05_2_MINIGAME01_RULES", "Find the words");
    for (int i = 0; i < 8; ++i) {
      char key[64];
      snprintf(key, sizeof key, "LEVEL05_2_MINIGAME01_Text%02d", i + 1);
      AddText(key, kPhrases[i]);
    }
    // Every capital 20 pixels wide (10 at half scale), lines 40 high.
    Picture("data/exam.tga", 64, 40, 0xFFFFFFFFu);
    std::string fh = "0 40 37\n";  // line height, glyph count
    for (int c = 'A'; c <= 'Z'; ++c) fh += std::to_string(c) + " 0 0 0 20 0\n";
    fh += "47 0 0 0 20 0\n";
    for (int c = '0'; c <= '9'; ++c) fh += std::to_string(c) + " 0 0 0 20 0\n";
    writeFile(dir.file("data/exam.fh"), fh);
    world->fonts.SetSize(4);
    for (int i = 0; i < 4; ++i) world->fonts[i] = grLoadFont("data/exam.tga");
    Picture("data/l5_1/minigame1/BackMg.jpg", 16, 16, 0xFF000000u);
    Picture("data/l5_1/minigame1/LeftFrame.tga", 8, 30);
    Picture("data/l5_1/minigame1/MiddleFrame.tga", 4, 30);
    Picture("data/l5_1/minigame1/RightFrame.tga", 8, 30);
  }
  struct Where {
    int line = -1, start = -1;
  };
  static Where FindPhrase(const CMinigamePoliceExam& g, int length, bool needFillerBefore = false) {
    for (int k = 0; k < g.lines.GetSize(); ++k) {
      const CMinigamePoliceExamLine* line = g.lines[k];
      for (int i = 0; i < line->Count(); ++i)
        if (line->At(i)->phraseLength == length && (!needFillerBefore || i >= 2)) return {k, i};
    }
    return {};
  }
  static uint32_t LetterPoint(const CMinigamePoliceExam& g, int line, int i) {
    const CMinigamePoliceExamLeter* l = g.lines[line]->At(i);
    return At(int(l->x) + 5, int(l->y));
  }
  // Press on letter a, move and release on letter b of the line.
  static void Drag(CMinigamePoliceExam& g, int line, int a, int b) {
    g.OnKeyDown(1, LetterPoint(g, line, a));
    g.OnMouseMove(0, LetterPoint(g, line, b));
    g.OnKeyUp(1, LetterPoint(g, line, b));
  }
  static std::string Text(const CMinigamePoliceExamLine& line) {
    std::string s;
    for (int i = 0; i < line.Count(); ++i) s += char(line.At(i)->text[0]);
    return s;
  }
};

TEST_F(ExamTest, LinesPhrasesAndLayout) {
  CMinigamePoliceExam g("exam");
  g.Load();
  ASSERT_EQ(g.lines.GetSize(), 12);
  int phraseLines = 0, next = 0;
  for (int k = 0; k < 12; ++k) {
    const CMinigamePoliceExamLine* line = g.lines[k];
    ASSERT_EQ(line->Count(), 27) << k;  // 27 x 10 + 26 x 6 = 426; one more would reach 437
    EXPECT_EQ(line->At(0)->x, 168.0f);
    EXPECT_EQ(line->At(26)->x, 168.0f + 26 * 16.0f);
    EXPECT_EQ(line->At(3)->y, float(95 + 39 * k));
    EXPECT_EQ(line->At(3)->height, 20.0f);
    for (int i = 0; i < line->Count(); ++i) {
      int len = line->At(i)->phraseLength;
      if (len < 0) continue;
      ++phraseLines;
      ASSERT_LT(next, 8);
      EXPECT_EQ(Text(*line).substr(size_t(i), size_t(len)), kPhrases[next]) << k;  // phrases keep their order
      ++next;
    }
  }
  EXPECT_EQ(phraseLines, 8);
  // The same clock deals the same sheet; another clock another one.
  CMinigamePoliceExam same("exam");
  same.Load();
  std::string a, b, c;
  for (int k = 0; k < 12; ++k) a += Text(*g.lines[k]), b += Text(*same.lines[k]);
  EXPECT_EQ(a, b);
  hostSetTickSource([]() -> uint32_t { return 99991u; });
  CMinigamePoliceExam other("exam");
  other.Load();
  for (int k = 0; k < 12; ++k) c += Text(*other.lines[k]);
  EXPECT_NE(a, c);
}

TEST_F(ExamTest, DragsThatFindAndFail) {
  CMinigamePoliceExam g("exam");
  g.Load();
  StartPlay(g);
  Where p = FindPhrase(g, 6);  // POLICE
  ASSERT_GE(p.line, 0);
  Drag(g, p.line, p.start, p.start + 4);  // one short
  EXPECT_EQ(SoundCount("mg05_2_fail"), 1);
  if (p.start + 6 < 27) {
    Drag(g, p.line, p.start, p.start + 6);  // one long
    EXPECT_EQ(SoundCount("mg05_2_fail"), 2);
  }
  EXPECT_EQ(g.FoundCount(), 0);
  // Drag sounds: the press and every letter the selection grows by.
  sounds.clear();
  g.OnKeyDown(1, LetterPoint(g, p.line, p.start));
  EXPECT_EQ(g.selLength, 1);
  g.OnMouseMove(0, LetterPoint(g, p.line, p.start + 5));
  EXPECT_EQ(g.selLength, 6);
  EXPECT_EQ(SoundCount("mg05_2_select"), 2);
  g.OnMouseMove(0, At(700, 10));  // y is ignored
  EXPECT_EQ(g.selLength, 27 - p.start);
  g.OnKeyUp(1, LetterPoint(g, p.line, p.start + 5));
  EXPECT_EQ(SoundCount("mg05_2_success"), 1);
  EXPECT_EQ(g.selStart, -1);
  EXPECT_EQ(g.FoundCount(), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.lines[p.line]->At(p.start + i)->active, 0);
  ASSERT_EQ(worldEffects.size(), 6u);
  EXPECT_EQ(worldEffects[0].substr(0, 11), "GET_EFFECT@");
  // A found letter cannot start a drag.
  g.OnKeyDown(1, LetterPoint(g, p.line, p.start + 1));
  EXPECT_EQ(g.selStart, -1);
}

TEST_F(ExamTest, FillerStartsAndFoundPhrasesStopDrags) {
  CMinigamePoliceExam g("exam");
  g.Load();
  StartPlay(g);
  Where p = FindPhrase(g, 5, true);  // ORDER with two letters before it
  if (p.line < 0) p = FindPhrase(g, 6, true);
  ASSERT_GE(p.line, 0);
  int len = g.lines[p.line]->At(p.start)->phraseLength;
  // From the filler letter before it, covering the phrase: never a find.
  Drag(g, p.line, p.start - 1, p.start + len - 1);
  EXPECT_EQ(g.FoundCount(), 0);
  Drag(g, p.line, p.start, p.start + len - 1);
  EXPECT_EQ(g.FoundCount(), 1);
  // A drag from two letters before stops at the letter before the found phrase.
  g.OnKeyDown(1, LetterPoint(g, p.line, p.start - 2));
  g.OnMouseMove(0, LetterPoint(g, p.line, p.start + 2));
  EXPECT_EQ(g.selLength, 2);
  EXPECT_EQ(g.SelectionEnd(800), p.start - 1);
  g.OnKeyUp(1, At(0, 0));
}

TEST_F(ExamTest, ReleaseLeftOfTheStartAndPressesOutsideTheLines) {
  CMinigamePoliceExam g("exam");
  g.Load();
  StartPlay(g);
  Where x = FindPhrase(g, 1);  // "X"
  ASSERT_GE(x.line, 0);
  g.OnKeyDown(1, LetterPoint(g, x.line, x.start));
  g.OnMouseMove(0, At(700, 300));
  g.OnKeyUp(1, At(100, 300));
  EXPECT_EQ(g.FoundCount(), 1);
  const struct {
    int y;
    bool line;
  } presses[] = {{75, false}, {76, true}, {76 + 39 * 12 - 1, true}, {76 + 39 * 12, false}};
  for (auto c : presses) {
    g.OnKeyDown(1, At(175, c.y));
    EXPECT_EQ(g.selStart >= 0, c.line) << c.y;
    g.OnKeyUp(1, At(175, c.y));
  }
  // Between two letters (the 6-pixel gap is covered 3 pixels on each side) and beside the band.
  g.OnKeyDown(1, At(168 + 10 + 3, 95));
  EXPECT_EQ(g.selStart, 1);
  g.OnKeyDown(1, At(168 - 4, 95));
  EXPECT_EQ(g.selStart, -1);
}

TEST_F(ExamTest, SolveWinsAndCloses) {
  CMinigamePoliceExam g("exam");
  g.Load();
  g.Solve();  // not playing yet
  EXPECT_EQ(g.FoundCount(), 0);
  StartPlay(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"Find the words"});
  g.OnKeyDown(1, LetterPoint(g, 0, 0));
  g.Solve();
  EXPECT_EQ(g.selStart, -1);
  EXPECT_EQ(g.FoundCount(), 8);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  ClearScreen();
  g.Draw(1.0f);
  int n = 0;
  while (g.state == 2 && n < 100) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 20, 1);
}

TEST_F(ExamTest, SelectionFrameIsDrawn) {
  CMinigamePoliceExam g("exam");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, LetterPoint(g, 0, 2));
  g.OnMouseMove(0, LetterPoint(g, 0, 4));
  ClearScreen();
  g.Draw(1.0f);
  EXPECT_NE(Pixel(168 + 32 - 4, 95), 0u);            // left frame
  EXPECT_NE(Pixel(168 + 64 + 10 + 2, 95 - 12), 0u);  // right frame past the last letter
}

using ExamMissingTest = FirstTest;

TEST_F(ExamMissingTest, NoWorldNoTextsNoCrash) {
  for (int withWorld = 1; withWorld >= 0; --withWorld) {
    if (!withWorld) g_TriggerSystem = nullptr;
    CMinigamePoliceExam g("exam");
    g.Load();
    ASSERT_EQ(g.lines.GetSize(), 12);
    g.Start();
    Steps(g, 30);
    g.OnKeyDown(1, At(300, 100));
    g.OnKeyUp(1, At(300, 100));
    g.Draw(1.0f);
    g.Solve();
    g.Update(0.025f);
    EXPECT_EQ(g.won, 0);  // no phrases to find
  }
  g_TriggerSystem = world;
}

}  // namespace
