// The coffee machine assembly: taking icons from the tray, the snap distance, fitted parts that
// cannot be taken again, the brewing sounds and the win 3 s after the sixth part.
#include <string>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/coffee_construct.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

class CoffeeConstructTest : public FirstTest {
 protected:
  // Writes the 23 images as 20 x 60 pictures, plus a 10 x 220 strip and the interface bottom,
  // giving the 25 sprites that Load expects.
  void Data() {
    const std::string f = "data/l5/minigame3/";
    const char* files[] = {"back.jpg",
                           "wire_ico.tga",
                           "transformer_ico.tga",
                           "managementblock_ico.tga",
                           "coffee_ico.tga",
                           "spiral_ico.tga",
                           "glass_ico.tga",
                           "retort2.tga",
                           "green_add.tga",
                           "red_add.tga",
                           "light_add.tga",
                           "coffee.tga",
                           "retort.tga",
                           "drink.tga",
                           "wire.tga",
                           "transformer.tga",
                           "glow_add.tga",
                           "managementblock.tga",
                           "spiral.tga",
                           "glass.tga",
                           "full.tga",
                           "stream.tga",
                           "sunlight.tga"};
    for (const char* n : files) Picture(f + n, 20, 60);
    Picture(f + "stir.tga", 10, 220);
    Picture("data/interface/bottom.tga", 32, 16);
  }
  // Gives each part's fit point as x and y, with a third value bounding how far off the drop may
  // land. The cases in SnapDistance show a drop fitting when the whole part of its distance is at
  // most that value.
  static const int kTargets[6][3];
  // Tray icons sit 78 pixels apart from x = 20 on the row y = 530, so part 2 is pressed at x =
  // 181.
  static void Take(CMinigameCoffeeMachineConstruct& g, int part) { g.OnKeyDown(1, At(20 + 78 * part + 5, 530)); }
  // Takes a part and drops it exactly on its fit point, asserting along the way that it was held
  // and then fitted.
  static void Fit(CMinigameCoffeeMachineConstruct& g, int part) {
    Take(g, part);
    ASSERT_EQ(g.held, part);
    g.OnKeyDown(1, At(kTargets[part][0], kTargets[part][1]));
    ASSERT_EQ(g.fitted[part], 1);
  }
};
const int CoffeeConstructTest::kTargets[6][3] = {{45, 85, 25},   {172, 413, 20}, {172, 351, 20},
                                                 {183, 103, 40}, {500, 265, 45}, {500, 440, 50}};

TEST_F(CoffeeConstructTest, LoadAndFactory) {
  Data();
  CMinigameCoffeeMachineConstruct g("coffee");
  ASSERT_EQ(g.Load(), 1);
  ASSERT_EQ(g.sprites.GetSize(), 25);
  for (int i = 0; i < 25; ++i) EXPECT_NE(g.sprites[i], nullptr) << i;
  // The 220-row strip is cut into 22 frames of 10 rows, so sprite 15 is 10 high.
  EXPECT_EQ(g.sprites[15]->height, 10);  // 22 frames of 220 rows
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("ПочинитьКофеварку"));
  ASSERT_NE(dynamic_cast<CMinigameCoffeeMachineConstruct*>(m), nullptr);
  EXPECT_STREQ(m->trackName, "ambient_cop");
  EXPECT_EQ(m->playMusicType, 4);
  delete m;
}

