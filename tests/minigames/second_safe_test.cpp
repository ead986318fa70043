// The safe: the random turns from the clock-seeded word, which ring a point hits, turning with
// both buttons through the wrap to step 0, the centre disc and the outside, hover sounds, the
// lever, win, wait and fade after the last ring, Solve and Close.
#include <cmath>
#include <string>

#include "first_fixture.h"
#include "minigames/second/rand_seed_b.h"
#include "minigames/second/safe.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

// SafeTest drives CMinigameSafe. The ring centre is at (256, 308), and points in the tests are
// offsets from it.
class SafeTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l1/minigame3/";
    Picture(f + "back.jpg", 64, 64);
    for (const char* n : {"handle1.tga", "handle2.tga", "handle3.tga"}) Picture(f + n, 20, 40);
    // Ring i is 380 - 50i pixels square: ring_1 is 330 and ring_7 is 30.
    for (int i = 1; i <= 7; ++i) Picture(f + "ring_" + std::to_string(i) + ".tga", 380 - 50 * i, 380 - 50 * i);
  }
  void Play(CMinigameSafe& g) {
    g.Load();
    g.Start();
    // Steps until state 2, the state in which rings turn, within 1.5 s.
    for (int i = 0; i < 60 && g.state != 2; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 2);
  }
};

TEST_F(SafeTest, RandomTurnsFromTheClock) {
  Data();
  CMinigameSafe g("safe");
  ASSERT_EQ(g.Load(), 1);
  CRandom copy;
  // The copy repeats the draws of Load only if the timer reads here what it read during Load.
  copy.setSeed(uint32_t(int64_t(timerGetTime())));
  ASSERT_EQ(g.rings.count, 7);
  for (int r = 0; r < 6; ++r) {
    // Maps a draw from 0 to 32767 onto 1 to 19. For example, 32767 * 19 / 32768 = 18, plus 1 is
    // 19.
    int expect = 1 + (copy.randNext() * 19) / 32768;
    EXPECT_EQ(g.rings[r].step, expect) << r;
    EXPECT_GE(g.rings[r].step, 1);
    EXPECT_LE(g.rings[r].step, 19);
  }
  // Only the six outer rings are turned at random; the innermost starts at step 0.
  EXPECT_EQ(g.rings[6].step, 0);
  EXPECT_FLOAT_EQ(g.rings[0].radius, 187.5f);
  EXPECT_FLOAT_EQ(g.rings[6].radius, 44.5f);
  EXPECT_EQ(g.state, 1);
  // A second Load keeps seven rings.
  g.Load();
  EXPECT_EQ(g.rings.count, 7);
}

TEST_F(SafeTest, RingAtPoint) {
  Data();
  CMinigameSafe g("safe");
  g.Load();
  struct Case {
    int dx, dy, ring;
  };
  // Ring 6 reaches radius 44.5, so 44 is on it and 45 is on ring 5. The outer edge is 187.5: (132,
  // 132) is 186.7, inside; (133, 133) is 188.1, outside. RingAtPoint reports ring 6 at the centre,
  // but clicks there turn nothing.
  const Case cases[] = {{0, 0, 6},   {44, 0, 6},  {45, 0, 5},  {0, 187, 0}, {0, -188, -1},
                        {132, 132, 0}, {133, 133, -1}, {91, 0, 4}, {92, 0, 3}};
  for (const Case& c : cases) EXPECT_EQ(g.RingAtPoint(256 + c.dx, 308 + c.dy), c.ring) << c.dx << "," << c.dy;
}

