// The cheque pile: the clock-seeded deal, marking and unmarking the top pair through its hit
// masks, the pair leaving 0.3 s after both marks, the win after twenty pairs, Solve doing
// nothing and missing data.
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/cheques.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "platform/timer.h"
#include "support/temp_dir.h"

namespace {

class ChequesTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l2_4/minigame01/";
    Picture(f + "back.jpg", 32, 32);
    for (int k = 1; k <= 9; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "check%02d", k);
      Picture(f + name + ".tga", 40, 30);
      // Solid except the left half of the top row band (x < 20, y < 10).
      std::string mask(40 * 30, char(255));
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) mask[size_t(y * 40 + x)] = 0;
      writeFile(dir.file(f + name + ".raw"), mask);
    }
  }
  // A point the mask covers whether the cheque is mirrored or not.
  static uint32_t On(const ChequeRecord& r) { return At(r.x + 25, r.y + 15); }
  // Moves the two cheques of the top pair apart so neither hides the other; returns the first.
  static ChequeRecord& Apart(CMinigameCheques& g) {
    int top = g.TopPair();
    g.pairs[top][0]->x = 400;
    g.pairs[top][1]->x = 500;
    return *g.pairs[top][0];
  }
  // Marks both cheques of the top pair.
  static void MarkTop(CMinigameCheques& g) {
    int top = g.TopPair();
    g.OnKeyDown(1, On(Apart(g)));
    g.OnKeyDown(1, On(*g.pairs[top][1]));
  }
};

TEST_F(ChequesTest, DealFromTheClock) {
  Data();
  CMinigameCheques g("cheques");
  ASSERT_EQ(g.Load(), 1);
  uint32_t st = uint32_t(int64_t(timerGetTime()));
  auto rnd = [&st](int n) {
    st = st * 214013u + 2531011u;
    return int((((st >> 16) & 0x7FFFu) * uint32_t(n)) >> 15);
  };
  int s1 = rnd(100), s2 = rnd(100), s3 = rnd(3), s4 = rnd(3), s5 = rnd(2);
  EXPECT_EQ(g.bottom.y, 200 + s1);
  EXPECT_EQ(g.bottom.x, 200 + s2);
  EXPECT_EQ(g.bottom.sprite, g.sprites[1 + s4 + 3 * s3]);
  EXPECT_EQ(g.bottom.mirrored, s5);
  for (int j = 0; j < 20; ++j) {
    int ay = 30 + rnd(330), ax = 30 + rnd(300), by = 30 + rnd(300), bx = 30 + rnd(300);
    int row = rnd(3), pa = 3 * row + rnd(3), ma = rnd(2), pb = 3 * row + rnd(3), mb = rnd(2), tint = rnd(7);
    const ChequeRecord& a = *g.pairs[j][0];
    const ChequeRecord& b = *g.pairs[j][1];
    EXPECT_EQ(a.x, ax);
    EXPECT_EQ(a.y, ay);
    EXPECT_EQ(b.x, bx);
    EXPECT_EQ(b.y, by);
    EXPECT_EQ(a.sprite, g.sprites[1 + pa]);
    EXPECT_EQ(b.sprite, g.sprites[1 + pb]);
    EXPECT_EQ(a.mirrored, ma);
    EXPECT_EQ(b.mirrored, mb);
    EXPECT_EQ(a.tint, b.tint);
    (void)tint;
  }
  for (int k = 0; k < 9; ++k) EXPECT_GE(g.masks[k], 0);
  // A second Load registers no mask twice.
  int m0 = g.masks[0];
  g.Load();
  EXPECT_EQ(g.masks[0], m0);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("ЗаказыБармена"));
  ASSERT_NE(dynamic_cast<CMinigameCheques*>(m), nullptr);
  EXPECT_EQ(m->playMusicType, 2);
  delete m;
}

