// The aquariums and the oven: piranha set-up, walls, turns and bites; bubbles; the rod's
// press, catch, lift, bite, fade at the top and the win; the letters' own pictures; the
// oven's flames, burns and geometry.
#include <cmath>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/first/aquarium.h"
#include "minigames/first/aquarium2.h"
#include "minigames/first/aquarium3.h"
#include "minigames/first/bubble.h"
#include "minigames/first/fish.h"
#include "minigames/first/rand_seed.h"
#include "world/trigger_system.h"

namespace {

// Fish heading right once their pending turns have completed.
int headingRight(const CArray<CFish*>& fish) {
  // Counts a fish as heading right when its speed is positive and no turn is pending, or when its
  // speed is negative and a turn is pending. For example, speedX -200 with turning 1 gives (false)
  // != (true) and counts as one.
  int n = 0;
  for (int i = 0; i < fish.GetSize(); ++i) n += (fish[i]->speedX > 0.0f) != (fish[i]->turning != 0);
  return n;
}

// Fixture that registers the key, swim strip, magnet and first letter pictures at known sizes and
// colours, so draws and sprite widths can be checked by pixel.
class AquariumTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    Picture("data/l1/minigame1/1_mg_key.tga", 20, 20, 0xFFFFD000u);
    // The strip is 74 wide and 25 * 40 = 1000 high.
    Picture("data/l1/minigame1/swim.jpg", 74, 25 * 40, 0xFF00A000u);  // 25 frames of 74 x 40
    Picture("data/l1/minigame1/1_mg_magnet.tga", 16, 16, 0xFF808080u);
    Picture("data/l1/minigame1/letter01.tga", 24, 24, 0xFFFF0000u);
  }
  // A game in play, without piranhas unless keepFish.
  void Play(CMiniGameAquarium& game, bool keepFish = false) {
    // The game draws from g_RandSeedA, so seeding right before Build fixes the fish and the key
    // layout for every test that uses Play.
    g_RandSeedA.setSeed(777);
    game.Build();
    // Without piranhas, a rising key can only be lost when a test sets up a bite itself.
    if (!keepFish) fishDeleteAll(game.fish);
    StartPlay(game);
  }
  // Steps until the predicate holds; false after maxSteps.
  template <class P>
  static bool RunUntil(CMiniGameAquarium& game, P pred, int maxSteps = 400) {
    // The predicate is checked before each 0.025 s step and once more after the last one. The
    // default of 400 steps allows 10 s of game time.
    for (int i = 0; i < maxSteps; ++i) {
      if (pred()) return true;
      game.Update(0.025f);
    }
    return pred();
  }
  // Moves the rod over item i, presses and runs until the rod rests again.
  void Fish(CMiniGameAquarium& game, int i) {
    // The magnet only follows the mouse over several steps, so the press waits until magnetX has
    // reached the item's x.
    game.OnMouseMove(0, At(int(game.items[i][0]), 100));
    ASSERT_TRUE(RunUntil(game, [&] { return game.magnetX == game.items[i][0]; }));
    game.OnKeyDown(1, At(int(game.items[i][0]), 100));
    // A press on a resting rod must start the descent at once, with no step in between.
    ASSERT_EQ(game.rodState, 1);
    // 800 steps give a full descent, lift and fade-out 20 s of game time to finish.
    ASSERT_TRUE(RunUntil(
        game, [&] { return game.rodState == 0 || game.won; }, 800));
  }
};

TEST_F(AquariumTest, FishAreBalancedShuffledAndReproducibleFromTheWord) {
  // Forty seeds check the left/right balance across many shuffles, not just one lucky draw.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CMiniGameAquarium one("a");
    g_RandSeedA.setSeed(seed);
    one.Build();
    ASSERT_EQ(one.fish.GetSize(), 5);
    EXPECT_EQ(headingRight(one.fish), 2) << seed;
    CMiniGameAquarium2 two("b");
    g_RandSeedA.setSeed(seed);
    two.Build();
    ASSERT_EQ(two.fish.GetSize(), 7);
    EXPECT_EQ(headingRight(two.fish), 3) << seed;
    for (int i = 0; i < 7; ++i) {
      // Every fish in the second aquarium starts with y in [220, 460).
      EXPECT_GE(two.fish[i]->y, 220.0f);
      EXPECT_LT(two.fish[i]->y, 460.0f);
    }
    // Reseeding with the same value before Build must reproduce each fish's position and speed
    // exactly.
    CMiniGameAquarium again("a");
    g_RandSeedA.setSeed(seed);
    again.Build();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(again.fish[i]->x, one.fish[i]->x);
      EXPECT_EQ(again.fish[i]->y, one.fish[i]->y);
      EXPECT_EQ(again.fish[i]->speedX, one.fish[i]->speedX);
    }
  }
}

