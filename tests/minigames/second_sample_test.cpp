// The sample game's memory cards: every picture loads, and the game is won by clicking each
// habitat and then its animal.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/second/memory.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

// Runs the sample game's memory cards against the real sample data when GAME_SAMPLE_DIR names it,
// and skips otherwise.
class SecondSampleTest : public FirstTest {
 protected:
  // Clears the ini cache after changing folder, since cached files are matched by the path as
  // given and a relative name from the previous folder would otherwise answer; if the first card
  // picture is absent it returns to the fixture's folder before reporting false.
  bool EnterSample() {
    const char* sample = std::getenv("GAME_SAMPLE_DIR");
    if (!sample || chdir(sample) != 0) return false;
    iniCacheFree();
    if (fileExists("data\\l9\\minigame1\\rev1.tga")) return true;
    LeaveSample();
    return false;
  }
  // A failed chdir ends the test at once, because later tests would run in the wrong folder.
  void LeaveSample() { ASSERT_EQ(chdir(dir.path().c_str()), 0); }
};

TEST_F(SecondSampleTest, MemoryCardsWonByClicks) {
  if (!EnterSample()) GTEST_SKIP() << "no sample memory cards";
  {
    CMinigameMemory game("mem");
    game.Load();
    for (int i = 0; i < 24; ++i) {
      ASSERT_NE(game.GetSprite(i), nullptr) << i;
      EXPECT_GT(game.GetSprite(i)->width, 0) << i;
    }
    game.Start();
    // Up to 60 steps of 0.025 s, 1.5 s in all, to reach state 2, which the clicks below need.
    for (int i = 0; i < 60 && game.state != 2; ++i) game.Update(0.025f);
    ASSERT_EQ(game.state, 2);
    for (int c = 0; c < 10; ++c) {
      for (int card : {c, game.partner[c]}) {
        // Clicks 45 and 55 pixels in from the card's top-left corner, first on card c and then on
        // partner[c].
        uint32_t pos = At(game.cardX[card] + 45, game.cardY[card] + 55);
        game.OnMouseMove(0, pos);
        game.OnKeyDown(1, pos);
      }
      Steps(game, 30);
      EXPECT_EQ(game.faceUp[c], 1) << c;
    }
    game.Update(0.025f);
    EXPECT_EQ(game.won, 1);
    game.Draw(1.0f);
  }
  LeaveSample();
}

}  // namespace
