// WinMain: start-up, the message loop with its idle pass, and exit.
#include "entry/entry.h"

#include "app/game.h"
#include "entry/joystick.h"
#include "graphics/gr.h"
#include "host/host_instance.h"
#include "host/host_joystick.h"
#include "host/host_video.h"
#include "host/host_window.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "platform/sys.h"
#include "platform/syswindow.h"
#include "platform/timer.h"
#include "sound/snd.h"

char16_t g_WindowName[256] = {};
int g_WindowX = 0, g_WindowY = 0;
int g_WindowWidth = 0, g_WindowHeight = 0;
int g_AlwaysActive = 0;
int g_MinimizeMode = 0;
int g_DebugMode = 0;
int g_AppActive = 1;
uint8_t g_InputReady = 0;

namespace {

// The 8-bit window name as read from game.ini (the lock name and the title).
char g_WindowNameBytes[256] = {};
// WM_QUIT has been taken.
bool g_Quit = false;
// The wait of the last idle pass for the next logic step or event, in milliseconds.
int g_IdleWaitMs = 0;
void (*g_waitMessage)(int ms) = hostWaitMessage;

void resetState() {
  g_WindowName[0] = 0;
  g_WindowNameBytes[0] = 0;
  g_WindowX = g_WindowY = g_WindowWidth = g_WindowHeight = 0;
  g_FullScreen = 0;
  g_LogEnabled = 0;
  g_AlwaysActive = 0;
  g_MinimizeMode = 0;
  g_DebugMode = 0;
  g_AppActive = 1;
  g_InputReady = 0;
  g_hWnd = nullptr;
  g_Quit = false;
  g_IdleWaitMs = 0;
  g_Joystick = CJoystick();
  sysTypedReset();
}

// The display went away (the X server ended, as at logout): the game ends as at a quit and
// saves what a quit saves; the host makes no display call any more and then ends the process.
void endWithoutDisplay() {
  logPrintf("The connection to the display is lost: the game ends.\n");
  // Where the window stands, as the window's destruction keeps it at a quit.
  if (!hostIsFullScreen()) hostGetWindowPos(&g_WindowX, &g_WindowY);
  g_Quit = true;
  entryShutdown();
}

}  // namespace

bool entryHasWindow() { return g_WindowName[0] != 0 && !g_Quit; }

int entryStartup() {
  resetState();
  dbgMemoryInit();
  timerInit();

  strCopyN(g_WindowNameBytes, iniGetString("game.ini", "main", "name", ""), sizeof g_WindowNameBytes);
  StrWiden(g_WindowNameBytes, g_WindowName);

  if (g_WindowName[0]) {
    gameIniGetInt("main", "xs", &g_WindowWidth);
    gameIniGetInt("main", "ys", &g_WindowHeight);
    gameIniGetInt("main", "x", &g_WindowX);
    gameIniGetInt("main", "y", &g_WindowY);
    gameIniGetInt("main", "FullScreen", &g_FullScreen);
    g_LogEnabled = iniGetInt("game.ini", "main", "log", 0);
    g_AlwaysActive = iniGetInt("game.ini", "main", "AlwaysActive", 0);
    g_MinimizeMode = iniGetInt("game.ini", "main", "Minimize", 0);
    g_DebugMode = iniGetInt("game.ini", "main", "debug", 0);
    sysSetDebug(g_DebugMode);

    int screenW = 0, screenH = 0;
    hostGetScreenSize(&screenW, &screenH);
    if (g_WindowX < 0 || g_WindowX >= screenW) g_WindowX = (screenW - g_WindowWidth) / 2;
    if (g_WindowY < 0 || g_WindowY >= screenH) g_WindowY = (screenH - g_WindowHeight) / 2;

    if (hostInstanceAcquire(g_WindowNameBytes) == HOST_INSTANCE_OTHER) {
      hostDestroyWindow();  // ends the video subsystem that the screen size started
      return 0;
    }

    char title[1024];
    sysWidenToUtf8(g_WindowNameBytes, 255, title, sizeof title);
    if (hostCreateWindow(title, g_WindowX, g_WindowY, g_WindowWidth, g_WindowHeight, g_FullScreen)) {
      g_hWnd = hostWindowHandle();
      hostSetDisplayLostHandler(endWithoutDisplay);
      hostSetArrowCursor();
      profileInitPaths();
      g_Joystick.Init(g_hWnd);
    } else {
      // No video device: the game runs as without a window (no loop, nothing written back).
      logPrintf("The window \"%s\" could not be created.\n", g_WindowNameBytes);
      g_WindowName[0] = 0;
      hostInstanceRelease();
      hostDestroyWindow();
    }
  }

  gameInit();
  g_InputReady = 1;
  return 1;
}

