// The deck puzzle: the built-in deck, holes and pieces, which sides a piece may move to, slides
// that stop at holes, edges and pieces, containers needing both cells free, selection and
// arrows by click, the win only with every piece at rest on its own cell, Solve, the glow,
// and a start that slides can solve.
#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "first_fixture.h"
#include "minigames/first/sokoban.h"
#include "world/trigger_system.h"

namespace {

class SokobanTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL06_MINIGAME01_RULES", "Push the boxes");
    Picture("data/l6/minigame1/back.jpg", 16, 16, 0xFF000000u);
    const char* arrows[4] = {"up", "right", "down", "left"};
    for (const char* a : arrows) Picture(std::string("data/l6/minigame1/Arrow_") + a + "_n.tga", 20, 20);
    Picture("data/l6/minigame1/Tile.tga", 59, 59, 0xFF101010u);
    for (int i = 1; i <= 4; ++i) Picture("data/l6/minigame1/Box_" + std::to_string(i) + ".tga", 59, 59, 0xFF404040u);
    for (int i = 1; i <= 3; ++i) {
      Picture("data/l6/minigame1/Container_horizont_0" + std::to_string(i) + ".tga", 118, 59, 0xFF404040u);
      Picture("data/l6/minigame1/Container_vertic_0" + std::to_string(i) + ".tga", 59, 118, 0xFF404040u);
    }
  }
  // The middle of a cell.
  static uint32_t CellPoint(const CMinigameSokoban& g, int c, int r) {
    Point2f p = g.GetCellPos(c, r);
    return At(int(p.x) + 29, int(p.y) + 29);
  }
  static uint32_t ArrowPoint(const CMinigameSokoban& g, int d) {
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(g.ArrowBox(d, x, y, w, h)) << d;
    return At(x + w / 2, y + h / 2);
  }
  static void Place(CMinigameSokoban& g, int piece, int c, int r) {
    CSokobanObject* p = g.pieces[piece];
    p->column = c;
    p->row = r;
    Point2f pos = g.GetCellPos(c, r);
    p->x = pos.x;
    p->y = pos.y;
    g.UpdateFreeCells();
  }
  // Selects the piece and pushes it; steps until it rests.
  void Push(CMinigameSokoban& g, int piece, int d) {
    CSokobanObject* p = g.pieces[piece];
    g.OnKeyDown(1, At(int(p->x) + 10, int(p->y) + 10));
    ASSERT_EQ(g.selected, piece);
    g.OnKeyDown(1, ArrowPoint(g, d));
    ASSERT_EQ(g.selected, -1);
    for (int i = 0; i < 100 && p->moving; ++i) g.Update(0.025f);
    g.Update(0.025f);
  }
};

TEST_F(SokobanTest, DeckAndPieces) {
  CMinigameSokoban g("deck");
  g.Load();
  ASSERT_EQ(g.cells.GetSize(), 49);
  int holes = 0;
  for (CSokobanFieldDesc* c : g.cells) holes += c == nullptr;
  EXPECT_EQ(holes, 3);
  EXPECT_EQ(g.GetCell(0, 2), nullptr);
  EXPECT_EQ(g.GetCell(3, 1), nullptr);
  EXPECT_EQ(g.GetCell(5, 3), nullptr);
  EXPECT_EQ(g.GetCell(-1, 0), nullptr);
  EXPECT_EQ(g.GetCell(7, 0), nullptr);
  EXPECT_EQ(g.GetCell(0, 7), nullptr);
  EXPECT_EQ(g.GetCell(1, 2), g.cells[1 * 7 + 2]);
  Point2f p = g.GetCellPos(2, 3);
  EXPECT_EQ(p.x, 58.0f + 118.0f);
  EXPECT_EQ(p.y, 90.0f + 177.0f);
  ASSERT_EQ(g.pieces.GetSize(), 10);
  EXPECT_EQ(g.pieces[1]->width, 2);
  EXPECT_EQ(g.pieces[3]->height, 2);
  EXPECT_EQ(g.pieces[9]->column, 0);
  EXPECT_EQ(g.pieces[9]->row, 4);
  EXPECT_EQ(g.pieces[9]->y, 90.0f + 236.0f);
  EXPECT_EQ(g.GetCell(4, 3)->solutionPiece, 9);
  EXPECT_EQ(g.GetCell(4, 4)->solutionPiece, -1);
  EXPECT_EQ(g.GetCell(4, 4)->zonePiece, 9);
  EXPECT_EQ(g.GetCell(6, 5)->solutionPiece, 8);
  EXPECT_EQ(g.GetObjectAt(10), nullptr);
  EXPECT_FALSE(g.Solved());
  g.UpdateFreeCells();
  EXPECT_EQ(g.GetCell(0, 5)->free, 0);
  EXPECT_EQ(g.GetCell(0, 3)->free, 1);
}

