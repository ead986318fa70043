// State shared by the host's window, present and event files (SDL side only).
#pragma once

#include <SDL.h>

#include <deque>

#include "host/host_window.h"

struct HostWindowState {
  bool videoInited = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;   // the streaming RGB565 copy of the screen
  int logicalW = 0, logicalH = 0;   // the game's screen size
  int clientW = 0, clientH = 0;     // the size the window's client area really has
  int fullScreen = 0;
  bool vsync = false;                // asked for ([main] "sync")
  bool vsyncActive = false;          // the renderer waits for the display's refresh
  uint32_t presents = 0;             // frames presented so far
  bool presented = false;
  std::deque<HostMessage> posted;   // hostPostMessage, returned first
  std::deque<HostMessage> input;    // translated window input
  // Tracked input state for the wParam flags and the wheel position.
  bool scancodeDown[SDL_NUM_SCANCODES] = {};
  uint32_t buttons = 0;             // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON
  int mouseX = 0, mouseY = 0;       // last logical position
  int pointerX = -1, pointerY = -1; // the pointer's last place in window pixels (-1: not over it)
  bool followPointer = false;        // the screen moved under the pointer: the game hears where it is
  SDL_Cursor* fileCursor = nullptr;
  SDL_Cursor* arrowCursor = nullptr;
  // The connection to the display broke: no display call is made any more.
  bool displayLost = false;
};

HostWindowState& hostState();
// Starts the video subsystem once; false when no video device can be had.
bool hostVideoInit();
// Turns one SDL event into window messages appended to the input queue.
void hostTranslateEvent(const SDL_Event& e);
// Forgets tracked input (a new window starts with nothing held).
void hostResetInput();
// A position in window pixels as a position on the game's screen, which is scaled to fit the
// window's client area and centred in it.
void hostWindowToScreen(int wx, int wy, int* x, int* y);
// On the X11 driver: the window's client size and the pointer's place in window pixels (-1, -1
// when it is on another screen), as the X server has them; false elsewhere.
bool hostX11ClientSize(int* width, int* height);
bool hostX11Pointer(int* x, int* y);
