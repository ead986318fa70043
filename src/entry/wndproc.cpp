// The window procedure of the game window: window messages become game events, typed
// characters feed the typed buffer and its debug words, and activation is tracked.
#include "app/game.h"
#include "graphics/gr.h"
#include "host/host_window.h"
#include "entry/entry.h"
#include "platform/file.h"
#include "platform/syswindow.h"
#include "sound/snd.h"
#include "ui/ui_wnd.h"

namespace {

// When set, this sees each event before gameInput does.
EntryInputObserver g_observer = nullptr;
// 1 while the system cursor was shown because the pointer was over the window frame; the next hit
// test hides it again.
uint8_t g_CursorShownOverFrame = 0;

void input(uint32_t code, uint32_t value, uint32_t extra) {
  if (g_observer) g_observer(code, value, extra);
  gameInput(code, value, extra);
}

void activate() {
  g_AppActive = 1;
  if (g_MinimizeMode == -1) g_MinimizeMode = 1;
}

// With minimise-on-deactivate enabled, the window is minimised and g_MinimizeMode is set to -1;
// activate turns -1 back into 1.
void deactivate() {
  g_AppActive = 0;
  if (g_MinimizeMode > 0) {
    hostMinimizeWindow();
    g_MinimizeMode = g_AppActive ? 1 : -1;
  }
}

// Runs the action of a debug word that the typed buffer ends with; false when none matches.
bool debugWord() {
  // The words are tested in array order and the first match wins, so only one action runs per
  // character.
  if (sysTypedWordMatch(g_DebugWords[0])) {
    grDBGOut();
  } else if (sysTypedWordMatch(g_DebugWords[1])) {
    sndDBGOut();
  } else if (sysTypedWordMatch(g_DebugWords[2])) {
    fileDumpOpenList();
  } else if (sysTypedWordMatch(g_DebugWords[3])) {
    g_UIBoundsDebug = !g_UIBoundsDebug;
  } else if (sysTypedWordMatch(g_DebugWords[4])) {
    sysShowCursor(!g_SystemCursorVisible);
  } else {
    return false;
  }
  return true;
}

}  // namespace

const char* const g_DebugWords[5] = {"dbgsprites", "dbgsounds", "dbgfiles", "dbgbounds", "dbgcursor"};

void entrySetInputObserver(EntryInputObserver observer) { g_observer = observer; }

// The window procedure runs synchronously and may be re-entered, as the joystick's key messages
// are sent from inside the idle pass.
uint32_t sysSendMessage(void* window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return sysWndProc(window, message, wParam, lParam);
}

uint32_t sysDefWindowProc(void* window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  switch (message) {
    case WM_CLOSE:
      // Closing destroys the window; the window procedure sees WM_DESTROY while it still exists.
      if (g_hWnd && window == g_hWnd) {
        sysWndProc(window, WM_DESTROY, 0, 0);
        hostDestroyWindow();
        g_hWnd = nullptr;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the window to close.
      if (wParam == VK_F4 && (lParam & (1u << 29))) hostPostMessage(WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

uint32_t sysWndProc(void* window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  // Events reach the game only once g_InputReady is set, but activation, sound pausing, cursor
  // handling and the typed buffer update regardless.
  const bool ready = g_InputReady != 0;
  switch (message) {
    case WM_MOUSEMOVE:
      if (ready) input(GAME_MSG_MOUSEMOVE, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (ready) input(GAME_MSG_KEYDOWN, UI_KEY_MOUSE_LEFT, lParam);
      break;
    case WM_LBUTTONUP:
      if (ready) input(GAME_MSG_KEYUP, UI_KEY_MOUSE_LEFT, lParam);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (ready) input(GAME_MSG_KEYDOWN, UI_KEY_MOUSE_RIGHT, lParam);
      break;
    case WM_RBUTTONUP:
      if (ready) input(GAME_MSG_KEYUP, UI_KEY_MOUSE_RIGHT, lParam);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (ready) input(GAME_MSG_KEYDOWN, UI_KEY_MOUSE_MIDDLE, lParam);
      break;
    case WM_MBUTTONUP:
      if (ready) input(GAME_MSG_KEYUP, UI_KEY_MOUSE_MIDDLE, lParam);
      break;
    case WM_MOUSEWHEEL:
      if (ready) input(GAME_MSG_MOUSEWHEEL, wParam, lParam);
      break;
    case WM_IME_CHAR:
      if (ready) input(GAME_MSG_CHAR, wParam, lParam);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ready) input(GAME_MSG_KEYDOWN, wParam, lParam);
      // Alt alone never opens the system menu.
      if (message == WM_SYSKEYDOWN && wParam == VK_MENU) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (ready) input(GAME_MSG_KEYUP, wParam, lParam);
      break;
    case WM_CHAR:
      // Returns 1 without buffering the character or forwarding it.
      if (wParam == 0xFFFF) return 1;
      // Only the low byte enters the typed buffer.
      sysTypedCharPush(char(wParam));
      // A character that completes a debug word is consumed and never reaches the game.
      if (debugWord()) break;
      if (ready) input(GAME_MSG_CHAR, wParam, lParam);
      break;
    case WM_ACTIVATEAPP:
      // Only wParam 1 or 2 activates; any other value, 0 included, deactivates. Returning here
      // skips sysDefWindowProc.
      if (wParam == 1 || wParam == 2) activate();
      else deactivate();
      sndPauseAll(g_AppActive);
      if (ready) input(GAME_MSG_ACTIVATE, wParam, lParam);
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) deactivate();
      else activate();
      sndPauseAll(g_AppActive);
      break;
    case WM_NCHITTEST:
      if (g_CursorFile[0]) sysSetCursorFile(g_CursorFile);
      if (g_CursorShownOverFrame == 1) {
        sysShowCursor(0);
        g_CursorShownOverFrame = 0;
      }
      if (ready) input(GAME_MSG_NONCLIENT, GAME_NONCLIENT_CURSOR, 1);
      break;
    case WM_NCMOUSEMOVE:
      if (!g_SystemCursorVisible) {
        sysShowCursor(1);
        g_CursorShownOverFrame = 1;
      }
      if (ready) input(GAME_MSG_NONCLIENT, GAME_NONCLIENT_CURSOR, 0);
      break;
    case WM_DISPLAYCHANGE:
      if (g_CursorFile[0]) sysSetCursorFile(g_CursorFile);
      break;
    case WM_ERASEBKGND:
      return 0;
    case WM_DESTROY:
      // The window position is saved only when not full screen. Posting WM_QUIT makes the next
      // dispatch report that the loop has ended.
      if (!hostIsFullScreen()) hostGetWindowPos(&g_WindowX, &g_WindowY);
      hostPostMessage(WM_QUIT, 0, 0);
      break;
    default:
      break;
  }
  // Every message that breaks out of the switch also goes to sysDefWindowProc, which handles
  // WM_CLOSE and Alt+F4.
  return sysDefWindowProc(window, message, wParam, lParam);
}