TEST_F(ChequesTest, MarkUnmarkAndMaskHoles) {
  Data();
  CMinigameCheques g("cheques");
  g.Load();
  StartPlay(g);
  ChequeRecord& a = Apart(g);
  a.mirrored = 0;
  g.OnKeyDown(1, At(a.x + 5, a.y + 5));  // a hole in the mask
  EXPECT_EQ(a.marked, 0);
  g.OnKeyDown(1, On(a));
  EXPECT_EQ(a.marked, 1);
  EXPECT_EQ(g.markedCount, 1);
  g.OnKeyDown(1, On(a));
  EXPECT_EQ(a.marked, 0);
  EXPECT_EQ(g.markedCount, 0);
  EXPECT_EQ(SoundCount("mg09_2_turn"), 2);
  // A lower pair does not react.
  ChequeRecord& low = *g.pairs[0][0];
  low.x = 600;
  g.OnKeyDown(1, On(low));
  EXPECT_EQ(low.marked, 0);
  Steps(g, 20);
  EXPECT_EQ(g.removed, 0);
}

TEST_F(ChequesTest, MirroredChequeIsHitWhereItIsDrawn) {
  Data();
  CMinigameCheques g("cheques");
  g.Load();
  StartPlay(g);
  ChequeRecord& a = Apart(g);
  struct Case {
    int mirrored, dx, dy;
    bool hit;
  };
  // The mask's hole (top-left band) lies at the bottom right of a mirrored cheque.
  const Case cases[] = {{0, 5, 5, false},   {0, 35, 25, true},  {1, 5, 5, true},
                        {1, 35, 25, false}, {1, 20, 20, false}, {1, 19, 20, true}, {1, 20, 19, true}};
  for (const Case& c : cases) {
    a.mirrored = c.mirrored;
    a.marked = 0;
    g.markedCount = 0;
    g.OnKeyDown(1, At(a.x + c.dx, a.y + c.dy));
    EXPECT_EQ(a.marked, c.hit ? 1 : 0) << c.mirrored << " " << c.dx << "," << c.dy;
  }
}

TEST_F(ChequesTest, PairLeavesAfterAPause) {
  Data();
  CMinigameCheques g("cheques");
  g.Load();
  StartPlay(g);
  MarkTop(g);
  g.Update(0.025f);
  EXPECT_EQ(SoundCount("inventory_success"), 1);
  EXPECT_FLOAT_EQ(g.pairTimer, 1.0f);
  // Clicks in the pause are ignored.
  g.OnKeyDown(1, On(*g.pairs[19][0]));
  EXPECT_EQ(g.pairs[19][0]->marked, 1);
  Steps(g, 11);
  EXPECT_EQ(g.removed, 0);
  Steps(g, 2);
  EXPECT_EQ(g.removed, 1);
  EXPECT_EQ(g.pairs[19][0]->marked, 0);
  EXPECT_EQ(g.TopPair(), 18);
}

TEST_F(ChequesTest, TwentyPairsWin) {
  Data();
  CMinigameCheques g("cheques");
  g.Load();
  StartPlay(g);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  for (int j = 0; j < 20; ++j) {
    MarkTop(g);
    Steps(g, 14);
  }
  EXPECT_EQ(g.removed, 20);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  g.OnKeyDown(1, At(1, 1));
  g.Draw(1.0f);
  // About 1 s, 4 s and 0.5 s; the world stops stepping once the closed flag is set.
  int steps = 0;
  for (; steps < 300 && !g.closed; ++steps) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_NEAR(steps, 220, 2);
}

TEST_F(ChequesTest, MissingDataDoesNotCrash) {
  CMinigameCheques g("cheques");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(100, 100));
  g.Draw(1.0f);
  g.ReleaseSprites();
  EXPECT_EQ(g.pairs[0][0], nullptr);
  g.OnKeyDown(1, At(100, 100));
  g.Draw(1.0f);
}

}  // namespace
