// The sample game's gear train: its pictures and ini load, and the chain is completed and won by
// clicks alone.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "first_fixture.h"
#include "graphics/sprite.h"
#include "minigames/late/gears.h"
#include "platform/file.h"
#include "platform/ini.h"

namespace {

class LateSampleTest : public FirstTest {
 protected:
  // Works in the sample folder; false (test skipped) when there is none.
  bool EnterSample() {
    const char* sample = std::getenv("GAME_SAMPLE_DIR");
    if (!sample || chdir(sample) != 0) return false;
    iniCacheFree();
    if (fileExists("data\\l1_2\\minigame02\\gears.ini")) return true;
    LeaveSample();
    return false;
  }
  void LeaveSample() { ASSERT_EQ(chdir(dir.path().c_str()), 0); }
};

TEST_F(LateSampleTest, GearTrainWonByClicks) {
  if (!EnterSample()) GTEST_SKIP() << "no sample gear train";
  {
    CMinigameGears g("gears");
    g.Load();
    for (int i = 0; i < 7; ++i) {
      ASSERT_NE(g.sprites[i], nullptr) << i;
      EXPECT_GT(g.sprites[i]->width, 0) << i;
    }
    EXPECT_EQ(g.sprites[3]->height, 200);  // four frames of the 200-pixel gear
    EXPECT_EQ(g.gears[6].cycleTime, 1050);
    StartPlay(g);
    const int gearOf[7] = {0, 5, 1, 3, 2, 6, 4};
    for (int p = 1; p <= 6; ++p) {
      const GearWheel& w = g.gears[gearOf[p]];
      g.OnKeyDown(1, At(w.x, w.y));
      ASSERT_EQ(g.held, gearOf[p]);
      g.OnKeyDown(1, At(g.pins[p].x, g.pins[p].y));
      ASSERT_EQ(g.held, -1);
    }
    g.Update(0.025f);
    EXPECT_EQ(g.won, 1);
    g.Draw(1.0f);
    g.ReleaseSprites();
  }
  LeaveSample();
}

}  // namespace
