// The gramophone records: the deal (eight values of each kind over the two spindles, the same
// for the same clock), the masks registered once, lifting only rising runs through the masks,
// the opened flag letting a run go back in any order, dropping on the spare place, clicks on
// empty space, one stack lifted from per click, the win with mixed kinds, the close road, and no
// picking without a world.
#include <string>

#include "first_fixture.h"
#include "minigames/first/spider_stack.h"
#include "minigames/second/gramophone_discs.h"
#include "host/host_sys.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

class GramophoneTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l10/minigame2/";
    Picture(f + "back.jpg", 32, 32);
    for (int n = 1; n <= 8; ++n) {
      char name[32];
      snprintf(name, sizeof name, "plate_%02d", n);
      Picture(f + name + ".tga", 100, 20);
      Picture(f + name + "_red.tga", 100, 20);
      writeFile(dir.file(f + name + ".raw"), std::string(100 * 20, '\xff'));
    }
  }
  void Play(CMinigameGramophoneDiscs& g) {
    g.Load();
    g.Start();
    for (int i = 0; i < 40 && g.state != 2; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 2);
  }
  static void Fill(CSpiderStack& s, std::initializer_list<int> values, int kind = 0) {
    s.Clear();
    for (int v : values) s.Push(v, kind);
  }
  static void Click(CMinigameGramophoneDiscs& g, int x, int y) {
    g.OnMouseMove(0, At(x, y));
    g.OnKeyDown(1, At(x, y));
  }
};

TEST_F(GramophoneTest, DealAndMasks) {
  Data();
  CMinigameGramophoneDiscs a("g"), b("g");
  ASSERT_EQ(a.Load(), 1);
  b.Load();
  int seen[8][2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(a.Stack(i)->Count(), 8);
    for (int k = 0; k < 8; ++k) {
      const CSpiderElement& e = a.Stack(i)->Entry(k);
      ++seen[e.value][e.kind];
      EXPECT_EQ(e.value, b.Stack(i)->Entry(k).value);  // the same clock deals the same
      EXPECT_EQ(e.kind, b.Stack(i)->Entry(k).kind);
    }
  }
  for (int v = 0; v < 8; ++v) EXPECT_EQ(seen[v][0] + seen[v][1] * 10, 11) << v;
  for (int v = 0; v < 8; ++v) {
    EXPECT_GE(a.masks[v], 0);
    EXPECT_EQ(a.masks[v], b.masks[v]);  // found, not added again
  }
  EXPECT_EQ(a.RecordOffset(0), 9);
  EXPECT_EQ(a.RecordOffset(3), 11);
  EXPECT_EQ(a.RecordOffset(7), 0);
}

TEST_F(GramophoneTest, DealFollowsTheClock) {
  Data();
  // The clock starts here, whatever count earlier tests of this process left it at (a
  // backward step wraps it to a count whose float loses the 777 ms below).
  timerInit();
  CMinigameGramophoneDiscs a("g"), b("g");
  a.Load();
  hostSetTickSource([]() -> uint32_t { return 424242u + 777u; });
  b.Load();
  bool differs = false;
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 8; ++k) differs = differs || a.Stack(i)->Entry(k).value != b.Stack(i)->Entry(k).value;
  EXPECT_TRUE(differs);
}

