// The sample game's level-7 jigsaw played through its own input: every piece is taken from
// the tray, turned upright with the right button and put down on its place until the puzzle
// is won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "jigsaw_fixture.h"
#include "minigames/framework/jigsaw.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

using JigsawSampleTest = JigsawTest;

TEST_F(JigsawSampleTest, SamplePuzzleIsSolvedByHand) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  if (!sample || chdir(sample) != 0) GTEST_SKIP() << "no sample folder";
  iniCacheFree();
  if (!fileExists("data\\l07\\mini_game\\koord.ini")) {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    GTEST_SKIP() << "the sample has no level-7 jigsaw";
  }
  {
    CMiniGamePlasmatronPuzzle game("Plasma");
    game.Load();
    jigsawStartPlay(game);
    for (int round = 0; round < 200 && !game.won; ++round) {
      // Press on the topmost loose piece, at the centre of its box.
      int target = -1;
      for (int i = game.pieces.GetSize() - 1; i >= 0 && target < 0; --i) {
        if (game.pieces[i]->state != 2) target = i;
      }
      if (target < 0) {
        game.Update(0.025f);
        continue;
      }
      CMiniGamePuzzleElement* p = game.pieces[target];
      const Point2f c = game.GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y);
      game.OnMouseMove(0, jigsawPack(int(c.x), int(c.y)));
      game.OnKeyDown(1, jigsawPack(int(c.x), int(c.y)));
      ASSERT_GE(game.heldPiece, 0) << "round " << round;
      CMiniGamePuzzleElement* held = game.pieces[game.heldPiece];
      while (held->rotation != 0) game.OnKeyDown(2, jigsawPack(int(c.x), int(c.y)));
      const Point2f place = game.places[held->spriteIndex - 2];
      const int x = int(place.x) + 20, y = int(place.y) + 50;  // the box centre in place
      game.OnMouseMove(0, jigsawPack(x, y));
      game.OnKeyDown(1, jigsawPack(x, y));
      ASSERT_EQ(held->state, 2) << "round " << round;
      game.Update(0.025f);
    }
    EXPECT_EQ(game.won, 1);
    EXPECT_EQ(SoundCount("mg08_2_set"), 22);
    game.Draw(1.0f);
  }
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

}  // namespace
