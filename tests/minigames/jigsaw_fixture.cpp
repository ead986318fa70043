/*
 * Backs the jigsaw tests with a fixture and free helpers. SetUp saves the global world services,
 * scene hooks and trigger system, then installs hooks that append to the running test's sounds,
 * bubbles and worldEffects, creates a fresh CTriggerSystem, freezes the tick source and opens an
 * 800 x 600 16-bit screen; TearDown undoes all of it. The helpers write puzzle data as TGA and
 * text files under the temporary folder, step or start a game, find pieces by sprite index, and
 * read the screen back as pixels or a hash. The hooks reach the test only while SetUp has set
 * g_current.
 */
#include "jigsaw_fixture.h"

#include <cstdio>

#include "common/content_paths.h"
#include "common/content_shade.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "host/host_sys.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/framework/jigsaw_levels.h"
#include "minigames/framework/jigsaw_picture_variants.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

// The installed hooks capture nothing, so they reach the running test's recorders through this
// pointer; it is set in SetUp and cleared in TearDown.
JigsawTest* g_current = nullptr;

// Tick value at SetUp; jigsawSetClock adds its offset to this same base, so with the timer
// initialised here jigsawSetClock(130) makes the clock read 130.
uint32_t g_ticks = 777777u;
uint32_t frozenTicks() { return g_ticks; }

// Keeps ASCII code units and turns every other into '?', so a bubble can be compared with plain
// strings; a null text gives "".
std::string narrowText(const char16_t* t) {
  std::string s;
  for (; t && *t; ++t) s += char(*t < 128 ? *t : '?');
  return s;
}

}  // namespace

void jigsawSetClock(uint32_t ms) { g_ticks = 777777u + ms; }

// y goes into the high 16 bits and x into the low, each cut to 16-bit two's complement: (300, 300)
// gives 0x012C012C, (-1, 2) gives 0x0002FFFF.
uint32_t jigsawPack(int x, int y) { return (uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)); }

void jigsawSteps(CMiniGamePlasmatronPuzzle& game, int n) {
  for (int i = 0; i < n; ++i) game.Update(0.025f);
}

// Allows up to 40 steps of 25 ms for the fade-in to reach state 2, then one more step so the play
// state has run once.
void jigsawStartPlay(CMiniGamePlasmatronPuzzle& game) {
  game.Start();
  for (int i = 0; i < 40 && game.state != 2; ++i) game.Update(0.025f);
  ASSERT_EQ(game.state, 2);
  game.Update(0.025f);
}

// Linear search that skips empty slots and returns the first match.
int jigsawPieceIndex(const CMiniGamePlasmatronPuzzle& game, int spriteIndex) {
  for (int i = 0; i < game.pieces.GetSize(); ++i) {
    if (game.pieces[i] && game.pieces[i]->spriteIndex == spriteIndex) return i;
  }
  return -1;
}

CMiniGamePuzzleElement* jigsawPieceBySprite(const CMiniGamePlasmatronPuzzle& game, int spriteIndex) {
  int i = jigsawPieceIndex(game, spriteIndex);
  return i < 0 ? nullptr : game.pieces[i];
}

// Splits 0xAARRGGBB into channels for contentShadeFile: 0xFF203040 gives a 255, r 0x20, g 0x30, b
// 0x40.
void jigsawWriteTga(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
  ASSERT_TRUE(contentShadeFile(path, w, h, [&colour](int x, int y, int& r, int& g, int& b, int& a) {
    const uint32_t c = colour(x, y);
    a = int(c >> 24), r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
  }, 95)) << path;
}

void jigsawWriteText(const std::string& path, const std::string& text) {
  makeDirs(path.substr(0, path.find_last_of('/')));
  writeFile(path, text);
}

// pattern must take exactly one int: "blue%02i" with 7 gives "blue07".
std::string jigsawFormat(const std::string& pattern, int n) {
  char buf[256];
  strFormat(buf, sizeof buf, pattern.c_str(), n);
  return buf;
}

