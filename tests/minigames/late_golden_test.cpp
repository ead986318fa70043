// Golden screens: the gear train turning with a gear held over it, and the wallpaper cut-out
// with dimmed pieces at home, a piece in the tray and one carried. On a mismatch the screen is
// written beside the test program as TGA.
#include <string>

#include "first_fixture.h"
#include "minigames/late/gears.h"
#include "minigames/late/wallpaper.h"
#include "support/temp_dir.h"

namespace {

using LateGoldenTest = FirstTest;

TEST_F(LateGoldenTest, GearsTurningWithAGearHeld) {
  const std::string f = "data/l1_2/minigame02/";
  Picture(f + "back.jpg", 800, 600, 0xFF203040u);
  Picture(f + "bottom.jpg", 800, 180, 0xFF504030u);
  Picture(f + "pin.tga", 72, 44, 0xFFC0C0C0u);
  const char* gears[4] = {"gear200", "gear150", "gear122", "gear88"};
  const uint32_t colours[4] = {0xFFD04020u, 0xFF20D040u, 0xFF2040D0u, 0xFFD0D020u};
  const int sides[4] = {200, 150, 122, 88};
  for (int i = 0; i < 4; ++i) {
    Picture(f + gears[i] + ".jpg", sides[i], sides[i] * 4, colours[i]);
    Picture(f + "_" + gears[i] + ".tga", sides[i], sides[i] * 4, 0xFFFFFFFFu);
  }
  writeFile(dir.file(f + "gears.ini"),
            "[gear200]\nframe=4\ntime=800\n[gear150]\nframe=4\ntime=800\n[gear122]\nframe=4\ntime=800\n");
  CMinigameGears g("gears");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(340, 540));  // gear 5 onto pin 1
  g.OnKeyDown(1, At(435, 171));
  g.OnKeyDown(1, At(205, 510));  // gear 1 held over the board
  g.OnMouseMove(0, At(300, 300));
  Steps(g, 7);
  ClearScreen();
  g.Draw(1.0f);
  EXPECT_EQ(ScreenHash("late_gears_golden", 0x0ca0b1e08c484defull), 0x0ca0b1e08c484defull);
}

TEST_F(LateGoldenTest, WallpaperDimmedAndCarried) {
  const std::string f = "data/l9_2/minigame1/";
  Picture(f + "back.jpg", 800, 600, 0xFF302020u);
  Picture(f + "bottom.jpg", 800, 170, 0xFF203020u);
  std::string ini = "[bottom]\nx=0\ny=430\n[slot]\nx=150\ny=20\nw=80\nh=74\ndx=84\ndy=78\n";
  for (int k = 1; k <= 5; ++k) {
    Picture(f + "b" + std::to_string(k) + ".tga", 80, 74, 0xFF000000u | (0x30u * uint32_t(k)) << 8);
    ini += "[back0" + std::to_string(k) + "]\nname=b" + std::to_string(k) + ".tga\n";
  }
  for (int i = 1; i <= 25; ++i) {
    char sec[24];
    std::snprintf(sec, sizeof sec, "piece%02d", i);
    Picture(f + "p" + std::to_string(i) + ".tga", 54, 50, 0xFF000000u | uint32_t(i * 10) << 16 | 0x80u);
    ini += std::string("[") + sec + "]\nname=p" + std::to_string(i) + ".tga\n";
  }
  writeFile(dir.file(f + "cut.ini"), ini);
  CAnimalWallPaperMinigame g("wall");
  g.Load();
  // A fixed scatter instead of the clock's.
  for (int i = 0; i < 25; ++i) {
    if (g.pieces[i].link == i) continue;
    g.pieces[i].x = 20 + 24 * i;
    g.pieces[i].y = 440 + (i % 3) * 20;
  }
  g.Start();
  g.Update(0.025f);
  g.OnKeyDown(1, At(g.pieces[0].x + 5, g.pieces[0].y + 5));
  g.OnKeyDown(1, At(g.slots[0].x + 5, g.slots[0].y + 5));
  g.OnKeyDown(1, At(g.pieces[24].x + 5, g.pieces[24].y + 5));
  g.OnMouseMove(0, At(400, 300));
  g.Update(0.025f);
  ClearScreen();
  g.Draw(1.0f);
  EXPECT_EQ(ScreenHash("late_wallpaper_golden", 0xede51a395181a206ull), 0xede51a395181a206ull);
}

}  // namespace
