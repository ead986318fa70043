// Spot the difference: the mirror point and the loupe, finds on either photograph, the circle's
// edge, misses and their fading, the counter effect, the win one second after the last find
// and Close one second later.
#include "first_fixture.h"
#include "minigames/first/photo_compare.h"
#include "world/trigger_system.h"

namespace {

class PhotoTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL14_MINIGAME02_RULES", "Find the differences");
    Picture("data/l14/minigame2/14_mg_FOTO_back.jpg", 16, 16, 0xFF000000u);
    Picture("data/l14/minigame2/14_mg_FOTO_loupe.tga", 62, 38);
    Picture("data/l14/minigame2/14_mg_FOTO_no.tga", 20, 20, 0xFFFF0000u);
    Picture("data/l14/minigame2/14_mg_FOTO_yes.tga", 30, 30, 0xFF00FF00u);
  }
};

TEST_F(PhotoTest, MirrorPoint) {
  const struct {
    int x, y;
    float mx, my;
  } cases[] = {{334, 5, 681, 5}, {335, 5, -12, 5}, {0, 7, 347, 7}, {659, 9, 312, 9}, {660, 9, -100, -100}};
  for (auto c : cases) {
    Point2f p = CMinigamePhotoCompare::MirrorPoint(c.x, c.y);
    EXPECT_EQ(p.x, c.mx) << c.x;
    EXPECT_EQ(p.y, c.my) << c.x;
  }
  CMinigamePhotoCompare g("photo");
  g.Load();
  g.OnMouseMove(0, At(100, 200));
  EXPECT_EQ(g.loupeX, 447.0f);
  EXPECT_EQ(g.loupeY, 200.0f);
}

TEST_F(PhotoTest, FindsMissesAndEdges) {
  CMinigamePhotoCompare g("photo");
  g.Load();
  StartPlay(g);
  struct Click {
    int x, y;
    int found;  // the difference found (0-based), -1 a miss
  };
  const Click clicks[] = {
      {108 + 24, 410, 0},        // exactly on the edge of difference 1
      {108 + 24, 410, -1},       // again: found already, and no other difference covers it
      {24 + 347, 247 + 15, 7},   // on the right photograph
      {24 + 347, 247, -1},       // found already: a miss
      {265 + 15, 311 + 11, -1},  // 15^2 + 11^2 = 346 > 324
      {265 + 14, 311 + 11, 4},   // 196 + 121 = 317
  };
  int expectedFound = 0, expectedMisses = 0;
  for (const Click& c : clicks) {
    int found = c.found;
    int before = g.FoundCount();
    g.OnKeyDown(1, At(c.x, c.y));
    if (found >= 0) {
      ++expectedFound;
      EXPECT_EQ(g.diffState[found], 1) << c.x << "," << c.y;
      EXPECT_EQ(g.FoundCount(), before + 1);
    } else {
      ++expectedMisses;
      EXPECT_EQ(g.FoundCount(), before) << c.x << "," << c.y;
    }
  }
  EXPECT_EQ(SoundCount("mg14_2_tick"), expectedFound);
  EXPECT_EQ(SoundCount("mg14_2_error"), expectedMisses);
  ASSERT_EQ(g.misses.GetSize(), expectedMisses);
  EXPECT_EQ(g.misses[1].x, 24.0f);  // kept in left-photograph coordinates
  ASSERT_EQ(worldEffects.size(), 3u);
  EXPECT_EQ(worldEffects[0], "GET_EFFECT@290,26[273,7,307,45]");
  EXPECT_EQ(worldEffects[2], "GET_EFFECT@214,26[197,7,231,45]");
  // The right button finds nothing.
  g.OnKeyDown(2, At(211, 262));
  EXPECT_EQ(g.diffState[3], 0);
}

TEST_F(PhotoTest, MissesFadeAndVanishAfterTwoSeconds) {
  CMinigamePhotoCompare g("photo");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(600, 100));
  Steps(g, 20);
  g.OnKeyDown(1, At(610, 100));
  EXPECT_EQ(g.misses.GetSize(), 2);
  g.OnMouseMove(0, At(10, 590));  // the loupe out of the way
  // Drawn at full strength in the first second, fading in the second.
  ClearScreen();
  g.Draw(1.0f);
  uint32_t full = Pixel(600 - 347 - 8, 100);
  EXPECT_GT(full >> 16, 0xF0u);
  EXPECT_EQ(Pixel(600 - 8, 100) >> 16, full >> 16);  // also on the right photograph
  Steps(g, 40);                                      // the first miss is 1.5 s old
  ClearScreen();
  g.Draw(1.0f);
  uint32_t half = Pixel(600 - 347 - 8, 100);
  EXPECT_LT(half >> 16, 0xA0u);
  EXPECT_GT(half >> 16, 0x60u);
  Steps(g, 21);  // 2.025 s
  ASSERT_EQ(g.misses.GetSize(), 1);
  EXPECT_EQ(g.misses[0].x, 610.0f - 347.0f);
  Steps(g, 20);
  EXPECT_EQ(g.misses.GetSize(), 0);
}

TEST_F(PhotoTest, WinAfterTheLastMarkFadesInAndCloseOneSecondLater) {
  CMinigamePhotoCompare g("photo");
  g.Load();
  StartPlay(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"Find the differences"});
  g.OnKeyDown(1, At(600, 50));
  g.Solve();
  EXPECT_EQ(g.misses.GetSize(), 0);
  int n = 0;
  while (!g.won && n < 100) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 40, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  float loupe = g.loupeX;
  g.OnMouseMove(0, At(10, 10));
  EXPECT_EQ(g.loupeX, loupe);  // the loupe stays once won
  int m = 0;
  while (g.state == 2 && m < 100) g.Update(0.025f), ++m;
  EXPECT_NEAR(m, 40, 1);
  g.Solve();
  EXPECT_EQ(g.diffState[0], 2);
}

TEST_F(PhotoTest, CounterIconsShowTheOpenDifferences) {
  CMinigamePhotoCompare g("photo");
  g.Load();
  StartPlay(g);
  ClearScreen();
  g.Draw(1.0f);
  for (int k = 0; k < 8; ++k) EXPECT_NE(Pixel(7 + 38 * k + 15, 20), 0u) << k;
  g.OnKeyDown(1, At(211, 262));
  ClearScreen();
  g.Draw(1.0f);
  EXPECT_NE(Pixel(7 + 38 * 6 + 15, 20), 0u);
  EXPECT_EQ(Pixel(7 + 38 * 7 + 15, 20), 0u);
}

using PhotoMissingTest = FirstTest;

TEST_F(PhotoMissingTest, NoPicturesNoWorldNoCrash) {
  g_TriggerSystem = nullptr;
  CMinigamePhotoCompare g("photo");
  g.Load();
  g.Start();
  Steps(g, 30);
  g.OnKeyDown(1, At(108, 410));
  EXPECT_EQ(g.diffState[0], 1);
  g.Draw(1.0f);
  g_TriggerSystem = world;
}

}  // namespace
