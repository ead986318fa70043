// The bar counter: the two paces, products and dishes read from data.ini, the first tray and
// product at the first playing step, picking, dropping and placing products, the belt queue,
// a lost shift starting again, Solve and the win.
#include <cstring>

#include "first_fixture.h"
#include "minigames/first/bar_stand.h"
#include "platform/cp1251.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

class BarTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL02_MINIGAME02_RULES", "Serve the trays");
    AddText("LEVEL02_MINIGAME02_LOST", "Too slow");
    const std::string d = "data/l2/minigame1/";
    Picture(d + "2_mg_back_.jpg", 16, 16, 0xFF000000u);
    Picture(d + "2_mg_salver.tga", 210, 145);
    writeFile(dir.file(d + "2_mg_salver.raw"), std::string(210 * 145, char(255)));
    Picture(d + "2_mg_dustbin2.tga", 20, 20);
    for (const char* f : {"p1.tga", "p1b.tga", "p2.tga", "p3.tga"}) Picture(d + f, 30, 30);
    for (int k = 1; k <= 4; ++k) Picture(d + "2_mg_plate0" + std::to_string(k) + ".tga", 20, 20);
    for (int k = 1; k <= 3; ++k) Picture(d + "2_mg_man0" + std::to_string(k) + ".tga", 20, 20);
    writeFile(dir.file(d + "data.ini"),
              "[Product01]\npicture=p1.tga\npicture_back=p1b.tga\n[Product02]\npicture=p2.tga\n"
              "[Product03]\npicture=p3.tga\n[Product04]\npicture=\n"
              "[BigPlate01]\nproduct1=1\nx1=5\ny1=6\nproduct2=2\nx2=10\ny2=11\n"
              "[BigPlate02]\nproduct1=3\n"
              "[SmallPlateRound01]\nproduct1=2\n[SmallPlateSquare01]\nproduct1=3\n[Drink01]\nproduct1=1\n");
  }
  // A tray in slot 0 at rest, with the big dish 0 (products 0 and 1) and the drink (product 0).
  static void OneTray(CMinigameBarStand& g) {
    auto* s = new CBarStandSalver();
    s->x = 300.0f;
    s->y = 9.0f;
    s->vx = -10.0f;
    s->alpha = 1.0f;
    s->plate[0] = g.firstPlate;
    s->dish[0] = 0;
    s->dish[2] = 0;
    s->offset[0][0] = 34;
    s->offset[0][1] = 22;
    g.salvers[0] = s;
  }
  static int AddBelt(CMinigameBarStand& g, int desc, float x) {
    auto* p = new CBarStandProduct();
    p->desc = desc;
    p->x = x;
    p->y = 535.0f;
    int i = g.belt.GetSize();
    *g.belt.At(i) = p;
    return i;
  }
};

TEST_F(BarTest, PaceAndData) {
  CMinigameBarStand slow(CP1251("ПодносыЕдутВБаре"));
  CMinigameBarStand fast(CP1251("ПодносыЕдутВБаре2"));
  EXPECT_EQ(slow.spawnRate, 1.0f);
  EXPECT_EQ(slow.traySpeed, 10.0f);
  EXPECT_EQ(fast.spawnRate, 1.2f);
  EXPECT_EQ(fast.traySpeed, 13.0f);
  slow.Load();
  EXPECT_EQ(slow.productCount, 3);
  EXPECT_EQ(slow.firstPlate, 3);
  EXPECT_EQ(slow.firstCustomer, 7);
  EXPECT_EQ(slow.descs[0]->picture, 3);
  EXPECT_EQ(slow.descs[0]->backPicture, 4);
  EXPECT_EQ(slow.descs[1]->picture, 5);
  EXPECT_EQ(slow.descs[1]->backPicture, -1);
  ASSERT_EQ(slow.dishes[0].GetSize(), 2);
  EXPECT_EQ(slow.dishes[0][0]->product2, 1);
  EXPECT_EQ(slow.dishes[0][0]->y2, 11.0f);
  EXPECT_EQ(slow.dishes[0][1]->product2, -1);  // no "product2": one product
  EXPECT_EQ(slow.dishes[3].GetSize(), 1);
  // The round list for the third plate picture, the square list for the fourth.
  EXPECT_EQ(slow.GetPlateDesc(1, 0, slow.firstPlate + 2)->product1, 1);
  EXPECT_EQ(slow.GetPlateDesc(1, 0, slow.firstPlate + 3)->product1, 2);
  EXPECT_EQ(slow.GetPlateDesc(1, 1, slow.firstPlate + 2), nullptr);
  EXPECT_EQ(world->masks.GetSize(), 1);
  fast.Load();
  EXPECT_EQ(world->masks.GetSize(), 1);  // the tray mask is registered once
}

