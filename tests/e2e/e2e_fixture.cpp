/*
 * Runs the program in-process against a scratch copy of the sample game and drives it like a
 * player. SetUp builds a temporary working folder whose data folder links to the sample's entries
 * and points the user and runtime folders inside it. start() resets the process-wide random
 * generators, writes game.ini and starts the harness. The input helpers inject keys and mouse
 * events and advance 25 ms frames, and the screen helpers read the frame buffer back for hashes,
 * golden checks and shots. stop() (also called by TearDown) closes the program before the links
 * are removed.
 */
#include "e2e_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game_screen.h"
#include "app/menu_main.h"
#include "app/menu_options.h"
#include "app/menu_scores.h"
#include "app/splash.h"
#include "animation/animation.h"
#include "common/content_picture.h"
#include "effects/effect.h"
#include "host/host_sys.h"
#include "host/host_window.h"
#include "minigames/first/change_minigame.h"
#include "minigames/first/rand_seed.h"
#include "minigames/framework/blueprint.h"
#include "minigames/framework/jigsaw_picture.h"
#include "minigames/framework/jigsaw_piece.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/random.h"
#include "entry/harness.h"
#include "scene/loading_screen.h"
#include "scene/map.h"
#include "ui/ui_wnd.h"
#include "world/catalogues.h"
#include "world/trigger_system.h"

namespace fs = std::filesystem;

namespace {

// Empty when the variable is unset or set to an empty string; SetUp fails on that.
std::string sampleDir() {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  return env && env[0] ? env : "";
}

// Fewer colours than this on the screen: no picture, only a fill and the pointer.
constexpr int kShotMinColours = 16;

// readlink does not add a terminator, so one byte is held back and the length it returns is used.
// If it fails the path falls back to "./x", giving "./" + file. For example, "/build/tests/e2e"
// gives "/build/tests/" + file.
std::string besideTheProgram(const std::string& file) {
  std::vector<char> buf(4096, 0);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  std::string exe = n > 0 ? std::string(buf.data(), size_t(n)) : std::string("./x");
  return exe.substr(0, exe.rfind('/') + 1) + file;
}

}  // namespace

// A window's own name wins over its type. After that the first cast that matches decides, so the
// order of the checks matters for a window that is of more than one of these types.
std::string e2eScreenKind(const UIWnd* w) {
  if (!w) return "(none)";
  if (w->name[0]) return w->name;
  if (dynamic_cast<const UIMenuExitConfirm*>(w)) return "ExitConfirm";
  if (dynamic_cast<const UIMenuGOTOMapConfirm*>(w)) return "GoToMapConfirm";
  if (dynamic_cast<const UIMenuEndGameScreen*>(w)) return "EndGame";
  if (dynamic_cast<const UILevelLoadingScreen*>(w)) return "LevelLoading";
  if (dynamic_cast<const UIGamePuzzle*>(w)) return "GamePuzzle";
  if (dynamic_cast<const UIGame*>(w)) return "Game";
  if (dynamic_cast<const UIFirstScreen*>(w)) return "FirstScreen";
  return "?";
}

void SamplePlaythrough::SetUp() {
  std::string sample = sampleDir();
  ASSERT_FALSE(sample.empty()) << "GAME_SAMPLE_DIR is not set";
  ASSERT_TRUE(pathExists(sample + "/data/test.tsf")) << "the sample game is not generated in " << sample;
  // The game's user data goes into the temporary folder, not into the real home.
  env.set("XDG_DATA_HOME", dir.file("xdg"));
  makeDirs(dir.file("run"));
  env.set("XDG_RUNTIME_DIR", dir.file("run"));
  // A view of the sample's data folder: a link per entry, so new files land here.
  makeDirs(dir.file("data"));
  // Only the top level is linked, so a file the game creates in data lands in the temporary folder
  // rather than in the sample.
  for (const auto& e : fs::directory_iterator(sample + "/data"))
    fs::create_symlink(e.path(), dir.file("data/" + e.path().filename().string()));
}

void SamplePlaythrough::TearDown() {
  stop();
  // The links go first: the folder's removal must not touch the sample through them.
  std::error_code ec;
  // The error_code overloads keep teardown from throwing when the folder is missing or a removal
  // fails.
  for (const auto& e : fs::directory_iterator(dir.file("data"), ec))
    if (e.is_symlink()) fs::remove(e.path(), ec);
}

