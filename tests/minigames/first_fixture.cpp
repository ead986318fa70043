/*
 * Implements the minigame test fixture. SetUp swaps the global world services and scene-effect
 * hooks for capture-less lambdas. Through g_current, these lambdas record sounds, bubbles, effects
 * and cursors into the running fixture. SetUp also builds a fresh world, pins the tick source to a
 * constant and opens an 800 x 600 screen. TearDown restores the saved world, services, hooks and
 * clock. The other helpers write pictures, texts and fonts into the temporary folder, or read the
 * 16-bit render target back.
 */
#include "first_fixture.h"

#include <cstdio>

#include "common/content_shade.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "host/host_sys.h"
#include "minigames/framework/minigame.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

// The recording hooks reach the fixture only through this pointer, so they must only run between
// SetUp and TearDown.
FirstTest* g_current = nullptr;
// Stands in for a created effect; the hooks never dereference it.
int g_fakeEffect = 0;

// Every tick read returns this same value, so timing comes only from the dt passed to Update.
uint32_t frozenTicks() {
  return 424242u;
}

uint32_t g_movedTicks = 0;
uint32_t movedTicks() {
  return g_movedTicks;
}

// Code units of 128 and above become '?', and a null pointer gives an empty string.
std::string narrowText(const char16_t* t) {
  std::string s;
  for (; t && *t; ++t) s += char(*t < 128 ? *t : '?');
  return s;
}

std::string slashes(std::string p) {
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

}  // namespace

void FirstTest::Steps(CMinigame& game, int n, float dt) {
  for (int i = 0; i < n; ++i) game.Update(dt);
}

void FirstTest::SetUp() {
  g_current = this;
  iniCacheFree();
  savedServices_ = g_WorldServices;
  savedEffects_ = g_SceneEffects;
  SceneEffectHooks h;
  // The returned pointer is non-null so callers treat creation as successful.
  h.create = [](const char* name) -> CEffect* {
    g_current->effects.push_back(name);
    return reinterpret_cast<CEffect*>(&g_fakeEffect);
  };
  h.destroy = [](CEffect*) {};
  h.start = [](CEffect*) {};
  h.stop = [](CEffect*) {};
  h.update = [](CEffect*, float) {};
  h.draw = [](CEffect*, float) {};
  h.finished = [](const CEffect*) { return 0; };
  h.clone = [](const CEffect*) -> CEffect* { return nullptr; };
  g_SceneEffects = h;
  g_WorldServices.playSound = [](const char* name, float pan) {
    char buf[32];
    strFormat(buf, sizeof buf, "%.2f", double(pan));
    g_current->sounds.push_back(std::string(name) + "@" + buf);
  };
  g_WorldServices.playSoundNoPan = [](const char* name) { g_current->sounds.push_back(std::string(name) + "@-"); };
  g_WorldServices.showMessage = [](CTriggerSystem*, const char16_t* text) {
    g_current->bubbles.push_back(narrowText(text));
  };
  // A non-null params block is read as four int32 values, which gives a record such as
  // "GET_EFFECT@290,26[273,7,307,45]"; null params give four zeros.
  g_WorldServices.createEffect = [](const char* name, const float* pos, const void* params) -> CEffect* {
    const int32_t* r = static_cast<const int32_t*>(params);
    char buf[128];
    strFormat(buf, sizeof buf, "%s@%d,%d[%d,%d,%d,%d]", name, int(pos[0]), int(pos[1]), r ? r[0] : 0, r ? r[1] : 0,
              r ? r[2] : 0, r ? r[3] : 0);
    g_current->worldEffects.push_back(buf);
    return nullptr;
  };
  g_WorldServices.startScoreEffect = [](int, int, float, float) -> CEffect* { return nullptr; };
  g_WorldServices.hasCursor = []() { return 1; };
  g_WorldServices.setCursor = [](const char* name) { g_current->cursors.push_back(name ? name : ""); };
  // The global is cleared so that the CTriggerSystem constructor registers the new world, as the
  // assert then checks.
  savedWorld_ = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  world = new CTriggerSystem();
  ASSERT_EQ(g_TriggerSystem, world);
  world->soundOn = 1;
  hostSetTickSource(frozenTicks);
  grInit(800, 600, 16, 0, nullptr);
  ClearScreen();
}