TEST_F(SokobanTest, WhereEachPieceCanGo) {
  CMinigameSokoban g("deck");
  g.Load();
  g.UpdateFreeCells();
  struct Case {
    int piece, dir;
    bool can;
    int column, row;  // where the slide ends
  };
  const Case cases[] = {
      {9, 0, true, 0, 3},   // up to the hole at (0, 2)
      {4, 0, true, 3, 2},   // both cells up to the hole at (3, 1)
      {6, 0, true, 1, 0},   // up to the deck's edge
      {2, 0, true, 6, 0},   //
      {2, 3, true, 1, 4},   // left until piece 9 at (0, 4)
      {8, 0, true, 5, 4},   // up to the hole at (5, 3)
      {8, 1, false, 5, 5},  // piece 3 beside it
      {0, 0, false, 2, 6},  // boxed in
      {0, 2, false, 2, 6},  // the deck's bottom edge
      {9, 3, false, 0, 4},  // the left edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.CanMove(c.piece, c.dir), c.can) << c.piece << "/" << c.dir;
    if (!c.can) continue;
    g.MoveObject(c.piece, c.dir);
    EXPECT_EQ(g.pieces[c.piece]->targetColumn, c.column) << c.piece << "/" << c.dir;
    EXPECT_EQ(g.pieces[c.piece]->targetRow, c.row) << c.piece << "/" << c.dir;
    g.pieces[c.piece]->moving = 0;
  }
  EXPECT_FALSE(g.CanMove(-1, 0));
  EXPECT_FALSE(g.CanMove(10, 0));
  EXPECT_TRUE(g.CanMove(0, 7));  // no such direction
  // A container two cells wide needs both cells above it free.
  Place(g, 2, 4, 4);
  EXPECT_TRUE(g.GetCell(3, 4)->free);
  EXPECT_FALSE(g.CanMove(4, 0));
  Place(g, 2, 4, 2);
  g.MoveObject(4, 0);
  EXPECT_EQ(g.pieces[4]->targetRow, 3);  // stops below the box at (4, 2)
  EXPECT_EQ(SoundCount("mg06_2_move"), 7);
}

