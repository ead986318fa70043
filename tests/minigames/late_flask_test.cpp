// The laboratory match-three: the clock-seeded board, the board mapping left of and above the
// board, a swap that makes a run (balls counted into the flask, a flight to it) and one that
// flies back, clicks refused while balls move, the win with three full flasks.
#include <cmath>
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/flask_match3.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "platform/timer.h"
#include "support/temp_dir.h"

namespace {

class FlaskTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l5_3/minigame02/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "ball_a.tga", 68, 70);
    std::string ini;
    for (int t = 1; t <= 6; ++t) {
      Picture(f + "b" + std::to_string(t) + ".tga", 68, 70);
      ini += "[ball0" + std::to_string(t) + "]\nname=b" + std::to_string(t) + ".tga\n";
    }
    for (int k = 1; k <= 3; ++k) {
      Picture(f + "k" + std::to_string(k) + ".tga", 40, 200);
      Picture(f + "u" + std::to_string(k) + ".tga", 30, 30);
      ini += "[kolba0" + std::to_string(k) + "]\nname=k" + std::to_string(k) + ".tga\nnameup=u" + std::to_string(k) +
             ".tga\nx=" + std::to_string(480 + 48 * k) + "\ny=250\n";
    }
    writeFile(dir.file(f + "cut.ini"), ini);
  }
  // A board without runs: type (2c + r) mod 6, with a prepared move: swapping (2, 0) and (2, 1)
  // makes a run of type 0 along row 0.
  static void Board(CKolbyMatch3Minigame& g) {
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 6; ++r) {
        KolbaCell& cell = g.Cell(c, r);
        cell.type = (2 * c + r) % 6;
        cell.mark = 0;
        cell.x = CKolbyMatch3Minigame::CornerX(c);
        cell.y = CKolbyMatch3Minigame::CornerY(r);
      }
    g.Cell(1, 0).type = 0;
    g.Cell(2, 1).type = 0;
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 6; ++r) ASSERT_FALSE(g.InRun(c, r)) << c << "," << r;
  }
  static uint32_t On(int c, int r) { return At(66 + 69 * c + 30, 50 + 75 * r + 30); }
  static void Play(CKolbyMatch3Minigame& g) {
    g.Load();
    g.Start();
    g.Update(0.025f);
    g.Update(0.025f);
    ASSERT_EQ(g.state, 4);
  }
  // Steps until the board rests in state 4 with nothing pending.
  static void Settle(CKolbyMatch3Minigame& g) {
    for (int i = 0; i < 400; ++i) {
      g.Update(0.025f);
      if (g.state == 4 && !g.falling && !g.swapPending) {
        bool moving = false;
        for (const KolbaFlight& f : g.flights) moving = moving || f.active == 0;
        if (!moving) return;
      }
    }
  }
};

TEST_F(FlaskTest, LoadFromTheClockAndFactory) {
  Data();
  CKolbyMatch3Minigame g("flask");
  // The seed is the clock x 1123 wrapped to 32 bits, also once that product passes 2^31 (after
  // 32 minutes) and 2^32.
  for (uint32_t ms : {424242u, 2000000u, 3000000000u}) {
    ClockAt(ms);
    ASSERT_EQ(g.Load(), 1);
    uint32_t st = uint32_t(uint64_t(ms) * 1123u);
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 6; ++r) {
        st = st * 214013u + 2531011u;
        EXPECT_EQ(g.Cell(c, r).type, int((((st >> 16) & 0x7FFFu) * 6u) >> 15)) << ms;
        EXPECT_FLOAT_EQ(g.Cell(c, r).x, float(66 + 69 * c));
      }
  }
  ASSERT_NE(g.flasks[2], nullptr);
  EXPECT_EQ(g.flasks[2]->x, 480 + 144);
  EXPECT_EQ(g.flaskTops[0]->y, 270);
  EXPECT_EQ(g.flights[1].type, 1);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("Матч3ВПолиции"));
  ASSERT_NE(dynamic_cast<CKolbyMatch3Minigame*>(m), nullptr);
  EXPECT_STREQ(m->trackName, "ambient_cop");
  EXPECT_EQ(m->playMusicType, 4);
  delete m;
}