void FirstTest::TearDown() {
  // Fonts are released and their slots nulled before the world is deleted.
  for (int i = 0; i < world->fonts.GetSize(); ++i) {
    grReleaseFont(world->fonts[i]);
    world->fonts[i] = nullptr;
  }
  delete world;
  g_TriggerSystem = savedWorld_;
  grDone();
  if (g_movedTicks) {  // a moved clock starts again from 0, as in a fresh process
    g_movedTicks = 0;
    timerInit();
  }
  hostSetTickSource(nullptr);
  g_WorldServices = savedServices_;
  g_SceneEffects = savedEffects_;
  iniCacheFree();
  g_current = nullptr;
}

void FirstTest::ClockAt(uint32_t ms) {
  // The source reads 0 while timerInit runs, so the timer's base is 0 and later reads give exactly
  // ms.
  g_movedTicks = 0;
  hostSetTickSource(movedTicks);
  timerInit();
  g_movedTicks = ms;
}

void FirstTest::Picture(const std::string& dataPath, int w, int h, uint32_t colour) {
  const std::string path = dir.file(slashes(dataPath));
  ASSERT_TRUE(contentShadeFile(path, w, h, [colour](int, int, int& r, int& g, int& b, int& a) {
    a = int(colour >> 24), r = int((colour >> 16) & 0xFF), g = int((colour >> 8) & 0xFF), b = int(colour & 0xFF);
  }, 95)) << path;
}

void FirstTest::AddText(const char* key, const char* text) {
  translation += std::string(key) + "=" + text + "\n";
  makeDirs(dir.file("data"));
  writeFile(dir.file("data/translation.ini"), translation);
  iniCacheFree();
  world->AddGlobalText(key);
}

void FirstTest::AddFont(int lineHeight) {
  Picture("data/font.tga", 64, lineHeight, 0xFFFFFFFFu);
  writeFile(dir.file("data/font.fh"), "0 " + std::to_string(lineHeight) + " 1\n65 0 0 10 60 10\n");
  CGraphFont* font = grLoadFont("data/font.tga");
  ASSERT_NE(font, nullptr);
  // The catalogue grows to one slot only when it is empty; otherwise slot 0 is overwritten.
  if (world->fonts.GetSize() < 1) world->fonts.SetSize(1);
  world->fonts[0] = font;
}

int FirstTest::SoundCount(const std::string& name) const {
  int n = 0;
  // The prefix includes '@', so counting "turn" does not match "turn2@-".
  for (const std::string& s : sounds) n += s.compare(0, name.size() + 1, name + "@") == 0;
  return n;
}

std::vector<std::string> FirstTest::SoundNames() const {
  std::vector<std::string> out;
  // An entry without '@' is returned whole, because find yields npos.
  for (const std::string& s : sounds) out.push_back(s.substr(0, s.find('@')));
  return out;
}

void FirstTest::ClearScreen() {
  grFillRect(0, 0, 800, 600, 0xFF000000u);
}

uint32_t FirstTest::Pixel(int x, int y) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  // The pitch is divided by 2 to index 16-bit pixels.
  uint16_t p = s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)];
  grUnlockSurface(s);
  // Each RGB565 channel is scaled to 8 bits, so red 31 becomes 255 and green 32 becomes 129; the
  // result is 0x00RRGGBB with no alpha.
  uint32_t r = uint32_t(p >> 11) * 255 / 31;
  uint32_t g = uint32_t((p >> 5) & 63) * 255 / 63;
  uint32_t b = uint32_t(p & 31) * 255 / 31;
  return (r << 16) | (g << 8) | b;
}

uint64_t FirstTest::ScreenHash(const char* name, uint64_t expected) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  uint64_t h = 1469598103934665603ull;
  std::vector<uint32_t> argb(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      uint16_t p = s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)];
      // This is 64-bit FNV-1a over the low then the high byte of every pixel, row by row.
      h = (h ^ (p & 0xFF)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
      uint32_t r = uint32_t(p >> 11) * 255 / 31, g = uint32_t((p >> 5) & 63) * 255 / 63,
               b = uint32_t(p & 31) * 255 / 31;
      argb[size_t(y) * 800 + size_t(x)] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  grUnlockSurface(s);
  // On a mismatch a non-fatal failure is added and the screen is dumped to the build folder; the
  // hash is returned either way.
  if (h != expected) {
    std::string out = std::string(GAME_TEST_BINARY_DIR) + "/" + name + ".tga";
    cTGAImage img;
    img.Save(out.c_str(), argb.data(), 32, 800, -600);
    ADD_FAILURE() << "screen " << name << " hash 0x" << std::hex << h << " (expected 0x" << expected << "), written to "
                  << out;
  }
  return h;
}
