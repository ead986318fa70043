// The blueprint tile puzzle: the shuffle, selecting and exchanging tiles, the arcs of the
// exchange, counting placed tiles, the win and its end, hover sounds and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "jigsaw_fixture.h"
#include "minigames/framework/blueprint.h"
#include "platform/strings.h"
#include "world/trigger_system.h"

namespace {

class BlueprintTest : public JigsawTest {
 protected:
  void SetUp() override {
    JigsawTest::SetUp();
    // When the base fixture has already failed fatally, the game is never made; `game` stays null
    // and TearDown then deletes null.
    if (HasFatalFailure()) return;
    jigsawWriteTga(dir.file("data/l07/blueprint/l07_blueprint_back01.jpg"), 16, 16, [](int, int) { return 0xFF2050A0u; });
    jigsawWriteTga(dir.file("data/l07/blueprint/l07_blueprint_frame01.jpg"), 4, 4, [](int, int) { return 0xFFFFFF00u; });
    jigsawWriteTga(dir.file("data/l07/blueprint/l07_blueprint_sel01.jpg"), 8, 8, [](int, int) { return 0xFF00FF00u; });
    jigsawWriteTga(dir.file("data/l07/blueprint/l07_blueprint_sel02.jpg"), 8, 8, [](int, int) { return 0xFFFF0000u; });
    jigsawWriteTga(dir.file("data/black01.tga"), 4, 4, [](int, int) { return 0xFF000000u; });
    game = new CMinigamePlasmatronBlueprint("Blueprint");
    game->Load();
  }
  void TearDown() override {
    delete game;
    JigsawTest::TearDown();
  }
  // The centre of a cell on screen.
  uint32_t CellPoint(int cell) const {
    Point2f p = game->GetCellPosition(cell);
    // Cells are 120 x 110, so adding (60, 55) gives the centre. For example, cell 0 at (87, 118)
    // gives (147, 173), the centre later seen in the success effect.
    return jigsawPack(int(p.x) + 60, int(p.y) + 55);
  }
  void Play() {
    game->Start();
    // Start fades in first. Up to 30 steps of 0.025 s (0.75 s) are allowed to reach state 2, the
    // only state in which presses select.
    for (int i = 0; i < 30 && game->state != 2; ++i) game->Update(0.025f);
    ASSERT_EQ(game->state, 2);
  }
  void SetTiles(std::vector<int> t) {
    // Writes the first 12 entries of `t` straight into the board, bypassing the shuffle. A cell
    // whose entry equals its own index counts as placed.
    for (int i = 0; i < 12; ++i) game->tiles[i] = t[size_t(i)];
  }
  CMinigamePlasmatronBlueprint* game = nullptr;
};

TEST_F(BlueprintTest, NoTileStartsInItsOwnCell) {
  // Each of 300 clock seeds must give a deal that is a full permutation of 0..11 with no tile in
  // its own cell.
  for (uint32_t clock = 1000; clock < 1300; ++clock) {
    jigsawSetClock(clock);
    game->Load();
    ASSERT_EQ(game->tiles.GetSize(), 12);
    std::set<int> seen;
    for (int i = 0; i < 12; ++i) {
      EXPECT_NE(game->tiles[i], i) << "clock " << clock;
      seen.insert(game->tiles[i]);
    }
    EXPECT_EQ(seen.size(), 12u);
  }
  // The same clock gives the same deal.
  jigsawSetClock(5000);
  game->Load();
  std::vector<int> first(game->tiles.begin(), game->tiles.end());
  game->Load();
  EXPECT_EQ(std::vector<int>(game->tiles.begin(), game->tiles.end()), first);
}

TEST_F(BlueprintTest, CellsUnderThePoint) {
  struct Case {
    int x, y, cell;
  };
  // The grid is 4 columns by 3 rows from (87, 118), with both ends of each span inclusive. Column
  // edges are 87, 207, 327, … up to 566, and row edges are 118, 228, 338 up to 447. For (300,
  // 250): column (300-87)/120 = 1 and row (250-118)/110 = 1, so cell 1*4+1 = 5.
  const Case cases[] = {{87, 118, 0}, {86, 118, -1}, {87, 117, -1}, {206, 227, 0}, {207, 227, 1},
                        {566, 447, 11}, {567, 447, -1}, {566, 448, -1}, {300, 250, 5}};
  for (const Case& c : cases) EXPECT_EQ(game->CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(BlueprintTest, SelectingAndExchanging) {
  Play();
  // Every neighbouring pair is exchanged, so no tile starts in place and every cell can be
  // selected.
  SetTiles({1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10});
  // A press outside the grid does nothing but clear.
  game->OnKeyDown(1, jigsawPack(10, 10));
  EXPECT_EQ(game->selectedCell, -1);
  // Select, press again: dropped.
  game->OnKeyDown(1, CellPoint(4));
  EXPECT_EQ(game->selectedCell, 4);
  EXPECT_EQ(SoundCount("mg07_3_push"), 1);
  game->OnKeyDown(1, CellPoint(4));
  EXPECT_EQ(game->selectedCell, -1);
  // The right button does nothing.
  game->OnKeyDown(2, CellPoint(4));
  EXPECT_EQ(game->selectedCell, -1);
  // Select and press another cell: the exchange starts.
  game->OnKeyDown(1, CellPoint(4));
  // A second cell pressed while one is selected starts the exchange at once and clears the
  // selection.
  game->OnKeyDown(1, CellPoint(9));
  EXPECT_EQ(game->swapping, 1);
  EXPECT_EQ(game->swapFrom, 4);
  EXPECT_EQ(game->swapTo, 9);
  EXPECT_EQ(game->selectedCell, -1);
  EXPECT_EQ(SoundCount("mg07_3_push"), 3);
  EXPECT_EQ(SoundCount("mg07_3_turn"), 1);
  // Presses are ignored while it runs (0.5 s).
  game->OnKeyDown(1, CellPoint(2));
  EXPECT_EQ(game->selectedCell, -1);
  int steps = 0;
  while (game->swapping && steps < 40) {
    game->Update(0.025f);
    ++steps;
  }
  // 20 steps of 0.025 s make the 0.5 s exchange.
  EXPECT_EQ(steps, 20);
  // Before the exchange, cell 4 held tile 5 and cell 9 held tile 8; the two tiles have traded
  // cells.
  EXPECT_EQ(game->tiles[4], 8);
  EXPECT_EQ(game->tiles[9], 5);
  EXPECT_EQ(game->swapFrom, -1);
}

TEST_F(BlueprintTest, AnExchangeThatPlacesBothTilesCountsBoth) {
  game->successEffect = "FX";
  game->successSound = "placed";
  Play();
  SetTiles({1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10});
  game->OnKeyDown(1, CellPoint(0));
  game->OnKeyDown(1, CellPoint(1));
  for (int i = 0; i < 20; ++i) game->Update(0.025f);
  EXPECT_TRUE(game->InPlace(0));
  EXPECT_TRUE(game->InPlace(1));
  ASSERT_EQ(worldEffects.size(), 2u);
  // The effect is logged as centre@x,y followed by the cell rectangle [left, top, right, bottom].
  // Cell 0 is [87, 118, 207, 228] with centre (147, 173); cell 1 is 120 pixels further right.
  EXPECT_EQ(worldEffects[0], "FX@147,173[87,118,207,228]");
  EXPECT_EQ(worldEffects[1], "FX@267,173[207,118,327,228]");
  // Two tiles placed by one exchange still play the success sound only once.
  ASSERT_EQ(SoundsNamed("placed").size(), 1u);
  EXPECT_EQ(SoundsNamed("placed")[0], "placed@-");
  // A placed tile can no longer be selected.
  game->OnKeyDown(1, CellPoint(2));
  EXPECT_EQ(game->selectedCell, 2);
  // Pressing a placed cell while cell 2 is selected clears the selection and starts no exchange.
  game->OnKeyDown(1, CellPoint(0));
  EXPECT_EQ(game->selectedCell, -1);
  EXPECT_EQ(game->swapping, 0);
}

TEST_F(BlueprintTest, TheLastExchangeWinsInTheNextStep) {
  Play();
  // Only tiles 0 and 1 are out of place, so the one exchange of those two cells completes the
  // board.
  SetTiles({1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  game->OnKeyDown(1, CellPoint(0));
  game->OnKeyDown(1, CellPoint(1));
  for (int i = 0; i < 20; ++i) game->Update(0.025f);
  EXPECT_EQ(game->swapping, 0);
  // The exchange has ended, but the win is only noticed in the following Update.
  EXPECT_EQ(game->won, 0);
  game->Update(0.025f);
  EXPECT_EQ(game->won, 1);
  EXPECT_EQ(world->score, 1500.0f);
  // Presses after the win select nothing.
  game->OnKeyDown(1, CellPoint(5));
  EXPECT_EQ(game->selectedCell, -1);
  // Counting starts at 1 so the step that won is included in the 6.5 s until close.
  int steps = 1;
  while (!game->closed && steps < 400) {
    game->Update(0.025f);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.025, 6.5, 0.06);
  EXPECT_EQ(game->active, 0);
  EXPECT_EQ(game->won, 1);
}

TEST_F(BlueprintTest, SolveWinsAtTheNextUpdate) {
  Play();
  game->Solve();
  game->Update(0.025f);
  EXPECT_EQ(game->won, 1);
}

TEST_F(BlueprintTest, HoverSoundOnAnotherCellNotOnPlacedOrSelected) {
  Play();
  SetTiles({0, 2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 11});
  game->OnMouseMove(0, CellPoint(1));
  EXPECT_EQ(game->hoverCell, 1);
  game->OnMouseMove(0, CellPoint(1));
  game->OnMouseMove(0, CellPoint(0));  // in place: never hovered
  EXPECT_EQ(game->hoverCell, -1);
  game->OnKeyDown(1, CellPoint(3));
  game->OnMouseMove(0, CellPoint(3));  // the selected cell
  game->OnMouseMove(0, CellPoint(4));
  EXPECT_EQ(SoundCount("mg07_3_toggle"), 2);
}

TEST(BlueprintAngle, VectorAngleCountsCounterClockwiseWithScreenYDown) {
  const float pi = 3.14159265f;
  struct Case {
    float x, y, angle;
  };
  // Screen y points down, so (0, -1) is straight up at pi/2. The zero vector also gives pi/2.
  const Case cases[] = {{1, 0, 0}, {0, -1, pi / 2}, {-1, 0, pi}, {0, 1, 1.5f * pi}, {3, -3, pi / 4}, {0, 0, pi / 2}};
  for (const Case& c : cases) EXPECT_NEAR(VectorAngle(c.x, c.y), c.angle, 1e-5) << c.x << "," << c.y;
}

TEST_F(BlueprintTest, ExchangeArcs) {
  struct Case {
    int from, to;
  };
  // Distant cells move along one arc; neighbours circle about each other.
  for (const Case& c : {Case{0, 11}, Case{0, 1}, Case{5, 9}}) {
    game->swapFrom = c.from;
    game->swapTo = c.to;
    const Point2f p = game->GetCellPosition(c.to), q = game->GetCellPosition(c.from);
    Point2f a, b;
    game->swapTime = 0.0f;
    ASSERT_TRUE(game->GetSwapPositions(a, b));
    // At time 0, `a` sits on the `to` cell and `b` on the `from` cell; at time 1 they have traded.
    EXPECT_NEAR(a.x, p.x, 0.01);
    EXPECT_NEAR(a.y, p.y, 0.01);
    EXPECT_NEAR(b.x, q.x, 0.01);
    EXPECT_NEAR(b.y, q.y, 0.01);
    game->swapTime = 1.0f;
    ASSERT_TRUE(game->GetSwapPositions(a, b));
    EXPECT_NEAR(a.x, q.x, 0.01);
    EXPECT_NEAR(a.y, q.y, 0.01);
    EXPECT_NEAR(b.x, p.x, 0.01);
    EXPECT_NEAR(b.y, p.y, 0.01);
    game->swapTime = 0.5f;
    ASSERT_TRUE(game->GetSwapPositions(a, b));
    const Point2f mid((p.x + q.x) / 2, (p.y + q.y) / 2);
    const float chord = std::hypot(q.x - p.x, q.y - p.y);
    // r is the half-diagonal of a cell, about 81.4. Neighbours 0-1 (chord 120) and 5-9 (chord 110)
    // have r at least chord/2, so they take the near branch. Cells 0 and 11 are far apart and take
    // the distant branch.
    const float r = std::hypot(60.0f, 55.0f);
    if (r >= chord / 2) {
      // Near: opposite points of the circle around the midpoint, off the chord.
      EXPECT_NEAR(a.x + b.x, 2 * mid.x, 0.05);
      EXPECT_NEAR(a.y + b.y, 2 * mid.y, 0.05);
      EXPECT_NEAR(std::hypot(a.x - mid.x, a.y - mid.y), chord / 2, 0.05);
    } else {
      // Distant: both at the top of the same arc, r away from the chord.
      EXPECT_NEAR(a.x, b.x, 0.05);
      EXPECT_NEAR(a.y, b.y, 0.05);
      EXPECT_NEAR(std::hypot(a.x - mid.x, a.y - mid.y), r, 0.05);
    }
  }
}

TEST_F(BlueprintTest, BoardBackgroundOnlyAtFullOpacityAndGolden) {
  // No tile pictures: the board background shows through the grid.
  game->Start();
  // At 0.25 s the fade-in is halfway. The board background is drawn only at full opacity, so the
  // pixel stays cleared.
  game->Update(0.25f);  // half faded in
  ClearScreen();
  game->Draw(1.0f);
  EXPECT_EQ(Pixel(300, 250), 0u);
  while (game->state != 2) game->Update(0.025f);
  game->OnMouseMove(0, CellPoint(2));
  game->OnKeyDown(1, CellPoint(6));
  ClearScreen();
  game->Draw(1.0f);
  const uint32_t board = Pixel(300, 250);
  // The lowest byte of the board pixel comes from the blueprint background picture, whose lowest
  // byte is 0xA0.
  EXPECT_GT(board & 0xFF, 0x80u);
  // x 86 lies one pixel left of the grid, where the yellow frame picture is drawn.
  EXPECT_EQ(Pixel(86, 200) & 0xFFFF00, 0xFFFF00u);  // the left border
  ScreenHash("blueprint_play", 0x24f36b758c71f643ull);
}

TEST_F(BlueprintTest, ExchangeInFlightGolden) {
  for (int t = 1; t <= 12; ++t) {
    // Each tile gets its own colour, with a 4-pixel black strip on its left and top edges so its
    // orientation shows in the hash.
    const uint32_t colour = 0xFF000000u | uint32_t(20 * t) << 16 | uint32_t(250 - 15 * t) << 8 | 0x60u;
    char name[64];
    strFormat(name, sizeof name, "data/l07/blueprint/l07_blueprint%02i.jpg", t);
    jigsawWriteTga(dir.file(name), 120, 110, [colour](int x, int y) { return (x < 4 || y < 4) ? 0xFF000000u : colour; });
  }
  // The sprites are released before reloading so that Load reads the tile pictures just written.
  game->ReleaseSprites();
  game->Load();
  Play();
  SetTiles({1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10});
  game->OnKeyDown(1, CellPoint(5));
  game->OnKeyDown(1, CellPoint(6));  // neighbours: they circle about each other
  // 8 steps are 0.2 s into the 0.5 s exchange, so the two neighbours are caught partway round
  // their circle.
  for (int i = 0; i < 8; ++i) game->Update(0.025f);
  ClearScreen();
  game->Draw(1.0f);
  ScreenHash("blueprint_exchange", 0x4d2854abfaac865cull);
}

}  // namespace