TEST_F(FlaskTest, PointsToCells) {
  struct Case {
    int x, y, c, r;
  };
  const Case cases[] = {{10, 10, 0, 0},   {66, 50, 0, 0},    {135, 125, 1, 1},  {480, 499, 6, -1},
                        {479, 499, 5, 5}, {-1, 100, -1, -1}, {100, 500, -1, -1}};
  for (const Case& k : cases) {
    int c = 0, r = 0;
    bool any = CKolbyMatch3Minigame::CellAt(k.x, k.y, &c, &r);
    if (k.c < 0 || k.r < 0 || k.c >= 6) {
      EXPECT_FALSE(any) << k.x << "," << k.y;
    } else {
      EXPECT_TRUE(any) << k.x << "," << k.y;
      EXPECT_EQ(c, k.c);
      EXPECT_EQ(r, k.r);
    }
  }
}

TEST_F(FlaskTest, SwapMakingARunFillsTheFlask) {
  Data();
  CKolbyMatch3Minigame g("flask");
  Play(g);
  Board(g);
  g.Update(0.025f);
  EXPECT_EQ(g.counts[0], 0);
  g.OnKeyDown(1, On(2, 0));
  EXPECT_EQ(g.selCol, 2);
  g.OnKeyDown(1, On(2, 1));
  EXPECT_EQ(g.state, 5);
  EXPECT_EQ(g.selCol, -1);
  EXPECT_EQ(SoundCount("mg05_4_turn"), 1);
  // Clicks while the balls move are refused.
  g.OnKeyDown(1, On(4, 4));
  EXPECT_EQ(g.selCol, -1);
  for (int i = 0; i < 40 && g.counts[0] == 0; ++i) g.Update(0.025f);
  EXPECT_GE(g.counts[0], 3);
  EXPECT_EQ(g.flights[0].active, 0);
  EXPECT_GE(SoundCount("mg05_4_explose"), 3);
  Settle(g);
  EXPECT_EQ(g.flights[0].active, -1);
  EXPECT_GE(SoundCount("mg05_4_test_tube"), 1);
  for (const KolbaCell& c : g.cells) EXPECT_GE(c.type, 0);
  g.Draw(1.0f);
}

TEST_F(FlaskTest, SwapWithoutRunFliesBack) {
  Data();
  CKolbyMatch3Minigame g("flask");
  Play(g);
  Board(g);
  g.Update(0.025f);
  // (4, 4) and (5, 4) exchanged make no run on this board.
  int before[36];
  for (int i = 0; i < 36; ++i) before[i] = g.cells[i].type;
  g.OnKeyDown(1, On(4, 4));
  g.OnMouseMove(0, On(5, 4));  // a drag onto the neighbour swaps too
  EXPECT_EQ(g.swapPending, 1);
  EXPECT_EQ(g.Cell(5, 4).type, before[4 * 6 + 4]);
  Settle(g);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(g.cells[i].type, before[i]) << i;
  EXPECT_FLOAT_EQ(g.Cell(5, 4).x, float(66 + 69 * 5));
  EXPECT_EQ(g.counts[0] + g.counts[1] + g.counts[2], 0);
}

TEST_F(FlaskTest, SelectAndDeselect) {
  Data();
  CKolbyMatch3Minigame g("flask");
  Play(g);
  Board(g);
  g.OnKeyDown(1, At(10, 10));  // left of and above the board: cell (0, 0)
  EXPECT_EQ(g.selCol, 0);
  EXPECT_EQ(g.selRow, 0);
  g.OnKeyDown(1, At(10, 10));
  EXPECT_EQ(g.selCol, -1);
  g.OnKeyDown(1, On(3, 3));
  g.OnKeyDown(1, On(5, 5));  // not a neighbour: the new selection
  EXPECT_EQ(g.selCol, 5);
  g.OnKeyDown(1, At(600, 590));  // no cell: cleared
  EXPECT_EQ(g.selCol, -1);
  EXPECT_EQ(SoundCount("mg05_4_push"), 5);
}

TEST_F(FlaskTest, ThreeFullFlasksWin) {
  Data();
  CKolbyMatch3Minigame g("flask");
  Play(g);
  Board(g);
  g.counts[0] = 25;
  g.counts[1] = 30;
  g.counts[2] = 24;
  g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  g.counts[2] = 25;
  g.Update(0.025f);
  EXPECT_EQ(g.state, 7);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  int steps = 0;
  for (; steps < 400 && !g.closed; ++steps) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_NEAR(steps, 119, 2);
  g.Draw(1.0f);
}

TEST_F(FlaskTest, SolveJumpsToTheWinAndMissingDataDoesNotCrash) {
  CKolbyMatch3Minigame g("flask");
  Play(g);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
