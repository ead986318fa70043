/*
 * Supplies the scene fixtures used across these tests. SceneTest resets the ini cache and installs
 * the minigame, flight and sprite services, along with texture and mask deleters. It also swaps
 * the scene effect hooks for a recorder that writes "name@x,y" strings into a static list, and it
 * restores the saved hooks in TearDown. SceneDrawTest adds an 800 x 600 16-bit display and reads
 * pixels back from it as 0xRRGGBB. Free helpers build boxed objects, shown levels, TGA files and
 * catalogue textures.
 */
#include "level_fixture.h"

#include "world/animation_mask.h"
#include "world/catalogue_records.h"

#include "minigames/framework/minigame.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "scene/found_object.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"

// The list is static because the recording lambda captures nothing; SetUp clears it before each
// test.
std::vector<std::string> SceneTest::effects;

void SceneTest::SetUp() {
  WorldTest::SetUp();
  // The ini cache is freed in both SetUp and TearDown, so ini text cached in one test cannot reach
  // the next.
  iniCacheFree();
  minigameInstallWorldServices();
  foundObjectInstallWorldServices();
  sceneInstallSpriteServices();
  g_WorldServices.deleteTexture = [](CTexture* t) { delete t; };
  g_WorldServices.deleteMask = [](CAnimationMaskDesc* m) { delete m; };
  effects.clear();
  savedEffects = g_SceneEffects;
  // The hooks are reset to defaults before the recorder is set, so every other effect hook starts
  // empty.
  g_SceneEffects = SceneEffectHooks();
  g_SceneEffects.addWorldEffect = [](CTriggerSystem*, const char* name, const float* pos, const int32_t*) {
    char buf[96];
    // Positions are truncated to ints, so an effect at (12.7, 3.2) is recorded as "name@12,3".
    strFormat(buf, sizeof buf, "%s@%d,%d", name, int(pos[0]), int(pos[1]));
    effects.push_back(buf);
  };
}

void SceneTest::TearDown() {
  WorldTest::TearDown();
  g_SceneEffects = savedEffects;
  iniCacheFree();
}

CObject* SceneTest::AddBox(CLevel* level, const char* name, float x, float y, float w, float h, int objEvent,
                           int hlEvent, int highlightable) {
  CObject* o = wbAddObject(level, name, "Idle01", 1, objEvent, hlEvent, highlightable);
  CState* s = o->GetCurrentState();
  s->basePos = s->pos = s->targetPos = Point2f(x, y);
  s->width = w;
  s->height = h;
  return o;
}

int SceneTest::SoundCount(const std::string& name) const {
  int n = 0;
  for (const std::string& s : log.sounds) {
    // Only an exact "name@" prefix counts, so a sound whose name merely starts with the searched
    // name is not counted.
    if (s.compare(0, name.size() + 1, name + "@") == 0) ++n;
  }
  return n;
}

CLevel* addShownLevel(CTriggerSystem& world, const char* name) {
  CLevel* l = wbAddLevel(world, name);
  l->enabled = 1;
  l->shown = 1;
  l->fadeState = 2;
  l->opacity = 1.0f;
  return l;
}

#include "graphics/gr.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "world/catalogue_records.h"
#include "world/trigger_system.h"

void writeTga(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = colour(x, y);
  cTGAImage img;
  ASSERT_EQ(img.Save(path.c_str(), px.data(), 32, w, -h), 0) << path;
}

void setTexture(CTriggerSystem& world, int index, const std::string& path) {
  CTexture** slot = world.textures.At(index);
  // Any texture already at the index is deleted before the new one replaces it.
  delete *slot;
  *slot = new CTexture(path.c_str(), nullptr);
  (*slot)->sprite = grLoadSprite(path.c_str());
  ASSERT_NE((*slot)->sprite, nullptr) << path;
}

void SceneDrawTest::SetUp() {
  SceneTest::SetUp();
  grInit(800, 600, 16, 0, nullptr);
  Clear();
}

void SceneDrawTest::TearDown() {
  SceneTest::TearDown();
  grDone();
}

uint32_t SceneDrawTest::Pixel(int x, int y) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  // The pitch is in bytes and the pixels are 16-bit, hence the division by 2.
  uint16_t p = s->pixels[size_t(y) * (s->pitch / 2) + size_t(x)];
  // Each RGB565 channel is scaled to 0..255: 0xF800 gives r = 31 * 255 / 31 = 255, which reads
  // back as 0xFF0000.
  uint32_t r = uint32_t(p >> 11) * 255 / 31;
  uint32_t g = uint32_t((p >> 5) & 63) * 255 / 63;
  uint32_t b = uint32_t(p & 31) * 255 / 31;
  return (r << 16) | (g << 8) | b;
}

void SceneDrawTest::Clear(uint32_t colour) { grFillRect(0, 0, 800, 600, colour); }
