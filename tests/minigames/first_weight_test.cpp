// The balance scales: picking objects up and putting them on free pan places, swapping with a
// placed object, sending the held object home, the balance (left negative, right positive), the
// needle's travel and sounds, the win only with every object placed and the needle at zero.
#include "first_fixture.h"
#include "minigames/first/weight.h"
#include "world/trigger_system.h"

namespace {

class WeightTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL03_MINIGAME02_RULES", "Balance the scales");
    Picture("data/l3/minigame02/3_mg_BALANCE_back.jpg", 16, 16, 0xFF000000u);
    Picture("data/l15/minigame1/bottom.tga", 800, 10, 0xFF000010u);
    Picture("data/l3/minigame02/3_mg_BALANCE_arrow.tga", 10, 100, 0xFFFFFFFFu);
    const char* names[8] = {"anchor", "ball", "flowers", "globe", "record", "ring", "teapot", "telephone"};
    for (const char* n : names) Picture(std::string("data/l3/minigame01/") + n + ".tga", 70, 70, 0xFF406080u);
  }
  static uint32_t HomePoint(int kind) { return At(49 + 70 * kind + 35, 522 + 35); }
  static uint32_t PlacePoint(const CMinigameWeight& g, int place) {
    return At(int(g.places[place].x) + 35, int(g.places[place].y) + 35);
  }
  // Takes the object of that kind from the row and puts it on the place.
  static void Put(CMinigameWeight& g, int kind, int place, uint32_t button = 1) {
    g.OnKeyDown(button, HomePoint(kind));
    ASSERT_EQ(g.held, kind);
    g.OnKeyDown(button, PlacePoint(g, place));
    ASSERT_EQ(g.held, -1);
    ASSERT_EQ(g.elements[kind]->place, place);
  }
};

TEST_F(WeightTest, SolutionBalancesAndWins) {
  CMinigameWeight g("scales");
  g.Load();
  ASSERT_EQ(g.elements.GetSize(), 8);
  EXPECT_EQ(g.elements[7]->x, 49.0f + 490.0f);
  EXPECT_EQ(g.elements[0]->weight, 15.0f);
  g.Solve();  // not yet playing
  EXPECT_EQ(g.elements[0]->place, -1);
  StartPlay(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"Balance the scales"});
  g.Solve();
  const int places[8] = {7, 0, 1, 6, 5, 4, 2, 3};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(g.elements[k]->place, places[k]);
    EXPECT_EQ(g.elements[k]->x, g.places[places[k]].x);
  }
  g.Update(0.025f);
  EXPECT_EQ(g.balance, 0.0f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  EXPECT_EQ(SoundCount("mg03_2_arrow_zero"), 1);
  int n = 0;
  while (g.state == 2 && n < 200) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 80, 1);
  while (g.state != 0 && n < 1000) g.Update(0.025f), ++n;
  EXPECT_EQ(g.closed, 1);
}

TEST_F(WeightTest, NeedleTravelsToTheBalanceAndStopsOnIt) {
  CMinigameWeight g("scales");
  g.Load();
  StartPlay(g);
  Put(g, 0, 4);  // the anchor on the right pan: +15
  EXPECT_EQ(SoundCount("mg03_2_weigh"), 1);
  int steps = 0;
  g.Update(0.025f);
  EXPECT_EQ(g.balance, 15.0f);
  ++steps;
  while (g.needle != g.balance && steps < 500) g.Update(0.025f), ++steps;
  EXPECT_NEAR(steps, 120, 1);  // 5 units a second
  EXPECT_EQ(g.needle, 15.0f);
  EXPECT_EQ(SoundCount("mg03_2_arrow_start"), 1);
  EXPECT_EQ(SoundCount("mg03_2_arrow_stop"), 1);
  // Picking it off the pan takes it out of the balance at once; the needle falls back.
  g.OnKeyDown(2, PlacePoint(g, 4));
  EXPECT_EQ(g.held, 0);
  g.Update(0.025f);
  EXPECT_EQ(g.balance, 0.0f);
  EXPECT_FLOAT_EQ(g.needle, 15.0f - 0.125f);
  EXPECT_EQ(SoundCount("mg03_2_arrow_start"), 2);
  // Changed while moving: no new start sound.
  g.OnKeyDown(1, PlacePoint(g, 0));  // left pan: -15
  g.Update(0.025f);
  EXPECT_EQ(g.balance, -15.0f);
  EXPECT_EQ(SoundCount("mg03_2_arrow_start"), 2);
  EXPECT_NEAR(g.NeedleAngle(), 14.75f / 30.0f * 3.1415f * 0.7444444f, 1e-4);
  g.needle = 40.0f;
  EXPECT_FLOAT_EQ(g.NeedleAngle(), 2.3386722f);
  g.needle = -40.0f;
  EXPECT_FLOAT_EQ(g.NeedleAngle(), -2.3386722f);
}

