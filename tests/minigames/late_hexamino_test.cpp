// The packing puzzle: picking from the top of the drawing order, the placement test at the
// board's edges, freeing a placed figure's cells, the win on a full board and missing pictures.
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/hexamino.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

class HexaminoTest : public FirstTest {
 protected:
  void Data() {
    const std::string f = "data/l2_4/minigame02/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "bottom.jpg", 32, 16);
    const char* files[] = {"f_blue01.tga", "f_blue02.tga", "f_blue03.tga", "f_grn01.tga",  "f_grn02.tga",
                           "f_grn03.tga",  "f_orng01.tga", "f_orng02.tga", "f_orng03.tga", "f_pnk01.tga",
                           "f_pnk02.tga",  "f_ylw01.tga",  "f_ylw02.tga",  "f_gry.tga"};
    for (const char* n : files) Picture(f + n, 250, 200);
  }
  // Picks figure f by one of its squares, and drops it with its anchor on (col, row).
  static void Place(CMinigameHexamino& g, int f, int col, int row) {
    Pick(g, f);
    g.OnKeyDown(1, At(80 + 50 * col + 10, 65 + 50 * row + 10));
  }
  static void Pick(CMinigameHexamino& g, int f) {
    HexaminoFigure* fig = g.figures[f];
    // Bring it to the top so overlapping tray figures do not get in the way.
    for (int i = 0; i < g.order.count; ++i) {
      if (g.order[i] == f) {
        g.order.RemoveAt(i);
        break;
      }
    }
    g.order.Add(f);
    for (int c = 0; c < fig->width; ++c) {
      for (int r = 0; r < fig->height; ++r) {
        if (fig->Square(c, r)) {
          g.OnKeyDown(1, At(fig->x + 50 * c + 20, fig->y + 50 * r + 20));
          ASSERT_EQ(g.held, f);
          return;
        }
      }
    }
  }
};

TEST_F(HexaminoTest, LoadBuildsFiguresAndEmptyBoard) {
  Data();
  CMinigameHexamino g("hex");
  ASSERT_EQ(g.Load(), 1);
  ASSERT_EQ(g.sprites.GetSize(), 16);
  EXPECT_EQ(g.order.count, 16);
  for (int c : g.board) EXPECT_EQ(c, -1);
  EXPECT_EQ(g.figures[15]->sprite, g.figures[13]->sprite);
  EXPECT_EQ(g.figures[7]->Square(1, 0), 0);
  EXPECT_EQ(g.figures[7]->Square(2, 0), 1);
  EXPECT_EQ(g.figures[7]->Square(4, 1), 1);
  // 60 squares in all.
  int squares = 0;
  for (HexaminoFigure* f : g.figures)
    for (int s : f->shape) squares += s;
  EXPECT_EQ(squares, 60);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("НаполнитьХолодильник"));
  ASSERT_NE(dynamic_cast<CMinigameHexamino*>(m), nullptr);
  EXPECT_EQ(m->playMusicType, 2);
  EXPECT_EQ(m->trackName, nullptr);
  delete m;
}

TEST_F(HexaminoTest, PlacementTestAtEdges) {
  Data();
  CMinigameHexamino g("hex");
  g.Load();
  struct Case {
    int f, col, row;
    bool fits;
  };
  const Case cases[] = {
      {13, 0, 0, true}, {13, 9, 5, true}, {13, 10, 0, false}, {13, 0, 6, false}, {0, 0, 0, false},
      {0, 1, 1, true},  {7, 2, 1, true},  {7, 8, 1, false},   {2, 0, 5, false},  {2, 0, 4, true},
  };
  for (const Case& c : cases) EXPECT_EQ(g.Fits(c.f, c.col, c.row), c.fits) << c.f << " " << c.col << "," << c.row;
  int col = 0, row = 0;
  EXPECT_TRUE(CMinigameHexamino::CellAt(80 + 500 + 10, 70, &col, &row));
  EXPECT_EQ(col, 10);
  EXPECT_FALSE(CMinigameHexamino::CellAt(80 + 550 + 10, 70, &col, &row));
  EXPECT_FALSE(CMinigameHexamino::CellAt(-1, 70, &col, &row));
}

