// The host layer's window and presentation: the one game window, turned into the window
// messages the game's window procedure expects, and the present of the RGB565 screen.
#pragma once

#include <cstdint>

// Present: copies the rectangle (x, y, w, h) of an RGB565 image (pitch in bytes) one to one
// into the window's logical 800x600-style area and shows it. Does nothing without a window.
void hostPresent(const uint16_t* pixels, int pitchBytes, int x, int y, int w, int h);

// Deviation: full screen scales the picture to the desktop instead of changing the display mode, so no monitor mode is ever switched.
// Window mode: the client size in screen pixels and windowed (0) or full screen (1, desktop
// full screen with the screen scaled and letterboxed; the monitor's mode is never changed).
void hostSetWindowMode(int width, int height, int fullScreen);
// The window's logical client size (0, 0 without a window).
void hostGetClientSize(int* width, int* height);
// Whether a game window exists.
bool hostHasWindow();
// Vertical sync for presents, windowed or full screen, where the display offers it.
void hostSetVsync(bool on);
// Whether presents wait for the display's refresh (vsync asked for and offered).
bool hostVsyncActive();
// Whether the renderer is set to hold each present for a refresh (a real one, or the pause
// SDL puts in where the driver has none).
bool hostPresentsWait();
// The renderer in use ("" without a window).
const char* hostRendererName();
// Whether an OpenGL renderer string names a rasteriser that runs on the processor.
bool hostIsSoftwareRasteriser(const char* glRenderer);
// Frames presented so far (tests and measurements).
uint32_t hostPresentCount();
// The desktop size (800x600 when there is no display).
void hostGetScreenSize(int* width, int* height);

// The function the host calls when the connection to the display breaks (the X server ends,
// as at logout), before it ends the process with exit status 0; the display library would
// end it at once otherwise. From then on the host makes no display call: presents, pumping
// events and destroying the window do nothing. Null: none.
void hostSetDisplayLostHandler(void (*handler)());

// Tests: a copy of the last presented frame as the window shows it (logical size, RGB565),
// read back from the renderer. Returns false when nothing was presented.
bool hostReadPresented(uint16_t* out, int width, int height);
