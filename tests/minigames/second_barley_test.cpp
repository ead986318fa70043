// The sliding bricks: the deal from the batch's random word, hovering only bricks beside the
// gap, sliding and the win with the objects' sparkles, clicks ignored while bricks move, the
// bonus meter and its one swap (the way out of an odd deal), edges of the swap, Solve, Close.
#include <string>

#include "first_fixture.h"
#include "minigames/second/barley_break.h"
#include "minigames/second/rand_seed_b.h"
#include "world/trigger_system.h"

namespace {

class BarleyTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l3/minigame01/";
    Picture(f + "background.jpg", 64, 64);
    for (const char* n : {"brick.tga", "brick_over_add.tga"}) Picture(f + n, 87, 86);
    Picture(f + "bar.tga", 200, 20);
    Picture(f + "bar_add.tga", 200, 20);
    Picture(f + "button.tga", 60, 40);
    Picture(f + "button_add.tga", 60, 40);
    Picture(f + "arrows.tga", 30, 120);
    for (int d = 1; d <= 15; ++d) Picture(f + "digit_" + std::to_string(d) + ".tga", 20, 30);
    for (const char* n : {"flowers", "record", "ring", "ball", "anchor", "globe", "teapot", "telephone"})
      Picture(f + n + ".tga", 70, 70);
  }
  void Play(CMinigameBarleyBreak& g) {
    g.Load();
    g.Start();
    for (int i = 0; i < 60 && g.state != 4; ++i) g.Update(0.025f);
    ASSERT_EQ(g.state, 4);
  }
  // Solved except that the values of the two cells are exchanged.
  static void AlmostSolved(CMinigameBarleyBreak& g, int c1, int r1, int c2, int r2) {
    g.Solve();
    std::swap(g.Cell(c1, r1), g.Cell(c2, r2));
  }
  static uint32_t CellCentre(int c, int r) { return At(164 + 87 * c + 43, 159 + 86 * r + 43); }
  static void Click(CMinigameBarleyBreak& g, uint32_t pos) {
    g.OnMouseMove(0, pos);
    g.OnKeyDown(1, pos);
  }
};

TEST_F(BarleyTest, DealIsAPermutationWithTheGapBottomRight) {
  Data();
  int boards[2][16];
  for (int k = 0; k < 2; ++k) {
    g_RandSeedB.setSeed(99);
    CMinigameBarleyBreak g("bb");
    ASSERT_EQ(g.Load(), 1);
    EXPECT_EQ(g.CellValue(3, 3), 0);
    int seen[16] = {};
    for (int i = 0; i < 16; ++i) ++seen[g.board[i]];
    for (int v = 0; v < 16; ++v) EXPECT_EQ(seen[v], 1) << v;
    for (int i = 0; i < 16; ++i) boards[k][i] = g.board[i];
  }
  for (int i = 0; i < 16; ++i) EXPECT_EQ(boards[0][i], boards[1][i]);
  g_RandSeedB.setSeed(100);
  CMinigameBarleyBreak other("bb");
  other.Load();
  bool differs = false;
  for (int i = 0; i < 16; ++i) differs = differs || other.board[i] != boards[0][i];
  EXPECT_TRUE(differs);
}

TEST_F(BarleyTest, HoverOnlyBricksBesideTheGap) {
  Data();
  CMinigameBarleyBreak g("bb");
  Play(g);
  g.Solve();  // gap at (3, 3)
  struct Case {
    uint32_t pos;
    int col;
  };
  const Case cases[] = {{CellCentre(2, 3), 2}, {CellCentre(3, 2), 3}, {CellCentre(1, 3), -1},
                        {CellCentre(3, 3), -1}, {At(164, 300), -1},   {At(300, 503), -1}};
  for (const Case& c : cases) {
    g.OnMouseMove(0, c.pos);
    EXPECT_EQ(g.hoverCol, c.col);
  }
  g.OnKeyDown(1, At(300, 300));  // on the board, nothing hovered
  EXPECT_EQ(SoundCount("object_found_fail"), 1);
  g.OnKeyDown(1, At(600, 300));
  EXPECT_EQ(SoundCount("object_found_fail"), 1);
}

