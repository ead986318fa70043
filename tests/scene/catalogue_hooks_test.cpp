// The scene's catalogue hooks: the world's resource load brings the map's, the held items'
// and the tasks' pictures and the levels' start texts; a reload activates the level.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "graphics/sprite.h"
#include "scene/catalogue_hooks.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "support/temp_dir.h"
#include "world/catalogues.h"
#include "world/names.h"
#include "world/trigger_system.h"

namespace {

class CatalogueHooksTest : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    saved = g_CatalogueHooks;
    sceneInstallCatalogueHooks();
    makeDirs("data");
    writeTga("data/pic.tga", 20, 10, [](int, int) { return 0xFF336699u; });
    writeFile("data/translation.ini", "[Hall]\nSTART_TIME=Dawn\n");
  }
  void TearDown() override {
    g_CatalogueHooks = saved;
    SceneDrawTest::TearDown();
  }
  CatalogueHooks saved;
};

TEST_F(CatalogueHooksTest, ResourceLoadBringsScenePicturesAndStartTexts) {
  CMapObject* house = new CMapObject();
  house->spriteFile = nameDup("data\\pic.tga");
  *world->map->buildings.At(0) = house;
  wbAddItemDesc(*world, "Key");
  CInventoryObject* key = wbHoldItem(*world, "Key");
  nameSet(key->icon, "data\\pic.tga");
  CTarget* task = wbAddTarget(*world, "Task", 1, {1});
  nameSet(task->objects[0]->iconFile, "data\\pic.tga");
  CLevel* hall = wbAddLevel(*world, "Hall");

  world->LoadResources();
  ASSERT_NE(house->sprite, nullptr);
  EXPECT_EQ(house->sprite->width, 20);
  EXPECT_NE(key->iconSprite, nullptr);
  EXPECT_NE(task->objects[0]->icon, nullptr);
  ASSERT_NE(hall->startTime, nullptr);
  EXPECT_EQ(std::u16string(hall->startTime), u"Dawn");

  // A second load keeps the pictures it holds.
  CSprite* first = house->sprite;
  world->LoadResources();
  EXPECT_EQ(house->sprite, first);
}

}  // namespace
