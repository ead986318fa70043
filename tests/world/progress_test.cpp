// Game progress: the steps rebuilt from the control point, the profile keys, the developer
// word and the progress file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "animation/anim_list.h"
#include "animation/anim_object.h"
#include "animation/animation.h"
#include "behaviour_fixture.h"
#include "platform/cp1251.h"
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
    // Russian names as the design file stores them: code page 1251 bytes.
    const char* triggers[] = {CP1251("ВыйгралиАдминистрацию"), CP1251("ВыйгралиБар01"), CP1251("ВыйгралиДомДяди01"),
                              CP1251("ВыйгралиПолицию")};
    for (int i = 0; i < 4; ++i) {
      wbAddLevel(*world, levels[i]);
      CTrigger* t = wbAddGlobalTrigger(*world, triggers[i], new CTriggerCondition());
      t->onceOnly = 1;
      CTriggerAction* a = wbAddAction(t, "SET_LEVEL_IS_DONE");
      a->worldParam = nameDup(levels[i]);
    }
    world->SortLevels();
    for (const char* d : {CP1251("ДомДяди_Документы"), "Other"}) wbAddItemDesc(*world, d);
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
  EXPECT_EQ(T(CP1251("ВыйгралиАдминистрацию"))->enabled, 0);
  EXPECT_EQ(L("Level01")->enabled, 0);
  EXPECT_EQ(T(CP1251("ВыйгралиБар01"))->fireCount, 1);
  EXPECT_EQ(L("Level02")->done, 1);
  EXPECT_EQ(L("Level02")->enabled, 1);
  // Reached flags of the steps up to 2 only.
  EXPECT_EQ(L("Level01")->reserved, 1);
  EXPECT_EQ(L("Level02")->reserved, 1);
  EXPECT_EQ(L("Level03")->reserved, 0);
  EXPECT_EQ(T(CP1251("ВыйгралиДомДяди01"))->enabled, 1);
  // Score: the pages before the step.
  EXPECT_EQ(world->baseScore, 10 + 20);
  EXPECT_FLOAT_EQ(world->score, 0.0f);
  EXPECT_EQ(world->color, 0xFFFFFFFFu);
}

TEST_F(ProgressTest, ApplyingTwiceGivesTheSameState) {
  world->highestGameProgress = 3;
  world->ApplyGameProgress(2);
  world->ApplyGameProgress(2);
  EXPECT_EQ(T(CP1251("ВыйгралиБар01"))->fireCount, 1);  // rebuilt from the copy, not run twice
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
  EXPECT_EQ(T(CP1251("ВыйгралиБар01"))->fireCount, 0);
  EXPECT_EQ(T(CP1251("ВыйгралиБар01"))->enabled, 1);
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
  EXPECT_NE(world->inventory->FindObject(CP1251("ДомДяди_Документы")), nullptr);
  world->ApplyGameProgress(4);
  EXPECT_EQ(world->inventory->FindObject(CP1251("ДомДяди_Документы")), nullptr);
}

