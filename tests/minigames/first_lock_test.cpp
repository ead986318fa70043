// The laboratory locks: the random deal from the shared word, cells under the mouse, quarter
// turns by click, the connector fades, the win with its lamps and the end of the life cycle,
// and the second board's layout.
#include <memory>

#include "first_fixture.h"
#include "minigames/first/laboratory_lock.h"
#include "minigames/first/laboratory_lock2.h"
#include "minigames/first/rand_seed.h"
#include "world/trigger_system.h"

namespace {

class LockTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL08_MINIGAME01_RULES", "Turn the stairs");
    Picture("data/l8/mini_game/l8_light_add.tga", 10, 10, 0xFFFFFF00u);
    Picture("data/l8/mini_game/l8_stairs1.tga", 42, 42, 0xFF00FF00u);
  }
  // A lock in play with every turn 0 but the given ones.
  void Play(CMinigameLaboratoryLock& game, std::initializer_list<std::pair<int, int>> turns = {}) {
    game.Load();
    for (int i = 0; i < game.turns.GetSize(); ++i) game.turns[i] = 0;
    for (auto [cell, turn] : turns) game.turns[cell] = turn;
    StartPlay(game);
  }
  // The screen point in the middle of a cell.
  static uint32_t CellPoint(const CMinigameLaboratoryLock& game, int cell) {
    float x, y;
    game.GetCellPos(cell % game.columns, cell / game.columns, &x, &y);
    return At(int(x) + 20, int(y) + 20);
  }
};

TEST_F(LockTest, DealRedrawsOnlyTheFirstTwoZerosAndFollowsTheSharedWord) {
  int seedsWithLateZeros = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    CMinigameLaboratoryLock game("lock");
    g_RandSeedA.setSeed(seed);
    game.DealTurns();
    // The same word drawn by hand: a zero is replaced by 1 + a draw below 3 the first two times.
    CRandom r;
    r.setSeed(seed);
    int zeros = 0, lateZeros = 0;
    for (int i = 0; i < 28; ++i) {
      int t = r.randInt(4);
      if (t == 0 && ++zeros < 3) t = 1 + r.randInt(3);
      if (i == 16) t = 0;
      ASSERT_EQ(game.turns[i], t) << "seed " << seed << " cell " << i;
      if (t == 0 && i != 16) ++lateZeros;
    }
    EXPECT_EQ(g_RandSeedA.state, r.state);
    seedsWithLateZeros += lateZeros > 0;
  }
  EXPECT_GT(seedsWithLateZeros, 0);  // once a third zero has come, later cells may stand at 0
}