TEST_F(BarleyTest, LastSlideWinsWithTheObjectsSparkles) {
  Data();
  AddText("LEVEL03_MINIGAME01_RULES", "rules");
  CMinigameBarleyBreak g("bb");
  Play(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"rules"});
  AlmostSolved(g, 2, 3, 3, 3);  // 15 in the corner, the gap beside it
  Click(g, CellCentre(3, 3));
  EXPECT_EQ(g.state, 5);
  EXPECT_EQ(g.movingFirst, 15);
  EXPECT_EQ(g.CellValue(2, 3), 15);  // exchanged at once
  EXPECT_EQ(SoundCount("mg03_1_move"), 1);
  Click(g, CellCentre(3, 2));  // ignored while moving
  EXPECT_EQ(SoundCount("mg03_1_move"), 1);
  g.Update(0.05f);
  EXPECT_FLOAT_EQ(g.firstAt[0], 164.0f + 87.0f * 2.5f);
  g.Draw(1.0f);
  g.Update(0.05f);
  EXPECT_EQ(g.state, 4);
  g.Update(0.025f);
  EXPECT_EQ(g.state, 2);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  ASSERT_EQ(worldEffects.size(), 8u);
  EXPECT_EQ(worldEffects[0], "GET_EFFECT@208,70[173,35,243,105]");
  g.Draw(1.0f);
  for (int i = 0; i < 181 && g.state == 2; ++i) g.Update(0.025f);
  EXPECT_EQ(g.state, 3);
  for (int i = 0; i < 49 && !g.closed; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.active, 0);
}

TEST_F(BarleyTest, OddDealNeedsTheBonusSwap) {
  Data();
  CMinigameBarleyBreak g("bb");
  Play(g);
  AlmostSolved(g, 1, 3, 2, 3);  // 14 and 15 exchanged: odd, no slides solve it
  g.Update(0.025f);
  EXPECT_EQ(g.state, 4);
  for (int i = 0; i < 800 && g.charge < 1.0f; ++i) g.Update(0.025f);
  EXPECT_FLOAT_EQ(g.charge, 1.0f);
  EXPECT_EQ(SoundCount("mg03_1_bonus_appear1"), 1);
  EXPECT_EQ(SoundCount("mg03_1_bonus_appear2"), 1);
  g.Draw(1.0f);
  g.OnKeyDown(1, At(549, 520));  // beside the button
  EXPECT_EQ(g.swapMode, 0);
  g.OnKeyDown(1, At(610, 547));  // its bottom-right corner
  EXPECT_EQ(g.swapMode, 1);
  EXPECT_FLOAT_EQ(g.charge, 0.0f);
  EXPECT_EQ(SoundCount("mg03_1_bonus_activate"), 1);
  ASSERT_EQ(worldEffects.size(), 1u);
  EXPECT_EQ(worldEffects[0], "GET_EFFECT@580,527[550,507,610,547]");
  for (int i = 0; i < 40; ++i) g.Update(0.025f);
  EXPECT_FLOAT_EQ(g.charge, 0.0f);  // no filling in swap mode
  // Near the top edge of the top-left brick: the partner would be off the board.
  g.OnMouseMove(0, At(207, 162));
  EXPECT_EQ(g.hoverCol, -1);
  EXPECT_EQ(g.partnerCol, -1);
  // Near the right edge of brick (1, 3): its partner is (2, 3).
  g.OnMouseMove(0, At(335, 460));
  EXPECT_EQ(g.hoverCol, 1);
  EXPECT_EQ(g.partnerCol, 2);
  EXPECT_EQ(g.arrowX, 338);
  EXPECT_EQ(g.arrowY, 460);
  g.Draw(1.0f);
  g.OnKeyDown(1, At(335, 460));
  EXPECT_EQ(g.state, 5);
  EXPECT_EQ(g.swapMode, 0);
  EXPECT_EQ(SoundCount("mg03_1_swap"), 1);
  EXPECT_EQ(g.movingFirst, 15);
  EXPECT_EQ(g.movingSecond, 14);
  g.Update(0.25f);
  // Half-way the two bricks pass on opposite sides of the straight line.
  EXPECT_GT(g.firstAt[1], float(g.CellTop(3)));
  EXPECT_LT(g.secondAt[1], float(g.CellTop(3)));
  g.Draw(1.0f);
  g.Update(0.25f);
  EXPECT_EQ(g.state, 4);
  g.Update(0.025f);
  EXPECT_EQ(g.state, 2);
}

TEST_F(BarleyTest, SolveWinsNextStepAndCloseEndsWon) {
  Data();
  CMinigameBarleyBreak g("bb");
  Play(g);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.state, 2);
  CMinigameBarleyBreak h("bb");
  h.Close();
  EXPECT_EQ(h.won, 1);
  EXPECT_EQ(h.closed, 1);
  EXPECT_EQ(h.active, 0);
}

TEST_F(BarleyTest, MissingPicturesDoNotFault) {
  CMinigameBarleyBreak g("bb");
  g.Load();
  g.Start();
  for (int i = 0; i < 60; ++i) g.Update(0.025f);
  g.charge = 1.0f;
  g.Draw(1.0f);
  g.OnKeyDown(1, At(550, 507));
  g.Update(0.025f);
}

}  // namespace
