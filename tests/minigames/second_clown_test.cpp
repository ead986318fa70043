// The figure builders: the target order a permutation from the batch's word, every part
// starting wrong, arrows with their inclusive reach and wrap-around, the "all equal" sound
// before OK, success to the next stage and error keeping the parts, the photo robot's face
// clicks and stage counts, Solve, Close as a win.
#include <string>

#include "first_fixture.h"
#include "minigames/second/auto_clown.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/cp1251.h"
#include "world/trigger_system.h"

namespace {

class ClownTest : public FirstTest {
 protected:
  // Registers every picture Load reads from the level folder: the background, the arrow, two OK
  // button pictures and five variants for each of the six part families, 34 in all. The sizes
  // matter, because the 40 x 30 arrow and the 100 x 40 button give the hit boxes that Arrow and
  // the OK clicks aim at.
  void ClownData() {
    const std::string f = "data/l16/minigame01/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "arrow.tga", 40, 30);
    Picture(f + "ok_butt.tga", 100, 40);
    Picture(f + "ok_add.tga", 100, 40);
    for (const char* fam : {"shadow", "head", "neck", "body", "legs", "feet"})
      for (int k = 1; k <= 5; ++k) Picture(f + fam + std::to_string(k) + ".tga", 20, 20);
  }
  // Loads, starts, then steps in 25 ms frames, at most 60 of them (1.5 s), until state 2, the
  // playing state the other tests need. The test stops here if that state is never reached.
  void Play(CMinigameAutoClown& g) {
    g.Load();
    g.Start();
    for (int i = 0; i < 60 && g.state != 2; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 2);
  }
  // The pointer moves before the key press so that any hover-based hit test sees the same position
  // as the click. Key 1 is the default; the photo robot test uses key 2 to step back.
  static void Click(CMinigameAutoClown& g, int x, int y, uint32_t key = 1) {
    g.OnMouseMove(0, At(x, y));
    g.OnKeyDown(key, At(x, y));
  }
  // Centre of the right (or left) arrow of row k for a 40 x 30 arrow.
  static void Arrow(CMinigameAutoClown& g, int k, bool right, int dx = 0) {
    // Example: the right arrow of row 1 is clicked at x = 305 + 20 = 325 and y = 142 + 56 + 15 =
    // 213. dx moves the click away from the centre, so dx 20 lands on the edge of a 40 wide arrow.
    Click(g, (right ? 305 : 11) + 20 + dx, 142 + 56 * k + 15);
  }
  // Steps each part 1..5 rightwards until it equals values[0], the figure shown. Because the
  // values wrap round five variants, each part needs at most four presses.
  static void Match(CMinigameAutoClown& g) {
    for (int p = 1; p <= 5; ++p)
      while (g.values[p] != g.values[0]) Arrow(g, p - 1, true);
  }
};

TEST_F(ClownTest, TargetOrderIsAPermutationAndPartsStartWrong) {
  ClownData();
  // A fixed seed makes the batch generator deal the same order on every run.
  g_RandSeedB.setSeed(31337);
  CMinigameAutoClown g("clown");
  ASSERT_EQ(g.Load(), 1);
  EXPECT_EQ(g.stages, 3);
  // Five values, each in 0..4 and none seen twice, prove that targetOrder is a permutation of
  // 0..4.
  bool seen[5] = {};
  for (int k = 0; k < 5; ++k) {
    ASSERT_GE(g.targetOrder[k], 0);
    ASSERT_LT(g.targetOrder[k], 5);
    EXPECT_FALSE(seen[g.targetOrder[k]]);
    seen[g.targetOrder[k]] = true;
  }
  // At the first stage the shown figure is the first entry of the order, and none of the five
  // parts may start out already equal to it.
  EXPECT_EQ(g.values[0], g.targetOrder[0]);
  for (int p = 1; p <= 5; ++p) EXPECT_NE(g.values[p], g.values[0]);
  // Drawing right after Load only has to run through.
  g.Draw(1.0f);
}

TEST_F(ClownTest, ArrowsWrapAndReachTheirEdge) {
  ClownData();
  CMinigameAutoClown g("clown");
  Play(g);
  // Example: from 0 the left arrow wraps to 4 and the right arrow wraps back to 0.
  g.values[2] = 0;
  Arrow(g, 1, false);
  EXPECT_EQ(g.values[2], 4);
  Arrow(g, 1, true);
  EXPECT_EQ(g.values[2], 0);
  Arrow(g, 1, true, 20);  // distance 20 = w / 2: counts
  EXPECT_EQ(g.values[2], 1);
  // One pixel past the edge nothing changes, so only three of the four clicks play the change
  // sound.
  Arrow(g, 1, true, 21);
  EXPECT_EQ(g.values[2], 1);
  EXPECT_EQ(SoundCount("mg05_1_change"), 3);
}

TEST_F(ClownTest, OkSoundBeforeThePressThenStagesToTheWin) {
  ClownData();
  AddText("LEVEL16_MINIGAME01_RULES", "rules");
  CMinigameAutoClown g("clown");
  Play(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"rules"});
  Click(g, 300, 500);  // incomplete: error, parts kept
  // State 4 is the error display, and the error sound plays once.
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(SoundCount("mg05_1_error"), 1);
  int kept = g.values[1];
  g.Draw(1.0f);
  // The error display returns to play (state 2) within about 1 s, 41 frames of 25 ms.
  for (int i = 0; i < 41 && g.state == 4; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 2);
  EXPECT_EQ(g.values[1], kept);
  for (int s = 0; s < 3; ++s) {
    // The current target is kept so the test can check that the next stage shows a different
    // figure.
    int target = g.values[0];
    Match(g);
    // The OK sound plays as soon as every part matches, before OK is pressed, so the count rises
    // by one per stage.
    EXPECT_EQ(SoundCount("mg05_1_ok"), s + 1);
    Click(g, 300, 500);
    // State 3 is the success display; after it the stage counter has moved on by one.
    EXPECT_EQ(g.state, 3);
    g.Draw(1.0f);
    for (int i = 0; i < 41 && g.state == 3; ++i) g.Update(0.025f);
    EXPECT_EQ(g.stage, s + 1);
    // After the third stage the game moves on to the win, so no new target is compared.
    if (s < 2) {
      EXPECT_NE(g.values[0], target);
    }
  }
  // One more frame after the last success moves the game to state 5 and fires the win effect
  // exactly once.
  g.Update(0.025f);
  EXPECT_EQ(g.state, 5);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  // State 5 lasts at most 170 frames (4.25 s). State 6 then closes the game within 41 frames, with
  // won set.
  for (int i = 0; i < 170 && g.state == 5; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 6);
  for (int i = 0; i < 41 && !g.closed; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.won, 1);
}

