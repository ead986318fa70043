// The coffee panel code: the clock-seeded recipe and order, right presses lighting green, a
// wrong press clearing the panel 0.3 s later, the right button clearing at once, five right
// presses brewing for 4 s and winning.
#include <string>

#include "first_fixture.h"
#include "minigames/late/coffee_new.h"
#include "platform/timer.h"

namespace {

class CoffeeNewTest : public FirstTest {
 protected:
  // Registers every picture the game loads as a 40x40 image under data/l5/minigame1/; the last
  // test runs the same calls without them.
  void Data() {
    const std::string f = "data/l5/minigame1/";
    const char* files[] = {"back.jpg",        "5_mg_lamp_on.tga",   "coffee.tga",       "tap.tga",
                           "5_mg_cup-0.tga",  "5_mg_cup-1.tga",     "5_mg_cup-2.tga",   "5_mg_cup-3.tga",
                           "lamp_red.tga",    "lamp_off.tga",       "butt1.tga",        "butt1_p.tga",
                           "butt2.tga",       "butt2_p.tga",        "butt3.tga",        "butt3_p.tga",
                           "butt4.tga",       "butt5.tga",          "butt5_p.tga",      "butt6.tga",
                           "butt6_p.tga",     "butt_minus.tga",     "butt_minus_p.tga", "butt_plus.tga",
                           "butt_plus_p.tga", "5_mg_butt_ok-a.tga", "butt_ok_red.tga"};
    for (const char* n : files) Picture(f + n, 40, 40);
  }
  // Clicks 5 pixels inside button b's top-left corner, so the point falls on that button.
  static uint32_t On(const CMinigameCoffeeMachineNew& g, int b) { return At(g.buttons[b].x + 5, g.buttons[b].y + 5); }
};

TEST_F(CoffeeNewTest, RecipeAndOrderFromTheClock) {
  Data();
  CMinigameCoffeeMachineNew g("coffee");
  ASSERT_EQ(g.Load(), 1);
  // Replays the game's generator from the same 32-bit clock seed: step st*214013+2531011, then 15
  // high bits scaled into 0..30561, e.g. 0x7FFF gives (32767*30562)>>15 = 30561.
  uint32_t st = uint32_t(int64_t(timerGetTime()));
  auto rnd = [&st]() {
    st = st * 214013u + 2531011u;
    return int((((st >> 16) & 0x7FFFu) * 30562u) >> 15);
  };
  // Recipe step k is 2k or 2k+1 by the draw's low bit, so step 2 needs button 4 or 5.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g.recipe.numbers[k], 2 * k + (rnd() & 1));
  bool used[5] = {};
  // The order is drawn after the recipe by redrawing until an unused index comes up, giving a
  // permutation of 0..4; the draws here must follow the same sequence to stay in step.
  for (int i = 0; i < 5; ++i) {
    int p;
    do {
      p = rnd() % 5;
    } while (used[p]);
    used[p] = true;
    EXPECT_EQ(g.order[i], p);
  }
  EXPECT_EQ(g.buttons[10].pressed, 1);
  EXPECT_EQ(g.Expected(0), g.recipe.numbers[g.order[0]]);
}

TEST_F(CoffeeNewTest, WrongPressClearsAfterAPause) {
  Data();
  CMinigameCoffeeMachineNew g("coffee");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, On(g, g.Expected(0)));
  g.Update(0.025f);
  EXPECT_EQ(g.pressCount, 1);
  // The other button of the pair that step 1 needs.
  const int wrong = g.Expected(1) ^ 1;
  g.OnKeyDown(1, On(g, wrong));
  EXPECT_EQ(g.pressCount, 2);
  g.Draw(1.0f);
  // Eleven steps stay under the 0.3 s pause and the count holds; two more pass it and the panel
  // clears.
  Steps(g, 11);
  EXPECT_EQ(g.pressCount, 2);
  Steps(g, 2);
  EXPECT_EQ(g.pressCount, 0);
  EXPECT_EQ(g.buttons[wrong].pressed, 0);
  // The right button clears at once.
  g.OnKeyDown(1, On(g, 3));
  g.OnKeyDown(1, On(g, 3));
  EXPECT_EQ(g.pressCount, 2);
  // Button 2 clears at any point, with no pause.
  g.OnKeyDown(2, At(0, 0));
  EXPECT_EQ(g.pressCount, 0);
  EXPECT_EQ(g.entered.numbers[0], -1);
  // The OK button takes no clicks.
  g.OnKeyDown(1, On(g, 10));
  EXPECT_EQ(g.pressCount, 0);
}

TEST_F(CoffeeNewTest, FiveRightPressesBrewAndWin) {
  Data();
  CMinigameCoffeeMachineNew g("coffee");
  g.Load();
  StartPlay(g);
  g.Solve();
  for (int i = 0; i < 5; ++i) {
    g.OnKeyDown(1, On(g, g.Expected(i)));
    g.Update(0.025f);
  }
  g.OnKeyDown(1, On(g, 0));  // the list is full: not recorded
  g.Update(0.025f);
  // The sixth press still counts, hence at least 6 rather than exactly 5.
  EXPECT_GE(g.pressCount, 6);
  EXPECT_EQ(g.buttons[10].pressed, 0);
  EXPECT_GT(g.brewTimer, 0.0f);
  g.Draw(1.0f);
  int steps = 0;
  for (; steps < 300 && !g.won; ++steps) g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  // About 159 steps of 0.025 s, the 4 s brew.
  EXPECT_NEAR(steps, 159, 2);
  EXPECT_EQ(effects.size(), 1u);
  Steps(g, 41);
  EXPECT_EQ(g.state, 3);
}

TEST_F(CoffeeNewTest, MissingDataDoesNotCrash) {
  CMinigameCoffeeMachineNew g("coffee");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(150, 200));
  EXPECT_EQ(g.pressCount, 0);
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
