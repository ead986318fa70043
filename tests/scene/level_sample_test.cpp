// The sample game's first location: drawn headless and compared with its golden picture (on
// a mismatch the screen is written as a TGA beside the test program), and played by clicks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/content_picture.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "level_fixture.h"
#include "platform/file.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "support/golden_screen.h"
#include "world/trigger.h"
#include "world/trigger_condition.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

// The render target, locked so that its pixels can be read.
CSpriteExt* lockedScreen() {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  return s;
}

constexpr uint64_t kHallHash = 0x7d99b96f22794f14ull;

class SampleLevelTest : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    std::string sample = goldenSampleDir();
    ASSERT_EQ(symlink((sample + "/data").c_str(), "data"), 0);
    ASSERT_TRUE(fileExists("data\\levels\\hall\\key.tga")) << "the sample content is not generated";
    world->LoadScript("data\\test.tsf");
    hall = world->FindLevel("Level01");
    ASSERT_NE(hall, nullptr);
    world->currentLevel = world->FindLevelIndex("Level01");
    hall->Activate();
    hall->shown = 1;
    hall->fadeState = 2;
    hall->opacity = 1.0f;
    hall->fadeProgress = 1.0f;
    keys = world->FindTarget("FindKeys");
    ASSERT_NE(keys, nullptr);
    keys->Activate();
    keys->LoadSprites();
  }
  void TearDown() override {
    if (hall) hall->ReleaseSprites();
    if (keys) keys->ReleaseSprites();
    SceneDrawTest::TearDown();
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 0.025f) {
      world->RefreshShownTargets();
      keys->Update(0.025f);
    }
  }
  CLevel* hall = nullptr;
  CTarget* keys = nullptr;
};

TEST_F(SampleLevelTest, FirstLocationMatchesItsGoldenPicture) {
  Step(2.0f);
  Clear();
  hall->DrawScrollingLayers();
  hall->DrawObjects();
  hall->DrawOverlays();
  keys->Draw(1.0f);
  uint64_t h = goldenScreenHash(lockedScreen());
  if (h != kHallHash) {
    std::string out = besideTheProgram("scene_hall_actual.tga");
    contentSaveScreenTga(out, lockedScreen());
    ADD_FAILURE() << "screen hash 0x" << std::hex << h << " differs from 0x" << kHallHash
                  << "; actual picture written to " << out;
  }
}

TEST_F(SampleLevelTest, HiddenKeysAreFoundByClicking) {
  CObject* key = hall->FindObjectByEvent("Key01");
  ASSERT_NE(key, nullptr);
  ASSERT_GT(key->GetWidth(), 0.0f);
  Point2f p = key->GetPosition();
  int x = int(p.x + key->GetWidth() / 2);
  int y = int(p.y + key->GetHeight() / 2);
  // A press on the background finds no key.
  EXPECT_EQ(hall->OnMouseDown(1, packPos(5, 5)), 1);
  CTrigger* take = hall->FindTrigger("TakeKey");
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->condition->Evaluate(hall), 0);
  // A press on the key records it, and the trigger that takes keys holds.
  EXPECT_EQ(hall->OnMouseDown(1, packPos(x, y)), 1);
  EXPECT_EQ(hall->FindObjectByEvent("MDOWN_OBJ"), key);
  EXPECT_EQ(take->condition->Evaluate(hall), 1);
  // What the trigger's action does with it: the key leaves the scene and flies to the panel.
  key->SetStateByName("Found");
  int32_t rect[4] = {int32_t(p.x), int32_t(p.y), int32_t(p.x + key->GetWidth()), int32_t(p.y + key->GetHeight())};
  EXPECT_EQ(keys->CountFoundObjectFlying("Key", key->GetCurrentState()->flyerSprite, float(x), float(y), rect), 1);
  EXPECT_EQ(hall->OnMouseDown(1, packPos(x, y)), 1);
  EXPECT_NE(hall->FindObjectByEvent("MDOWN_OBJ"), key);  // gone from the scene
  Step(3.0f);
  EXPECT_EQ(keys->objects[0]->found, 1);
  EXPECT_EQ(keys->IsDone(), 0);  // two keys are needed
}

TEST_F(SampleLevelTest, ClickingAKeyRunsTheTriggerThatTakesIt) {
  // The world's own action execution, with the recording sounds kept.
  auto sounds = g_WorldServices.playSound;
  worldInstallActionServices();
  g_WorldServices.playSound = sounds;
  CObject* key = hall->FindObjectByEvent("Key02");
  ASSERT_NE(key, nullptr);
  Point2f p = key->GetPosition();
  int x = int(p.x + 5);
  int y = int(p.y + key->GetHeight() / 2);
  ASSERT_EQ(hall->OnMouseDown(1, packPos(x, y)), 1);
  hall->UpdateTriggers();
  EXPECT_STREQ(key->GetCurrentState()->name, "Found");
  EXPECT_EQ(keys->IsDoneForTrigger(), 0);
  EXPECT_EQ(keys->objects[0]->FlyerCount() + keys->objects[0]->found, 1);
  Step(3.0f);
  EXPECT_EQ(keys->objects[0]->found, 1);
  EXPECT_FLOAT_EQ(world->score, 100.0f);
}

}  // namespace