TEST_F(SokobanTest, SelectPushSlideAndStop) {
  CMinigameSokoban g("deck");
  g.Load();
  StartPlay(g);
  EXPECT_EQ(bubbles, std::vector<std::string>{"Push the boxes"});
  // Piece 0 is boxed in: selected, but shows no arrow.
  g.OnKeyDown(1, CellPoint(g, 2, 6));
  EXPECT_EQ(g.selected, 0);
  int x, y, w, h;
  for (int d = 0; d < 4; ++d) EXPECT_FALSE(g.ArrowBox(d, x, y, w, h)) << d;
  g.OnKeyDown(1, CellPoint(g, 2, 6));  // again: still selected, the sound again
  EXPECT_EQ(g.selected, 0);
  EXPECT_EQ(SoundCount("mg06_2_select"), 2);
  g.OnKeyDown(1, CellPoint(g, 3, 3));  // empty deck
  EXPECT_EQ(g.selected, -1);
  // Container 4 up: its arrow sits centred above it.
  g.OnKeyDown(1, CellPoint(g, 4, 5));
  ASSERT_EQ(g.selected, 4);
  ASSERT_TRUE(g.ArrowBox(0, x, y, w, h));
  EXPECT_EQ(x, 235 + 49);
  EXPECT_EQ(y, 385 - 20);
  ASSERT_TRUE(g.ArrowBox(1, x, y, w, h) == false);  // piece 8 on its right
  g.OnMouseMove(0, At(x + 5, y + 5));
  g.OnMouseMove(0, ArrowPoint(g, 0));
  EXPECT_EQ(g.hoveredArrow, 0);
  EXPECT_EQ(g.hovered, -1);
  g.OnKeyDown(1, ArrowPoint(g, 0));
  EXPECT_EQ(g.selected, -1);
  CSokobanObject* p = g.pieces[4];
  EXPECT_EQ(p->moving, 1);
  // Clicks while it slides change nothing.
  g.Update(0.025f);
  EXPECT_EQ(g.busy, 1);
  g.OnKeyDown(1, CellPoint(g, 6, 4));
  EXPECT_EQ(g.selected, -1);
  int steps = 1;
  while (p->moving && steps < 100) g.Update(0.025f), ++steps;
  EXPECT_EQ(steps, 12);  // 177 pixels at 15 per step
  EXPECT_EQ(p->row, 2);
  EXPECT_EQ(p->y, 90.0f + 118.0f);
  EXPECT_EQ(SoundCount("mg06_2_stop"), 1);
  g.Update(0.025f);
  EXPECT_EQ(g.busy, 0);
  // The right button and hover sounds.
  g.OnKeyDown(2, CellPoint(g, 6, 4));
  EXPECT_EQ(g.selected, -1);
  g.OnMouseMove(0, CellPoint(g, 6, 4));
  g.OnMouseMove(0, CellPoint(g, 6, 4));
  EXPECT_EQ(g.hovered, 2);
  EXPECT_EQ(SoundCount("mg04_1_toggle"), 1);
}

TEST_F(SokobanTest, WinOnlyWithEveryPieceAtRestOnItsOwnCell) {
  CMinigameSokoban g("deck");
  g.Load();
  g.Solve();  // not yet playing
  EXPECT_EQ(g.pieces[0]->column, 2);
  StartPlay(g);
  g.Solve();
  EXPECT_TRUE(g.Solved());
  // Piece 0 one cell above its place, sliding down to it.
  Place(g, 0, 1, 3);
  g.pieces[0]->targetColumn = 1;
  g.pieces[0]->targetRow = 4;
  g.pieces[0]->moving = 1;
  int steps = 0;
  while (!g.won && steps < 50) g.Update(0.025f), ++steps;
  EXPECT_EQ(steps, 4);  // 59 pixels at 15 per step, won in the step it stops
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  g.Solve();  // after the win: nothing
  Place(g, 5, 0, 0);
  g.Solve();
  EXPECT_EQ(g.pieces[5]->column, 0);
  int n = 0;
  while (g.state == 2 && n < 200) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 80, 1);  // 2 s after the win
  EXPECT_EQ(g.state, 3);
  while (g.state != 0 && n < 1000) g.Update(0.025f), ++n;
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.active, 0);
}

TEST_F(SokobanTest, OwnCellGlows) {
  CMinigameSokoban g("deck");
  g.Load();
  StartPlay(g);
  Place(g, 2, 0, 6);  // piece 2's own place
  Place(g, 7, 3, 0);
  Place(g, 0, 4, 6);  // piece 5's place
  ClearScreen();
  g.Draw(1.0f);
  uint32_t own = Pixel(58 + 29, 90 + 6 * 59 + 29), other = Pixel(58 + 4 * 59 + 29, 90 + 6 * 59 + 29);
  EXPECT_GT(own >> 16, 0x58u);  // the picture added once more at 0.7
  EXPECT_LT(other >> 16, 0x48u);
  EXPECT_GT(other >> 16, 0x20u);
}