TEST_F(WeightTest, BalancedButIncompleteOrStillMovingDoesNotWin) {
  CMinigameWeight g("scales");
  g.Load();
  StartPlay(g);
  Put(g, 1, 0);  // ball 4 left
  Put(g, 6, 4);  // teapot 4 right
  Steps(g, 10);
  EXPECT_EQ(g.balance, 0.0f);
  EXPECT_EQ(g.needle, 0.0f);
  EXPECT_EQ(g.won, 0);
  // All placed and balanced, but the needle still on its way back.
  Put(g, 2, 1);  // flowers 7 left
  Put(g, 7, 2);  // telephone 9 left
  Steps(g, 10);
  Put(g, 5, 5);
  Put(g, 4, 6);
  Put(g, 3, 7);
  Put(g, 0, 3);  // anchor left: -39 ... then moved right below
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  g.OnKeyDown(1, PlacePoint(g, 3));  // the anchor back into the hand
  g.OnKeyDown(1, PlacePoint(g, 7));  // swap with the globe: the anchor on 7, the globe held
  EXPECT_EQ(g.elements[0]->place, 7);
  EXPECT_EQ(g.held, 3);
  g.OnKeyDown(1, PlacePoint(g, 3));
  EXPECT_EQ(g.elements[3]->place, 3);
  // left 4 + 7 + 9 + 6 = 26, right 4 + 1 + 2 + 15 = 22: unbalanced.
  Steps(g, 5);
  EXPECT_EQ(g.balance, -4.0f);
  EXPECT_EQ(g.won, 0);
}

TEST_F(WeightTest, SwapDropHomeAndOccupiedPlaces) {
  CMinigameWeight g("scales");
  g.Load();
  StartPlay(g);
  Put(g, 0, 4);
  // Holding the ball, a click on the placed anchor swaps them.
  g.OnKeyDown(1, HomePoint(1));
  g.OnKeyDown(1, PlacePoint(g, 4));
  EXPECT_EQ(g.elements[1]->place, 4);
  EXPECT_EQ(g.elements[1]->x, 403.0f);
  EXPECT_EQ(g.held, 0);
  EXPECT_EQ(g.elements[0]->place, -1);
  EXPECT_EQ(g.elements[0]->x, 403.0f + 35.0f - 35.0f);
  EXPECT_EQ(SoundCount("mg02_1_food_pickup"), 3);
  // A click on nothing sends the anchor home with the drop sound.
  g.OnKeyDown(1, At(330, 300));
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.elements[0]->x, 49.0f);
  EXPECT_EQ(g.elements[0]->y, 522.0f);
  EXPECT_EQ(SoundCount("mg02_1_food_drop"), 1);
  EXPECT_EQ(sounds.back(), "mg02_1_food_drop@-0.79");  // at x 84
  // The held object follows the mouse; hover only with nothing held.
  g.OnMouseMove(0, HomePoint(2));
  EXPECT_EQ(g.hovered, 2);
  g.OnKeyDown(1, HomePoint(2));
  g.OnMouseMove(0, At(300, 100));
  EXPECT_EQ(g.elements[2]->x, 265.0f);
  EXPECT_EQ(g.hovered, -1);
  // Into the row among other objects: home again.
  g.OnKeyDown(1, HomePoint(5));
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.elements[2]->place, -1);
  EXPECT_EQ(g.elements[5]->x, 49.0f + 350.0f);
  EXPECT_EQ(SoundCount("mg02_1_food_drop"), 2);
  // The needle's pivot is no place.
  g.OnKeyDown(1, HomePoint(2));
  g.OnKeyDown(1, At(326 + 35, 122 + 35));
  EXPECT_EQ(g.elements[2]->place, -1);
}

TEST_F(WeightTest, InputOnlyWhilePlaying) {
  CMinigameWeight g("scales");
  g.Load();
  g.OnKeyDown(1, HomePoint(0));
  EXPECT_EQ(g.held, -1);
  StartPlay(g);
  g.Solve();
  g.Update(0.025f);
  ASSERT_EQ(g.won, 1);
  g.OnKeyDown(1, PlacePoint(g, 0));
  EXPECT_EQ(g.held, -1);
}

using WeightMissingTest = FirstTest;

TEST_F(WeightMissingTest, NoPicturesNoWorldNoCrash) {
  g_TriggerSystem = nullptr;
  CMinigameWeight g("scales");
  g.Load();
  g.Start();
  Steps(g, 30);
  g.OnKeyDown(1, At(49 + 35, 522 + 35));
  EXPECT_EQ(g.held, 0);  // objects are boxes of 70 x 70 whatever their pictures
  g.Draw(1.0f);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  g_TriggerSystem = world;
}

}  // namespace
