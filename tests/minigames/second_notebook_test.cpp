// The notebook match-three: balls entering a column one at a time, the board filling and
// settling, clicks outside the board selecting edge cells, a swap that scores (a ball in two
// runs counted once), a swap undone, the reshuffle of a board without moves, letters earned
// from the progress bar, Solve and the fade-out.
#include <string>

#include "first_fixture.h"
#include "minigames/second/notebook_m3.h"
#include "minigames/second/rand_seed_b.h"
#include "world/trigger_system.h"

namespace {

class NotebookTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l14/minigame1/";
    Picture(f + "background.jpg", 32, 32);
    Picture(f + "progressbar.tga", 20, 300);
    for (int t = 1; t <= 6; ++t) Picture(f + "ball_" + std::to_string(t) + ".tga", 60, 60);
    for (const char* n : {"M2.tga", "A2.tga", "R2.tga", "Z2.tga", "O2.tga", "M1.tga", "A1.tga", "R1.tga", "Z1.tga",
                          "O1.tga", "star.tga", "corner.tga", "round.tga"})
      Picture(f + n, 16, 16);
  }
  // Rows top to bottom, columns left to right; every ball resting on its cell.
  static void SetBoard(CMinigameNotebookM3& g, const int rows[6][6]) {
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 6; ++r) {
        delete g.Get(c, r);
        NotebookCell* b = new NotebookCell;
        b->type = rows[r][c];
        b->col = c;
        b->row = r;
        b->x = g.CentreX(c);
        b->y = g.CentreY(r);
        g.At(c, r) = b;
      }
  }
  static uint32_t Cell(const CMinigameNotebookM3& g, int c, int r) { return At(int(g.CentreX(c)), int(g.CentreY(r))); }
  static void Settle(CMinigameNotebookM3& g) {
    for (int i = 0; i < 60; ++i) g.Update(0.025f);
  }
};

const int kNoMoves[6][6] = {
    {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 1, 2}, {5, 6, 1, 2, 3, 4},
    {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 1, 2}, {5, 6, 1, 2, 3, 4},
};
// Swapping (2, 0) with (3, 0) makes a run along row 0 and one down column 2.
const int kCross[6][6] = {
    {1, 1, 2, 1, 5, 6}, {3, 4, 1, 6, 1, 2}, {5, 6, 1, 2, 3, 4},
    {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 1, 2}, {5, 6, 1, 2, 3, 4},
};

TEST_F(NotebookTest, BallsEnterOneAtATimeAndTheBoardFills) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  EXPECT_EQ(g.active, 1);
  g.Update(0.025f);
  for (int c = 0; c < 6; ++c) {
    int n = 0;
    for (int r = 0; r < 6; ++r) n += g.Get(c, r) != nullptr;
    EXPECT_EQ(n, 1) << c;
    EXPECT_NE(g.Get(c, 5), nullptr);  // the new ball already belongs to the lowest cell
  }
  EXPECT_EQ(g.mode, 0);
  auto full = [&g]() {
    for (const NotebookCell* b : g.board)
      if (!b) return false;
    return true;
  };
  for (int i = 0; i < 4000 && !(g.mode == 1 && full()); ++i) g.Update(0.025f);
  ASSERT_EQ(g.mode, 1);
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 6; ++r) {
      ASSERT_NE(g.Get(c, r), nullptr);
      EXPECT_FLOAT_EQ(g.Get(c, r)->x, g.CentreX(c));
    }
  EXPECT_FALSE(g.HasRun());
  EXPECT_GT(SoundCount("mg14_1_drop"), 35);
  g.Draw(1.0f);
}

TEST_F(NotebookTest, ClicksOutsideSelectTheNearestEdgeCell) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  SetBoard(g, kCross);
  g.mode = 1;
  struct Case {
    int x, y, col, row;
  };
  const Case cases[] = {{10, 10, 0, 0}, {700, 300, 5, 3}, {300, 590, 2, 5}, {100, 200, 0, 2}, {300, 40, 2, 0}};
  for (const Case& c : cases) {
    g.OnKeyDown(1, At(c.x, c.y));
    EXPECT_EQ(g.selCol, c.col) << c.x << "," << c.y;
    EXPECT_EQ(g.selRow, c.row) << c.x << "," << c.y;
    EXPECT_EQ(g.OnKeyDown(2, At(0, 0)), 1);
    EXPECT_EQ(g.selCol, -1);
  }
  g.mode = 0;  // nothing selected while balls move
  g.OnKeyDown(1, Cell(g, 1, 1));
  EXPECT_EQ(g.selCol, -1);
}

