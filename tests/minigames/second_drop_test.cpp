// The ring drop and the saucepans: bringing the ring to the aiming line and aiming within the
// walls, the drop, catches (rim pegs removed, the queue moving up), peg bounces, the random
// kick of a resting ring, the walls, rings lost, the restart when the rings run out, the win
// after the catchers fade; the saucepans' fixed order, free misses and covers.
#include <cmath>
#include <string>

#include "first_fixture.h"
#include "minigames/second/drop_circle.h"
#include "minigames/second/rand_seed_b.h"
#include "minigames/second/saucepans.h"
#include "world/trigger_system.h"

namespace {

class DropTest : public FirstTest {
 protected:
  // Registers the background and nine 20 x 20 pictures for the dot, spiral, baskets and rings.
  void RingData() {
    const std::string f = "data/l15/minigame2/";
    Picture(f + "back.jpg", 32, 32);
    for (const char* n : {"dot.tga", "spiral.tga", "basket1.tga", "basket2.tga", "basket3.tga", "ring1.tga",
                          "ring2.tga", "ring3.tga", "ring4.tga", "ring5.tga"})
      Picture(f + n, 20, 20);
  }
  // Puts the ring at (x, y) falling with (vx, vy).
  static void Throw(CMinigameDropCircle& g, float x, float y, float vx, float vy) {
    // State 3 is the falling state, and setting it directly skips the approach and aiming so a
    // ring can be placed at an exact point.
    g.state = 3;
    g.ringX = x;
    g.ringY = y;
    g.vx = vx;
    g.vy = vy;
  }
};

TEST_F(DropTest, LoadSetsTheBoard) {
  RingData();
  CMinigameDropCircle g("ring");
  ASSERT_EQ(g.Load(), 1);
  // 29 of the 44 pegs are visible. Pegs 29..43 belong to the three basket rims.
  EXPECT_EQ(g.PegCount(), 44);
  int visible = 0;
  for (int p = 0; p < 44; ++p) visible += g.pegVisible[p];
  EXPECT_EQ(visible, 29);
  EXPECT_EQ(g.ringsLeft, 6);
  EXPECT_EQ(g.state, 1);
  // The ring waits at the start point (610, 31) while state 1 brings it toward the aiming line.
  EXPECT_FLOAT_EQ(g.ringX, 610.0f);
  EXPECT_FLOAT_EQ(g.ringY, 31.0f);
  EXPECT_EQ(g.queue[0], g.queue[5]);  // the first ring picture again at the end
  for (int b = 0; b < 3; ++b) {
    EXPECT_FLOAT_EQ(g.catchRadius[b], 60.0f);
    EXPECT_FLOAT_EQ(g.catcherAlpha[b], 1.0f);
  }
  EXPECT_EQ(g.inputEnabled, 1);
}

TEST_F(DropTest, RingComesToTheLineThenAimsWithinTheWalls) {
  RingData();
  CMinigameDropCircle g("ring");
  g.Load();
  g.Start();
  EXPECT_EQ(g.active, 1);
  g.OnMouseMove(0, At(300, 200));
  EXPECT_EQ(g.OnKeyDown(1, At(300, 200)), 0);  // no drop while the ring comes
  EXPECT_EQ(g.state, 1);
  // The approach may take up to 400 frames (10 s) before aiming (state 2) begins with the ring at
  // y 90.
  for (int i = 0; i < 400 && g.state == 1; ++i) g.Update(0.025f);
  ASSERT_EQ(g.state, 2);
  struct Case {
    int mouse;
    float x;
  };
  // The ring follows the pointer's x, clamped to 20..630, so -5 gives 20 and 700 gives 630.
  const Case cases[] = {{300, 300.0f}, {-5, 20.0f}, {700, 630.0f}, {20, 20.0f}, {630, 630.0f}};
  for (const Case& c : cases) {
    g.OnMouseMove(0, At(c.mouse, 10));
    g.Update(0.025f);
    EXPECT_FLOAT_EQ(g.ringX, c.x) << c.mouse;
    EXPECT_FLOAT_EQ(g.ringY, 90.0f);
  }
  // Only key 1 drops the ring and returns 1. The drop starts with a downward speed of 100.
  EXPECT_EQ(g.OnKeyDown(2, At(0, 0)), 0);
  EXPECT_EQ(g.OnKeyDown(1, At(0, 0)), 1);
  EXPECT_EQ(g.state, 3);
  EXPECT_FLOAT_EQ(g.vy, 100.0f);
  EXPECT_EQ(SoundCount("mg15_1_start"), 1);
}

TEST_F(DropTest, CatchFillsTheBasketAndRemovesItsRim) {
  RingData();
  struct Case {
    float x;
    int basket, rimFirst, rimLast;
  };
  // Basket centres at x 62, 320 and 570 at y 515. Their rims are pegs 29..31, 32..37 and 38..43.
  const Case cases[] = {{62, 0, 29, 31}, {320, 1, 32, 37}, {570, 2, 38, 43}};
  for (const Case& c : cases) {
    CMinigameDropCircle g("ring");
    g.Load();
    // The ring is placed at rest inside the basket, and one step catches it.
    Throw(g, c.x, 515, 0, 0);
    g.Update(0.025f);
    EXPECT_EQ(g.ringsLeft, 5);
    EXPECT_EQ(g.state, 1);
    EXPECT_FLOAT_EQ(g.ringX, 610.0f);
    // A negative catch radius marks the basket as filled.
    EXPECT_LT(g.catchRadius[c.basket], 0.0f);
    EXPECT_EQ(g.queue[0], 7);  // ring2 now in front
    for (int p = 29; p < 44; ++p) {
      bool gone = p >= c.rimFirst && p <= c.rimLast;
      // Each removed rim peg is moved to x -1000, and no other peg moves.
      EXPECT_EQ(g.pegs[p].x == -1000.0f, gone) << c.basket << "/" << p;
    }
  }
  EXPECT_EQ(SoundCount("mg15_2_success"), 3);
}

TEST_F(DropTest, BounceOffAPeg) {
  RingData();
  CMinigameDropCircle g("ring");
  g.Load();
  // Peg 0 is at (393, 481), so a ring 25 above it is already touching.
  Throw(g, 393, 481 - 25, 0, 0);
  g.Update(0.025f);
  EXPECT_FLOAT_EQ(g.vx, 0.0f);
  // One step adds 7.5 to vy (the same amount shows in RestingRingIsKicked). The bounce reverses
  // that and scales it by 0.7: 7.5 becomes -5.25.
  EXPECT_FLOAT_EQ(g.vy, -7.5f * 0.7f);
  EXPECT_FLOAT_EQ(g.ringY, 456.0f);  // stepped back
  EXPECT_EQ(SoundCount("mg15_2_spring"), 1);
  EXPECT_FLOAT_EQ(g.pegGlow[0], 1.0f - 0.025f);  // set to 1 then falls in the same step
}

TEST_F(DropTest, RestingRingIsKicked) {
  RingData();
  CMinigameDropCircle g("ring");
  g.Load();
  g_RandSeedB.setSeed(777);
  CRandom copy;
  copy.setSeed(777);
  // Replays the kick's two draws in order, randInt(51) each, so kx and ky both fall in -25..25.
  int kx = copy.randInt(51) - 25;
  int ky = 25 - copy.randInt(51);
  // The step's 7.5 leaves vy at -7.4 + 7.5 = 0.1, and the test expects this nearly still ring to
  // get the kick added.
  Throw(g, 200, 100, 0, -7.4f);
  g.Update(0.025f);
  EXPECT_FLOAT_EQ(g.vx, float(kx));
  EXPECT_FLOAT_EQ(g.vy, -7.4f + 7.5f + float(ky));
}

TEST_F(DropTest, WallsReverseTheHorizontalVelocity) {
  RingData();
  struct Case {
    float x, vx, backX;
  };
  // Walls stand at x 25 and 625. A ring on a wall moving outward stays put with vx reversed; at
  // 600 with vx 400 the ring moves 400 * 0.025 = 10 to 610 and keeps its vx.
  const Case cases[] = {{625, 400, 625}, {25, -400, 25}, {600, 400, 610}};
  for (const Case& c : cases) {
    CMinigameDropCircle g("ring");
    g.Load();
    Throw(g, c.x, 100, c.vx, 0);
    g.Update(0.025f);
    EXPECT_FLOAT_EQ(g.ringX, c.backX) << c.x;
    EXPECT_FLOAT_EQ(g.vx, c.backX == c.x ? -c.vx : c.vx) << c.x;
  }
}

TEST_F(DropTest, LostRingsAndTheRestart) {
  RingData();
  AddText("LEVEL15_MINIGAME02_LOST", "lost");
  CMinigameDropCircle g("ring");
  g.Load();
  // A ring falling past y 599 is lost: it costs one ring and plays the pass sound, but no text is
  // shown.
  Throw(g, 200, 599, 0, 100);
  g.Update(0.025f);
  EXPECT_EQ(g.ringsLeft, 5);
  EXPECT_EQ(g.state, 1);
  EXPECT_EQ(SoundCount("mg09_3_past"), 1);
  EXPECT_TRUE(bubbles.empty());
  // Losing the last ring shows the lost text and restarts with six rings.
  g.ringsLeft = 1;
  Throw(g, 200, 599, 0, 100);
  g.Update(0.025f);
  EXPECT_EQ(bubbles, std::vector<std::string>{"lost"});
  EXPECT_EQ(g.ringsLeft, 6);
  EXPECT_EQ(g.state, 1);
}

TEST_F(DropTest, SixthRingFillingTheLastBasketWins) {
  RingData();
  CMinigameDropCircle g("ring");
  g.Load();
  g.Start();
  // The first two baskets are made to look filled and already faded, as after two earlier catches.
  g.catchRadius[0] = g.catchRadius[1] = -60.0f;
  g.catcherAlpha[0] = g.catcherAlpha[1] = 0.0f;
  g.ringsLeft = 1;
  Throw(g, 570, 515, 0, 0);
  g.Update(0.025f);
  EXPECT_EQ(g.ringsLeft, 0);
  EXPECT_TRUE(bubbles.empty());
  EXPECT_EQ(g.won, 0);
  for (int i = 0; i < 60 && !g.won; ++i) g.Update(0.025f);  // the basket fades in 1 / 0.7 s
  ASSERT_EQ(g.won, 1);
  // The win is state 4, with the win effect fired once.
  EXPECT_EQ(g.state, 4);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  // The game closes after more than 175 but at most 185 further frames.
  for (int i = 0; i < 175; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 0);
  for (int i = 0; i < 10; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
  g.Draw(1.0f);  // fully faded: nothing but no fault
}

TEST_F(DropTest, SolveFillsEveryBasket) {
  RingData();
  CMinigameDropCircle g("ring");
  g.Load();
  g.Solve();
  // Solve fills all three baskets by setting their radii to -60, but leaves the rim pegs in place.
  for (int b = 0; b < 3; ++b) EXPECT_FLOAT_EQ(g.catchRadius[b], -60.0f);
  EXPECT_EQ(g.pegs[29].x, 138.0f);  // rims stay
  // Once the baskets have faded in these frames, the game counts as won.
  for (int i = 0; i < 60; ++i) g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  g.Draw(1.0f);
}

class SaucepanTest : public FirstTest {
 protected:
  // Registers the background and 20 x 20 pictures for the pegs, rings, saucepans, cover and icons.
  void Data() {
    const std::string f = "data/l9_1/minigame01/";
    Picture(f + "back.jpg", 32, 32);
    for (const char* n : {"dot.tga", "spiral.tga", "ring_1.tga", "ring_2.tga", "ring_3.tga", "saucepan.tga",
                          "saucepan_back.tga", "cover.tga", "saucepan_icon_1.tga", "saucepan_icon_2.tga",
                          "saucepan_icon_3.tga"})
      Picture(f + n, 20, 20);
  }
  // Puts a ring at rest at y 500 over the given saucepan's x and steps once, so it is caught or
  // refused in that one frame.
  static void Drop(CMinigameSaucepans& g, int pan) {
    const float x[3] = {121, 329, 535};
    g.state = 3;
    g.ringX = x[pan];
    g.ringY = 500;
    g.vx = g.vy = 0.0f;
    g.Update(0.025f);
  }
};

TEST_F(SaucepanTest, LoadAndRules) {
  Data();
  AddText("LEVEL09_1_MINIGAME01_RULES", "rules");
  CMinigameSaucepans g("pans");
  g.Load();
  g.Start();
  EXPECT_EQ(bubbles, std::vector<std::string>{"rules"});
  // 48 pegs, all visible, three rings and a start at x 320. The catchers start hidden, with alpha
  // 0 and radius 40.
  EXPECT_EQ(g.PegCount(), 48);
  EXPECT_EQ(g.ringsLeft, 3);
  EXPECT_FLOAT_EQ(g.ringX, 320.0f);
  for (int b = 0; b < 3; ++b) {
    EXPECT_FLOAT_EQ(g.catchRadius[b], 40.0f);
    EXPECT_FLOAT_EQ(g.catcherAlpha[b], 0.0f);
  }
  for (int p = 0; p < 48; ++p) EXPECT_EQ(g.pegVisible[p], 1);
  g.Draw(1.0f);
}

TEST_F(SaucepanTest, WrongSaucepanAndFallingCostNothing) {
  Data();
  CMinigameSaucepans g("pans");
  g.Load();
  // Saucepan 2 out of turn refuses the ring: it costs nothing, nothing is filled, and no success
  // sound plays.
  Drop(g, 2);
  EXPECT_EQ(g.ringsLeft, 3);
  EXPECT_EQ(g.state, 1);
  EXPECT_FLOAT_EQ(g.catchRadius[2], 40.0f);
  EXPECT_EQ(SoundCount("mg09_3_success"), 0);
  g.state = 3;
  g.ringX = 200;
  g.ringY = 599;
  g.vy = 100;
  g.Update(0.025f);
  EXPECT_EQ(g.ringsLeft, 3);
  EXPECT_EQ(g.state, 1);
  EXPECT_FLOAT_EQ(g.ringX, 320.0f);
  EXPECT_EQ(sounds.back(), "mg09_3_past@-0.20");  // at the start point
}

TEST_F(SaucepanTest, PegSoundAtThePeg) {
  Data();
  CMinigameSaucepans g("pans");
  g.Load();
  g.state = 3;
  g.ringX = 224;
  // The peg is at (224, 380); a ring 25 above it touches it in the first step.
  g.ringY = 380 - 25;
  g.vx = g.vy = 0.0f;
  g.Update(0.025f);
  EXPECT_EQ(sounds.back(), "mg15_2_spring@-0.44");
}

TEST_F(SaucepanTest, InOrderThenCoversCloseThenWin) {
  Data();
  CMinigameSaucepans g("pans");
  g.Load();
  // Taken in order 0, 1, 2, each saucepan takes one ring and is marked filled.
  for (int pan = 0; pan < 3; ++pan) {
    Drop(g, pan);
    EXPECT_EQ(g.ringsLeft, 2 - pan);
    EXPECT_LT(g.catchRadius[pan], 0.0f);
  }
  EXPECT_EQ(SoundCount("mg09_3_success"), 3);
  EXPECT_EQ(g.won, 0);  // the third cover is still closing
  // With no ring left nothing comes to the aiming line.
  g.Update(0.025f);
  // With no ring left the state stays 1 and the ring stays at the start height 31.
  EXPECT_EQ(g.state, 1);
  EXPECT_FLOAT_EQ(g.ringY, 31.0f);
  // The covers close within 70 frames. Each plays one close sound and ends at alpha 1, and only
  // then is the game won.
  for (int i = 0; i < 70 && !g.won; ++i) g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(SoundCount("mg09_3_close"), 3);
  for (int b = 0; b < 3; ++b) EXPECT_FLOAT_EQ(g.catcherAlpha[b], 1.0f);
  // Forty more frames add no close sound and no text.
  for (int i = 0; i < 40; ++i) g.Update(0.025f);
  EXPECT_EQ(SoundCount("mg09_3_close"), 3);  // once per saucepan
  EXPECT_TRUE(bubbles.empty());
  g.Draw(1.0f);
}

}  // namespace