namespace {

// The generators that keep their state word for the life of the process start as in a fresh
// process, so a run's screens do not depend on the tests that ran before it in the program.
void freshGenerators() {
  for (CRandom* r : {&g_EffectRandom, &g_MapRandom, &g_WorldRandom, &g_RandSeedA, &g_RandSeedB, &g_BlueprintRandom,
                     &g_JigsawRandom, &g_PictureJigsawRandom})
    *r = CRandom();
  crtSrand(1);
  g_ChangeMinigameCandidates.Free();
}

}  // namespace

// mainExtra goes right after the "[main]\n" header (7 characters), so it must end in a newline
// itself; otherwise it runs into the following line. Without such a header, or with "\r\n" line
// ends, the sample's ini is written unchanged.
int SamplePlaythrough::start(const std::string& mainExtra) {
  freshGenerators();
  std::string ini = readFile(sampleDir() + "/game.ini");
  size_t at = ini.find("[main]\n");
  if (at != std::string::npos) ini.insert(at + 7, mainExtra);
  writeFile(dir.file("game.ini"), ini);
  // The message box count at start lets later checks count only the boxes this run raised.
  boxesAtStart = hostMessageBoxCount();
  // The loading screen's waits pass on the stepped clock (a busy wait would never end on it).
  g_LevelLoadingWait = [](int ms) { harnessAdvance(uint32_t(ms)); };
  int r = harnessStart(dir.path().c_str());
  // This is set whatever harnessStart returned, so stop() still closes a run that failed to start.
  started = true;
  harnessPump();
  return r;
}

std::string SamplePlaythrough::topKind(int n) const { return e2eScreenKind(appScreenFromTop(n)); }

bool SamplePlaythrough::framesUntil(const std::string& kind, int limit) {
  return framesUntilTrue([&] { return topKind() == kind; }, limit);
}

// Stops early once harnessFrame returns a negative value, which quitThroughGameMenu reads as the
// program having quit.
void SamplePlaythrough::frames(int n) {
  for (int i = 0; i < n; ++i)
    if (harnessFrame(25) < 0) return;
}

// A press and a release are delivered by one pump, with no frame run between them.
void SamplePlaythrough::key(const char* name) {
  hostInjectKey(name, true);
  hostInjectKey(name, false);
  harnessPump();
}

// One frame after each event lets the move be seen before the press, and the press before the
// release.
void SamplePlaythrough::click(int x, int y) {
  hostInjectMouseMove(x, y);
  frames(1);
  hostInjectMouseButton(1, true, x, y);
  frames(1);
  hostInjectMouseButton(1, false, x, y);
  frames(1);
}

void SamplePlaythrough::clickWidget(const char* widget) {
  UIWnd* top = appScreenFromTop(0);
  ASSERT_NE(top, nullptr);
  UIWnd* w = top->FindChild(widget);
  ASSERT_NE(w, nullptr) << widget << " on " << topKind();
  // xs and ys are the widget's width and height, so this is its centre.
  click(w->x + w->xs / 2, w->y + w->ys / 2);
}

void SamplePlaythrough::newPlayer(const char* name) {
  ASSERT_EQ(start(), 1);
  ASSERT_NO_FATAL_FAILURE(toFirstScreen());
  toMainMenu(name);
}

void SamplePlaythrough::toFirstScreen() {
  ASSERT_TRUE(framesUntil("FirstScreen", 400)) << topKind();
  frames(2);
}

void SamplePlaythrough::toMainMenu(const char* newPlayerName) {
  key("Space");
  if (newPlayerName) {
    ASSERT_TRUE(framesUntil("MENU_PLAYER_CRE", 20)) << topKind();
    frames(20);
    hostInjectText(newPlayerName);
    key("Return");
  }
  ASSERT_TRUE(framesUntil("MENU_MAIN", 40)) << topKind();
  frames(10);
}

