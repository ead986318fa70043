// Game progress: the steps rebuilt from the control point, the profile keys, the developer
// word and the progress file.
#include <gtest/gtest.h>

#include <string>

#include "behaviour_fixture.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/sys.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "support/temp_dir.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

TEST(MinigameCount, TableByProgress) {
  struct Case {
    int progress;
    int count;
  } cases[] = {{-1, 0}, {0, 0}, {1, 2}, {7, 16}, {8, 19}, {16, 34}, {26, 52}, {27, 54}, {28, 0}};
  for (const Case& c : cases) EXPECT_EQ(MinigameCountForProgress(c.progress), c.count) << c.progress;
}

// A world with the levels and global triggers of the first four steps, a player profile in a
// temporary user folder, and a control point taken after "loading".
class ProgressTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    iniCacheFree();
    g_currentPlayer[0] = 0;
    writeFile("game.ini", "[main]\r\nname=Test Game\r\ncur_player=Anna\r\n");
    iniCacheFree();
    profileInitPaths();
    const char* levels[] = {"Level01", "Level02", "Level03", "Level05"};
    const char* triggers[] = {"ВыйгралиАдминистрацию", "ВыйгралиБар01", "ВыйгралиДомДяди01", "ВыйгралиПолицию"};
    for (int i = 0; i < 4; ++i) {
      wbAddLevel(*world, levels[i]);
      CTrigger* t = wbAddGlobalTrigger(*world, triggers[i], new CTriggerCondition());
      t->onceOnly = 1;
      CTriggerAction* a = wbAddAction(t, "SET_LEVEL_IS_DONE");
      a->worldParam = nameDup(levels[i]);
    }
    world->SortLevels();
    for (const char* d : {"ДомДяди_Документы", "Other"}) wbAddItemDesc(*world, d);
    for (int i = 0; i < 5; ++i) *world->mapButtons.At(i) = new CInterfaceButton(5 + i);
    world->CreateControlPoint();
    for (int i = 1; i <= 27; ++i) world->levelScores.Add(i * 10);
  }
  void TearDown() override {
    BehaviourTest::TearDown();
    iniCacheFree();
    g_currentPlayer[0] = 0;
    g_profilePath[0] = 0;
    g_scoresPath[0] = 0;
  }
  int Profile(const char* key, int def = -12345) {
    int v = def;
    profileGetInt("Anna", key, &v, -1000000, 1000000, def);
    return v;
  }
  CLevel* L(const char* name) { return world->FindLevel(name); }
  CTrigger* T(const char* name) { return world->FindTrigger(name); }

  TempDir work_{true};
  TempDir home_;
  ScopedUserHome userHome_{home_.path() + "/xdg"};
};

TEST_F(ProgressTest, StepReplaysEarlierStepsAndRunsItsOwnTrigger) {
  world->highestGameProgress = 3;
  world->ApplyGameProgress(2);
  EXPECT_EQ(world->gameProgress, 2);
  EXPECT_EQ(world->diaryPage, 2);
  EXPECT_EQ(world->pageProgressPage, 2);
  EXPECT_EQ(world->pageProgressText, 0);
  // Step 1 is spent: its trigger and level disabled; step 2's trigger ran.
  EXPECT_EQ(T("ВыйгралиАдминистрацию")->enabled, 0);
  EXPECT_EQ(L("Level01")->enabled, 0);
  EXPECT_EQ(T("ВыйгралиБар01")->fireCount, 1);
  EXPECT_EQ(L("Level02")->done, 1);
  EXPECT_EQ(L("Level02")->enabled, 1);
  // Reached flags of the steps up to 2 only.
  EXPECT_EQ(L("Level01")->reserved, 1);
  EXPECT_EQ(L("Level02")->reserved, 1);
  EXPECT_EQ(L("Level03")->reserved, 0);
  EXPECT_EQ(T("ВыйгралиДомДяди01")->enabled, 1);
  // Score: the pages before the step.
  EXPECT_EQ(world->baseScore, 10 + 20);
  EXPECT_FLOAT_EQ(world->score, 0.0f);
  EXPECT_EQ(world->color, 0xFFFFFFFFu);
}

TEST_F(ProgressTest, ApplyingTwiceGivesTheSameState) {
  world->highestGameProgress = 3;
  world->ApplyGameProgress(2);
  world->ApplyGameProgress(2);
  EXPECT_EQ(T("ВыйгралиБар01")->fireCount, 1);  // rebuilt from the copy, not run twice
  EXPECT_EQ(L("Level02")->done, 1);
  EXPECT_EQ(world->levels.GetSize(), 4);
}

TEST_F(ProgressTest, BrowsingBackRebuildsTheEarlierStepAndKeepsTheHighest) {
  world->highestGameProgress = 3;
  world->ApplyGameProgress(3);
  EXPECT_EQ(L("Level03")->done, 1);
  world->ApplyGameProgress(1);
  EXPECT_EQ(world->gameProgress, 1);
  EXPECT_EQ(world->highestGameProgress, 3);
  EXPECT_EQ(L("Level03")->done, 0);
  EXPECT_EQ(T("ВыйгралиБар01")->fireCount, 0);
  EXPECT_EQ(T("ВыйгралиБар01")->enabled, 1);
  EXPECT_EQ(Profile("GameProgress"), 3);
}

TEST_F(ProgressTest, StepIsClampedToTheHighest) {
  world->highestGameProgress = 1;
  world->ApplyGameProgress(4);
  EXPECT_EQ(world->gameProgress, 1);
  world->ApplyGameProgress(-3);
  EXPECT_EQ(world->gameProgress, 0);
}