TEST_F(ClownTest, SolveWinsAtOnceAndCloseCountsAsWin) {
  ClownData();
  CMinigameAutoClown g("clown");
  Play(g);
  // Solve needs only one frame to reach the win state.
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.state, 5);
  // This game is never loaded, yet Close alone marks it as both won and closed.
  CMinigameAutoClown h("clown");
  h.Close();
  EXPECT_EQ(h.won, 1);
  EXPECT_EQ(h.closed, 1);
}

TEST_F(ClownTest, PhotoRobotStagesAndFaceClicks) {
  // The stage count depends only on the identifier: the one ending in 1 has four stages and its
  // own rules key.
  CMinigamePhotoRobot three(CP1251("Фоторобот"));
  CMinigamePhotoRobot four(CP1251("Фоторобот1"));
  EXPECT_EQ(three.stages, 3);
  EXPECT_EQ(four.stages, 4);
  EXPECT_STREQ(four.rulesKey, "LEVEL05_2_MINIGAME02_RULES");
  four.Load();  // no pictures: zero-sized arrows
  // Load leaves the stage count as it was.
  EXPECT_EQ(four.stages, 4);
  // Each part has ten variants, so its value cycles modulo 10.
  EXPECT_EQ(four.Variants(), 10);
  four.Start();
  for (int i = 0; i < 60; ++i) four.Update(0.025f);
  ASSERT_EQ(four.state, 2);
  struct Case {
    int y;
    int part;
  };
  // Each y maps to the part whose band it falls in at x 200. The pairs 183/184 and 367/368 pin the
  // borders between parts 1 and 2 and between parts 4 and 5.
  const Case cases[] = {{100, 1}, {183, 1}, {184, 2}, {300, 3}, {367, 4}, {368, 5}, {433, 5}};
  for (const Case& c : cases) {
    int before = four.values[c.part];
    Click(four, 200, c.y);
    // Key 1 steps a part forward modulo 10, and key 2 steps it back, restoring the value read
    // before.
    EXPECT_EQ(four.values[c.part], (before + 1) % 10) << c.y;
    Click(four, 200, c.y, 2);
    EXPECT_EQ(four.values[c.part], before) << c.y;
  }
  four.Draw(1.0f);
}

}  // namespace
