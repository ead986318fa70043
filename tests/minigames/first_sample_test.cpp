// The sample game's first-batch pictures: the laboratory lock opened by clicks alone from its
// random deal, and the uncle's letter loading its three pictures.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/first/laboratory_lock.h"
#include "minigames/first/uncle_letter.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

class FirstSampleTest : public FirstTest {
 protected:
  // Works in the sample folder; false (test skipped) when there is none.
  bool EnterSample() {
    const char* sample = std::getenv("GAME_SAMPLE_DIR");
    if (!sample || chdir(sample) != 0) return false;
    iniCacheFree();
    if (fileExists("data\\l8\\mini_game\\l8_stairs1.tga")) return true;
    LeaveSample();
    return false;
  }
  void LeaveSample() { ASSERT_EQ(chdir(dir.path().c_str()), 0); }
};

TEST_F(FirstSampleTest, LaboratoryLockOpensByClicks) {
  if (!EnterSample()) GTEST_SKIP() << "no sample laboratory lock";
  {
    CMinigameLaboratoryLock game("lock");
    game.Load();
    for (int i = 0; i < 19; ++i) {
      ASSERT_NE(game.GetSprite(i), nullptr) << i;
      EXPECT_GT(game.GetSprite(i)->width, 0) << i;
    }
    StartPlay(game);
    for (int cell = 0; cell < game.turns.GetSize(); ++cell) {
      float x, y;
      game.GetCellPos(cell % game.columns, cell / game.columns, &x, &y);
      while (game.turns[cell] != 0) {
        game.OnKeyDown(1, At(int(x) + 21, int(y) + 21));
        ASSERT_EQ(game.turning, 1) << cell;
        Steps(game, 14);
      }
    }
    game.Update(0.025f);
    EXPECT_EQ(game.won, 1);
    Steps(game, 40);
    game.Draw(1.0f);
  }
  LeaveSample();
}

TEST_F(FirstSampleTest, LetterPicturesLoad) {
  if (!EnterSample()) GTEST_SKIP() << "no sample letter pictures";
  {
    CMinigameUncleLetter game("letter");
    game.Load();
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(game.GetSprite(i), nullptr);
      EXPECT_GT(game.GetSprite(i)->width, 0) << i;
    }
    EXPECT_EQ(game.GetSprite(2)->width, 420);
  }
  LeaveSample();
}

}  // namespace
