// The control panel: taking buttons, sockets and swaps, the tray drop, a wrong full panel
// gliding the wrong buttons home while input waits, the win and the close, the hover pulse.
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/late/sudoku_panel.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "support/temp_dir.h"

namespace {

// Socket k requires kind k % 4; button i has kind i % 4 and lies in the tray.
class SudokuPanelTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l11_1/minigame1/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "bottom.jpg", 32, 16);
    for (int k = 1; k <= 4; ++k) Picture(f + "butt" + std::to_string(k) + ".tga", 40, 30);
    std::string ini = "[bottom]\nx=0\ny=441\n";
    for (int i = 1; i <= 11; ++i) {
      char n[12];
      std::snprintf(n, sizeof n, "%02d", i);
      ini += std::string("[butt") + n + "]\nx=" + std::to_string(10 + 55 * (i - 1)) +
             "\ny=480\nw=40\nh=30\nindex=" + std::to_string((i - 1) % 4) + "\ndelta=3\n";
      ini += std::string("[socket") + n + "]\nx=" + std::to_string(10 + 55 * (i - 1)) +
             "\ny=100\nw=40\nh=30\ni=" + std::to_string((i - 1) % 4) + "\n";
    }
    writeFile(dir.file(f + "cut.ini"), ini);
    AddText("LEVEL11_1_MINIGAME01_LOST", "Lost");
  }
  static uint32_t On(const PointMover& p) { return At(p.x + 5, p.y + 5); }
  static void Put(CSudokuPultMinigame& g, int b, int s) {
    g.OnKeyDown(1, On(g.buttons[b]));
    ASSERT_EQ(g.held, b);
    g.OnKeyDown(1, On(g.sockets[s]));
  }
};

TEST_F(SudokuPanelTest, LoadAndFactory) {
  Data();
  CSudokuPultMinigame g("panel");
  ASSERT_EQ(g.Load(), 1);
  EXPECT_EQ(g.buttons[5].x, 10 + 275);
  EXPECT_EQ(g.buttons[5].kind, 1);
  EXPECT_EQ(g.sockets[6].kind, 2);
  EXPECT_EQ(g.tray->y, 441);
  ASSERT_NE(g.kinds[3], nullptr);
  EXPECT_NE(g.kinds[3]->sprite, nullptr);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("ПультСудоку"));
  ASSERT_NE(dynamic_cast<CSudokuPultMinigame*>(m), nullptr);
  EXPECT_STREQ(m->trackName, "ambient_magnate_room");
  delete m;
}

TEST_F(SudokuPanelTest, SwapAndTrayDrop) {
  Data();
  CSudokuPultMinigame g("panel");
  g.Load();
  g.Start();
  g.Update(0.025f);
  Put(g, 0, 0);
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.progress, 2);
  EXPECT_EQ(g.buttons[0].link, 0);
  Put(g, 4, 0);  // occupied: swap, the counter stays
  EXPECT_EQ(g.held, 0);
  EXPECT_EQ(g.sockets[0].link, 4);
  EXPECT_EQ(g.buttons[0].link, -1);
  EXPECT_EQ(g.progress, 2);
  g.OnMouseMove(0, At(300, 300));
  g.Update(0.025f);
  EXPECT_EQ(g.buttons[0].x, 259);
  g.OnKeyDown(1, At(300, 441));  // the tray: back to the start at once
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.buttons[0].x, 10);
  EXPECT_EQ(g.buttons[0].y, 480);
  EXPECT_EQ(SoundCount("mg01_2_item_drop"), 1);
  // Taking a button out of its socket lowers the counter.
  g.OnKeyDown(1, On(g.buttons[4]));
  EXPECT_EQ(g.held, 4);
  EXPECT_EQ(g.progress, 1);
  EXPECT_EQ(g.sockets[0].link, -1);
}

