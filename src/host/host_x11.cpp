// What only the X server can tell about the game window: the size its client area really has
// (SDL takes a full-screen window for the desktop's size even where no window manager resized
// it) and where the pointer is in it. The X library is the one SDL's X11 driver loaded.
// Compiled on its own, outside unity batches: the X headers define many plain-word macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

#include "host/host_internal.h"

namespace {

struct XCalls {
  decltype(&XGetGeometry) getGeometry = nullptr;
  decltype(&XQueryPointer) queryPointer = nullptr;
};

const XCalls& xCalls() {
  static XCalls calls;
  static bool looked = false;
  if (!looked) {
    looked = true;
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
      calls.getGeometry = reinterpret_cast<decltype(&XGetGeometry)>(dlsym(x11, "XGetGeometry"));
      calls.queryPointer = reinterpret_cast<decltype(&XQueryPointer)>(dlsym(x11, "XQueryPointer"));
      dlclose(x11);  // SDL keeps the library loaded
    }
  }
  return calls;
}

// The X display and window of the game window; false off the X11 driver or once the
// connection is lost.
bool xWindow(Display** display, Window* window) {
  const HostWindowState& s = hostState();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!s.window || s.displayLost || !driver || std::strcmp(driver, "x11") != 0) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(s.window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *display = info.info.x11.display;
  *window = info.info.x11.window;
  return true;
}

}  // namespace

bool hostX11ClientSize(int* width, int* height) {
  Display* display = nullptr;
  Window window = 0;
  if (!xWindow(&display, &window) || !xCalls().getGeometry) return false;
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!xCalls().getGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth) || w == 0 || h == 0)
    return false;
  *width = int(w);
  *height = int(h);
  return true;
}

bool hostX11Pointer(int* x, int* y) {
  Display* display = nullptr;
  Window window = 0;
  if (!xWindow(&display, &window) || !xCalls().queryPointer) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  int winX = 0, winY = 0;
  unsigned mask = 0;
  const bool sameScreen = xCalls().queryPointer(display, window, &root, &child, &rootX, &rootY, &winX, &winY, &mask);
  *x = sameScreen ? winX : -1;
  *y = sameScreen ? winY : -1;
  return true;
}
