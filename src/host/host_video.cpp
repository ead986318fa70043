// The game window, its renderer and the present of the RGB565 screen.
#include "host/host_video.h"

#include <dlfcn.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "host/host_internal.h"
#include "host/host_msgbox.h"
#include "host/host_window.h"

namespace {

HostWindowState g_state;

// Tests: the frame of a fake window manager (left and top widths); negative: the real one.
int g_fakeFrameLeft = -1, g_fakeFrameTop = -1;
// Tests: the client size of a fake window system that never resizes the window; 0: the real one.
int g_fakeClientW = 0, g_fakeClientH = 0;

void (*g_displayLostHandler)() = nullptr;

// The X library calls this when the connection to the display breaks (the server ended, as at
// logout) and ends the process with exit() when it returns. The program ends itself here
// instead, as at a quit, and no display call is made any more: each would fail again.
int onDisplayConnectionLost(void*) {
  if (!g_state.displayLost) {
    g_state.displayLost = true;
    std::fprintf(stderr, "host: the connection to the display is lost\n");
    if (g_displayLostHandler) g_displayLostHandler();
  }
  std::exit(0);
}

// A write to a broken display connection then fails, and the X library reports the lost
// connection to the handler above; by default the write's SIGPIPE would end the program first,
// with nothing saved. A handler the program already set is kept.
void ignoreBrokenPipe() {
  struct sigaction current{};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
      current.sa_handler == SIG_DFL)
    std::signal(SIGPIPE, SIG_IGN);
}

// Sets the handler above in the X library that SDL's X11 driver loaded (nothing on other
// drivers). The library's default handler prints a message and calls exit() at once.
void watchDisplayConnection() {
  static bool installed = false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (installed || !driver || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) {
    set(onDisplayConnectionLost);
    installed = true;
  }
  dlclose(x11);
}

// The widths of the window manager's frame round the client area (0 without one). The fake
// frame has its left width on the right and at the bottom too.
void frameSize(int* left, int* top, int* right, int* bottom) {
  *left = *top = *right = *bottom = 0;
  if (g_fakeFrameLeft >= 0) {
    *left = *right = *bottom = g_fakeFrameLeft;
    *top = g_fakeFrameTop;
    return;
  }
  if (g_state.window && !g_state.fullScreen) SDL_GetWindowBordersSize(g_state.window, top, left, bottom, right);
}

void frameOffsets(int* left, int* top) {
  int right = 0, bottom = 0;
  frameSize(left, top, &right, &bottom);
}

// Reads the size the window's client area really has. SDL reports the desktop's size for a
// full-screen window even where nothing resized it (an X server without a window manager).
void readClientSize() {
  HostWindowState& s = g_state;
  if (!s.window) return;
  if (g_fakeClientW > 0) {
    s.clientW = g_fakeClientW;
    s.clientH = g_fakeClientH;
  } else if (s.displayLost || !hostX11ClientSize(&s.clientW, &s.clientH)) {
    SDL_GetWindowSize(s.window, &s.clientW, &s.clientH);
  }
}

// Where the screen shows in the client area, in window pixels: scaled to fit, keeping its
// shape, centred.
SDL_Rect screenRect() {
  const HostWindowState& s = g_state;
  if (s.clientW <= 0 || s.clientH <= 0 || s.logicalW <= 0 || s.logicalH <= 0) return {0, 0, s.logicalW, s.logicalH};
  const double scale = std::min(double(s.clientW) / s.logicalW, double(s.clientH) / s.logicalH);
  const int w = std::min(s.clientW, int(s.logicalW * scale + 1e-9));
  const int h = std::min(s.clientH, int(s.logicalH * scale + 1e-9));
  return {(s.clientW - w) / 2, (s.clientH - h) / 2, w, h};
}

int floorDiv(long long a, long long b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }

void destroyTexture() {
  if (g_state.texture) SDL_DestroyTexture(g_state.texture);
  g_state.texture = nullptr;
}