// The deck as Load builds it can be won: a best-first search over the game's own slides
// (CanMove and MoveObject from each position, fewest cells off the solution first) finds a
// sequence within a bound, and that sequence played by clicks on pieces and arrows wins.
TEST_F(SokobanTest, StartCanBeSolvedBySlides) {
  CMinigameSokoban g("deck");
  g.Load();
  const int count = g.pieces.GetSize();
  std::vector<std::pair<int, int>> goal(size_t(count), {-1, -1});
  for (int k = 0; k < g.cells.GetSize(); ++k)
    if (g.cells[k] && g.cells[k]->solutionPiece >= 0) goal[size_t(g.cells[k]->solutionPiece)] = {k / g.rows, k % g.rows};
  using Position = std::vector<int>;  // column, row of each piece
  const auto setUp = [&](const Position& p) {
    for (int i = 0; i < count; ++i) g.pieces[i]->column = p[size_t(2 * i)], g.pieces[i]->row = p[size_t(2 * i + 1)];
    g.UpdateFreeCells();
  };
  const auto off = [&](const Position& p) {
    int n = 0;
    for (int i = 0; i < count; ++i)
      n += std::abs(p[size_t(2 * i)] - goal[size_t(i)].first) + std::abs(p[size_t(2 * i + 1)] - goal[size_t(i)].second);
    return n;
  };
  Position start;
  for (int i = 0; i < count; ++i) start.push_back(g.pieces[i]->column), start.push_back(g.pieces[i]->row);
  struct Came {
    Position from;
    int piece, direction;
  };
  std::map<Position, Came> seen{{start, {{}, -1, -1}}};
  std::priority_queue<std::pair<int, Position>, std::vector<std::pair<int, Position>>, std::greater<>> open;
  open.push({off(start), start});
  Position solved;
  while (!open.empty() && solved.empty() && seen.size() < 50000) {
    const Position p = open.top().second;
    open.pop();
    if (off(p) == 0) solved = p;
    for (int i = 0; i < count && solved.empty(); ++i)
      for (int d = 0; d < 4; ++d) {
        setUp(p);
        if (!g.CanMove(i, d)) continue;
        g.MoveObject(i, d);
        Position next = p;
        next[size_t(2 * i)] = g.pieces[i]->targetColumn, next[size_t(2 * i + 1)] = g.pieces[i]->targetRow;
        if (seen.emplace(next, Came{p, i, d}).second) open.push({off(next), next});
      }
  }
  ASSERT_FALSE(solved.empty()) << "no way to win the deck found in " << seen.size() << " positions";
  std::vector<std::pair<int, int>> slides;
  for (Position p = solved; p != start; p = seen[p].from) slides.insert(slides.begin(), {seen[p].piece, seen[p].direction});

  CMinigameSokoban play("deck");
  play.Load();
  StartPlay(play);
  for (const auto& [piece, direction] : slides) {
    ASSERT_NO_FATAL_FAILURE(Push(play, piece, direction));
    ASSERT_EQ(play.pieces[piece]->moving, 0);
  }
  EXPECT_TRUE(play.won) << slides.size() << " slides";
}

using SokobanMissingTest = FirstTest;

TEST_F(SokobanMissingTest, NoPicturesNoWorldNoCrash) {
  g_TriggerSystem = nullptr;
  CMinigameSokoban g("deck");
  g.Load();
  g.Start();
  Steps(g, 30);
  ASSERT_EQ(g.state, 2);
  g.OnKeyDown(1, At(58 + 4 * 59 + 10, 90 + 5 * 59 + 10));
  EXPECT_EQ(g.selected, 4);
  for (int dx = 0; dx < 118; dx += 7) EXPECT_EQ(g.ArrowAt(58 + 3 * 59 + dx, 90 + 5 * 59 - 1), -1);  // empty arrows
  g.Draw(1.0f);
  g.Solve();
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  g_TriggerSystem = world;
}

}  // namespace
