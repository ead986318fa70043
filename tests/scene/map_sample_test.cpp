// The sample game's map drawn headless with the inventory column's item and a diary page
// over it, compared with its golden picture (on a mismatch the screen is written as a TGA
// beside the test program).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "button_fixture.h"
#include "common/content_picture.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "platform/file.h"
#include "scene/diary.h"
#include "scene/inventory.h"
#include "scene/map.h"
#include "support/golden_screen.h"

namespace {

// The render target, locked so that its pixels can be read.
CSpriteExt* lockedScreen() {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  return s;
}

constexpr uint64_t kMapHash = 0xd5e95c95afd3fcd9ull;

// The sample's catalogue rows of the map, the diary and the fade picture.
const struct {
  int index;
  const char* file;
} kTextures[] = {{9, "data\\textures\\fade.tga"}, {18, "data\\map\\arrow.tga"}, {19, "data\\map\\hero.tga"},
                 {22, "data\\map\\lock.tga"},     {23, "data\\map\\unlock.tga"}, {28, "data\\map\\cloud1.tga"},
                 {29, "data\\map\\cloud2.tga"},   {30, "data\\map\\cloud3.tga"}, {75, "data\\diary\\box.tga"},
                 {76, "data\\diary\\tick.tga"}};

class SampleMapTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    grInit(800, 600, 16, 0, nullptr);
    g_WorldServices.loadSprite = [](const char* file) { return grLoadSprite(file); };
    g_WorldServices.releaseSprite = grReleaseSprite;
    g_WorldServices.releaseFont = [](CGraphFont* f) { grReleaseFont(f); };
    std::string sample = goldenSampleDir();
    ASSERT_EQ(symlink((sample + "/data").c_str(), "data"), 0);
    ASSERT_TRUE(fileExists("data\\map\\hero.tga")) << "the sample content is not generated";
    world->LoadScript("data\\test.tsf");
    for (const auto& t : kTextures) {
      AddTexture(t.index, t.file);
      world->textures[t.index]->sprite = grLoadSprite(t.file);
      ASSERT_NE(world->textures[t.index]->sprite, nullptr) << t.file;
    }
    *world->fonts.At(0) = grLoadFont("data\\fonts\\main.tga", "data\\fonts\\_main.tga");
    ASSERT_NE(world->fonts[0], nullptr);
  }
  void TearDown() override {
    world->map->ReleaseSprites();
    world->inventory->ReleaseSprites();
    HudTest::TearDown();
    grDone();
  }
};

TEST_F(SampleMapTest, MapWithItemAndDiaryPageMatchesItsGoldenPicture) {
  CMap* map = world->map;
  ASSERT_GE(map->buildings.GetSize(), 3);
  g_MapRandom.state = 125423u;
  map->LoadSprites();
  for (int i = 0; i < 50; ++i) map->Update(0.025f);  // arrows and glows fade in, clouds drift
  world->inventory->LoadTexts();
  world->inventory->AddObject("Key", nullptr);
  ASSERT_NE(world->inventory->FindObject("Key"), nullptr);
  world->LoadDiaryPages();
  ASSERT_EQ(world->diaryPages.GetCount(), 4);
  world->pageProgressPage = 0;
  world->pageProgressText = 2;
  world->UpdatePageProgress();

  grFillRect(0, 0, 800, 600, 0xFF000000u);
  map->Draw();
  map->DrawObjectOverlays();
  world->inventory->Draw();
  world->diaryPages[0]->Draw(1.0f);
  map->DrawFade();
  uint64_t h = goldenScreenHash(lockedScreen());
  if (h != kMapHash) {
    std::string out = besideTheProgram("scene_map_actual.tga");
    contentSaveScreenTga(out, lockedScreen());
    ADD_FAILURE() << "screen hash 0x" << std::hex << h << " differs from 0x" << kMapHash
                  << "; actual picture written to " << out;
  }
}

// The entries of a diary page (the win page ticks them one by one) are written at the full
// size of the font: an entry too long for its box would be shrunk and stand out among the others.
TEST_F(SampleMapTest, DiaryEntriesAreWrittenAtOneSize) {
  world->LoadDiaryPages();
  ASSERT_EQ(world->diaryPages.GetCount(), 4);
  for (int p = 0; p < world->diaryPages.GetCount(); ++p)
    for (int t = 1; t < world->diaryPages[p]->texts.GetCount(); ++t)
      EXPECT_EQ(world->diaryPages[p]->texts[t]->scale, 1.0f) << "page " << p + 1 << " entry " << t + 1;
}

}  // namespace