TEST_F(AquariumTest, AFishWaitsAtTheWallUntilItsTurnCompletes) {
  CArray<CFish*> fish;
  *fish.At(0) = new CFish(300.0f);
  CFish* f = fish[0];
  f->x = 90.0f;
  f->speedX = -200.0f;
  f->flipped = 1;
  // One step would take x to 90 - 200 * 0.025 = 85. The fish stops at 87 and its turn becomes
  // pending.
  fishStep(fish, 0.025f);
  EXPECT_FLOAT_EQ(f->x, 87.0f);
  EXPECT_EQ(f->turning, 1);
  for (int i = 0; i < 12; ++i) fishStep(fish, 0.025f);
  EXPECT_FLOAT_EQ(f->x, 87.0f);  // still waiting: 0.325 s
  EXPECT_EQ(f->turning, 1);
  // The fourteenth step, at 0.35 s, completes the turn. The flip clears and a new rightward speed
  // in [150, 250) is drawn, with swimRate scaled by 150.
  fishStep(fish, 0.025f);
  EXPECT_EQ(f->turning, 0);
  EXPECT_EQ(f->flipped, 0);
  EXPECT_GE(f->speedX, 150.0f);
  EXPECT_LT(f->speedX, 250.0f);
  EXPECT_FLOAT_EQ(f->swimRate, f->speedX / 150.0f);
  fishDeleteAll(fish);
}

TEST_F(AquariumTest, ABiteCutsATurnShortOrRestartsIt) {
  struct Case {
    float turnTimer;
    bool completes;
  };
  // A pending turn with 0.6 s on its timer finishes when a bite starts, while one with 0.3 s stays
  // pending. Both timers are reset to zero.
  for (Case c : {Case{0.6f, true}, Case{0.3f, false}}) {
    CArray<CFish*> fish;
    *fish.At(0) = new CFish(300.0f);
    CFish* f = fish[0];
    f->x = 300.0f;
    f->speedX = 100.0f;
    f->flipped = 0;
    f->turning = 1;
    f->turnTimer = c.turnTimer;
    f->biting = 1;
    fishStep(fish, 0.025f);
    EXPECT_EQ(f->turning, c.completes ? 0 : 1);
    EXPECT_EQ(f->flipped, c.completes ? 1 : 0);
    EXPECT_FLOAT_EQ(f->turnTimer, 0.0f);
    int steps = 1;
    while (f->biting && steps < 100) {
      fishStep(fish, 0.025f);
      ++steps;
    }
    // 26 steps are only 0.65 s, so the bite ends on step 27, at 0.675 s.
    EXPECT_EQ(steps, 27);  // two thirds of a second
    fishDeleteAll(fish);
  }
}

TEST_F(AquariumTest, BubblesAreBornInvisibleFadeInAndDieAbove150) {
  // The sampled alphas rise from 0 at y 406 to 1 at y 366, and fall from 1 at y 201 to 0 at y 150.
  const float heights[][2] = {{407, 0}, {406, 0}, {386, 0.5f}, {366, 1}, {201, 1}, {175, 0.5f}, {150, 0}};
  for (auto& h : heights) EXPECT_NEAR(bubbleAlphaAt(h[0]), h[1], 1e-6f) << h[0];
  CArray<CBubble*> bubbles;
  float timer = 0.0f;
  bubbleStep(bubbles, &timer, 0.1f);  // 0.6: none yet
  EXPECT_EQ(bubbles.GetSize(), 0);
  // The second 0.1 s step crosses the spawn threshold and adds three bubbles at once.
  bubbleStep(bubbles, &timer, 0.1f);
  ASSERT_EQ(bubbles.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(bubbles[i]->x, 115.0f);
    EXPECT_LE(bubbles[i]->x, 126.0f);
    EXPECT_LT(bubbles[i]->y, 406.0f);
    EXPECT_GE(bubbles[i]->scale, 0.6f);
  }
  // 200 steps of 0.025 s is 5 s, and no bubble is ever left below y 150.
  for (int i = 0; i < 200; ++i) {
    bubbleStep(bubbles, &timer, 0.025f);
    for (int k = 0; k < bubbles.GetSize(); ++k) EXPECT_GE(bubbles[k]->y, 150.0f);
  }
  EXPECT_GT(bubbles.GetSize(), 0);
  EXPECT_LT(bubbles.GetSize(), 40);  // old ones were deleted
  bubbleDeleteAll(bubbles);
}