TEST_F(HexaminoTest, PlaceDropsAndFreesCells) {
  Data();
  CMinigameHexamino g("hex");
  g.Load();
  Place(g, 0, 1, 1);  // ## / ## / .# at columns 0..1 rows 0..2
  ASSERT_EQ(g.held, -1);
  EXPECT_EQ(g.board[0 * 6 + 0], 0);
  EXPECT_EQ(g.board[1 * 6 + 2], 0);
  EXPECT_EQ(g.board[0 * 6 + 2], -1);
  EXPECT_EQ(g.figures[0]->x, 80);
  EXPECT_EQ(g.figures[0]->y, 65);
  EXPECT_EQ(g.order[g.order.count - 1], 0);
  EXPECT_EQ(SoundCount("mg21_1_set"), 1);
  // A single square cannot go on a covered cell; it stays held.
  Pick(g, 13);
  g.OnKeyDown(1, At(80 + 10, 65 + 10));
  EXPECT_EQ(g.held, 13);
  // Anchor outside the board: stays held.
  g.OnKeyDown(1, At(80 + 500 + 10, 65 + 10));
  EXPECT_EQ(g.held, 13);
  // The tray always accepts it: top-left = mouse - grab point.
  g.OnKeyDown(1, At(300, 500));
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.figures[13]->x, 275);
  EXPECT_EQ(g.figures[13]->y, 475);
  // Picking the placed figure frees exactly its cells.
  g.OnKeyDown(1, At(80 + 20, 65 + 20));
  EXPECT_EQ(g.held, 0);
  for (int c : g.board) EXPECT_EQ(c, -1);
}

TEST_F(HexaminoTest, TopFigureIsPicked) {
  Data();
  CMinigameHexamino g("hex");
  g.Load();
  // Figures 13 (95, 435) and 0 (21, 431) overlap at (100, 440); 13 is later in the order.
  g.OnKeyDown(1, At(100, 440));
  EXPECT_EQ(g.held, 13);
  EXPECT_EQ(g.order.count, 15);
}

TEST_F(HexaminoTest, FullBoardWinsWhateverTheArrangement) {
  Data();
  CMinigameHexamino g("hex");
  g.Load();
  StartPlay(g);
  // Fill the board directly: the win only looks at the covered cells.
  for (int i = 0; i < 59; ++i) g.board[i] = i % 13;
  g.Update(0.025f);
  EXPECT_EQ(g.won, 0);
  // The last cell by a real drop of a single square.
  Place(g, 15, 9, 5);
  EXPECT_EQ(g.board[59], 15);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  ASSERT_EQ(effects.size(), 1u);
  Steps(g, 40 + 160 + 20);
  EXPECT_EQ(g.closed, 1);
  EXPECT_EQ(g.state, 0);
}

TEST_F(HexaminoTest, ClicksActDuringFadeIn) {
  Data();
  CMinigameHexamino g("hex");
  g.Load();
  g.Start();
  g.Update(0.025f);
  EXPECT_EQ(g.state, 1);
  g.OnKeyDown(1, At(100, 440));
  EXPECT_EQ(g.held, 13);
}

TEST_F(HexaminoTest, MissingPicturesCannotBePicked) {
  CMinigameHexamino g("hex");
  g.Load();
  g.OnKeyDown(1, At(100, 440));
  EXPECT_EQ(g.held, -1);
  StartPlay(g);
  g.Draw(1.0f);
  g.ReleaseSprites();
  EXPECT_EQ(g.figures[0], nullptr);
  g.Load();
  EXPECT_EQ(g.order.count, 16);
}

}  // namespace