TEST_F(BarTest, ProductsPastTheFiftyPictureSlots) {
  std::string ini;
  for (int i = 1; i <= 50; ++i) ini += "[Product" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "]\npicture=p2.tga\n";
  writeFile(dir.file("data/l2/minigame1/data.ini"), ini);
  CMinigameBarStand g("bar");
  g.Load();
  ASSERT_EQ(g.productCount, 50);
  ASSERT_EQ(g.firstCustomer, 54);
  const int last = g.descs[g.firstCustomer + 2]->picture;  // the third customer
  EXPECT_EQ(last, 3 + 50 + 4 + 2);
  ASSERT_GT(g.sprites.GetSize(), last);
  EXPECT_NE(g.sprites[last], nullptr);
  EXPECT_NE(g.sprites[52], nullptr);  // the fiftieth product
}

TEST_F(BarTest, FirstTrayAndProductAtTheFirstStep) {
  CMinigameBarStand g("bar");
  // Load seeds the deal from the clock: start the clock at zero so that the tray and the
  // product are the same whichever tests ran earlier in the process.
  timerInit();
  g.Load();
  StartPlay(g);
  EXPECT_EQ(g.salvers[0], nullptr);
  g.Update(0.025f);  // the first playing step
  ASSERT_NE(g.salvers[0], nullptr);
  EXPECT_EQ(g.salvers[0]->y, 9.0f);
  EXPECT_EQ(g.traysToCome, 9);
  EXPECT_EQ(g.belt.GetSize(), 1);
  EXPECT_EQ(SoundCount("mg02_1_tray_appear"), 1);
  // The first product is one the tray needs.
  int product = g.belt[0]->desc;
  EXPECT_GE(g.FindPositionForProduct(0, product), 0);
  // The tray fades in standing, then moves at 10 pixels a second.
  Steps(g, 39);
  EXPECT_EQ(g.salvers[0]->x, 460.0f);
  Steps(g, 3);
  EXPECT_LT(g.salvers[0]->x, 460.0f);
  EXPECT_GT(g.salvers[0]->x, 459.0f);
  // Products queue edge to edge.
  for (int i = 1; i < g.belt.GetSize(); ++i) EXPECT_GE(g.belt[i]->x, g.belt[i - 1]->x + 30.0f - 1.0f);
}

TEST_F(BarTest, PickDropAndPlace) {
  CMinigameBarStand g("bar");
  g.Load();
  StartPlay(g);
  g.RestartShift();
  g.traysToCome = 0;
  OneTray(g);
  int a = AddBelt(g, 0, 400.0f);
  AddBelt(g, 2, 440.0f);
  g.OnKeyDown(1, At(410, 545));
  EXPECT_EQ(g.held, a);
  EXPECT_EQ(SoundCount("mg02_1_food_pickup"), 1);
  g.OnKeyDown(1, At(410, 545));  // the held one again: dropped, still on the belt
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.belt.GetSize(), 2);
  g.OnKeyDown(1, At(410, 545));
  g.OnKeyDown(2, At(100, 100));  // right click drops
  EXPECT_EQ(g.held, -1);
  g.OnKeyDown(1, At(450, 545));  // product 2 is wanted by no tray
  g.OnMouseMove(0, At(350, 50));
  EXPECT_EQ(g.hlSalver, -1);
  g.OnKeyDown(1, At(350, 50));
  EXPECT_EQ(SoundCount("object_found_fail"), 1);
  EXPECT_EQ(g.held, 1);
  g.OnKeyDown(1, At(350, 520));  // over the belt: dropped
  EXPECT_EQ(g.held, -1);
  // Product 0 onto the tray: the big dish takes it first.
  g.OnKeyDown(1, At(410, 545));
  g.OnMouseMove(0, At(350, 50));
  EXPECT_EQ(g.hlSalver, 0);
  EXPECT_EQ(g.hlPosition, 0);
  g.OnKeyDown(1, At(350, 50));
  EXPECT_EQ(g.salvers[0]->placed[0][0], 1);
  EXPECT_EQ(g.salvers[0]->placed[2][0], 0);
  EXPECT_EQ(g.belt.GetSize(), 1);
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(SoundCount("mg02_1_food_success"), 1);
  EXPECT_FALSE(g.IsSalverComplete(0));
  EXPECT_EQ(g.FindPositionForProduct(0, 0), 2);
  g.MarkProductPlaced(0, 0);
  g.MarkProductPlaced(0, 1);
  EXPECT_TRUE(g.IsSalverComplete(0));
  // The complete tray fades out with the served sound, and the shift is won.
  g.Update(0.025f);
  EXPECT_EQ(SoundCount("mg01_1_key_success"), 1);
  int n = 1;
  while (g.salvers[0] && n < 100) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 41, 1);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
}