// The whole story in the names of the data (code page 1251): levels, won-triggers, buildings
// with their markers, story items, the Plasmatron, "Склад" and the kept value of "Вода".
TEST_F(ProgressTest, EveryStepOfTheStoryFindsItsNamesInTheData) {
  const struct {
    const char* level;
    int step;
  } levels[] = {{"Level05_2", 5},  {"Level06", 6},    {"Level07", 7},    {"Level08", 7},    {"Level05_3", 8},
                {"Level02_2", 9},  {"Level09", 10},   {"Level10", 11},   {"Level11", 12},   {"Level12", 13},
                {"Level01_2", 14}, {"Level09_1", 15}, {"Level13", 16},   {"Level02_3", 17}, {"Level10_1", 18},
                {"Level11_1", 19}, {"Level05_4", 20}, {"Level02_4", 21}, {"Level14", 22},   {"Level06_2", 23},
                {"Level15", 24},   {"Level16", 25},   {"Level02_5", 26}};
  const char* const laterTriggers[] = {CP1251("ВыйгралиПолицию2"),
                                       CP1251("ВыйгралиПристань"),
                                       CP1251("ВыйгралиЛабораторию"),
                                       CP1251("ВыйгралиПолицию3"),
                                       CP1251("ВыйгралиБар02"),
                                       CP1251("ВыйгралиСтарогоДиректора"),
                                       CP1251("ВыйгралиХоллМагната"),
                                       CP1251("ВыйгралиКабинетМагната"),
                                       CP1251("ВыйгралиСторожку"),
                                       CP1251("ВыйгралиАдминистрацию2"),
                                       CP1251("ВыйгралиСтарогоДиректора2"),
                                       CP1251("ВыйгралиБиблиотеку"),
                                       CP1251("ВыйгралиБар03"),
                                       CP1251("ВыйгралиХоллМагната2"),
                                       CP1251("ВыйгралиКабинетМагната2"),
                                       CP1251("ВыйгралиПолицию4"),
                                       CP1251("ВыйгралиБар04"),
                                       CP1251("ВыйгралиОтель"),
                                       CP1251("ВыйгралиПристань2"),
                                       CP1251("ВыйгралиСвалку"),
                                       CP1251("ВыйгралиАмбар"),
                                       CP1251("ВыйгралиБар05")};
  // Each building with the step whose win takes its "new" marker away.
  const struct {
    const char* name;
    int step;
  } buildings[] = {{CP1251("Администрация"), 1},
                   {CP1251("Бар"), 2},
                   {CP1251("Дом дяди"), 3},
                   {CP1251("Полиция"), 4},
                   {CP1251("Пристань"), 6},
                   {CP1251("Лаборатория"), 7},
                   {CP1251("Склад"), 7},
                   {CP1251("Дом директора"), 10},
                   {CP1251("Дом магната1"), 11},
                   {CP1251("Дом магната2"), 12},
                   {CP1251("Сторожка в зоопарке"), 13},
                   {CP1251("Библиотека"), 16},
                   {CP1251("Отель"), 22},
                   {CP1251("Свалка"), 24},
                   {CP1251("Спрятаные животные"), 25}};
  // Each story item with the steps at which it is held.
  const struct {
    const char* name;
    int from, to;
  } items[] = {{CP1251("ДомДяди_Документы"), 3, 3},
               {CP1251("Лаборатория_Трамблер"), 7, 7},
               {CP1251("СледыИзБиблиотеки"), 16, 19},
               {CP1251("Бар_Улики"), 17, 19},
               {CP1251("МагнатХолл_ПодозрительныеВещи"), 18, 18},
               {CP1251("МагнатКабинет_Улики"), 19, 19},
               {CP1251("Амбар_Слон"), 25, 26},
               {CP1251("Амбар_Жираф"), 25, 26},
               {CP1251("Амбар_Пантера"), 25, 26},
               {CP1251("Амбар_Котег"), 25, 26},
               {CP1251("Амбар_Зебра"), 25, 26},
               {CP1251("Амбар_Чек"), 25, 25}};
  for (const auto& l : levels) wbAddLevel(*world, l.level);
  world->SortLevels();
  for (const char* t : laterTriggers) wbAddGlobalTrigger(*world, t, new CTriggerCondition());
  for (const auto& b : buildings) {
    CMapObject* o = new CMapObject();
    o->name = nameDup(b.name);
    o->secondSpriteShown = 1;
    *world->map->buildings.At(world->map->buildings.GetSize()) = o;
  }
  CMapObject* water = new CMapObject();
  water->name = nameDup(CP1251("Вода"));
  *world->map->buildings.At(world->map->buildings.GetSize()) = water;
  world->map->SortObjectIndex();
  for (const auto& i : items) wbAddItemDesc(*world, i.name);
  // The data leaves every won-trigger disabled; only the applied step runs its own.
  for (CTrigger* t : world->triggers) t->enabled = 0;
  world->CreateControlPoint();
  world->highestGameProgress = 26;

  std::vector<const char*> triggerOfStep = {nullptr, CP1251("ВыйгралиАдминистрацию"), CP1251("ВыйгралиБар01"),
                                            CP1251("ВыйгралиДомДяди01"), CP1251("ВыйгралиПолицию")};
  triggerOfStep.insert(triggerOfStep.end(), std::begin(laterTriggers), std::end(laterTriggers));
  ASSERT_EQ(triggerOfStep.size(), 27u);
  std::vector<std::pair<const char*, int>> levelSteps = {
      {"Level01", 1}, {"Level02", 2}, {"Level03", 3}, {"Level05", 4}};
  for (const auto& l : levels) levelSteps.push_back({l.level, l.step});

  for (int step = 0; step <= 26; ++step) {
    SCOPED_TRACE(step);
    world->map->buildings[world->map->FindObjectIndex(CP1251("Вода"))]->animPhase = 0.25f + 0.01f * float(step);
    world->ApplyGameProgress(step);
    for (int k = 1; k <= 26; ++k) {
      CTrigger* t = T(triggerOfStep[size_t(k)]);
      ASSERT_NE(t, nullptr) << k;
      EXPECT_EQ(t->fireCount, k == step ? 1 : 0) << k;
      EXPECT_EQ(t->enabled, 0) << k;
    }
    for (const auto& [name, k] : levelSteps) {
      EXPECT_EQ(L(name)->reserved, k <= step ? 1 : 0) << name;
      EXPECT_EQ(L(name)->enabled, k < step ? 0 : 1) << name;
    }
    for (const auto& b : buildings) {
      CMapObject* o = world->map->buildings[world->map->FindObjectIndex(b.name)];
      EXPECT_EQ(o->secondSpriteShown, b.step <= step ? 0 : 1) << b.step;
    }
    for (const auto& i : items) {
      bool held = world->inventory->FindObject(i.name) != nullptr;
      EXPECT_EQ(held, step >= i.from && step <= i.to) << i.from;
    }
    EXPECT_EQ(world->plasmatronFilled, step >= 7 ? 1 : 0);
    EXPECT_FLOAT_EQ(world->map->buildings[world->map->FindObjectIndex(CP1251("Вода"))]->animPhase,
                    0.25f + 0.01f * float(step));
  }
}

