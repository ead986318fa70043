// The level loading screen: its fixed progress steps and pauses, the switch to the map's
// pending level (Level07 leads to Level08), the comics of the level (loaded here, played on
// the map afterwards) and the closing key.
#include <gtest/gtest.h>

#include <memory>

#include "animation/anim_keys.h"
#include "animation/anim_list.h"
#include "animation/anim_object.h"
#include "animation/animation.h"
#include "level_fixture.h"
#include "platform/ini.h"
#include "scene/level.h"
#include "scene/loading_screen.h"
#include "scene/map.h"
#include "ui/ui_wnd.h"
#include "world/names.h"

namespace {

struct PassLog {
  std::vector<int> waits;
  std::vector<float> progressAtWait;
  std::vector<int> switched;
  float progressAtSwitch = -1.0f;
};
PassLog* g_pass = nullptr;
UILevelLoadingScreen* g_screen = nullptr;

float progressOf(UILevelLoadingScreen* s) {
  UIWnd* p = s->FindChild("Progress");
  return p ? p->GetValue() : -1.0f;
}

class LoadingTest : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    makeDirs(dir.file("data/menu"));
    writeFile(dir.file("data/menu/level_loading.ini"),
              "[Fon]\ntype=sprite\n[Dialog]\ntype=sprite\n[Progress]\ntype=progress\nx=10\ny=10\nxs=100\nys=10\n"
              "[PressAnyKey]\ntype=text\nname=Press\n[Loading]\ntype=text\nname=Loading\n"
              "[LevelTime]\ntype=text\n[LevelLocation]\ntype=text\n[LevelText]\ntype=text\n");
    writeFile(dir.file("data/load_comics.ini"), "[Level01]\nName=data\\comics\\missing.anm\n");
    savedWait = g_LevelLoadingWait;
    savedSwitch = g_LevelLoadingSetLevel;
    g_pass = &pass;
    g_LevelLoadingWait = [](int ms) {
      g_pass->waits.push_back(ms);
      g_pass->progressAtWait.push_back(progressOf(g_screen));
    };
    g_LevelLoadingSetLevel = [](CTriggerSystem* w, int index) {
      g_pass->switched.push_back(index);
      g_pass->progressAtSwitch = progressOf(g_screen);
      w->currentLevel = index;
    };
  }
  void TearDown() override {
    root.reset();
    g_LevelLoadingWait = savedWait;
    g_LevelLoadingSetLevel = savedSwitch;
    g_pass = nullptr;
    g_screen = nullptr;
    SceneDrawTest::TearDown();
  }
  // A new loading screen, a child of the fixture's root as on the screen stack.
  UILevelLoadingScreen* OpenScreen() {
    auto* screen = new UILevelLoadingScreen();
    g_screen = screen;
    root->AddChild(screen);
    return screen;
  }
  std::unique_ptr<UIWnd> root = std::make_unique<UIWnd>();  // deleted before the display goes
  PassLog pass;
  void (*savedWait)(int) = nullptr;
  void (*savedSwitch)(CTriggerSystem*, int) = nullptr;
};

TEST_F(LoadingTest, PassShowsItsStagesAndSwitchesToThePendingLevel) {
  wbAddLevel(*world, "Level01");
  CLevel* target = wbAddLevel(*world, "Level02");
  target->startTime = wideDup(u"Morning");
  target->startText = wideDup(u"A long day.");
  world->map->pendingLevel = 1;
  auto* screen = OpenScreen();
  ASSERT_NE(screen->FindChild("LevelTime"), nullptr);
  EXPECT_EQ(std::u16string(screen->FindChild("LevelTime")->text), u"Morning");
  EXPECT_EQ(std::u16string(screen->FindChild("LevelText")->text), u"A long day.");
  EXPECT_EQ(screen->FindChild("PressAnyKey")->disabled, 1);

  // Keys before the pass are swallowed and keep the screen.
  EXPECT_EQ(screen->OnKeyDown(1, 0), 1);
  EXPECT_EQ(root->children[0], screen);

  EXPECT_EQ(screen->Update(25), 1);
  EXPECT_EQ(pass.waits, (std::vector<int>{100, 200, 200, 100, 100, 975}));
  EXPECT_EQ(pass.progressAtWait, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.7f, 0.8f, 0.9f}));
  EXPECT_FLOAT_EQ(pass.progressAtSwitch, 0.4f);
  EXPECT_FLOAT_EQ(progressOf(screen), 1.0f);
  EXPECT_EQ(pass.switched, (std::vector<int>{1}));
  EXPECT_EQ(world->currentLevel, 1);
  EXPECT_EQ(world->map->state, 0);
  EXPECT_FLOAT_EQ(world->map->stateTimer, 1.0f);
  EXPECT_EQ(target->fadeState, 2);
  EXPECT_EQ(target->shown, 1);
  EXPECT_FLOAT_EQ(target->opacity, 1.0f);
  EXPECT_EQ(screen->finished, 1);
  EXPECT_EQ(screen->stage, 2);
  EXPECT_EQ(screen->FindChild("PressAnyKey")->disabled, 0);
  EXPECT_EQ(screen->FindChild("Loading")->disabled, 1);
  EXPECT_EQ(screen->Draw(), 1);

  // A second update runs no second pass.
  screen->Update(25);
  EXPECT_EQ(pass.waits.size(), 6u);
  // The first key after the pass closes the screen.
  EXPECT_EQ(screen->OnKeyDown(65, 0), 1);
  EXPECT_EQ(root->children[0], nullptr);
}