TEST_F(AquariumTest, PressMovesTheRodTipWithinItsRailAndOnlyARestingRodDescends) {
  CMiniGameAquarium game("a");
  Play(game);
  game.OnMouseMove(0, At(20, 300));
  // Mouse x 20 puts the tip at 71 and x 640 puts it at 579, so the tip is held within [71, 579].
  EXPECT_FLOAT_EQ(game.tipX, 71.0f);
  game.OnMouseMove(0, At(640, 300));
  EXPECT_FLOAT_EQ(game.tipX, 579.0f);
  // 523 is the resting floor for keys. A key anywhere above it blocks a new descent.
  game.items[2][1] = 400.0f;  // a present key still sinking
  game.OnKeyDown(1, At(331, 100));
  EXPECT_EQ(game.rodState, 0);
  game.items[2][1] = 523.0f;
  game.OnKeyDown(2, At(331, 100));  // either button
  EXPECT_EQ(game.rodState, 1);
  EXPECT_EQ(SoundCount("mg01_1_rod_down"), 1);
  game.OnKeyDown(1, At(200, 100));  // during a motion: the tip moves, nothing else
  EXPECT_EQ(SoundCount("mg01_1_rod_down"), 1);
}

TEST_F(AquariumTest, TheLowerIndexIsCaughtWhenTwoKeysAreInReach) {
  CMiniGameAquarium game("a");
  Play(game);
  // Key 0 stands at x 331. Moving key 1 to 340 puts both keys under the magnet at once.
  game.items[1][0] = 340.0f;  // key 1 within 45 px of key 0
  game.OnKeyDown(1, At(331, 100));
  ASSERT_TRUE(RunUntil(game, [&] { return game.rodState != 1; }));
  EXPECT_EQ(game.rodState, 2);
  EXPECT_EQ(game.heldItem, 0);
  EXPECT_EQ(SoundCount("mg01_1_key_catch"), 1);
  // The caught key hangs 10 px above its 523 floor.
  EXPECT_FLOAT_EQ(game.items[0][1], 513.0f);
}

TEST_F(AquariumTest, AnEmptyCatchRisesAtOnce) {
  CMiniGameAquarium game("a");
  Play(game);
  game.OnKeyDown(1, At(200, 100));
  ASSERT_TRUE(RunUntil(game, [&] { return game.rodState != 1; }));
  // With nothing under the magnet, the rod goes straight from descending (1) to rising (3) and
  // skips state 2.
  EXPECT_EQ(game.rodState, 3);
  EXPECT_EQ(SoundCount("mg01_1_rod_up"), 1);
  ASSERT_TRUE(RunUntil(
      game, [&] { return game.rodState == 0; }, 40));
  // Within 40 steps the magnet rests again at y 166.
  EXPECT_FLOAT_EQ(game.magnetY, 166.0f);
}

TEST_F(AquariumTest, KeysAtTheTopFadeOutAndTheLastOneWinsOnce) {
  CMiniGameAquarium game("a");
  Play(game);
  Fish(game, 0);
  // A key lifted to the top is faded to zero, but it does not win until all five are out.
  EXPECT_EQ(game.itemAlpha[0], 0.0f);
  EXPECT_EQ(game.won, 0);
  EXPECT_EQ(SoundCount("mg01_1_key_success"), 1);
  int drops = SoundCount("mg01_1_key_drop");
  game.OnKeyDown(1, At(261, 100));
  game.Update(0.025f);
  EXPECT_EQ(SoundCount("mg01_1_key_drop"), drops);  // the faded key sinks without a sound
  ASSERT_TRUE(RunUntil(
      game, [&] { return game.rodState == 0; }, 800));
  for (int i : {2, 3, 4}) Fish(game, i);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  // Five keys are worth 1500 in total.
  EXPECT_FLOAT_EQ(world->score, 1500.0f);
  Steps(game, 25);
  // 25 steps after the win, all five items hang 13 px below the magnet.
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(game.items[i][1], game.magnetY + 13.0f);
  EXPECT_EQ(game.state, 3);  // half a second after the win
  // 25 + 162 = 187 steps is 4.675 s after the win.
  Steps(game, 162);
  EXPECT_EQ(game.state, 4);  // after the 4 s hold
  // The world stops stepping a closed minigame (state 0 would clear the flags again).
  EXPECT_TRUE(RunUntil(
      game, [&] { return game.closed == 1; }, 22));
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(effects.size(), 1u);
}