TEST_F(SudokuPanelTest, OverlappingSocketsTakeTheButtonOnce) {
  Data();
  CSudokuPultMinigame g("panel");
  g.Load();
  g.Start();
  g.Update(0.025f);
  g.sockets[1].x = g.sockets[0].x + 10;
  g.OnKeyDown(1, On(g.buttons[0]));
  g.OnKeyDown(1, At(g.sockets[0].x + 15, g.sockets[0].y + 5));  // inside both boxes
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.buttons[0].link, 0);
  EXPECT_EQ(g.sockets[0].link, 0);
  EXPECT_EQ(g.sockets[1].link, -1);
  EXPECT_EQ(g.progress, 2);
}

TEST_F(SudokuPanelTest, SecondLoadEmptiesTheSocketsAndTheCounter) {
  Data();
  CSudokuPultMinigame g("panel");
  g.Load();
  g.Start();
  g.Update(0.025f);
  for (int i = 0; i < 3; ++i) Put(g, i, i);
  ASSERT_EQ(g.progress, 4);
  g.Load();
  g.Update(0.025f);
  EXPECT_EQ(g.progress, 1);
  // Nine right buttons leave two sockets empty: not a full panel.
  for (int i = 0; i < 9; ++i) Put(g, i, i);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  EXPECT_EQ(g.progress, 10);
}

TEST_F(SudokuPanelTest, WrongPanelGlidesHome) {
  Data();
  CSudokuPultMinigame g("panel");
  g.Load();
  g.Start();
  g.Update(0.025f);
  // Buttons 0 and 1 exchanged (kinds 0 and 1); the rest right.
  Put(g, 0, 1);
  Put(g, 1, 0);
  for (int i = 2; i < 11; ++i) Put(g, i, i);
  EXPECT_EQ(g.progress, 12);
  g.Update(0.025f);
  EXPECT_EQ(g.returning, 1);
  EXPECT_EQ(g.progress, 10);
  EXPECT_EQ(bubbles.back(), "Lost");
  EXPECT_EQ(g.sockets[5].link, 5);
  // Input waits while they glide.
  g.OnKeyDown(1, On(g.buttons[5]));
  EXPECT_EQ(g.held, -1);
  int steps = 0;
  for (; steps < 40 && g.returning; ++steps) g.Update(0.025f);
  EXPECT_EQ(g.returning, 0);
  EXPECT_NEAR(steps, 20, 1);
  EXPECT_EQ(g.buttons[0].x, 10);
  EXPECT_EQ(g.buttons[0].y, 480);
  EXPECT_EQ(g.won, 0);
  // Right this time.
  Put(g, 0, 0);
  Put(g, 1, 1);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  int close = 0;
  for (; close < 400 && !g.closed; ++close) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_NEAR(close, 160, 2);
  EXPECT_EQ(g.active, 0);
}

TEST_F(SudokuPanelTest, HoverPulse) {
  Data();
  CSudokuPultMinigame g("panel");
  g.Load();
  g.Start();
  g.Update(0.025f);
  g.OnMouseMove(0, On(g.buttons[2]));
  EXPECT_EQ(g.hover, 2);
  struct Case {
    int steps;
    float pulse;
  };
  // Steps taken one after another; t = hover time + 0.5.
  const Case cases[] = {{10, 0.75f}, {9, 0.975f}, {1, 1.5f}, {19, 1.025f}};
  for (const Case& c : cases) {
    Steps(g, c.steps);
    EXPECT_NEAR(g.pulse, c.pulse, 1e-3f) << c.steps;
  }
  g.Draw(1.0f);
  g.OnMouseMove(0, At(700, 10));
  EXPECT_EQ(g.hover, -1);
}

TEST_F(SudokuPanelTest, MissingDataDoesNotCrash) {
  CSudokuPultMinigame g("panel");
  g.Load();
  g.Start();
  Steps(g, 3);
  g.OnKeyDown(1, At(1, 1));
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