// (Re)creates the screen texture and the renderer's logical size for w x h.
bool makeTexture(int w, int h) {
  HostWindowState& s = g_state;
  if (!s.renderer || w <= 0 || h <= 0) return false;
  if (s.texture && s.logicalW == w && s.logicalH == h) return true;
  destroyTexture();
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!s.texture) {
    std::fprintf(stderr, "host: cannot create the screen texture: %s\n", SDL_GetError());
    return false;
  }
  s.logicalW = w;
  s.logicalH = h;
  s.presented = false;
  return true;
}

// Draws the screen into the client area as it really is. Where SDL takes the window for larger
// than it is, an OpenGL renderer's output shows its bottom rows (they count from the bottom),
// the software renderer's its top ones.
void drawTexture() {
  HostWindowState& s = g_state;
  SDL_Rect r = screenRect();
  SDL_RendererInfo info;
  int outW = 0, outH = 0;
  if (SDL_GetRendererInfo(s.renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0 &&
      SDL_GetRendererOutputSize(s.renderer, &outW, &outH) == 0)
    r.y += outH - s.clientH;
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, &r);
}

// Whether the renderer's presents wait for the display's refresh (not every driver offers it).
// The software renderer takes the flag but never waits: the loop must pace itself there.
void readVsync() {
  SDL_RendererInfo info;
  g_state.vsyncActive = g_state.renderer && SDL_GetRendererInfo(g_state.renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                        std::strcmp(info.name, "software") != 0;
}

// Whether an OpenGL renderer runs on a software rasteriser (no graphics device, as on a
// virtual X server). Its present scales the texture pixel by pixel on the processor, several
// times the work of the software renderer's plain copy into the window.
bool openGlInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  return getString && hostIsSoftwareRasteriser(reinterpret_cast<const char*>(getString(kGlRenderer)));
}

// The window's renderer: an accelerated one where the display has a graphics device, else
// SDL's software renderer drawing straight into the window (unless the user named a driver).
SDL_Renderer* makeRenderer(SDL_Window* window, bool vsync) {
  const Uint32 flags = (vsync ? SDL_RENDERER_PRESENTVSYNC : 0) | SDL_RENDERER_TARGETTEXTURE;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (r && !(named && *named) && openGlInSoftware(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
    // The window's own pixels, not a texture of a (software) OpenGL renderer behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  return r;
}

bool headlessDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return !d || std::strcmp(d, "dummy") == 0 || std::strcmp(d, "offscreen") == 0;
}

// Without a display there is no refresh to wait for: SDL would only sleep in every present
// (its software renderer even does so unasked), so headless runs never wait.
int wantedVsync() { return g_state.vsync && !headlessDriver() ? 1 : 0; }

}  // namespace

HostWindowState& hostState() { return g_state; }

bool hostIsSoftwareRasteriser(const char* glRenderer) {
  if (!glRenderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (std::strstr(glRenderer, name)) return true;
  return std::strncmp(glRenderer, "SWR", 3) == 0;
}

const char* hostRendererName() {
  SDL_RendererInfo info;
  return g_state.renderer && SDL_GetRendererInfo(g_state.renderer, &info) == 0 ? info.name : "";
}

bool hostVideoInit() {
  if (g_state.displayLost) return false;
  if (g_state.videoInited) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "host: no video device: %s\n", SDL_GetError());
    return false;
  }
  g_state.videoInited = true;
  ignoreBrokenPipe();
  watchDisplayConnection();
  // With a display, message boxes are real dialogs; headless runs keep logging them.
  if (!headlessDriver()) hostInstallDialogMessageBox();
  return true;
}