TEST_F(LockTest, PointsMapToCellsOnlyInsideTheSquares) {
  CMinigameLaboratoryLock game("lock");
  struct Case {
    int x, y, cell;
  };
  const Case cases[] = {
      {183, 205, 0},
      {224, 246, 0},
      {225, 205, -1},
      {226, 205, -1},
      {227, 205, 1},
      {182, 205, -1},
      {183, 204, -1},
      {183 + 88 + 5, 205 + 88 + 5, -1},  // the fixed cell
      {183 + 264, 205 + 132, 27},
      {183 + 306, 205 + 132, -1},
      {183 + 308, 205, -1},
      {183, 205 + 176, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(game.CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(LockTest, FourClicksBringAPieceBackAndClicksDuringATurnAreIgnored) {
  CMinigameLaboratoryLock game("lock");
  Play(game, {{3, 2}, {5, 1}});
  EXPECT_EQ(bubbles.size(), 1u);  // the rules at the end of the fade-in
  for (int i = 0; i < 4; ++i) {
    game.OnKeyDown(1, CellPoint(game, 3));
    EXPECT_EQ(game.turning, 1);
    game.OnKeyDown(1, CellPoint(game, 4));  // a turn is under way
    EXPECT_EQ(game.turningCell, 3);
    Steps(game, 14);  // 0.35 s: one third of a second per turn
    EXPECT_EQ(game.turning, 0);
    EXPECT_EQ(game.turns[3], (2 + i + 1) % 4);
  }
  EXPECT_EQ(SoundCount("mg07_1_turn"), 4);
  game.OnKeyDown(2, CellPoint(game, 3));   // right button
  game.OnKeyDown(1, CellPoint(game, 16));  // fixed cell
  EXPECT_EQ(game.turning, 0);
  EXPECT_EQ(game.won, 0);
}

TEST_F(LockTest, HoverFrameNeverOnTheFixedCellAndOnlyInPlay) {
  CMinigameLaboratoryLock game("lock");
  game.Load();
  game.OnMouseMove(0, CellPoint(game, 5));
  EXPECT_EQ(game.hoveredCell, -1);  // not yet in play
  StartPlay(game);
  game.OnMouseMove(0, CellPoint(game, 5));
  EXPECT_EQ(game.hoveredCell, 5);
  game.OnMouseMove(0, CellPoint(game, 16));
  EXPECT_EQ(game.hoveredCell, -1);
  EXPECT_EQ(game.turns[16], 0);
}

TEST_F(LockTest, ConnectorsFadeWithTheTurningNeighbour) {
  CMinigameLaboratoryLock game("lock");
  Play(game, {{1, 3}, {2, 2}});
  EXPECT_FLOAT_EQ(game.ConnectorFactor(3, 4), 1.0f);   // both at 0
  EXPECT_FLOAT_EQ(game.ConnectorFactor(-1, 4), 1.0f);  // board edge
  EXPECT_LT(game.ConnectorFactor(2, 3), 0.0f);         // one neighbour turned away
  game.OnKeyDown(1, CellPoint(game, 1));               // 3 -> 0
  Steps(game, 6);
  EXPECT_NEAR(game.ConnectorFactor(0, 1), game.turnProgress, 1e-6f);  // fading in
  EXPECT_LT(game.ConnectorFactor(1, 2), 0.0f);                        // the other neighbour is not at 0
  Steps(game, 8);
  EXPECT_FLOAT_EQ(game.ConnectorFactor(0, 1), 1.0f);
  game.OnKeyDown(1, CellPoint(game, 0));  // 0 -> 1: leaving
  Steps(game, 3);
  EXPECT_NEAR(game.ConnectorFactor(0, 1), 1.0f - game.turnProgress, 1e-6f);
}

TEST_F(LockTest, LastTurnCompletesBeforeTheWinThenLampsCloseAndFade) {
  CMinigameLaboratoryLock game("lock");
  Play(game, {{0, 3}});
  game.OnKeyDown(1, CellPoint(game, 0));
  Steps(game, 13);
  EXPECT_EQ(game.turning, 1);
  EXPECT_EQ(game.won, 0);
  game.Update(0.025f);  // the turn ends
  EXPECT_EQ(game.turns[0], 0);
  EXPECT_EQ(game.won, 0);
  game.Update(0.025f);  // the next step finds every piece at 0
  EXPECT_EQ(game.won, 1);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], "MINIGAME_WIN");
  EXPECT_FLOAT_EQ(world->score, 1500.0f);
  Steps(game, 78);
  EXPECT_EQ(game.state, 2);
  Steps(game, 2);
  EXPECT_EQ(game.state, 3);
  EXPECT_FLOAT_EQ(game.winTimer, 2.0f);
  Steps(game, 160);
  EXPECT_EQ(game.state, 4);
  Steps(game, 20);
  EXPECT_EQ(game.closed, 1);
  EXPECT_EQ(game.active, 0);
  EXPECT_EQ(game.won, 1);
}

TEST_F(LockTest, SolveLeadsToTheWinInTheNextUpdate) {
  CMinigameLaboratoryLock game("lock");
  game.Load();
  StartPlay(game);
  game.OnKeyDown(1, CellPoint(game, 2));
  game.Solve();
  EXPECT_EQ(game.turning, 0);
  EXPECT_EQ(game.turningCell, -1);
  game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
}

TEST_F(LockTest, LampsLightAfterTheWinOverTheBoard) {
  CMinigameLaboratoryLock game("lock");
  Play(game);
  game.Update(0.025f);
  ASSERT_EQ(game.won, 1);
  Steps(game, 40);
  ClearScreen();
  game.Draw(1.0f);
  EXPECT_NE(Pixel(134 + 5, 197 + 5), 0u);         // the first lamp
  EXPECT_EQ(Pixel(183 + 21, 205 + 21), 0u);       // cell 0 shows stairs 9, which has no picture
  EXPECT_NE(Pixel(183 + 88 + 21, 205 + 21), 0u);  // cell 2 shows stairs 1
}

TEST_F(LockTest, SecondBoardHasItsOwnLayout) {
  CMinigameLaboratoryLock2 game("lock2");
  EXPECT_EQ(game.columns, 8);
  EXPECT_EQ(game.rows, 6);
  EXPECT_EQ(game.fixedCell, 20);
  EXPECT_FLOAT_EQ(game.originX, 163.0f);
  EXPECT_FLOAT_EQ(game.originY, 140.0f);
  EXPECT_STREQ(game.rulesKey, "LEVEL12_MINIGAME02_RULES");
  EXPECT_EQ(game.kinds[0], 0);   // stairs 1
  EXPECT_EQ(game.kinds[8], 11);  // stairs 12 at row 1, column 0
  EXPECT_EQ(game.hConnectors[3], 17);
  EXPECT_EQ(game.hConnectors[0], -1);
  EXPECT_EQ(game.vConnectors[9 * 5 + 7], 18);
  game.Load();
  EXPECT_EQ(game.turns.GetSize(), 48);
  EXPECT_EQ(game.turns[20], 0);
  EXPECT_EQ(game.CellAt(163 + 4 * 44 + 1, 140 + 2 * 44 + 1), -1);  // fixed
}

}  // namespace
