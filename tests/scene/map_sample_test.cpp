// The sample game's map drawn headless with the inventory column's item and a diary page
// over it, compared with its golden picture (on a mismatch the screen is written as a TGA
// beside the test program).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "button_fixture.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "platform/file.h"
#include "scene/diary.h"
#include "scene/inventory.h"
#include "scene/map.h"

namespace {

std::string besideTheProgram(const char* file) {
  std::vector<char> buf(4096, 0);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  std::string exe = n > 0 ? std::string(buf.data(), size_t(n)) : std::string("./x");
  return exe.substr(0, exe.rfind('/') + 1) + file;
}

// FNV-1a over the 800 x 600 RGB565 screen, row by row.
uint64_t screenHash() {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s->height; ++y) {
    const uint16_t* row = s->pixels + size_t(y) * (s->pitch / 2);
    for (int x = 0; x < s->width; ++x) {
      h = (h ^ (row[x] & 0xFF)) * 1099511628211ull;
      h = (h ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return h;
}

void writeScreenTga(const std::string& path) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  std::vector<uint8_t> bgr(size_t(s->width) * s->height * 3);
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      uint16_t p = s->pixels[size_t(y) * (s->pitch / 2) + x];
      uint8_t* o = &bgr[(size_t(y) * s->width + x) * 3];
      o[0] = uint8_t((p & 31) * 255 / 31);
      o[1] = uint8_t(((p >> 5) & 63) * 255 / 63);
      o[2] = uint8_t((p >> 11) * 255 / 31);
    }
  cTGAImage tga;
  tga.Save(path.c_str(), bgr.data(), 24, s->width, -s->height);
}

constexpr uint64_t kMapHash = 0xfd01ce51cc1eeef3ull;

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
    const char* env = std::getenv("GAME_SAMPLE_DIR");
    std::string sample = env && env[0] ? env : besideTheProgram("../../sample");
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
  ASSERT_EQ(world->diaryPages.GetCount(), 1);
  world->pageProgressPage = 0;
  world->pageProgressText = 2;
  world->UpdatePageProgress();

  grFillRect(0, 0, 800, 600, 0xFF000000u);
  map->Draw();
  map->DrawObjectOverlays();
  world->inventory->Draw();
  world->diaryPages[0]->Draw(1.0f);
  map->DrawFade();
  uint64_t h = screenHash();
  if (h != kMapHash) {
    std::string out = besideTheProgram("scene_map_actual.tga");
    writeScreenTga(out);
    ADD_FAILURE() << "screen hash 0x" << std::hex << h << " differs from 0x" << kMapHash
                  << "; actual picture written to " << out;
  }
}

}  // namespace
