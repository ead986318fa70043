// The fortepiano: the tune played stage by stage, the player repeating it through the key masks,
// clicks ignored during playback, a wrong key failing and replaying the stage, the win after
// stage 5 and the close 4 s after the last note; pressed time 0; missing pictures.
#include <string>
#include <vector>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/fortepiano.h"
#include "minigames/late/sprite_extender.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "support/temp_dir.h"

namespace {

class FortepianoTest : public FirstTest {
 protected:
  void Data(int pressedMs = 200) {
    const std::string f = "data/l10_1/minigame/";
    Picture(f + "back.jpg", 32, 32);
    Picture(f + "frame.tga", 32, 32);
    Picture(f + "carvingadd.tga", 30, 20);
    Picture(f + "pinion.tga", 10, 100);
    std::string ini =
        "[frame]\nx=0\ny=0\n[label]\nx=300\ny=300\n[pinion0]\nx=5\ny=5\nh=20\n[pinion1]\nx=50\ny=5\nh=20\n";
    for (int k = 1; k <= 5; ++k) {
      Picture(f + "floweractiv" + std::to_string(k) + ".tga", 10, 10);
      Picture(f + "flower_add" + std::to_string(k) + ".tga", 10, 10);
    }
    for (int k = 1; k <= 7; ++k) {
      const std::string n = std::to_string(k);
      Picture(f + "notbottom" + n + ".tga", 40, 100);
      Picture(f + "bottom" + n + ".tga", 40, 100);
      Picture(f + n + ".tga", 20, 40);
      writeFile(dir.file(f + "notbottom" + n + ".raw"), std::string(40 * 100, char(255)));
      ini += "[notbottom" + n + "]\nx=" + std::to_string(10 + 60 * (k - 1)) + "\ny=100\n";
      ini += "[bottom" + n + "]\nx=" + std::to_string(10 + 60 * (k - 1)) + "\ny=100\n";
    }
    writeFile(dir.file(f + "cut.ini"), ini);
    writeFile(dir.file(f + "gameplay.ini"), "[pressedtime]\nt=" + std::to_string(pressedMs) + "\n[pausetime]\nt=500\n");
    AddText("LEVEL10_1_MINIGAME01_ATTENTION", "Listen");
    AddText("LEVEL10_1_MINIGAME01_LOST", "Wrong");
  }
  static uint32_t KeyPoint(int k) { return At(10 + 60 * k + 20, 150); }
  // Steps until the player's turn (phase 1, no pause); false when it does not come.
  static bool UntilTurn(CFortepianoMinigame& g) {
    for (int i = 0; i < 400; ++i) {
      if (g.phase == 1 && !(g.pause > 0.0f) && g.currentKey < 0) return true;
      g.Update(0.025f);
    }
    return false;
  }
  static void Press(CFortepianoMinigame& g, int key) {
    g.OnKeyDown(1, KeyPoint(key));
    ASSERT_EQ(g.currentKey, key);
    for (int i = 0; i < 100 && g.currentKey >= 0; ++i) g.Update(0.025f);
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& b : bubbles) n += b == text;
    return n;
  }
};

const int kTune[11] = {3, 2, 5, 0, 1, 4, 6, 0, 4, 2, 5};

TEST_F(FortepianoTest, LoadAndFactory) {
  Data();
  CFortepianoMinigame g("piano");
  ASSERT_EQ(g.Load(), 1);
  EXPECT_FLOAT_EQ(g.pressedTime, 0.2f);
  EXPECT_FLOAT_EQ(g.pauseTime, 0.5f);
  for (int k = 0; k < 7; ++k) EXPECT_GE(g.masks[k], 0) << k;
  EXPECT_EQ(g.carvings[1]->width, -30);
  EXPECT_EQ(g.pinions[0]->height, 20);
  EXPECT_EQ(g.signs[2]->x, 300);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(CP1251("ОткрытьРояль"));
  ASSERT_NE(dynamic_cast<CFortepianoMinigame*>(m), nullptr);
  EXPECT_STREQ(m->trackName, "ambient_magnate_hall");
  EXPECT_EQ(m->playMusicType, 0);
  delete m;
}

