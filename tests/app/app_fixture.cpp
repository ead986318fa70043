/*
 * Sets up and tears down each screen test around process-wide globals: temporary XDG folders, a
 * fresh game.ini, a display, a new desktop and an empty app root, with the trigger system saved
 * and restored. Helpers push screens, read the stack by kind, send commands, step time in 25 ms
 * ticks and click widgets. The INI cache is freed after every file written or copied so later
 * reads see the new contents.
 */
#include "app_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/menu_main.h"
#include "app/menu_options.h"
#include "app/menu_player.h"
#include "app/menu_puzzles.h"
#include "app/menu_scores.h"
#include "app/splash.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/types.h"
#include "world/trigger_system.h"

namespace fs = std::filesystem;

AppTest::AppTest() = default;

void AppTest::SetUp() {
  // The environment is set before profileInitPaths, so user files land under xdg/<game name>,
  // which userFile rebuilds from the "App Test" name in game.ini.
  env.set("XDG_DATA_HOME", dir.file("xdg"));
  makeDirs(dir.file("run"));
  env.set("XDG_RUNTIME_DIR", dir.file("run"));
  writeGameIni();
  iniCacheFree();
  profileInitPaths();
  grInit(800, 600, 16, 0, nullptr);
  savedWorld = g_TriggerSystem;
  g_TriggerSystem = nullptr;
  g_AppWorldHooks = AppWorldHooks{};
  g_Desktop = new UIWnd();
  // The new root starts with its screen list emptied, so stack() reports only the screens a test
  // pushes.
  g_AppRoot = new UIAppRoot();
  while (g_AppRoot->children[0]) g_AppRoot->RemoveChild(g_AppRoot->children[0]);
  g_GameScreen = nullptr;
  g_PuzzleScreen = nullptr;
  g_GameQuit = 0;
}

void AppTest::TearDown() {
  delete g_AppRoot;
  g_AppRoot = nullptr;
  delete g_Desktop;
  g_Desktop = nullptr;
  g_GameScreen = nullptr;
  g_PuzzleScreen = nullptr;
  g_GameQuit = 0;
  // Restores the world saved in SetUp, since a test may install its own.
  g_TriggerSystem = savedWorld;
  g_AppWorldHooks = AppWorldHooks{};
  grDone();
  iniCacheFree();
  logClose();
}

void AppTest::copySample(const std::string& relative) {
  // ASSERT_NE returns only from this helper, so the calling test goes on after a missing sample
  // folder.
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  ASSERT_NE(sample, nullptr);
  fs::path from = fs::path(sample) / relative, to = fs::path(dir.path()) / relative;
  fs::create_directories(to.parent_path());
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Copied INI files must be reread, not served from the cache.
  iniCacheFree();
}

void AppTest::writeGameIni(const std::string& mainExtra) {
  writeFile(dir.file("game.ini"), "[main]\nname=App Test\nxs=800\nys=600\nfullscreen=0\n" + mainExtra + "[test]\ncrash=0\n");
  iniCacheFree();
}

std::string AppTest::userFile(const std::string& name) const {
  return dir.file("xdg") + "/App Test/" + name;
}

UIWnd* AppTest::push(UIWnd* screen) {
  UIAppRootPushScreen(screen);
  return screen;
}

UIWnd* AppTest::top() const {
  return appScreenFromTop(0);
}

std::string AppTest::kind(const UIWnd* w) {
  return screenKind(w);
}

// A name wins over the type. Otherwise the first matching dynamic_cast decides, so the order of
// the checks matters wherever one screen type derives from another.
std::string screenKind(const UIWnd* w) {
  if (!w) return "(none)";
  if (w->name[0]) return w->name;
  if (dynamic_cast<const UIMenuExitConfirm*>(w)) return "ExitConfirm";
  if (dynamic_cast<const UIMenuAbortConfirm*>(w)) return "AbortConfirm";
  if (dynamic_cast<const UIMenuGOTOMapConfirm*>(w)) return "GoToMapConfirm";
  if (dynamic_cast<const UIMenuPuzzleExitConfirm*>(w)) return "PuzzleExitConfirm";
  if (dynamic_cast<const UIMenuSkipMinigameConfirm*>(w)) return "SkipConfirm";
  if (dynamic_cast<const UIMenuOptions*>(w)) return "Options";
  if (dynamic_cast<const UIMenuScores*>(w)) return "Scores";
  if (dynamic_cast<const UIMenuEndGameScreen*>(w)) return "EndGame";
  if (dynamic_cast<const UIGamePuzzle*>(w)) return "GamePuzzle";
  if (dynamic_cast<const UIGame*>(w)) return "Game";
  if (dynamic_cast<const UIFirstScreen*>(w)) return "FirstScreen";
  return "?";
}

std::vector<std::string> AppTest::stack() const {
  std::vector<std::string> out;
  // The children list ends at the first null entry.
  for (int i = 0; g_AppRoot && g_AppRoot->children[i]; ++i) out.push_back(kind(g_AppRoot->children[i]));
  return out;
}

int AppTest::command(UIWnd* screen, const char* name) {
  // The real child is used only when its name matches exactly; otherwise a temporary sender
  // carrying the name stands in.
  if (UIWnd* w = screen->FindChild(name); w && std::string(w->name) == name) return screen->OnCommand(w);
  UIWnd sender;
  sender.SetName(name);
  return screen->OnCommand(&sender);
}

void AppTest::steps(int n) {
  // Stops early if a step has removed the app root.
  for (int i = 0; i < n && g_AppRoot; ++i) g_AppRoot->Update(25);
}

void AppTest::click(const char* widget) {
  UIWnd* screen = top();
  ASSERT_NE(screen, nullptr);
  UIWnd* w = screen->FindChild(widget);
  ASSERT_NE(w, nullptr) << widget;
  // The click lands on the box centre: x + xs/2, y + ys/2.
  uint32_t pos = packPos(w->x + w->xs / 2, w->y + w->ys / 2);
  g_AppRoot->OnMouseMove(0, pos);
  g_AppRoot->OnKeyDown(1, pos);
  g_AppRoot->OnKeyUp(1, pos);
}