TEST_F(AquariumTest, APiranhaBitesTheRisingKeyAndItFallsBack) {
  CMiniGameAquarium game("a");
  Play(game);
  CFish* f = new CFish(300.0f);
  f->x = 500.0f;
  f->y = 300.0f;
  f->speedX = 0.0f;
  f->flipped = 0;
  *game.fish.At(0) = f;
  game.OnKeyDown(1, At(331, 100));
  // The key must be on its way up and above y 450 before the fish is moved onto it.
  ASSERT_TRUE(RunUntil(game, [&] { return game.rodState == 2 && game.items[0][1] < 450.0f; }));
  f->x = game.items[0][0];
  f->y = game.items[0][1];
  game.Update(0.025f);
  EXPECT_EQ(f->biting, 1);
  EXPECT_EQ(game.rodState, 3);
  EXPECT_EQ(SoundCount("mg01_1_piranha_attack"), 1);
  float magnet = game.magnetY, key = game.items[0][1];
  game.Update(0.025f);
  // On the first step after the bite, the magnet rises 12.5 px (500 px/s) while the key falls 7.5
  // px (300 px/s).
  EXPECT_NEAR(game.magnetY, magnet - 12.5f, 1e-3f);
  EXPECT_NEAR(game.items[0][1], key + 7.5f, 1e-3f);
  ASSERT_TRUE(RunUntil(game, [&] { return SoundCount("mg01_1_key_drop") == 1; }));
  // The key sinks back to its 523 floor, and only then does the drop sound play.
  EXPECT_FLOAT_EQ(game.items[0][1], 523.0f);
}

TEST_F(AquariumTest, SolveHangsOneKeyAtTheTopAndWins) {
  CMiniGameAquarium game("a");
  Play(game);
  // Solve hangs key 0 at y 179 with the tip at 52, and fades out every other key.
  game.Solve();
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(game.heldItem, 0);
  EXPECT_FLOAT_EQ(game.items[0][1], 179.0f);
  EXPECT_FLOAT_EQ(game.tipY, 52.0f);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(game.itemAlpha[i], 0.0f);
  // A second Solve adds no second win effect.
  game.Solve();
  EXPECT_EQ(effects.size(), 1u);
}

TEST_F(AquariumTest, NothingIsDrawnAtFadeZero) {
  CMiniGameAquarium game("a");
  g_RandSeedA.setSeed(5);
  game.Build();
  game.Draw(1.0f);
  // Before StartPlay the fade is zero, so the key at (331, 523) leaves the screen blank.
  EXPECT_EQ(Pixel(331, 523), 0u);
  StartPlay(game);
  game.Draw(1.0f);
  EXPECT_NE(Pixel(331, 523), 0u);  // a key
}

TEST_F(AquariumTest, LettersUseTheirOwnPicturesAndAMissingOneStillCounts) {
  CMiniGameAquarium2 game("b");
  Play(game);
  // Letters get their own sprite indices, here 5 for the first and 12 for the fifth.
  EXPECT_EQ(game.itemSprites[0], 5);
  EXPECT_EQ(game.itemSprites[4], 12);
  ASSERT_NE(game.ItemSprite(0), nullptr);
  EXPECT_EQ(game.ItemSprite(0)->width, 24);
  ASSERT_NE(game.ItemSprite(1), nullptr);
  // An unregistered letter picture still yields a sprite object, only zero wide, and that letter
  // must still be fished for the win.
  EXPECT_EQ(game.ItemSprite(1)->width, 0);  // letter02 is missing
  EXPECT_FLOAT_EQ(game.tipY, 52.0f);
  for (int i = 0; i < 4; ++i) Fish(game, i);
  EXPECT_EQ(game.won, 0);
  Fish(game, 4);
  EXPECT_EQ(game.won, 1);
}

