// The wallpaper cut-out: the clock-seeded scatter, pre-placed pieces that never react, wrong
// and right slots, the tray band, picking the top piece, the win with the last piece home.
#include <cmath>
#include <cstdio>
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/late/wallpaper.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "platform/timer.h"
#include "support/temp_dir.h"

namespace {

// Pieces 5, 12, 18 and 21 start in their own slots; every other piece is scattered from the clock
// at Load.
class WallpaperTest : public FirstTest {
 protected:
  // cut.ini is always written: tray band from y 420, a slot grid from (100, 20) of 80x70 cells
  // spaced 90 by 75, five back pictures and 25 pieces. With pictures false no image files exist,
  // to test missing data.
  void Data(bool pictures = true) {
    const std::string f = "data/l9_2/minigame1/";
    std::string ini = "[bottom]\nx=0\ny=420\n[slot]\nx=100\ny=20\nw=80\nh=70\ndx=90\ndy=75\n";
    for (int k = 1; k <= 5; ++k) {
      std::string n = "b" + std::to_string(k) + ".tga";
      ini += "[back0" + std::to_string(k) + "]\nname=" + n + "\n";
      if (pictures) Picture(f + n, 80, 70);
    }
    for (int i = 1; i <= 25; ++i) {
      char sec[24];
      std::snprintf(sec, sizeof sec, "piece%02d", i);
      std::string n = "p" + std::to_string(i) + ".tga";
      ini += std::string("[") + sec + "]\nname=" + n + "\n";
      if (pictures) Picture(f + n, 50, 40);
    }
    writeFile(dir.file(f + "cut.ini"), ini);
    if (pictures) {
      Picture(f + "back.jpg", 32, 32);
      Picture(f + "bottom.jpg", 32, 16);
    }
  }
  // A point 5 pixels inside slot s's top-left corner.
  static uint32_t SlotPoint(const CAnimalWallPaperMinigame& g, int s) { return At(g.slots[s].x + 5, g.slots[s].y + 5); }
  // Picks piece p up (brought to the top first) and clicks slot s.
  static void Move(CAnimalWallPaperMinigame& g, int p, int s) {
    // Gives each piece its own spot at y 400, above the tray band at 420, so the pick cannot hit
    // another piece or drop into the band. Moving p to the end of the order makes it the topmost
    // piece.
    g.pieces[p].x = 300 + p;  // away from the other pieces, out of the tray band
    g.pieces[p].y = 400;
    for (int i = 0; i < g.order.count; ++i) {
      if (g.order[i] == p) {
        g.order.RemoveAt(i);
        break;
      }
    }
    g.order.Add(p);
    g.OnKeyDown(1, At(300 + p + 5, 405));
    ASSERT_EQ(g.held, p);
    g.OnKeyDown(1, SlotPoint(g, s));
  }
};

TEST_F(WallpaperTest, LoadScattersFromTheClock) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  ASSERT_EQ(g.Load(), 1);
  // Rebuilds the seed the game uses: clock time times 1123, rounded, cut to 32 bits. Each piece
  // takes two steps of the 214013 / 2531011 generator, keeping bits 16..30, and pre-placed pieces
  // take theirs too.
  uint32_t st = uint32_t(int64_t(std::lrint(double(timerGetTime()) * 1123.0)));
  for (int i = 0; i < 25; ++i) {
    st = st * 214013u + 2531011u;
    int rx = int((st >> 16) & 0x7FFF);
    st = st * 214013u + 2531011u;
    int ry = int((st >> 16) & 0x7FFF);
    // Pre-placed pieces sit at their slot's x and are linked both ways.
    if (i == 5 || i == 12 || i == 18 || i == 21) {
      EXPECT_EQ(g.pieces[i].x, g.slots[i].x);
      EXPECT_EQ(g.pieces[i].link, i);
      EXPECT_EQ(g.slots[i].link, i);
      continue;
    }
    // rx and ry run from 0 to 32767, so x falls in 15..549 and y in 433..532, inside the tray
    // band.
    EXPECT_EQ(g.pieces[i].x, 15 + ((rx * 535) >> 15)) << i;
    EXPECT_EQ(g.pieces[i].y, 433 + ((ry * 100) >> 15)) << i;
    EXPECT_EQ(g.pieces[i].group, i % 5);
  }
  // Slot 7 is column 2 and row 1 of five columns: (100 + 180, 20 + 75).
  EXPECT_EQ(g.slots[7].x, 100 + 2 * 90);
  EXPECT_EQ(g.slots[7].y, 20 + 75);
  EXPECT_EQ(g.order.count, 25);
  EXPECT_EQ(g.tray->y, 420);
  // A second Load starts over without leaking the pictures.
  g.Load();
  EXPECT_EQ(g.order.count, 25);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("ДомДиректораСледы"));
  ASSERT_NE(dynamic_cast<CAnimalWallPaperMinigame*>(m), nullptr);
  EXPECT_EQ(m->playMusicType, 4);
  delete m;
}