bool entryDispatchMessages() {
  HostMessage m;
  while (!g_Quit && hostPeekMessage(&m)) {
    if (m.message == WM_QUIT) {
      g_Quit = true;
      break;
    }
    sysWndProc(g_hWnd, m.message, m.wParam, m.lParam);
    // Input and window events may change the picture: the next frame draws.
    gameRedraw();
  }
  return !g_Quit;
}

int entryIdlePass(bool mayBlock) {
  // A second copy asked for this window: restore it and bring it to the front.
  if (hostInstanceRaiseRequested()) hostRestoreWindow();
  if (!g_AppActive && !g_AlwaysActive) {
    // Inactive: nothing runs until a message comes (the wait ends early to see requests).
    if (mayBlock) hostWaitMessage(250);
    return 0;
  }
  if (!g_AppActive && mayBlock) timerSleep(100);
  g_Joystick.Poll();
  sndUpdateStreams(0);
  // Presents that wait for the display pace the loop themselves: every pass draws.
  const bool vsync = hostVsyncActive();
  if (vsync) gameRedraw();
  if (gameFrame()) {
    sysSendMessage(g_hWnd, WM_CLOSE, 0, 0);
    g_IdleWaitMs = 0;
    return 1;
  }
  // Nothing changes on screen before the next logic step or the next event: wait for either.
  g_IdleWaitMs = vsync || !g_AppActive ? 0 : gameMsToNextStep();
  if (mayBlock && g_IdleWaitMs > 0) g_waitMessage(g_IdleWaitMs);
  return 1;
}

int entryIdleWaitMs() { return g_IdleWaitMs; }

void entrySetMessageWait(void (*wait)(int ms)) { g_waitMessage = wait ? wait : hostWaitMessage; }

void entryWarnStillInited() {
  if (sndIsAvailable()) sysMessageBox("Program inited sound with sndInit()", "Program must deinited sound with sndDone()", 0);
  if (grIsInited())
    sysMessageBox("Program inited graphics with grInit()", "Program must deinited graphics with grDone()", 0);
}

void entryShutdown() {
  // The display keeps the mode that was last asked for; that is what is written back.
  if (grIsInited()) g_FullScreen = grGetRequestedFullScreen();
  gameDone();
  entryWarnStillInited();

  if (g_WindowName[0]) {
    g_Joystick.m_id = -1;
    gameIniSetInt("main", "FullScreen", g_FullScreen);
    gameIniSetInt("main", "x", g_WindowX);
    gameIniSetInt("main", "y", g_WindowY);
    gameIniSetInt("main", "xs", g_WindowWidth);
    gameIniSetInt("main", "ys", g_WindowHeight);
    hostDestroyWindow();
    g_hWnd = nullptr;
  }
  hostInstanceRelease();
  hostJoystickShutdown();
  hostDestroyWindow();
  g_InputReady = 0;
  timerDone();
  iniCacheFree();
  logClose();
}

int WinMain(int argc, char** argv) {
  sysSetArgs(argc, argv);
  if (!entryStartup()) return 0;
  if (entryHasWindow()) {
    while (entryDispatchMessages()) entryIdlePass(true);
  }
  entryShutdown();
  return 0;
}
