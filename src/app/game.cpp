/*
 * Holds the application globals and the frame loop. gameInit brings up graphics, optional crash
 * dumps, the ini cache, the hooks between shell, world, effects and scenes, sound, the desktop
 * root, tips, cursor and screen stack, and sets g_GameInitialised last. gameFrame then runs fixed
 * 25 ms steps for music, screens and cursor, and draws only when something changed. gameDone tears
 * all of this down. Window messages reach the screen stack through gameInput, and the desktop
 * helpers replace or swap the desktop root's windows.
 */
#include "app/game.h"

#include <cmath>

#include "app/app_root.h"
#include "app/app_services.h"
#include "app/app_world.h"
#include "app/crash.h"
#include "app/cursor.h"
#include "app/tips.h"
#include "effects/effect_services.h"
#include "graphics/gr.h"
#include "minigames/register_all.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/timer.h"
#include "scene/catalogue_hooks.h"
#include "scene/map.h"
#include "sound/music_manager.h"
#include "sound/snd.h"
#include "world/trigger_system.h"

UIAppRoot* g_AppRoot = nullptr;
UIWnd* g_Desktop = nullptr;
UIGame* g_GameScreen = nullptr;
UIGamePuzzle* g_PuzzleScreen = nullptr;
cTips g_Tips;
CCursor* g_Cursor = nullptr;
uint8_t g_GameInitialised = 0;
uint8_t g_GameQuit = 0;
float g_FrameAccumulator = 0.0f;
uint8_t g_FrameRedraw = 0;

UIAppRoot* gameInit() {
  int xs = 0, ys = 0, fullScreen = 0;
  gameIniGetInt("main", "xs", &xs);
  gameIniGetInt("main", "ys", &ys);
  gameIniGetInt("main", "fullscreen", &fullScreen);
  // Colour depth is fixed at 16.
  grInit(xs, ys, 16, fullScreen, nullptr);

  char userPath[1024] = {};
  sysGetUserDataPath(userPath);
  int crash = iniGetInt("game.ini", "test", "crash", 0);
  // A test/crash value of 1..3 installs the dump handler with mode crash-1 (0..2); values above 3
  // use mode 0, and 0 or less installs nothing.
  if (crash > 0) {
    if (crash > 3) crash = 1;
    crashInstall("dump", userPath, iniGetString("data/version.ini", "version", "version", ""), crash - 1, crashOnDump);
  }

  iniCacheInit();
  // The world's entry points for the screens, and the shell's services for the world.
  worldInstallAppHooks();
  appInstallWorldServices();
  effectsInstallWorldServices();
  MapInstallLoadingScreen();
  sceneInstallCatalogueHooks();
  minigamesRegisterAll();
  // The window icon comes with the program's window itself here; there is no icon resource.
  musicInit();
  sndInit(nullptr);
  g_Desktop = new UIWnd();
  g_Tips.Load();
  cursorCreate();
  g_AppRoot = new UIAppRoot();
  g_FrameAccumulator = 0.0f;
  g_FrameRedraw = 1;
  // A run starts without a quit request (the program may start the game more than once).
  g_GameQuit = 0;
  g_GameInitialised = 1;
  return g_AppRoot;
}

int gameInput(uint32_t message, uint32_t wParam, uint32_t lParam) {
  switch (message) {
    case GAME_MSG_KEYDOWN:
      return g_AppRoot ? g_AppRoot->OnKeyDown(int(wParam), lParam) : 0;
    case GAME_MSG_KEYUP:
      return g_AppRoot ? g_AppRoot->OnKeyUp(int(wParam), lParam) : 0;
    case GAME_MSG_CHAR:
      return g_AppRoot ? g_AppRoot->OnChar(int(wParam), lParam) : 0;
    case GAME_MSG_MOUSEMOVE:
      // The cursor position is updated before the screen stack sees the move, even when there is
      // no root.
      if (g_Cursor) g_Cursor->SetPosition(wParam, lParam);
      return g_AppRoot ? g_AppRoot->OnMouseMove(wParam, lParam) : 0;
    default:
      return 0;
  }
}

int gameFrame() {
  if (g_GameQuit) return 1;
  if (!g_GameInitialised) return 0;
  float dt = timerGetDelta();
  // A frame longer than 50 ms counts as 50, so after a stall the logic runs at most two steps
  // instead of catching up.
  if (dt > GAME_MAX_FRAME_MS) dt = GAME_MAX_FRAME_MS;
  g_FrameAccumulator += dt;
  bool stepped = false;
  // Steps run while the accumulator is not negative, so each frame ends with it in [-25, 0), the
  // logic running ahead of real time. For example, at -10 with dt 16 it becomes 6, one step runs,
  // and it ends at -19.
  while (g_FrameAccumulator >= 0.0f) {
    if (g_MusicManager) g_MusicManager->Update(int(GAME_STEP_MS));
    if (g_AppRoot) g_AppRoot->Update(int(GAME_STEP_MS));
    // The cursor animates with the logic, one step at a time, however often frames are drawn.
    cursorStep(GAME_STEP_MS / 1000.0f);
    g_FrameAccumulator -= GAME_STEP_MS;
    stepped = true;
  }
  // Without a step or an event the picture is the one already shown.
  if (!stepped && !g_FrameRedraw) return 0;
  g_FrameRedraw = 0;
  if (g_AppRoot) g_AppRoot->Draw();
  cursorDraw();
  grFlip();
  return 0;
}

void gameRedraw() { g_FrameRedraw = 1; }

int gameMsToNextStep() {
  // Answers 0 while a step is due or the game is not running; otherwise it gives the time until
  // the accumulator reaches 0, rounded up: at -19.5 it answers 20.
  if (!g_GameInitialised || g_GameQuit || g_FrameAccumulator >= 0.0f) return 0;
  return int(std::ceil(-g_FrameAccumulator));
}

void gameDone() {
  if (!g_Desktop) return;
  // A plain filled screen is presented before the teardown starts.
  grFillRect(0, 0, 800, 600, 0xFF009AC6u);
  grFlip();
  appWorldRelease();
  if (g_MusicManager) g_MusicManager->Done();
  while (g_Desktop->children[0]) g_Desktop->RemoveChild(g_Desktop->children[0]);
  delete g_Desktop;
  g_Desktop = nullptr;
  delete g_AppRoot;
  g_AppRoot = nullptr;
  sndUnloadScriptFile("data\\music.ini");
  sndUnloadScriptFile("data\\sound.ini");
  cursorDestroy();
  g_Tips.Free();
  iniCacheFree();
  musicStop();
  sndDone();
  grDone();
  // Cleared last, so any later gameFrame returns 0 without stepping until gameInit runs again.
  g_GameInitialised = 0;
}

void gameQuit() {
  g_GameQuit = 1;
}

int desktopSetWindow(UIWnd* window) {
  if (!g_Desktop) return 1;
  while (g_Desktop->children[0]) g_Desktop->RemoveChild(g_Desktop->children[0]);
  if (window) g_Desktop->AddChild(window);
  return 1;
}

int desktopSwapWindow(UIWnd* oldWindow, UIWnd* newWindow) {
  if (!g_Desktop) return 1;
  // The new window is added before the old one is removed, so the desktop never passes through
  // holding neither.
  if (newWindow) g_Desktop->AddChild(newWindow);
  if (oldWindow) g_Desktop->RemoveChild(oldWindow);
  // When nothing replaces the old window, the desktop also gets OnEvent0.
  if (!newWindow) g_Desktop->OnEvent0();
  return 1;
}
