// Deviation: SDL2 stands in for the design's window, display, GDI, sound and multimedia timer services.
// The host's game window and its message queue. The window's input arrives as window
// messages with the classic message numbers and wParam/lParam packing, so the game's window
// procedure handles them as it would on a desktop message loop. No SDL types appear here.
#pragma once

#include <cstdint>

// Message numbers.
enum : uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETICON = 0x0080,
  WM_DISPLAYCHANGE = 0x007E,
  WM_NCHITTEST = 0x0084,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_IME_CHAR = 0x0286,
};

// WM_SIZE wParam.
enum : uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2, SIZE_MAXHIDE = 4 };
// WM_ACTIVATEAPP wParam: 0 deactivated, 1 activated.
// Mouse message wParam: buttons and modifier keys held.
enum : uint32_t { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };
// WHEEL_DELTA: one notch of the wheel, in the high word of WM_MOUSEWHEEL's wParam.
constexpr int WHEEL_DELTA = 120;

// Virtual-key codes (the wParam of key messages). Letters and digits are their upper-case
// ASCII codes.
enum : uint32_t {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
  VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F4 = 0x73, VK_F10 = 0x79, VK_F12 = 0x7B, VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
};

// Key message lParam: repeat count in bits 0-15, scan code in 16-23, extended key bit 24,
// Alt held bit 29, previous key state bit 30, released bit 31.
constexpr uint32_t keyLParam(uint32_t scan, bool extended, bool alt, bool wasDown, bool up) {
  return 1u | (scan & 0xFF) << 16 | (extended ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u) |
         (wasDown ? 1u << 30 : 0u) | (up ? 1u << 31 : 0u);
}

struct HostMessage {
  uint32_t message = 0;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
};

// Creates the one game window with the client size w x h at (x, y) (window manager
// coordinates), windowed or desktop full screen, and its renderer. The title is UTF-8.
// Returns false when no window can be made (no video device).
bool hostCreateWindow(const char* title, int x, int y, int w, int h, int fullScreen);
void hostDestroyWindow();
// The window as an opaque handle (null without a window).
void* hostWindowHandle();
void hostSetWindowTitle(const char* titleUtf8);
// Top-left corner of the window with its frame, as hostCreateWindow takes it.
void hostGetWindowPos(int* x, int* y);
// Tests: behave as a window manager whose frame is left and top pixels wide left of and above
// the client area (new windows get their client area inside it); left < 0 ends the fake.
void hostFakeWindowFrame(int left, int top);
// Tests: behave as a window system that keeps the window's client area at width x height
// whatever size is asked for (an X server without a window manager); width <= 0 ends the fake.
void hostFakeClientSize(int width, int height);
// Window commands.
void hostMinimizeWindow();
// Puts the window in the middle of the screen, keeping its size.
void hostCenterWindow();
void hostRestoreWindow();
// Whether the window is desktop full screen (the last mode set; kept after the window is gone).
int hostIsFullScreen();

// System cursor over the window.
void hostShowCursor(bool show);
bool hostCursorShown();
// Loads a cursor image (BMP, hot spot at the top left) and uses it over the window; false
// when the file cannot be read (the arrow stays).
bool hostSetCursorFile(const char* path);
void hostSetArrowCursor();
// Moves the system cursor to a position in screen (logical 800x600-style) coordinates.
void hostWarpMouse(int x, int y);

// The message queue: posted messages first in order, then the window's input. Returns
// false when nothing is waiting.
bool hostPeekMessage(HostMessage* out);
// Waits until input may be waiting, at most timeoutMs (returns at once when some is).
void hostWaitMessage(int timeoutMs);
// Takes every waiting system event into the queue and drops the key, character, button and
// wheel messages in it; window messages and mouse moves stay. Input given while the program
// was busy is then never seen.
void hostDropPendingInput();
void hostPostMessage(uint32_t message, uint32_t wParam, uint32_t lParam);

// 8-bit code page 1251 text from UTF-8: every character that the code page has becomes one
// byte, others are dropped. Writes at most outSize - 1 bytes plus a NUL; returns the bytes.
int hostUtf8ToCp1251(const char* utf8, char* out, int outSize);

// Input injection for tests and the harness: these go through the same SDL event path as
// real input. Positions are window pixels.
void hostInjectMouseMove(int x, int y);
void hostInjectMouseButton(int button /*1 left, 2 middle, 3 right*/, bool down, int x, int y, int clicks = 1);
void hostInjectWheel(int notches);
// key is an SDL scancode name ("A", "F4", "Left Alt", "Return"...); false for unknown names.
bool hostInjectKey(const char* key, bool down, bool repeat = false);
void hostInjectText(const char* utf8);
void hostInjectFocus(bool gained);
void hostInjectMinimized(bool minimized);
void hostInjectCloseRequest();