// Won-triggers stay disabled in the data: the ordinary map pass never fires one early, and the
// step that applies it runs it once without enabling it.
TEST_F(ProgressTest, ADisabledWonTriggerRunsOnlyWhenItsStepIsApplied) {
  CTrigger* won = T(CP1251("ВыйгралиАдминистрацию"));
  won->enabled = 0;
  won->onceOnly = 0;
  world->CreateControlPoint();
  world->highestGameProgress = 1;
  world->ApplyGameProgress(0);
  for (int i = 0; i < 3; ++i) world->UpdateGlobalTriggers();
  EXPECT_EQ(T(CP1251("ВыйгралиАдминистрацию"))->fireCount, 0);
  EXPECT_EQ(L("Level01")->done, 0);
  world->ApplyGameProgress(1);
  won = T(CP1251("ВыйгралиАдминистрацию"));
  EXPECT_EQ(won->fireCount, 1);
  EXPECT_EQ(L("Level01")->done, 1);
  EXPECT_EQ(won->enabled, 0);
  for (int i = 0; i < 3; ++i) world->UpdateGlobalTriggers();
  EXPECT_EQ(won->fireCount, 1);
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

// A finished game (a progress past the last step) applies step 26 and returns to the main
// menu, and stays finished in the profile: the next start does the same.
TEST_F(ProgressTest, CompleteGameAppliesStep26AndReturnsToTheMenu) {
  for (int stored : {27, 30}) {
    SCOPED_TRACE(stored);
    blog.screens.clear();
    world->highestGameProgress = stored;
    world->ApplyGameProgress(stored);
    EXPECT_EQ(world->highestGameProgress, 26);
    EXPECT_EQ(world->gameProgress, 26);
    EXPECT_EQ(blog.screens, std::vector<int>{WORLD_SCREEN_MAIN_MENU_AFTER_GAME});
    EXPECT_EQ(Profile("GameProgress"), 27);
    blog.screens.clear();
    world->LoadProfile();
    EXPECT_EQ(blog.screens, std::vector<int>{WORLD_SCREEN_MAIN_MENU_AFTER_GAME}) << "the next start";
  }
}

// The last location won and the game finished in one step: the end pictures and the scores
// show, and their button (not the step itself) leads to the main menu.
TEST_F(ProgressTest, GameWonAndFinishedInOneStepShowsTheEndFirst) {
  world->winGame = 1;
  world->SetGameProgress(27);
  world->ApplyGameProgress(world->gameProgress);
  EXPECT_TRUE(blog.screens.empty());
  EXPECT_EQ(world->map->endOfGame, 1);
  EXPECT_EQ(world->mapButtons[4]->visible, 1);
  EXPECT_EQ(Profile("GameProgress"), 27);
  EXPECT_EQ(Profile("MinigameCount"), 54);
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
  // The intro as the first screen adds and loads it (a node stands for its loaded content).
  const int intro = world->animations->Add("data\\1-1.anm");
  world->animations->GetAt(intro)->AddRoot(new C_AnimationObject());
  world->LoadProfile();
  EXPECT_EQ(world->map->comics, world->animations->GetAt(intro));  // the map plays the intro
  EXPECT_EQ(world->highestGameProgress, 0);
  EXPECT_EQ(world->gameProgress, 0);
  EXPECT_EQ(world->trackGoodMove, 1);
  EXPECT_EQ(L("Level01")->reserved, 0);
}

TEST_F(ProgressTest, TheMapPlaysThePendingComicOnlyWhenItsFileLoaded) {
  C_Animation* comic = world->animations->GetAt(world->animations->Add("data\\3-1.anm"));
  world->SetPendingComics("data\\3-1.anm");
  world->ApplyGameProgress(0);
  EXPECT_EQ(world->map->comics, nullptr);  // added but never loaded: no nodes
  EXPECT_EQ(world->pendingComics, nullptr);
  comic->AddRoot(new C_AnimationObject());
  world->SetPendingComics("DATA\\3-1.ANM");
  world->ApplyGameProgress(0);
  EXPECT_EQ(world->map->comics, comic);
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
  CTrigger* win = wbAddTrigger(L("Level02"), CP1251("ВыйтиИзУровня"), new CTriggerCondition());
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

TEST_F(ProgressTest, ProgressFileIsReplacedWholeNotRewrittenInPlace) {
  // A second name for the old file sees it unchanged: the save wrote a new file and renamed
  // it over the old one, so a save cut short could never have left a truncated file.
  writeFile("progress.bin", std::string("old progress"));
  ASSERT_EQ(::link("progress.bin", "held.bin"), 0);
  world->SaveProgress("progress.bin");
  EXPECT_EQ(readFile("held.bin"), "old progress");
  EXPECT_EQ(readFile("progress.bin").substr(0, 4), std::string("\x04\x00\x00\x00", 4));
}

}  // namespace
