// The splash pictures' timing, the first screen's loading steps and its wait for a key, and
// the seeding of an empty high-score table.
#include "app/app_world.h"
#include "app/splash.h"
#include "app_fixture.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "scene/level.h"
#include "support/world_builder.h"
#include "world/trigger_system.h"

namespace {

class SplashTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
  }
  // Steps until the top screen is no longer the given one; answers the number of steps. The
  // screens are compared by name: the next screen may be built where the last one was freed.
  int stepsUntilGone(UIWnd* w, int limit) {
    const std::string shown = kind(w);
    int n = 0;
    while (kind(top()) == shown && n < limit) {
      steps(1);
      ++n;
    }
    return n;
  }
};

TEST_F(SplashTest, PicturesStayTheirTimeThenTheFirstScreenFollows) {
  writeFile(dir.file("data/splash.ini"),
            "[splash]\nnum=2\nsplash0_spr=data\\missing0.tga\nsplash0_time=1000\nsplash1_time=2000\n");
  auto* splash = static_cast<UIMenuSplashScreen*>(push(new UIMenuSplashScreen()));
  EXPECT_EQ(splash->next, 1);
  steps(40);  // picture 0 reaches its 1000 ms
  EXPECT_EQ(splash->next, 1);
  steps(1);
  EXPECT_EQ(splash->next, 2);
  EXPECT_EQ(splash->time, 2000);
  EXPECT_EQ(stepsUntilGone(splash, 200), 81);  // 80 steps of picture 1, then the switch
  EXPECT_EQ(stack(), (std::vector<std::string>{"FirstScreen"}));
}

TEST_F(SplashTest, NoPicturesLeadToTheFirstScreenAtTheFirstStep) {
  UIWnd* splash = push(new UIMenuSplashScreen());
  EXPECT_EQ(stepsUntilGone(splash, 10), 1);
  EXPECT_EQ(stack(), (std::vector<std::string>{"FirstScreen"}));
}

TEST_F(SplashTest, KeysDoNotSkipPictures) {
  writeFile(dir.file("data/splash.ini"), "[splash]\nnum=1\nsplash0_time=1000\n");
  UIWnd* splash = push(new UIMenuSplashScreen());
  g_AppRoot->OnKeyDown(13, 0);
  g_AppRoot->OnKeyDown(1, 0);
  EXPECT_EQ(stepsUntilGone(splash, 100), 41);
}

std::vector<float> g_progress;

TEST_F(SplashTest, WithoutAWorldTheFirstScreenShowsOnlyTheFirstAndLastValues) {
  g_progress.clear();
  g_FirstScreenProgressHook = [](float p) { g_progress.push_back(p); };
  push(new UIFirstScreen());
  steps(1);
  g_FirstScreenProgressHook = nullptr;
  EXPECT_EQ(g_progress, (std::vector<float>{0.0f, 1.0f}));
}

std::vector<std::string> g_log;

TEST_F(SplashTest, WithAWorldTheTwelveStepsRunInOrderInOneUpdate) {
  CTriggerSystem world;
  g_TriggerSystem = &world;
  g_progress.clear();
  g_log.clear();
  g_FirstScreenProgressHook = [](float p) { g_progress.push_back(p); };
  g_AppWorldHooks.loadResources = [](CTriggerSystem* w) { g_log.push_back(w->loadRuntimeState ? "resources" : "?"); };
  g_AppWorldHooks.loadDiaryPages = [](CTriggerSystem*) { g_log.push_back("diary"); };
  g_AppWorldHooks.createControlPoint = [](CTriggerSystem*) { g_log.push_back("control point"); };
  auto* first = static_cast<UIFirstScreen*>(push(new UIFirstScreen()));
  steps(1);
  g_FirstScreenProgressHook = nullptr;
  EXPECT_EQ(g_progress, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"resources", "diary", "control point"}));
  EXPECT_EQ(world.soundOn, 1);
  // The comics went into the world's own list (the map and the loading screen find them there).
  for (const char* n : {"data\\1-1.anm", "data\\2-1.anm", "data\\3-1.anm", "data\\4-1.anm", "data\\5-1.anm"})
    EXPECT_NE(world.FindAnimation(n), nullptr) << n;
  EXPECT_EQ(first->finished, 1);
  EXPECT_EQ(first->FindChild("PressAnyKey")->disabled, 0);
  EXPECT_EQ(first->FindChild("Loading")->disabled, 1);
  EXPECT_FLOAT_EQ(first->FindChild("Progress")->GetValue(), 1.0f);
  g_TriggerSystem = nullptr;
}

// The replacement round's scene is activated while loading, for its pictures; the game must
// still start on the map (no current level) when game.ini names no start level.
TEST_F(SplashTest, TheReplacementRoundIsActivatedButNoLevelStaysCurrent) {
  {
    CTriggerSystem design;
    wbAddLevel(design, "Level01");
    wbAddLevel(design, "ChangeMinigame01");
    std::vector<unsigned char> bytes = wbSaveBytes(design);
    makeDirs(dir.file("data"));
    writeFile(dir.file("data/test.tsf"), std::string(bytes.begin(), bytes.end()));
  }
  CTriggerSystem world;
  g_TriggerSystem = &world;
  g_log.clear();
  g_AppWorldHooks.setCurrentLevel = [](CTriggerSystem* w, int i) { g_log.push_back(w->GetLevel(i)->name); };
  push(new UIFirstScreen());
  steps(1);
  ASSERT_EQ(world.levels.GetSize(), 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"ChangeMinigame01"}));
  EXPECT_EQ(world.currentLevel, -1);
  g_TriggerSystem = nullptr;
}

TEST_F(SplashTest, KeyBeforeLoadingDoesNothingAndTheFirstKeyAfterOpensTheMainMenuWithTheNewPlayerDialog) {
  UIWnd* first = push(new UIFirstScreen());
  EXPECT_EQ(first->FindChild("PressAnyKey")->disabled, 1);
  g_AppRoot->OnKeyDown(65, 0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"FirstScreen"}));
  steps(1);
  g_AppRoot->OnKeyDown(65, 0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN", "MENU_PLAYER_CRE"}));
}

TEST_F(SplashTest, WithAPlayerTheMainMenuOpensAloneSevenSecondsAfterLoading) {
  profileSetPlayer("Ann");
  profileSetInt("Ann", "Tips", 1);
  push(new UIFirstScreen());
  steps(1);   // loads
  steps(279);  // 6975 ms
  EXPECT_EQ(stack(), (std::vector<std::string>{"FirstScreen"}));
  steps(1);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
}

TEST_F(SplashTest, EmptyHighScoreTableIsSeededOnceAndAFilledOneIsKept) {
  SeedDefaultScores();
  char name[64] = {};
  int score = 0;
  scoresGetString("default", "name_1", name, sizeof name);
  scoresGetInt("default", "scores_10", &score);
  EXPECT_STREQ(name, "Ada");
  EXPECT_EQ(score, 5000);
  scoresSetString("default", "name_1", "Zed");
  SeedDefaultScores();
  scoresGetString("default", "name_1", name, sizeof name);
  EXPECT_STREQ(name, "Zed");
}

}  // namespace