class OvenTest : public AquariumTest {
 protected:
  void SetUp() override {
    AquariumTest::SetUp();
    Picture("data/2_5/mg01/flame.jpg", 40, 6 * 80, 0xFFFF8000u);  // 6 frames of 40 x 80
    // The five cake pictures are each 30 x 20.
    for (int i = 1; i <= 5; ++i) Picture("data/2_5/mg01/2_5_1_mg_cake_" + std::to_string(i) + ".tga", 30, 20);
  }
};

TEST_F(OvenTest, FlamesRunThreeEachWayAndReverseAtTheWallsAtOnce) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    CMiniGameAquarium3 game("c");
    g_RandSeedA.setSeed(seed);
    game.Build();
    ASSERT_EQ(game.fish.GetSize(), 6);
    int right = 0;
    for (int i = 0; i < 6; ++i) {
      right += game.fish[i]->speedX > 0.0f;
      // Flames start with no pending turn and with swimRate in [1, 1.5).
      EXPECT_EQ(game.fish[i]->turning, 0);
      EXPECT_GE(game.fish[i]->swimRate, 1.0f);
      EXPECT_LT(game.fish[i]->swimRate, 1.5f);
    }
    EXPECT_EQ(right, 3) << seed;
  }
  CMiniGameAquarium3 game("c");
  Play(game, true);
  CFish* f = game.fish[0];
  f->x = 88.0f;
  f->speedX = -200.0f;
  game.Update(0.025f);
  // Unlike a piranha, a flame that reaches the 87 wall turns in the same step. Its speed is
  // positive again with no wait.
  EXPECT_FLOAT_EQ(f->x, 87.0f);
  EXPECT_GE(f->speedX, 150.0f);
  EXPECT_LT(f->speedX, 250.0f);
}

TEST_F(OvenTest, PiesAreLiftedToTheTopAndTheLastWins) {
  CMiniGameAquarium3 game("c");
  Play(game);
  // Pies rest on a floor at y 478, and the magnet rests at y 50.
  EXPECT_FLOAT_EQ(game.items[0][1], 478.0f);
  EXPECT_FLOAT_EQ(game.magnetY, 50.0f);
  // As with keys, any pie above its floor blocks a press.
  game.items[3][1] = 470.0f;  // a present pie above the floor
  game.OnKeyDown(1, At(331, 100));
  EXPECT_EQ(game.rodState, 0);
  game.items[3][1] = 478.0f;
  for (int i = 0; i < 4; ++i) Fish(game, i);
  EXPECT_EQ(game.won, 0);
  EXPECT_EQ(SoundCount("mg26_1_pickup"), 4);
  Fish(game, 4);
  EXPECT_EQ(game.won, 1);
  // The last pie ends at y 63.
  EXPECT_FLOAT_EQ(game.items[4][1], 63.0f);
}

TEST_F(OvenTest, OnlyTheLiftedPieBurnsAndTheFlameSwells) {
  CMiniGameAquarium3 game("c");
  Play(game, true);
  for (int i = 0; i < game.fish.GetSize(); ++i) {
    // Every flame is parked at (559, 130) with no speed, so only the flame each test moves can
    // touch a pie.
    game.fish[i]->speedX = 0.0f;
    game.fish[i]->x = 559.0f;
    game.fish[i]->y = 130.0f;
  }
  CFish* f = game.fish[0];
  // A flame over a resting pie does nothing.
  f->x = game.items[1][0];
  // The flame sits at the same offset from a resting pie as it later takes over the lifted one.
  // Here it does not bite.
  f->y = game.items[1][1] - 46.0f + 40.0f;
  game.Update(0.025f);
  EXPECT_EQ(f->biting, 0);
  f->x = 559.0f;
  game.OnKeyDown(1, At(331, 100));
  ASSERT_TRUE(RunUntil(
      game, [&] { return game.rodState == 2 && game.items[0][1] < 300.0f; }, 800));
  f->x = game.items[0][0];
  f->y = game.items[0][1] - 46.0f + 40.0f;
  game.Update(0.025f);
  EXPECT_EQ(f->biting, 1);
  EXPECT_EQ(game.rodState, 3);
  EXPECT_EQ(SoundCount("mg02_6_fire_attack"), 1);
  ASSERT_TRUE(RunUntil(game, [&] { return SoundCount("mg26_1_cake_drop") == 1; }));
  // The burnt pie falls back to its 478 floor with the cake drop sound.
  EXPECT_FLOAT_EQ(game.items[0][1], 478.0f);
}

}  // namespace