TEST_F(GramophoneTest, LiftRisingRunsAndPutThemBack) {
  Data();
  CMinigameGramophoneDiscs g("g");
  Play(g);
  Fill(*g.Stack(0), {5, 2, 3});  // tops at 236, 217, 204
  Fill(*g.Stack(1), {0, 1, 2, 3, 4, 5, 6, 7}, 1);
  g.OnMouseMove(0, At(193, 240));  // on record 0: the run above it falls, so no hover
  EXPECT_EQ(g.hover[0], -1);
  g.OnMouseMove(0, At(193, 230));
  EXPECT_EQ(g.hover[0], 1);
  g.Draw(1.0f);
  Click(g, 193, 230);
  EXPECT_EQ(g.Stack(0)->Count(), 1);
  ASSERT_EQ(g.Stack(3)->Count(), 2);
  EXPECT_EQ(g.Stack(3)->Entry(0).value, 2);
  EXPECT_EQ(SoundCount("mg10_2_pickup"), 1);
  EXPECT_EQ(g.Stack(0)->opened, 1);
  Click(g, 700, 100);  // empty space: nothing
  EXPECT_EQ(g.Stack(3)->Count(), 2);
  g.OnMouseMove(0, At(193, 200));
  EXPECT_EQ(g.hover[0], 1);  // back onto the 5 through the opened flag
  g.Draw(1.0f);
  Click(g, 193, 200);
  EXPECT_EQ(g.Stack(0)->Count(), 3);
  EXPECT_EQ(g.Stack(3)->Count(), 0);
  EXPECT_EQ(g.Stack(0)->opened, 0);
  EXPECT_EQ(SoundCount("mg10_2_set"), 1);
  // Now ordinary rules: lift the 3 and it cannot go back onto the 2... after a drop elsewhere.
  Click(g, 193, 210);
  ASSERT_EQ(g.Stack(3)->Count(), 1);
  Click(g, 310, 500);  // the spare place
  EXPECT_EQ(g.Stack(2)->Count(), 1);
  Click(g, 310, 540);
  ASSERT_EQ(g.Stack(3)->Count(), 1);
  Click(g, 446, 200);  // onto the right spindle's 7: refused
  EXPECT_EQ(g.Stack(3)->Count(), 1);
  Click(g, 193, 200);  // onto the 2: accepted
  EXPECT_EQ(g.Stack(0)->Count(), 3);
}

// One click under which two stacks offer a run lifts only from the first in order: the hand
// would refuse the second run, and no record may be lost.
TEST_F(GramophoneTest, OneClickLiftsFromOneStackOnly) {
  Data();
  CMinigameGramophoneDiscs g("g");
  Play(g);
  Fill(*g.Stack(0), {5});
  Fill(*g.Stack(1), {0, 1, 2, 3, 4, 5, 6, 7}, 1);
  Fill(*g.Stack(2), {3});
  g.Stack(2)->x = g.Stack(0)->x;  // the spare place moved under the left spindle's record
  g.Stack(2)->y = g.Stack(0)->y;
  g.OnMouseMove(0, At(193, 240));
  ASSERT_EQ(g.hover[0], 0);
  ASSERT_EQ(g.hover[2], 0);
  g.OnKeyDown(1, At(193, 240));
  ASSERT_EQ(g.Stack(3)->Count(), 1);
  EXPECT_EQ(g.Stack(3)->Entry(0).value, 5);
  EXPECT_EQ(g.Stack(0)->Count(), 0);
  ASSERT_EQ(g.Stack(2)->Count(), 1);
  EXPECT_EQ(g.Stack(2)->Entry(0).value, 3);
  EXPECT_EQ(SoundCount("mg10_2_pickup"), 1);
}

TEST_F(GramophoneTest, MixedKindsInOrderWinThenClose) {
  Data();
  CMinigameGramophoneDiscs g("g");
  Play(g);
  g.Stack(0)->Clear();
  g.Stack(1)->Clear();
  for (int v = 0; v < 8; ++v) {
    g.Stack(0)->Push(v, v % 2);
    g.Stack(1)->Push(v, 1 - v % 2);
  }
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  g.Draw(1.0f);
  for (int i = 0; i < 81 && g.state == 2; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 3);
  for (int i = 0; i < 161 && g.state == 3; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  for (int i = 0; i < 22 && !g.closed; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
}

TEST_F(GramophoneTest, SolveAndOutsideClose) {
  Data();
  CMinigameGramophoneDiscs g("g");
  Play(g);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  CMinigameGramophoneDiscs h("g");
  Play(h);
  h.Close();
  EXPECT_EQ(h.state, 3);
  EXPECT_EQ(h.won, 0);
}

TEST_F(GramophoneTest, NoWorldNoMasksNoPicking) {
  Data();
  CTriggerSystem* saved = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  CMinigameGramophoneDiscs g("g");
  g.Load();
  g.Start();
  for (int i = 0; i < 40; ++i) g.Update(0.025f);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(g.masks[v], -1);
  Click(g, 193, 240);
  EXPECT_EQ(g.Stack(3)->Count(), 0);
  g.Draw(1.0f);
  g_TriggerSystem = saved;
}

}  // namespace