TEST_F(FortepianoTest, WholeTuneWins) {
  Data();
  CFortepianoMinigame g("piano");
  g.Load();
  g.Start();
  for (int stage = 1; stage <= 5; ++stage) {
    // Clicks during the playback do nothing.
    g.Update(0.025f);
    g.OnKeyDown(1, KeyPoint(kTune[0]));
    EXPECT_EQ(g.pressedCount, 0);
    ASSERT_TRUE(UntilTurn(g)) << stage;
    EXPECT_EQ(g.stage, stage);
    for (int i = 0; i < 2 * stage + 1; ++i) Press(g, kTune[i]);
    g.Draw(1.0f);
  }
  EXPECT_EQ(g.stage, 6);
  EXPECT_EQ(Count("Listen"), 5);
  EXPECT_EQ(SoundCount("mg18_1_fail"), 0);
  g.Update(0.025f);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(effects.size(), 1u);
  int steps = 0;
  for (; steps < 400 && !g.closed; ++steps) g.Update(0.025f);
  EXPECT_EQ(g.closed, 1);
  EXPECT_NEAR(steps, 160, 2);
  EXPECT_EQ(g.active, 0);
}

TEST_F(FortepianoTest, WrongKeyReplaysTheStage) {
  Data();
  CFortepianoMinigame g("piano");
  g.Load();
  g.Start();
  ASSERT_TRUE(UntilTurn(g));
  Press(g, kTune[0]);
  // All notes entered is not reached yet: a wrong second key.
  g.OnKeyDown(1, KeyPoint(6));
  ASSERT_EQ(g.currentKey, 6);
  g.Update(0.025f);
  EXPECT_EQ(g.wrongKey, 1);
  EXPECT_EQ(SoundCount("mg18_1_fail"), 1);
  // Clicks are ignored while the wrong flag is set.
  g.OnKeyDown(1, KeyPoint(kTune[1]));
  EXPECT_EQ(g.currentKey, 6);
  g.Draw(1.0f);
  ASSERT_TRUE(UntilTurn(g));
  EXPECT_EQ(Count("Wrong"), 1);
  EXPECT_EQ(Count("Listen"), 2);
  EXPECT_EQ(g.stage, 1);
  EXPECT_EQ(g.pressedCount, 0);
  Press(g, kTune[0]);
  Press(g, kTune[1]);
  g.OnKeyDown(1, KeyPoint(kTune[2]));
  g.Update(0.025f);
  // All notes of the stage are in; until it ends, clicks do nothing.
  g.OnKeyDown(1, KeyPoint(0));
  EXPECT_EQ(g.currentKey, kTune[2]);
  EXPECT_EQ(g.pressedCount, 3);
  for (int i = 0; i < 20 && g.currentKey >= 0; ++i) g.Update(0.025f);
  EXPECT_EQ(g.stage, 2);
}

TEST_F(FortepianoTest, PressedTimeZeroEndsEachPressNextStep) {
  Data(0);
  CFortepianoMinigame g("piano");
  g.Load();
  g.Start();
  ASSERT_TRUE(UntilTurn(g));
  g.OnKeyDown(1, KeyPoint(kTune[0]));
  ASSERT_EQ(g.currentKey, kTune[0]);
  g.Update(0.025f);
  EXPECT_EQ(g.currentKey, -1);
  g.Draw(1.0f);
}

// A key clicked after the opening and before the first step is taken as the player's, then
// the stage's playback begins with it current and no play position: the game then plays the
// stage's notes from the first, each once, and reads nothing outside its tune.
TEST_F(FortepianoTest, KeyClickedBeforeTheFirstPlaybackLeavesThePlaybackWhole) {
  for (int pressedMs : {0, 200}) {
    Data(pressedMs);
    sounds.clear();
    CFortepianoMinigame g("piano");
    g.Load();
    g.Start();
    g.OnKeyDown(1, KeyPoint(6));
    ASSERT_EQ(g.currentKey, 6) << pressedMs;
    ASSERT_TRUE(UntilTurn(g)) << pressedMs;
    std::vector<std::string> notes;
    for (const std::string& n : SoundNames())
      if (n.rfind("mg18_1_key", 0) == 0) notes.push_back(n);
    const std::vector<std::string> expected = {"mg18_1_key" + std::to_string(kTune[0] + 1),
                                               "mg18_1_key" + std::to_string(kTune[1] + 1),
                                               "mg18_1_key" + std::to_string(kTune[2] + 1)};
    EXPECT_EQ(notes, expected) << pressedMs;
    EXPECT_EQ(g.stage, 1) << pressedMs;
  }
}

TEST_F(FortepianoTest, MissingPicturesDoNotCrash) {
  CFortepianoMinigame g("piano");
  g.Load();
  for (int k = 0; k < 7; ++k) EXPECT_EQ(g.keyRest[k], nullptr);
  g.Start();
  for (int i = 0; i < 100; ++i) g.Update(0.025f);
  g.OnKeyDown(1, At(100, 150));
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