TEST_F(WallpaperTest, SeedWrapsAtALateClock) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  for (uint32_t ms : {2000000u, 3000000000u}) {
    ClockAt(ms);
    ASSERT_EQ(g.Load(), 1);
    // The product is taken modulo 2^32: 2000000 * 1123 = 2,246,000,000 fits 32 bits unsigned, and
    // 3000000000 * 1123 wraps.
    uint32_t st = uint32_t(uint64_t(ms) * 1123u);
    st = st * 214013u + 2531011u;
    const int rx = int((st >> 16) & 0x7FFF);
    st = st * 214013u + 2531011u;
    const int ry = int((st >> 16) & 0x7FFF);
    EXPECT_EQ(g.pieces[0].x, 15 + ((rx * 535) >> 15)) << ms;
    EXPECT_EQ(g.pieces[0].y, 433 + ((ry * 100) >> 15)) << ms;
  }
}

// Clicking a pre-placed piece in its slot picks nothing.
TEST_F(WallpaperTest, PrePlacedPiecesNeverReact) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  g.Start();
  for (int i : {5, 12, 18, 21}) {
    g.OnKeyDown(1, SlotPoint(g, i));
    EXPECT_EQ(g.held, -1) << i;
  }
}

TEST_F(WallpaperTest, WrongSlotThenRightSlot) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  g.Start();
  g.Update(0.025f);
  // progress starts at 1 and rises by one for each piece the player puts home, so 21 moves end at
  // 22.
  EXPECT_EQ(g.progress, 1);
  // A wrong but empty slot takes the piece and links both ways, with the fail sound.
  Move(g, 0, 1);
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.slots[1].link, 0);
  EXPECT_EQ(g.pieces[0].link, 1);
  EXPECT_EQ(SoundCount("mg09_4_fail"), 1);
  // A taken slot does not accept another piece: it stays held.
  Move(g, 2, 1);
  EXPECT_EQ(g.held, 2);
  // Any click in the band (y at least 420) drops the held piece where it is.
  g.OnKeyDown(1, At(10, 500));  // tray band: dropped where it is
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(SoundCount("mg09_4_drop"), 1);
  // The wrong piece can be picked again, which frees the slot.
  g.OnKeyDown(1, SlotPoint(g, 1));
  EXPECT_EQ(g.held, 0);
  EXPECT_EQ(g.slots[1].link, -1);
  g.OnKeyDown(1, SlotPoint(g, 0));
  EXPECT_EQ(g.pieces[0].link, 0);
  EXPECT_EQ(SoundCount("mg09_4_success"), 1);
  EXPECT_EQ(g.progress, 2);
  // Home: never picked again.
  g.OnKeyDown(1, SlotPoint(g, 0));
  EXPECT_EQ(g.held, -1);
}

