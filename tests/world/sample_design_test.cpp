// The sample game's design file, written by the sample tool with SaveScript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "host/host_sys.h"
#include "platform/cp1251.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/target.h"
#include "support/temp_dir.h"
#include "support/world_builder.h"
#include "world/trigger.h"
#include "world/trigger_action.h"

namespace {

class SampleDesignTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The sample folder of the build; tests run in <build>/tests/world.
    const char* env = std::getenv("GAME_SAMPLE_DIR");
    std::string dir = env && env[0] ? env : "../../sample";
    path = dir + "/data/test.tsf";
    if (!pathExists(path)) GTEST_SKIP() << "no sample design file at " << path;
    std::string s = readFile(path);
    bytes.assign(s.begin(), s.end());
  }
  std::string path;
  std::vector<unsigned char> bytes;
};

TEST_F(SampleDesignTest, LoadsAndSavesTheSameBytes) {
  world->loadRuntimeState = 1;
  world->LoadScript(path.c_str());
  ASSERT_GE(world->levels.GetSize(), 5);
  // The puzzles gallery replays its minigames in a level of their own.
  CLevel* replay = world->FindLevel("MinigameReplayLevel01");
  ASSERT_NE(replay, nullptr);
  EXPECT_NE(replay->FindObjectByEvent(CP1251("Темнота")), nullptr);
  for (const char* name : {"MinigameReplayTrigger01", "MinigameReplayTrigger02", "MinigameReplayTrigger03",
                           "MinigameReplayTrigger04"})
    EXPECT_NE(replay->FindTrigger(name), nullptr) << name;
  CLevel* hall = world->FindLevel("Level01");
  ASSERT_NE(hall, nullptr);
  EXPECT_NE(hall->FindLevel("Cabinet_Inside"), nullptr);
  EXPECT_NE(hall->FindObjectByEvent("Letter"), nullptr);
  EXPECT_NE(hall->FindEventTrigger("CabinetOpened"), nullptr);
  // The minigame identifier is stored as code page 1251 bytes.
  CTrigger* opened = hall->FindEventTrigger("CabinetOpened");
  ASSERT_EQ(opened->thenActions.GetSize(), 2);
  EXPECT_STREQ(opened->thenActions[1]->minigameName, CP1251("ПисьмоДяди"));
  EXPECT_NE(world->FindTarget("FindKeys"), nullptr);
  // The progress steps' triggers are there, kept disabled for the steps to run them.
  for (const char* name : {CP1251("ВыйгралиАдминистрацию"), CP1251("ВыйгралиБар01"), CP1251("ВыйгралиДомДяди01"),
                           CP1251("ВыйгралиПолицию")}) {
    CTrigger* t = world->FindTrigger(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->enabled, 0);
  }
  ASSERT_NE(world->plasmatronItem, nullptr);
  // The buildings follow the sliding backdrop and the ground that stays.
  EXPECT_EQ(world->map->FindObjectIndex(CP1251("Администрация")), 2);
  EXPECT_EQ(world->map->FindObjectIndex(CP1251("Полиция")), 5);
  EXPECT_EQ(wbSaveBytes(*world), bytes);
}

TEST_F(SampleDesignTest, EveryTruncationFailsCleanly) {
  int boxes = hostMessageBoxCount();
  for (size_t n = 0; n < bytes.size(); ++n) {
    CTriggerSystem w;
    ASSERT_EQ(designLoadBytes(&w, bytes.data(), int(n), "data\\test.tsf"), 0) << n;
    ASSERT_EQ(w.levels.GetSize() + w.targets.GetSize() + w.triggers.GetSize(), 0) << n;
    ASSERT_EQ(w.inventory->descs.GetSize() + w.map->buildings.GetSize(), 0) << n;
  }
  EXPECT_EQ(hostMessageBoxCount(), boxes + int(bytes.size()));
  CTriggerSystem whole;
  EXPECT_EQ(designLoadBytes(&whole, bytes.data(), int(bytes.size()), "data\\test.tsf"), 1);
  whole.Clear();
}

}  // namespace