bool hostCreateWindow(const char* title, int x, int y, int w, int h, int fullScreen) {
  HostWindowState& s = g_state;
  if (s.window) return true;
  if (!hostVideoInit()) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Minimising on deactivation is the game's own setting ([main] "Minimize").
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  Uint32 flags = SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  s.window = SDL_CreateWindow(title ? title : "", x, y, w, h, flags);
  if (!s.window) {
    std::fprintf(stderr, "host: cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  // A fake window manager puts its frame's corner at (x, y) and the client area inside it.
  if (g_fakeFrameLeft >= 0 && !fullScreen) SDL_SetWindowPosition(s.window, x + g_fakeFrameLeft, y + g_fakeFrameTop);
  s.renderer = makeRenderer(s.window, wantedVsync() != 0);
  if (!s.renderer) {
    std::fprintf(stderr, "host: cannot create a renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    return false;
  }
  s.fullScreen = fullScreen ? 1 : 0;
  SDL_RenderSetVSync(s.renderer, wantedVsync());
  readVsync();
  makeTexture(w, h);
  readClientSize();
  hostResetInput();
  s.posted.clear();
  s.input.clear();
  return true;
}

void hostDestroyWindow() {
  HostWindowState& s = g_state;
  if (s.displayLost) {
    // Everything of the window is left to SDL: releasing it would talk to the display.
    s.window = nullptr;
    s.renderer = nullptr;
    s.texture = nullptr;
    s.fileCursor = s.arrowCursor = nullptr;
    s.videoInited = false;
  }
  if (s.window) {
    destroyTexture();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    s.logicalW = s.logicalH = 0;
    s.presented = false;
    s.vsyncActive = false;
  }
  s.input.clear();
  if (s.fileCursor) SDL_FreeCursor(s.fileCursor);
  if (s.arrowCursor) SDL_FreeCursor(s.arrowCursor);
  s.fileCursor = s.arrowCursor = nullptr;
  if (s.videoInited) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoInited = false;
  }
}

void hostSetDisplayLostHandler(void (*handler)()) { g_displayLostHandler = handler; }

void* hostWindowHandle() { return g_state.window; }

bool hostHasWindow() { return g_state.window != nullptr; }

void hostSetWindowTitle(const char* titleUtf8) {
  if (g_state.window) SDL_SetWindowTitle(g_state.window, titleUtf8 ? titleUtf8 : "");
}

void hostGetWindowPos(int* x, int* y) {
  int px = 0, py = 0;
  if (g_state.window) {
    // SDL gives the client area's corner; a window is created at its frame's corner.
    SDL_GetWindowPosition(g_state.window, &px, &py);
    int left = 0, top = 0;
    frameOffsets(&left, &top);
    px -= left;
    py -= top;
  }
  if (x) *x = px;
  if (y) *y = py;
}

void hostFakeWindowFrame(int left, int top) {
  g_fakeFrameLeft = left;
  g_fakeFrameTop = left >= 0 ? top : -1;
}

void hostFakeClientSize(int width, int height) {
  g_fakeClientW = width > 0 && height > 0 ? width : 0;
  g_fakeClientH = width > 0 && height > 0 ? height : 0;
  readClientSize();
}

void hostMinimizeWindow() {
  if (g_state.window) SDL_MinimizeWindow(g_state.window);
}

void hostCenterWindow() {
  if (g_state.window && !g_state.fullScreen)
    SDL_SetWindowPosition(g_state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void hostRestoreWindow() {
  if (!g_state.window) return;
  SDL_RestoreWindow(g_state.window);
  SDL_RaiseWindow(g_state.window);
}

int hostIsFullScreen() { return g_state.fullScreen; }

void hostSetWindowMode(int width, int height, int fullScreen) {
  HostWindowState& s = g_state;
  if (!s.window || s.displayLost || width <= 0 || height <= 0) return;
  int wasFull = s.fullScreen;
  if (fullScreen) {
    if (!wasFull) SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (wasFull) SDL_SetWindowFullscreen(s.window, 0);
    s.fullScreen = 0;
    SDL_SetWindowSize(s.window, width, height);
    // Leaving full screen puts the window, frame included, in the middle of the screen.
    if (wasFull) {
      int left = 0, top = 0, right = 0, bottom = 0, sw = 0, sh = 0;
      frameSize(&left, &top, &right, &bottom);
      hostGetScreenSize(&sw, &sh);
      SDL_SetWindowPosition(s.window, (sw - (width + left + right)) / 2 + left,
                            (sh - (height + top + bottom)) / 2 + top);
    }
  }
  s.fullScreen = fullScreen ? 1 : 0;
  makeTexture(width, height);
  readClientSize();
  if (s.fullScreen != wasFull) s.followPointer = true;
}

void hostGetClientSize(int* width, int* height) {
  if (width) *width = g_state.window ? g_state.logicalW : 0;
  if (height) *height = g_state.window ? g_state.logicalH : 0;
}

void hostSetVsync(bool on) {
  g_state.vsync = on;
  if (g_state.renderer) {
    SDL_RenderSetVSync(g_state.renderer, wantedVsync());
    readVsync();
  }
}

bool hostVsyncActive() { return g_state.vsyncActive; }

bool hostPresentsWait() {
  SDL_RendererInfo info;
  return g_state.renderer && SDL_GetRendererInfo(g_state.renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

uint32_t hostPresentCount() { return g_state.presents; }

void hostGetScreenSize(int* width, int* height) {
  int w = 800, h = 600;
  SDL_DisplayMode mode;
  if (hostVideoInit() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    w = mode.w;
    h = mode.h;
  }
  if (width) *width = w;
  if (height) *height = h;
}

void hostPresent(const uint16_t* pixels, int pitchBytes, int x, int y, int w, int h) {
  HostWindowState& s = g_state;
  if (!s.window || s.displayLost || !s.texture || !pixels) return;
  // Only the part inside the screen is copied.
  if (x < 0) { w += x; x = 0; }
  if (y < 0) { h += y; y = 0; }
  if (x + w > s.logicalW) w = s.logicalW - x;
  if (y + h > s.logicalH) h = s.logicalH - y;
  if (w > 0 && h > 0) {
    SDL_Rect r{x, y, w, h};
    const uint8_t* src = reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitchBytes) + size_t(x) * 2;
    SDL_UpdateTexture(s.texture, &r, src, pitchBytes);
  }
  readClientSize();
  drawTexture();
  SDL_RenderPresent(s.renderer);
  s.presented = true;
  ++s.presents;
}

bool hostReadPresented(uint16_t* out, int width, int height) {
  HostWindowState& s = g_state;
  if (!s.window || !s.texture || !s.presented || !out) return false;
  if (width != s.logicalW || height != s.logicalH) return false;
  // Draws the presented texture one to one into a target of the screen's size and reads it.
  SDL_Texture* target =
      SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return false;
  bool ok = SDL_SetRenderTarget(s.renderer, target) == 0;
  if (ok) {
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB565, out, width * 2) == 0;
    SDL_SetRenderTarget(s.renderer, nullptr);
  }
  SDL_DestroyTexture(target);
  return ok;
}

void hostShowCursor(bool show) {
  if (hostVideoInit()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool hostCursorShown() { return g_state.videoInited && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

bool hostSetCursorFile(const char* path) {
  if (!path || !hostVideoInit()) return false;
  SDL_Surface* img = SDL_LoadBMP(path);
  if (!img) return false;
  SDL_Cursor* c = SDL_CreateColorCursor(img, 0, 0);
  SDL_FreeSurface(img);
  if (!c) return false;
  SDL_SetCursor(c);
  if (g_state.fileCursor) SDL_FreeCursor(g_state.fileCursor);
  g_state.fileCursor = c;
  return true;
}

void hostSetArrowCursor() {
  if (!hostVideoInit()) return;
  if (!g_state.arrowCursor) g_state.arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (g_state.arrowCursor) SDL_SetCursor(g_state.arrowCursor);
  if (g_state.fileCursor) {
    SDL_FreeCursor(g_state.fileCursor);
    g_state.fileCursor = nullptr;
  }
}

void hostWindowToScreen(int wx, int wy, int* x, int* y) {
  const HostWindowState& s = g_state;
  const SDL_Rect r = screenRect();
  *x = r.w > 0 ? floorDiv((long long)(wx - r.x) * s.logicalW, r.w) : wx;
  *y = r.h > 0 ? floorDiv((long long)(wy - r.y) * s.logicalH, r.h) : wy;
}

void hostWarpMouse(int x, int y) {
  HostWindowState& s = g_state;
  if (!s.window || s.displayLost || !s.renderer || s.logicalW <= 0 || s.logicalH <= 0) return;
  // The first window pixel of the screen pixel, so that it maps back to the same one.
  const SDL_Rect r = screenRect();
  const int wx = r.x - floorDiv(-(long long)x * r.w, s.logicalW);
  const int wy = r.y - floorDiv(-(long long)y * r.h, s.logicalH);
  SDL_WarpMouseInWindow(s.window, wx, wy);
}