void SamplePlaythrough::watchComics(const char* file) {
  CTriggerSystem* world = appWorld();
  ASSERT_TRUE(world && world->map);
  CMap* map = world->map;
  ASSERT_TRUE(framesUntilTrue([&] { return map->comics != nullptr; }, 40)) << "no comic starts on the map";
  C_Animation* comic = map->comics;
  ASSERT_STREQ(comic->fileName, file);
  ASSERT_GT(comic->GetRootCount(), 0) << file << " is not loaded";
  // It plays: the time it was drawn at grows and the screen changes with it.
  const float shownBefore = map->comicsShownTime;
  const uint64_t screenBefore = screenHash();
  frames(20);
  EXPECT_GT(map->comicsShownTime, shownBefore) << file << " is not drawn on";
  EXPECT_NE(screenHash(), screenBefore) << file << " does not move on the screen";
  // There are at most 100 presses, each followed by 20 frames, and the loop leaves as soon as the
  // map's comic pointer changes.
  for (int i = 0; i < 100 && map->comics == comic; ++i) {
    key("Space");
    frames(20);
  }
  ASSERT_EQ(map->comics, nullptr) << file << " does not end";
  frames(10);
}

void SamplePlaythrough::quitThroughGameMenu() {
  key("Escape");
  ASSERT_TRUE(framesUntil("MENU_GAME", 10));
  frames(10);
  clickWidget("exit");
  ASSERT_TRUE(framesUntil("ExitConfirm", 10));
  frames(20);
  clickWidget("ok");
  ASSERT_TRUE(framesUntil("EndGame", 10));
  int n = 0;
  while (harnessFrame() >= 0 && n < 400) ++n;
  EXPECT_LT(n, 400);
}

void SamplePlaythrough::stop() {
  // A second call, or a call before start(), does nothing.
  if (!started) return;
  harnessClose();
  harnessStop();
  started = false;
}

uint64_t SamplePlaythrough::screenHash() const {
  int w = 0, h = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &h, &pitch);
  // Without a screen the hash is 0, so two missing screens compare equal.
  if (!s) return 0;
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < h; ++y) {
    // pitch is in bytes, so each row is found through a byte pointer before it is read as 16-bit
    // pixels.
    const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s) + size_t(y) * pitch);
    for (int x = 0; x < w; ++x) {
      // This is 64-bit FNV-1a over each pixel's two bytes, low byte first, so the hash does not
      // depend on the host's byte order.
      hash = (hash ^ (row[x] & 0xFF)) * 1099511628211ull;
      hash = (hash ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return hash;
}

void SamplePlaythrough::expectGolden(uint64_t want, const char* name) {
  uint64_t h = screenHash();
  if (h == want) return;
  // For example, name "gallery_3" writes "gallery_3_actual.tga" in the test program's folder.
  std::string out = besideTheProgram(std::string(name) + "_actual.tga");
  int w = 0, hh = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &hh, &pitch);
  if (s) contentSaveRgb565Tga(out, s, w, hh, pitch);
  ADD_FAILURE() << name << ": screen hash 0x" << std::hex << h << " differs from 0x" << want
                << "; actual picture written to " << out;
}

void SamplePlaythrough::shot(const char* name) {
  int w = 0, h = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &h, &pitch);
  ASSERT_NE(s, nullptr) << name << ": no screen";
  // A fill with the pointer on it has a handful of colours; any picture has many more.
  std::vector<bool> seen(65536);
  int colours = 0;
  // The count is checked only between rows, so it can pass 16 within the row that reaches it.
  for (int y = 0; y < h && colours < kShotMinColours; ++y) {
    const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s) + size_t(y) * pitch);
    for (int x = 0; x < w; ++x)
      if (!seen[row[x]]) {
        seen[row[x]] = true;
        ++colours;
      }
  }
  EXPECT_GE(colours, kShotMinColours) << name << ": the screen shows no picture, only " << colours << " colours";
  const uint64_t hash = screenHash();
  // The first shot of a test compares against 0, the initial lastShotHash.
  EXPECT_NE(hash, lastShotHash) << name << ": the screen is the picture of the shot before, " << lastShotName;
  lastShotHash = hash;
  lastShotName = name;
  const char* folder = std::getenv("GAME_E2E_SHOTS");
  // The TGA file is written only when GAME_E2E_SHOTS is set and not empty; the checks above run
  // either way.
  if (folder && folder[0]) contentSaveRgb565Tga(std::string(folder) + "/" + name + ".tga", s, w, h, pitch);
}

std::string SamplePlaythrough::gameLog() const {
  // A run that wrote no log gives an empty string.
  return pathExists(dir.file("gerr.log")) ? readFile(dir.file("gerr.log")) : std::string();
}