void JigsawTest::SetUp() {
  g_current = this;
  // Drops any ini contents cached by an earlier test before this test writes its own files.
  iniCacheFree();
  savedServices_ = g_WorldServices;
  savedEffects_ = g_SceneEffects;
  g_SceneEffects = SceneEffectHooks();
  g_WorldServices.playSound = [](const char* name, float pan) {
    char buf[32];
    strFormat(buf, sizeof buf, "%.2f", double(pan));
    g_current->sounds.push_back(std::string(name) + "@" + buf);
  };
  g_WorldServices.playSoundNoPan = [](const char* name) { g_current->sounds.push_back(std::string(name) + "@-"); };
  g_WorldServices.showMessage = [](CTriggerSystem*, const char16_t* text) {
    g_current->bubbles.push_back(narrowText(text));
  };
  g_WorldServices.createEffect = [](const char* name, const float* pos, const void* params) -> CEffect* {
    const int32_t* r = static_cast<const int32_t*>(params);
    char buf[128];
    // Records name, position and four parameter ints; a missing position is written as -1,-1 and
    // missing parameters as zeros. No effect object is created.
    strFormat(buf, sizeof buf, "%s@%d,%d[%d,%d,%d,%d]", name, pos ? int(pos[0]) : -1, pos ? int(pos[1]) : -1, r ? r[0] : 0, r ? r[1] : 0,
              r ? r[2] : 0, r ? r[3] : 0);
    g_current->worldEffects.push_back(buf);
    return nullptr;
  };
  savedWorld_ = g_TriggerSystem;
  // Cleared so the assert below proves the new CTriggerSystem registers itself as the global
  // world.
  g_TriggerSystem = nullptr;
  world = new CTriggerSystem();
  ASSERT_EQ(g_TriggerSystem, world);
  world->soundOn = 1;
  g_ticks = 777777u;
  // The tick source must be installed before timerInit so the timer's base is the frozen 777777.
  hostSetTickSource(frozenTicks);
  timerInit();  // the clock reads 0 until jigsawSetClock moves it
  grInit(800, 600, 16, 0, nullptr);
  ClearScreen();
}

// Deletes the test's world before putting back the saved global pointer, then restores the other
// globals saved in SetUp.
void JigsawTest::TearDown() {
  delete world;
  g_TriggerSystem = savedWorld_;
  grDone();
  hostSetTickSource(nullptr);
  g_WorldServices = savedServices_;
  g_SceneEffects = savedEffects_;
  iniCacheFree();
  g_current = nullptr;
}

void JigsawTest::WriteJigsaw(const JigsawDataPaths& paths, const std::vector<JigsawPieceData>& pieces,
                             const std::function<bool(int, int, int)>& maskHole) {
  // Empty paths skip the background or strip; each present one is an 8 x 8 solid image.
  if (!paths.background.empty()) jigsawWriteTga(dir.file(paths.background), 8, 8, [](int, int) { return 0xFF203040u; });
  if (!paths.interfaceStrip.empty())
    jigsawWriteTga(dir.file(paths.interfaceStrip), 8, 8, [](int, int) { return 0xFF405060u; });
  // The content root must point at the temporary folder before the pieces and koord entries are
  // written.
  contentSetRoot(dir.path());
  // Each piece in one colour of its number.
  EXPECT_TRUE(contentWriteJigsawPieces(
      paths, pieces,
      [](int n, int, int) { return 0xFF000000u | (uint32_t(40 + 7 * n) << 16) | (uint32_t(200 - 5 * n) << 8) | 90u; },
      maskHole));
  // Dropped again so the game rereads the koord file just written.
  iniCacheFree();
}

void JigsawTest::AddText(const char* key, const char* text) {
  // translation accumulates, so the whole file is rewritten with every key added so far; the cache
  // is dropped before the world adds the key.
  translation += std::string(key) + "=" + text + "\n";
  jigsawWriteText(dir.file("data/translation.ini"), translation);
  iniCacheFree();
  world->AddGlobalText(key);
}