TEST_F(CoffeeConstructTest, SnapDistance) {
  Data();
  struct Case {
    int part, dx, dy;
    bool fits;
  };
  // Part 1 at (14, 15) is 20.5 away and fits within 20, while at (15, 15) it is 21.2 away and does
  // not. Part 5 at (30, 40) is exactly 50 away and fits.
  const Case cases[] = {{0, 25, 0, true},  {0, 26, 0, false}, {5, 30, 40, true}, {5, 30, 42, false},
                        {3, 0, -40, true}, {1, 14, 15, true}, {1, 15, 15, false}};
  for (const Case& c : cases) {
    CMinigameCoffeeMachineConstruct g("coffee");
    g.Load();
    Take(g, c.part);
    ASSERT_EQ(g.held, c.part);
    g.OnKeyDown(1, At(kTargets[c.part][0] + c.dx, kTargets[c.part][1] + c.dy));
    EXPECT_EQ(g.fitted[c.part], c.fits ? 1 : 0) << c.part << " " << c.dx << "," << c.dy;
    // A drop that misses keeps the part in hand, and a fit clears the hand to -1.
    EXPECT_EQ(g.held, c.fits ? -1 : c.part);
  }
}

TEST_F(CoffeeConstructTest, TrayAndRightButton) {
  Data();
  CMinigameCoffeeMachineConstruct g("coffee");
  g.Load();
  g.OnKeyDown(1, At(20, 530));  // x must be above 20
  EXPECT_EQ(g.held, -1);
  // x = 487 lies near the end of the sixth slot's 78 pixels yet takes nothing.
  g.OnKeyDown(1, At(487, 530));
  EXPECT_EQ(g.held, -1);
  Take(g, 2);
  EXPECT_EQ(g.held, 2);
  EXPECT_EQ(SoundCount("mg02_1_food_pickup"), 1);
  // The right button drops the held part. The drop back onto the tray at y = 550 is the second
  // food_drop.
  g.OnKeyDown(2, At(300, 300));
  EXPECT_EQ(g.held, -1);
  Take(g, 2);
  g.OnKeyDown(1, At(300, 550));  // back to the tray
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(SoundCount("mg02_1_food_drop"), 2);
  Fit(g, 2);
  Take(g, 2);  // a fitted part's icon does nothing
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(SoundCount("mg07_2_set"), 1);
}

TEST_F(CoffeeConstructTest, SecondLoadKeepsTheFittedParts) {
  Data();
  CMinigameCoffeeMachineConstruct g("coffee");
  g.Load();
  StartPlay(g);
  Fit(g, 0);
  Fit(g, 3);
  Take(g, 4);
  // ReleaseSprites and a fresh Load leave the fitted flags and the held part as they were.
  g.ReleaseSprites();
  g.Load();
  const int expected[6] = {1, 0, 0, 1, 0, 0};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(g.fitted[p], expected[p]) << p;
  EXPECT_EQ(g.held, 4);
}

TEST_F(CoffeeConstructTest, BrewingWins) {
  Data();
  CMinigameCoffeeMachineConstruct g("coffee");
  g.Load();
  StartPlay(g);
  // Solve leaves the parts unfitted, so all six are fitted by hand.
  g.Solve();
  for (int p = 0; p < 5; ++p) Fit(g, p);
  Steps(g, 10);
  EXPECT_EQ(SoundCount("mg04_1_coffee"), 0);
  // After five parts timers[1] runs, but the brewing sound waits for the sixth.
  EXPECT_EQ(g.timers[1].running, 1);
  Fit(g, 5);
  g.Update(0.025f);
  EXPECT_EQ(SoundCount("mg04_1_coffee"), 1);
  g.Draw(1.0f);
  int steps = 1;
  // The win comes about 121 updates, roughly 3 s, after the sixth part. By then the brewing sound
  // has played twice and one effect is queued.
  for (; steps < 200 && !g.won; ++steps) g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_NEAR(steps, 121, 2);
  EXPECT_EQ(SoundCount("mg04_1_coffee"), 2);
  EXPECT_EQ(effects.size(), 1u);
  g.Draw(1.0f);
  Steps(g, 41);
  EXPECT_EQ(g.state, 3);
}

// Without any data files, Load, a take, drawing and ReleaseSprites must run without crashing.
TEST_F(CoffeeConstructTest, MissingDataDoesNotCrash) {
  CMinigameCoffeeMachineConstruct g("coffee");
  g.Load();
  StartPlay(g);
  Take(g, 0);
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