TEST_F(SafeTest, TurningThroughTheWrap) {
  Data();
  AddText("LEVEL01_MINIGAME03_RULES", "rules");
  CMinigameSafe g("safe");
  Play(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"rules"});
  // Ring 0 starts aligned, and ring 1 at step 5 stops the safe from counting as open.
  g.rings[0].step = 0;
  g.rings[1].step = 5;  // keeps the safe shut
  uint32_t onRing0 = At(256 + 180, 308);
  // The right button turns anticlockwise: one step down, and returns 1.
  EXPECT_EQ(g.OnKeyDown(2, onRing0), 1);
  EXPECT_EQ(g.rings[0].step, -1);
  EXPECT_EQ(SoundCount("mg01_2_2_rotate_anticlock"), 1);
  for (int i = 0; i < 18; ++i) g.OnKeyDown(2, onRing0);
  EXPECT_EQ(g.rings[0].step, -19);
  EXPECT_EQ(SoundCount("mg01_2_2_fix"), 0);
  // From -19 the next turn wraps to 0 and plays the fix sound. From 19, the left button also wraps
  // to 0.
  g.OnKeyDown(2, onRing0);
  EXPECT_EQ(g.rings[0].step, 0);
  EXPECT_EQ(SoundCount("mg01_2_2_fix"), 1);
  g.rings[0].step = 19;
  g.OnKeyDown(1, onRing0);
  EXPECT_EQ(g.rings[0].step, 0);
  EXPECT_EQ(SoundCount("mg01_2_2_rotate_clock"), 1);
  EXPECT_EQ(SoundCount("mg01_2_2_fix"), 2);
  // The centre disc, the outside and the middle button do nothing.
  EXPECT_EQ(g.OnKeyDown(1, At(256, 308)), 0);
  EXPECT_EQ(g.OnKeyDown(1, At(256 + 190, 308)), 0);
  EXPECT_EQ(g.OnKeyDown(3, onRing0), 0);
  EXPECT_EQ(g.rings[6].step, 0);
  EXPECT_EQ(g.rings[0].step, 0);
}

TEST_F(SafeTest, NoTurnsBeforePlay) {
  Data();
  CMinigameSafe g("safe");
  g.Load();
  int before = g.rings[0].step;
  // Before Play reaches state 2, clicks on a ring are refused and the step stays.
  EXPECT_EQ(g.OnKeyDown(1, At(256 + 180, 308)), 0);
  EXPECT_EQ(g.rings[0].step, before);
}

TEST_F(SafeTest, HoverSoundsOnChangeOnly) {
  Data();
  CMinigameSafe g("safe");
  Play(g);
  const struct {
    int x;
    int sounds;
  } moves[] = {{256 + 180, 1}, {256 + 170, 1}, {256 + 150, 2}, {256 + 300, 3}, {256 + 310, 3}};
  for (const auto& m : moves) {
    g.OnMouseMove(0, At(m.x, 308));
    EXPECT_EQ(SoundCount("mg01_2_2_toggle"), m.sounds) << m.x;
  }
  g.Draw(1.0f);
}

TEST_F(SafeTest, SolveLeadsThroughTheLeverToTheWin) {
  Data();
  CMinigameSafe g("safe");
  Play(g);
  g.OnMouseMove(0, At(256 + 180, 308));
  g.Solve();
  // One Update after Solve reaches state 3 with the lever sound. Within 41 steps it reaches state
  // 4 and the win effect, then state 5, then closed.
  g.Update(0.025f);
  EXPECT_EQ(g.state, 3);
  EXPECT_EQ(SoundCount("mg01_2_2_lever"), 1);
  g.Draw(1.0f);
  for (int i = 0; i < 41 && g.state == 3; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  for (int i = 0; i < 170 && g.state == 4; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 5);
  EXPECT_EQ(g.closed, 0);
  for (int i = 0; i < 41 && !g.closed; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.active, 0);
  // The lever plays once through the whole closing sequence.
  EXPECT_EQ(SoundCount("mg01_2_2_lever"), 1);
}

TEST_F(SafeTest, CloseMarksWonAndClosed) {
  CMinigameSafe g("safe");  // no data: missing pictures still give a playable board
  g.Load();
  g.Start();
  // Close sets won and closed and clears active straight away.
  g.Close();
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
  g.Draw(1.0f);
  g.ReleaseSprites();
  EXPECT_EQ(g.rings.count, 0);
  // ReleaseSprites is called a second time on rings already emptied.
  g.ReleaseSprites();
}

}  // namespace