TEST_F(WallpaperTest, TrayBandDropsEvenOverASlot) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  g.Start();
  // A slot moved into the band: a click there drops the piece where it is.
  g.slots[3].y = 480;
  Move(g, 3, 3);
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.pieces[3].link, -1);
  EXPECT_EQ(g.slots[3].link, -1);
  EXPECT_EQ(g.pieces[3].x, 303);
  EXPECT_EQ(SoundCount("mg09_4_drop"), 1);
  EXPECT_EQ(SoundCount("mg09_4_success"), 0);
}

TEST_F(WallpaperTest, TopPieceIsPicked) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  // With two pieces stacked, the one later in the order is picked, and picking moves it to the end
  // of the order.
  g.pieces[0].x = g.pieces[1].x = 300;
  g.pieces[0].y = g.pieces[1].y = 300;
  g.OnKeyDown(1, At(310, 310));
  EXPECT_EQ(g.held, 1);
  EXPECT_EQ(g.order[24], 1);
}

TEST_F(WallpaperTest, EveryPieceHomeWins) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  g.Start();
  g.Update(0.025f);
  for (int p = 0; p < 25; ++p) {
    // Pre-placed pieces are skipped, and the game is not won until piece 24, the last one, is
    // home.
    if (p == 5 || p == 12 || p == 18 || p == 21) continue;
    Move(g, p, p);
    g.Update(0.025f);
    if (p < 24) {
      EXPECT_EQ(g.won, 0) << p;
    }
  }
  EXPECT_EQ(g.progress, 22);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  // The game closes and goes inactive 40 steps after the win.
  Steps(g, 40);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
}

TEST_F(WallpaperTest, DraggingFollowsTheMouse) {
  Data();
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  g.Start();
  g.Update(0.025f);
  g.pieces[0].x = 300;
  g.pieces[0].y = 300;
  g.OnKeyDown(1, At(310, 310));
  ASSERT_EQ(g.held, 0);
  g.OnMouseMove(0, At(200, 100));
  g.Update(0.025f);
  // A single Update after the mouse move has taken the held piece to (157, 63).
  EXPECT_EQ(g.pieces[0].x, 157);
  EXPECT_EQ(g.pieces[0].y, 63);
  g.Draw(1.0f);
}

TEST_F(WallpaperTest, SolveStopsInputAndMissingDataDoesNotCrash) {
  CAnimalWallPaperMinigame g("wall");
  // Load reports success even with no data files.
  ASSERT_EQ(g.Load(), 1);
  g.Start();
  g.Update(0.025f);
  g.Draw(1.0f);
  // Solve wins at once, moves to state 3, and from then on clicks pick nothing.
  g.Solve();
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.state, 3);
  g.OnKeyDown(1, At(20, 440));
  EXPECT_EQ(g.held, -1);
  g.ReleaseSprites();
  EXPECT_EQ(g.background, nullptr);
}

TEST_F(WallpaperTest, HugeLayoutNumbersAreLimited) {
  Data();
  const std::string f = "data/l9_2/minigame1/";
  // Layout numbers are limited to 32767 and -32768. Slot 24 is column 4 and row 4, so x = 32767 +
  // 4 * 32767 and y = 32767 + 4 * -32768, and the piece width is 32767. Clicks, Update and Draw
  // must still run on such a layout.
  writeFile(dir.file(f + "cut.ini"),
            "[bottom]\nx=2000000000\ny=-2000000000\n[slot]\nx=2000000000\ny=2000000000\nw=2000000000\n"
            "h=2000000000\ndx=2000000000\ndy=-2000000000\n");
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  EXPECT_EQ(g.slots[24].x, 32767 + 4 * 32767);
  EXPECT_EQ(g.slots[24].y, 32767 - 4 * 32768);
  EXPECT_EQ(g.pieces[0].width, 32767);
  g.Start();
  g.Update(0.025f);
  g.OnKeyDown(1, At(g.pieces[0].x + 1, g.pieces[0].y + 1));
  g.OnKeyDown(1, At(100, 100));
  g.Update(0.025f);
  g.Draw(1.0f);
}

}  // namespace