TEST_F(ProgressTest, StoryItemsOfAStepOnlyWhileThatStepIsShown) {
  world->highestGameProgress = 4;
  world->ApplyGameProgress(3);
  EXPECT_NE(world->inventory->FindObject("ДомДяди_Документы"), nullptr);
  world->ApplyGameProgress(4);
  EXPECT_EQ(world->inventory->FindObject("ДомДяди_Документы"), nullptr);
}

TEST_F(ProgressTest, MapButtonsAndTheGameWonButton) {
  world->highestGameProgress = 1;
  world->ApplyGameProgress(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world->mapButtons[i]->visible, i < 4 ? 1 : 0) << i;
  world->winGame = 1;
  world->ApplyGameProgress(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world->mapButtons[i]->visible, i < 4 ? 0 : 1) << i;
  EXPECT_EQ(world->winGame, 0);
  EXPECT_EQ(Profile("MinigameCount"), 54);
  for (int i = 0; i < 4; ++i) EXPECT_GE(CMap::s_endPictures[i], 0);
}

TEST_F(ProgressTest, CompleteGameAppliesStep26AndReturnsToTheMenu) {
  for (int stored : {27, 30}) {
    blog.screens.clear();
    world->highestGameProgress = stored;
    world->ApplyGameProgress(stored);
    EXPECT_EQ(world->highestGameProgress, 26);
    EXPECT_EQ(world->gameProgress, 26);
    EXPECT_EQ(blog.screens, std::vector<int>{WORLD_SCREEN_MAIN_MENU_AFTER_GAME});
  }
}

TEST_F(ProgressTest, ProfileKeysAreWrittenAndMinigameCountNeverFalls) {
  world->highestGameProgress = 8;
  world->trackGoodMove = 0;
  world->SaveProfile();
  EXPECT_EQ(Profile("GameProgress"), 8);
  EXPECT_EQ(Profile("TrackGoodMove"), 1 - 1);
  EXPECT_EQ(Profile("MinigameCount"), 19);
  EXPECT_EQ(Profile("ScoreLevel01"), 10);
  EXPECT_EQ(Profile("ScoreLevel27"), 270);
  profileSetInt("Anna", "MinigameCount", 40);
  world->SaveProfile();
  EXPECT_EQ(Profile("MinigameCount"), 40);
  world->levelScores.Clear();
  world->levelScores.Add(5);
  world->SaveProfile();
  EXPECT_EQ(Profile("ScoreLevel01"), 5);
  EXPECT_EQ(Profile("ScoreLevel02"), 0);
}

TEST_F(ProgressTest, LoadProfileReadsKeysWithRangesAndApplies) {
  profileSetPlayer("Anna");
  profileSetInt("Anna", "GameProgress", 2);
  profileSetInt("Anna", "TrackGoodMove", 7);  // out of range: the default
  profileSetInt("Anna", "ScoreLevel01", 150);
  profileSetInt("Anna", "ScoreLevel02", 200000);  // out of range: 0
  world->LoadProfile();
  EXPECT_EQ(world->highestGameProgress, 2);
  EXPECT_EQ(world->trackGoodMove, 1);
  ASSERT_EQ(world->levelScores.GetCount(), 27);
  EXPECT_EQ(world->levelScores[0], 150);
  EXPECT_EQ(world->levelScores[1], 0);
  EXPECT_EQ(world->gameProgress, 2);
  EXPECT_EQ(world->baseScore, 150);
}

TEST_F(ProgressTest, WithoutAPlayerTheGameStartsAtStepZero) {
  writeFile("game.ini", "[main]\r\nname=Test Game\r\n");
  iniCacheFree();
  world->LoadProfile();
  EXPECT_EQ(world->highestGameProgress, 0);
  EXPECT_EQ(world->gameProgress, 0);
  EXPECT_EQ(world->trackGoodMove, 1);
  EXPECT_EQ(L("Level01")->reserved, 0);
}

TEST_F(ProgressTest, CheatWithoutALevelAdvancesOneStep) {
  world->highestGameProgress = 1;
  world->gameProgress = 1;
  world->currentLevel = -1;
  world->CheatLevelUp();
  EXPECT_EQ(world->highestGameProgress, 2);
  EXPECT_EQ(world->gameProgress, 2);
  EXPECT_EQ(L("Level02")->done, 1);
}

TEST_F(ProgressTest, CheatInALevelEnablesItsWinTrigger) {
  CTrigger* win = wbAddTrigger(L("Level02"), "ВыйтиИзУровня", new CTriggerCondition());
  win->enabled = 0;
  world->currentLevel = world->FindLevelIndex("Level02");
  world->CheatLevelUp();
  EXPECT_EQ(win->enabled, 1);
  EXPECT_EQ(world->highestGameProgress, 27);
}

TEST_F(ProgressTest, ProgressFileRoundTripsAndSkipsUnknownNames) {
  CTarget* a = wbAddTarget(*world, "A", 1, {1});
  CTarget* b = wbAddTarget(*world, "B", 1, {1});
  a->foundSound = nameDup("a1");
  b->foundSound = nameDup("b1");
  world->SaveProgress("progress.bin");
  std::string bytes = readFile("progress.bin");
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x00\x00\x00", 4));  // four levels
  // A name the world no longer has is read past; the next record still lands.
  nameSet(a->nameKey, "Z");
  world->SortTargets();
  nameSet(a->foundSound, "changed");
  nameSet(b->foundSound, "changed");
  world->LoadProgress("progress.bin");
  EXPECT_STREQ(b->foundSound, "b1");
  EXPECT_STREQ(a->foundSound, "changed");
  // A missing file and a damaged length change nothing.
  world->LoadProgress("missing.bin");
  writeFile("short.bin", std::string("\x05\x00\x00\x00\xff\xff\xff\x7f", 8));
  world->LoadProgress("short.bin");
  EXPECT_STREQ(b->foundSound, "b1");
}

}  // namespace