TEST_F(BarTest, LostShiftStartsAgain) {
  CMinigameBarStand g("bar");
  g.Load();
  StartPlay(g);
  g.Update(0.025f);
  g.salvers[0]->x = 81.0f;
  g.salvers[0]->alpha = 1.0f;
  Steps(g, 5);
  EXPECT_EQ(bubbles.back(), "Too slow");
  EXPECT_GE(g.lostTimer, 1.0f);
  Steps(g, 8);
  // Restarted: 10 trays again, the first tray and product already at the first step.
  EXPECT_EQ(g.lostTimer, 0.0f);
  EXPECT_EQ(g.traysToCome, 9);
  ASSERT_NE(g.salvers[0], nullptr);
  EXPECT_EQ(g.salvers[0]->x, 460.0f);
  EXPECT_EQ(g.belt.GetSize(), 1);
}

TEST_F(BarTest, ProductsLeaveTheBeltAndTheHandAtItsEnd) {
  CMinigameBarStand g("bar");
  g.Load();
  StartPlay(g);
  g.RestartShift();
  g.traysToCome = 0;
  OneTray(g);
  AddBelt(g, 1, 40.0f);
  g.OnKeyDown(1, At(45, 545));
  ASSERT_EQ(g.held, 0);
  int n = 0;
  while (g.belt.GetSize() > 0 && g.belt[0]->desc == 1 && n < 100) g.Update(0.025f), ++n;
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(n, 6);  // gone below x 48 - 15 = 33, at 1.25 pixels a step
}

TEST_F(BarTest, SolveServesTheTraysAndWins) {
  CMinigameBarStand g("bar");
  g.Load();
  StartPlay(g);
  g.Solve();
  EXPECT_EQ(g.traysToCome, 0);
  int n = 0;
  while (!g.won && n < 200) g.Update(0.025f), ++n;
  EXPECT_EQ(g.won, 1);
  n = 0;
  while (g.state == 2 && n < 200) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 40, 1);
  ClearScreen();
  g.Draw(1.0f);
}

TEST_F(BarTest, TrayCompletedWhileFadingInFadesOutSilently) {
  CMinigameBarStand g("bar");
  g.Load();
  StartPlay(g);
  g.RestartShift();
  g.traysToCome = 0;
  g.productTimer = -100.0f;  // no products meanwhile
  OneTray(g);
  g.salvers[0]->alpha = 0.5f;
  g.MarkProductPlaced(0, 0);
  g.MarkProductPlaced(0, 1);
  g.MarkProductPlaced(0, 0);
  g.Update(0.025f);
  EXPECT_FLOAT_EQ(g.salvers[0]->alpha, 0.475f);
  EXPECT_EQ(SoundCount("mg01_1_key_success"), 0);
  Steps(g, 19);
  EXPECT_EQ(g.salvers[0], nullptr);
}

TEST_F(BarTest, ProductsNeededTwiceAreChosenTwiceAsOften) {
  CMinigameBarStand g("bar");
  g.Load();
  g.traysToCome = 0;
  OneTray(g);  // product 0 on the big dish and in the drink, product 1 on the big dish
  int counts[3] = {};
  for (int i = 0; i < 3000; ++i) {
    int p = g.ChooseNeededProduct();
    ASSERT_GE(p, 0);
    ASSERT_LT(p, 2);
    counts[p]++;
  }
  EXPECT_NEAR(counts[0] / 3000.0, 2.0 / 3.0, 0.05);
  // Products already on the belt are not needed.
  AddBelt(g, 0, 600.0f);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(g.ChooseNeededProduct(), 1);
  AddBelt(g, 1, 650.0f);
  EXPECT_EQ(g.ChooseNeededProduct(), -1);
}

using BarMissingTest = FirstTest;

TEST_F(BarMissingTest, NoDataNoWorldNoCrash) {
  g_TriggerSystem = nullptr;
  CMinigameBarStand g("bar");
  g.Load();
  EXPECT_EQ(g.productCount, 0);
  g.Start();
  Steps(g, 100);
  g.OnKeyDown(1, At(400, 545));
  g.OnMouseMove(0, At(300, 50));
  g.Draw(1.0f);
  g.Solve();
  Steps(g, 100);
  EXPECT_EQ(g.won, 1);
  g_TriggerSystem = world;
}

}  // namespace