void JigsawTest::AddFont(int lineHeight) {
  jigsawWriteTga(dir.file("data/font.tga"), 64, lineHeight, [](int, int) { return 0xFFFFFFFFu; });
  writeFile(dir.file("data/font.fh"), "0 " + std::to_string(lineHeight) + " 1\n65 0 0 10 " +
                                          std::to_string(lineHeight) + " 10\n");
  CGraphFont* font = grLoadFont("data/font.tga");
  ASSERT_NE(font, nullptr);
  // Grows the font list to one slot only when it is empty; slot 0 is then replaced.
  if (world->fonts.GetSize() < 1) world->fonts.SetSize(1);
  world->fonts[0] = font;
}

int JigsawTest::SoundCount(const std::string& name) const { return int(SoundsNamed(name).size()); }

std::vector<std::string> JigsawTest::SoundsNamed(const std::string& name) const {
  std::vector<std::string> out;
  for (const std::string& s : sounds) {
    if (s.compare(0, name.size() + 1, name + "@") == 0) out.push_back(s);
  }
  return out;
}

void JigsawTest::ClearScreen() { grFillRect(0, 0, 800, 600, 0xFF000000u); }

uint32_t JigsawTest::Pixel(int x, int y) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  // pitch is in bytes, so half of it is the row length in 16-bit pixels.
  uint16_t p = s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)];
  grUnlockSurface(s);
  // Widens RGB565 to 8 bits per channel: 0xF800 gives 0xFF0000, and a green field of 32 gives
  // 32*255/63 = 129.
  uint32_t r = uint32_t(p >> 11) * 255 / 31;
  uint32_t g = uint32_t((p >> 5) & 63) * 255 / 63;
  uint32_t b = uint32_t(p & 31) * 255 / 31;
  return (r << 16) | (g << 8) | b;
}

uint64_t JigsawTest::ScreenHash(const char* name, uint64_t expected) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  // FNV-1a 64-bit offset basis; each pixel feeds its low byte, then its high byte.
  uint64_t h = 1469598103934665603ull;
  std::vector<uint32_t> argb(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      uint16_t p = s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)];
      h = (h ^ (p & 0xFF)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
      uint32_t r = uint32_t(p >> 11) * 255 / 31, g = uint32_t((p >> 5) & 63) * 255 / 63, b = uint32_t(p & 31) * 255 / 31;
      argb[size_t(y) * 800 + size_t(x)] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  grUnlockSurface(s);
  // A mismatch is a non-fatal failure that also saves the screen as a TGA beside the test binary;
  // the hash is returned either way.
  if (h != expected) {
    std::string out = std::string(GAME_TEST_BINARY_DIR) + "/" + name + "_actual.tga";
    cTGAImage img;
    img.Save(out.c_str(), argb.data(), 32, 800, -600);
    ADD_FAILURE() << "screen " << name << " hash 0x" << std::hex << h << " (expected 0x" << expected
                  << "), written to " << out;
  }
  return h;
}

const std::vector<SampleJigsaw>& sampleJigsaws() {
  // Built once on first call and shared by every caller; the layout paths use backslashes.
  static const std::vector<SampleJigsaw> jigsaws = {
      {"data\\l07\\mini_game\\koord.ini", [] { return new CMiniGamePlasmatronPuzzle("Plasma"); }},
      {"data\\l8\\mirra\\mini_game\\koord.ini", [] { return new CMiniGamePowerFieldControlPuzzle("Field"); }},
      {"data\\l10\\minigame1\\koord.ini", [] { return new CMinigameCarnivalPuzzle("Carnival"); }},
      {"data\\l9\\minigame2\\MG_Puzzle.ini", [] { return new CMinigameOldDirectorPuzzle("Animals"); }},
      {"data\\l6_2\\minigame01\\koord.ini", [] { return new CMinigamePuzzleShip("Ship"); }},
      {"data\\l5_3\\minigame01\\koord.ini", [] { return new CMinigamePuzzleFish("Fish"); }},
      {"data\\l11\\minigame01\\koord.ini", [] { return new CMinigamePuzzleNEW("Glass"); }},
      {"data\\l11\\minigame02\\koord.ini", [] { return new CMinigamePuzzleVERYNEW("Letter"); }},
      {"data\\l5_2\\minigame02\\koord.ini", [] { return new CMinigamePoliceLetter("PoliceLetter"); }},
  };
  return jigsaws;
}
