// The sample's gramophone records as the engine stacks them: the tallest stack a spindle can
// hold stays whole on the screen.
#include <string>

#include "graphics/gr.h"
#include "minigames/first/spider_stack.h"
#include "minigames/second/gramophone_discs.h"
#include "sample_sight_support.h"

namespace {

class SampleRecordStackTest : public SampleSightFixture {};

// The highest screen row where two shots differ (600 when they are alike).
int RecordStackFirstChangedRow(const SightShot& a, const SightShot& b) {
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (a.at(x, y) != b.at(x, y)) return y;
  return 600;
}

// Fifteen of the sixteen records may end on one spindle, in any order. For every record left
// off and every record on top (the rest below it from the smallest up), the stack, drawn by the
// game on the left spindle, leaves the screen's top row as the empty backdrop shows it, so its
// top record stands whole in sight.
TEST_F(SampleRecordStackTest, FifteenRecordsOnASpindleStayOnTheScreen) {
  if (!EnterSample("data\\l10\\minigame2\\plate_01.tga")) GTEST_SKIP() << "no sample records";
  {
    CMinigameGramophoneDiscs game("discs");
    game.Load();
    game.fade = 1.0f;
    for (CSpiderStack* s : game.stacks) s->Clear();
    ClearScreen();
    game.Draw(1.0f);
    const SightShot empty = TakeSightShot();
    int highest = 600;
    std::string tallest;
    const int kRecords = 2 * CMinigameGramophoneDiscs::kValues;
    for (int out = 0; out < kRecords; ++out)
      for (int top = 0; top < kRecords; ++top) {
        if (top == out) continue;
        CSpiderStack& left = *game.stacks[CMinigameGramophoneDiscs::kLeft];
        left.Clear();
        for (int r = 0; r < kRecords; ++r)
          if (r != out && r != top) left.Push(r / 2, r % 2);
        left.Push(top / 2, top % 2);
        ASSERT_EQ(left.Count(), 15);
        ClearScreen();
        game.Draw(1.0f);
        const int row = RecordStackFirstChangedRow(empty, TakeSightShot());
        if (row < highest) {
          highest = row;
          tallest = "without record " + std::to_string(out / 2 + 1) + (out % 2 ? " red" : " plain") + ", record " +
                    std::to_string(top / 2 + 1) + (top % 2 ? " red" : " plain") + " on top";
        }
      }
    EXPECT_GT(highest, 0) << "the stack " << tallest << " runs off the top of the screen";
    EXPECT_LT(highest, 256) << "no stack drawn";
  }
  LeaveSample();
}

}  // namespace
