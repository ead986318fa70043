// The jigsaw puzzles of levels 8, 9 and 10: each reads its own files and layout sections,
// plays its own sounds, and the carnival puzzle turns most quarter-turned pieces upside down.
#include <gtest/gtest.h>

#include <memory>

#include "jigsaw_fixture.h"
#include "minigames/framework/jigsaw_levels.h"
#include "platform/timer.h"

namespace {

struct LevelJigsaw {
  const char* name;
  std::function<CMiniGamePlasmatronPuzzle*()> make;
  int pieces;
  JigsawDataPaths paths;
  const char* sound;  // prefix of the member's sounds
  const char* rules;
};

const LevelJigsaw kLevels[] = {
    {"Carnival", [] { return new CMinigameCarnivalPuzzle("c"); }, 28,
     {"data/l10/minigame1/mg_CARNIVAL_back.jpg", "data/l07/mini_game/7_mini_interface.jpg",
      "data/l10/minigame1/koord.ini", "blue%02i", "data/l10/minigame1/blue%02i.tga", "data/l10/minigame1/blue%02i.raw"},
     "mg10_1_", "LEVEL10_MINIGAME01_RULES"},
    {"OldDirector", [] { return new CMinigameOldDirectorPuzzle("o"); }, 30,
     {"data/l9/minigame2/mg_PUZZLE_back.jpg", "data/l07/mini_game/7_mini_interface.jpg", "data/l9/minigame2/MG_Puzzle.ini",
      "piece%i", "data/l9/minigame2/piece%i.tga", "data/l9/minigame2/piece%i.raw"},
     "mg09_2_", "LEVEL09_MINIGAME02_RULES"},
    {"PowerField", [] { return new CMiniGamePowerFieldControlPuzzle("p"); }, 15,
     {"data/l8/mirra/mini_game/8_mini_back.jpg", "data/l07/mini_game/7_mini_interface.jpg",
      "data/l8/mirra/mini_game/koord.ini", "8_mg_chip%i", "data/l8/mirra/mini_game/8_mg_chip%i.tga",
      "data/l8/mirra/mini_game/8_mg_chip%i.raw"},
     "mg07_2_", "LEVEL08_MINIGAME02_RULES"},
};

class JigsawLevelsTest : public JigsawTest, public ::testing::WithParamInterface<LevelJigsaw> {};

TEST_P(JigsawLevelsTest, LoadsItsDataAndPlaysItsSounds) {
  const LevelJigsaw& m = GetParam();
  std::vector<JigsawPieceData> data;
  for (int i = 0; i < m.pieces; ++i) data.push_back({20 + 20 * i, 30 + 5 * i, 40, 30, 44, 36});
  WriteJigsaw(m.paths, data);
  AddText(m.rules, "Rules of the member");
  std::unique_ptr<CMiniGamePlasmatronPuzzle> game(m.make());
  game->Load();
  EXPECT_EQ(game->pieceCount, m.pieces);
  ASSERT_EQ(game->pieces.GetSize(), m.pieces);
  ASSERT_EQ(game->places.GetSize(), m.pieces);
  // The last section (two digits or none, as the member names them) is read.
  EXPECT_EQ(game->places[m.pieces - 1].x, float(20 + 20 * (m.pieces - 1)));
  EXPECT_EQ(game->places[m.pieces - 1].y, float(30 + 5 * (m.pieces - 1)));
  EXPECT_NE(game->GetPieceSprite(0), nullptr);
  EXPECT_NE(game->GetPieceSprite(1), nullptr);
  for (int s = 2; s < m.pieces + 2; ++s) {
    EXPECT_NE(game->GetPieceSprite(s), nullptr) << s;
    EXPECT_NE(game->GetPieceMask(s), nullptr) << s;
  }
  jigsawStartPlay(*game);
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(bubbles[0], "Rules of the member");
  // Take the topmost piece, turn it, turn it back and drop it on its place.
  CMiniGamePuzzleElement* p = game->pieces[m.pieces - 1];
  p->x = 300;
  p->y = 300;
  p->rotation = 0;
  game->OnKeyDown(1, jigsawPack(300, 300));
  ASSERT_EQ(game->heldPiece, m.pieces - 1);
  for (int i = 0; i < 4; ++i) game->OnKeyDown(2, jigsawPack(300, 300));
  const Point2f place = game->places[p->spriteIndex - 2];
  game->OnMouseMove(0, jigsawPack(500, 100));
  game->OnKeyDown(1, jigsawPack(int(place.x) + 20, int(place.y) + 15));
  EXPECT_EQ(p->state, 2);
  const std::string prefix = m.sound;
  EXPECT_EQ(SoundCount(prefix + "pickup"), 1);
  EXPECT_EQ(SoundCount(prefix + "turn"), 4);
  EXPECT_EQ(SoundCount(prefix + "set"), 1);
  EXPECT_EQ(game->wonTextKey, nullptr);
  // Solving wins as the engine does.
  game->Solve();
  game->Update(0.025f);
  EXPECT_EQ(game->won, 1);
}

INSTANTIATE_TEST_SUITE_P(Members, JigsawLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelJigsaw>& i) { return std::string(i.param.name); });

using CarnivalTurnTest = JigsawTest;

TEST_F(CarnivalTurnTest, MostQuarterTurnsBecomeUpsideDown) {
  // 1/4 + 1/2 x 7/10 = 60 % upside down, 25 % unturned, 7.5 % each quarter turn.
  g_JigsawRandom.setSeed(4242);
  int counts[4] = {0, 0, 0, 0};
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    CMiniGamePuzzleElement p;
    jigsawCarnivalTurn(&p);
    ++counts[p.rotation];
  }
  EXPECT_NEAR(counts[2] / double(n), 0.60, 0.01);
  EXPECT_NEAR(counts[0] / double(n), 0.25, 0.01);
  EXPECT_NEAR(counts[1] / double(n), 0.075, 0.006);
  EXPECT_NEAR(counts[3] / double(n), 0.075, 0.006);
  // The rule is part of the carnival's deal: over many deals most pieces lie upside down.
  CMinigameCarnivalPuzzle game("c");
  int upside = 0, total = 0;
  for (uint32_t clock = 0; clock < 60; ++clock) {
    jigsawSetClock(clock * 13);
    game.Load();
    for (const CMiniGamePuzzleElement* p : game.pieces) {
      upside += p->rotation == 2;
      ++total;
    }
  }
  EXPECT_NEAR(upside / double(total), 0.60, 0.04);
}

}  // namespace