TEST_F(NotebookTest, ScoringSwapRemovesBothRunsOnce) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  SetBoard(g, kCross);
  g.Update(0.025f);
  ASSERT_EQ(g.mode, 1);
  g.OnKeyDown(1, Cell(g, 2, 0));
  g.OnMouseMove(0, Cell(g, 4, 1));  // diagonal, limited to (3, 1): nothing
  EXPECT_EQ(g.swapPending, 0);
  g.OnMouseMove(0, Cell(g, 5, 0));  // limited to (3, 0)
  EXPECT_EQ(g.swapPending, 1);
  EXPECT_EQ(g.selCol, -1);
  EXPECT_EQ(g.mode, 0);
  EXPECT_EQ(SoundCount("mg14_1_rotate"), 1);
  for (int i = 0; i < 20 && g.swapPending; ++i) g.Update(0.025f);
  EXPECT_EQ(g.Get(0, 0), nullptr);
  EXPECT_EQ(g.Get(2, 2), nullptr);
  EXPECT_NE(g.Get(3, 0), nullptr);
  EXPECT_EQ(SoundCount("mg14_1_explose"), 5);
  EXPECT_FLOAT_EQ(g.progressTarget, 0.2f);
  EXPECT_EQ(g.swapPending, 0);
  int l14 = 0;
  for (const std::string& e : worldEffects) l14 += e.rfind("L14MG1_EFFECT@1,", 0) == 0;
  EXPECT_EQ(l14, 5);
}

TEST_F(NotebookTest, SwapWithoutRunIsUndone) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  SetBoard(g, kCross);
  g.Update(0.025f);
  g.OnKeyDown(1, Cell(g, 4, 5));
  g.OnMouseMove(0, Cell(g, 5, 5));
  EXPECT_EQ(g.Get(4, 5)->type, 4);
  for (int i = 0; i < 80 && (g.swapPending || g.mode != 1); ++i) g.Update(0.025f);
  EXPECT_EQ(g.Get(4, 5)->type, 3);
  EXPECT_EQ(g.Get(5, 5)->type, 4);
  EXPECT_FLOAT_EQ(g.Get(4, 5)->x, g.CentreX(4));
  EXPECT_EQ(SoundCount("mg14_1_explose"), 0);
}

TEST_F(NotebookTest, BoardWithoutMovesIsReshuffled) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  SetBoard(g, kNoMoves);
  EXPECT_FALSE(g.HasMove());
  g.Update(0.025f);
  EXPECT_EQ(SoundCount("mg14_1_reset"), 1);
  // The match pass already works on the reshuffled board: every ball is either still there,
  // in the cell its fields name, or removed.
  int left = 0;
  for (const NotebookCell* b : g.board) {
    if (!b) continue;
    ++left;
    EXPECT_EQ(g.Get(b->col, b->row), b);
  }
  EXPECT_EQ(left + SoundCount("mg14_1_explose"), 36);
}

TEST_F(NotebookTest, LettersFromTheProgressBar) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  SetBoard(g, kCross);
  g.progress = 1.0f;
  g.progressTarget = 2.1f;
  g.Update(0.025f);
  EXPECT_EQ(g.letterPending, 1);
  EXPECT_EQ(g.letterIndex, 0);
  EXPECT_FLOAT_EQ(g.letterInterval, 1.0f);
  g.Draw(1.0f);
  // The bar passes full again before the first letter counts: no second letter yet.
  for (int i = 0; i < 40; ++i) g.Update(0.025f);
  EXPECT_EQ(g.lettersEarned, 0);
  g.Update(0.025f);
  EXPECT_EQ(g.lettersEarned, 1);
  EXPECT_EQ(SoundCount("mg14_1_letter"), 1);
}

TEST_F(NotebookTest, SolveWinsOnTheNextUpdateThenFades) {
  Data();
  CMinigameNotebookM3 g("nb");
  g.Load();
  g.Start();
  SetBoard(g, kCross);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(g.mode, 2);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  EXPECT_EQ(worldEffects.size(), 36u);
  for (const NotebookCell* b : g.board) EXPECT_EQ(b, nullptr);
  for (int i = 0; i < 175; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 0);
  for (int i = 0; i < 10; ++i) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
}

}  // namespace