TEST_F(LoadingTest, EnteringLevel07EndsInLevel08) {
  for (const char* n : {"Level06", "Level07", "Level08"}) wbAddLevel(*world, n);
  world->map->pendingLevel = 1;
  auto* screen = OpenScreen();
  screen->Update(2000);
  EXPECT_EQ(pass.switched, (std::vector<int>{1, 2}));
  EXPECT_EQ(world->currentLevel, 2);
  EXPECT_EQ(world->levels[2]->shown, 1);
  EXPECT_EQ(world->levels[1]->shown, 0);
  // A pass that already took a second needs no final pause.
  EXPECT_EQ(pass.waits.size(), 5u);
}

TEST_F(LoadingTest, WithoutAValidPendingLevelNothingIsSwitchedButThePassEnds) {
  wbAddLevel(*world, "Level01");
  world->map->pendingLevel = 5;
  auto* screen = OpenScreen();
  EXPECT_EQ(screen->FindChild("LevelTime")->text[0], 0);
  screen->Update(25);
  EXPECT_EQ(screen->finished, 1);
  EXPECT_TRUE(pass.switched.empty());
  for (CLevel* l : world->levels) EXPECT_EQ(l->shown, 0);
}

TEST_F(LoadingTest, LevelWithAMissingComicsLoadsNormally) {
  wbAddLevel(*world, "Level01");
  world->map->pendingLevel = 0;
  auto* screen = OpenScreen();
  screen->Update(25);  // the comics entry names no animation of the world
  EXPECT_EQ(screen->finished, 1);
  EXPECT_EQ(world->levels[0]->shown, 1);
}

// The level's comic, found in the world's list, is loaded by the loading screen; back on the
// map the progress step starts it, the world's step advances its clock, its overlay pass draws
// it, and it plays to its end and fades out.
TEST_F(LoadingTest, TheLevelsComicLoadsAndThenPlaysOnTheMapToItsEnd) {
  makeDirs(dir.file("data/comics"));
  {
    C_Animation one("data\\comics\\one.anm");
    C_AnimationObject* node = new C_AnimationObject();
    animKeyAdd(node->alpha, 0.0f);
    animKeyAdd(node->alpha, 1.0f);
    one.AddRoot(node);
    ASSERT_EQ(one.Save(), S_OK);
  }
  writeFile(dir.file("data/load_comics.ini"), "[Level01]\nName=data\\comics\\one.anm\n");
  iniCacheFree();
  ASSERT_NE(world->animations, nullptr);
  world->animations->Add("data\\comics\\one.anm");  // as the first screen adds the comics
  C_Animation* comic = world->FindAnimation("data\\comics\\one.anm");
  ASSERT_NE(comic, nullptr);
  EXPECT_EQ(comic->GetRootCount(), 0);
  wbAddLevel(*world, "Level01");
  world->map->pendingLevel = 0;
  auto* screen = OpenScreen();
  screen->Update(25);
  EXPECT_EQ(comic->GetRootCount(), 1);
  EXPECT_FLOAT_EQ(comic->GetDuration(), 1.0f);

  world->currentLevel = -1;
  world->map->state = 2;
  world->SetPendingComics("data\\comics\\one.anm");
  world->ApplyGameProgress(0);
  ASSERT_EQ(world->map->comics, comic);
  float shown = -1.0f;
  int frames = 0;
  for (; world->map->comics && frames < 400; ++frames) {
    world->Update(25);
    world->DrawOverlay();
    if (world->map->comics) {
      EXPECT_GE(world->map->comicsShownTime, shown);
      shown = world->map->comicsShownTime;
    }
  }
  EXPECT_EQ(world->map->comics, nullptr);
  EXPECT_FLOAT_EQ(shown, 1.0f);
  EXPECT_NEAR(frames, 82, 2);  // 1 s of the comic, then 1 s of fade
}

}  // namespace
