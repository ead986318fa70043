// The display core: the screen sprite (registry entry 0, an RGB565 buffer in memory), mode
// switching through the host window, the present step, and the debug helpers.
#include <cstring>

#include "graphics/gr.h"
#include "graphics/gr_debugfont.h"
#include "graphics/gr_internal.h"
#include "host/host_sys.h"
#include "host/host_video.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/settings.h"

namespace {

bool g_inited = false;       // the display exists (grInit ran, grDone not yet)
int g_currentFullScreen = 0;  // the mode last set up by grInit
int g_requestedFullScreen = 0;
int g_depth = 0;
int g_sync = 0;

}  // namespace

// Widths above IMG_SIDE_LIMIT and heights above 64 times it are refused, as are sizes of zero or
// less. Rows are two bytes per pixel, and the byte count is worked out in size_t, so a 640 x 480
// surface gets a pitch of 1280 and 614400 bytes. The buffer is zeroed, so a new screen starts
// black.
GrSurface* grCreateSurface(int width, int height, unsigned) {
  if (width <= 0 || height <= 0 || width > IMG_SIDE_LIMIT || height > IMG_SIDE_LIMIT * 64) return nullptr;
  GrSurface* s = new GrSurface();
  s->width = width;
  s->height = height;
  s->pitch = width * 2;
  const size_t bytes = size_t(s->pitch) * size_t(height);
  s->bits = static_cast<uint16_t*>(memAlloc(bytes));
  std::memset(s->bits, 0, bytes);
  return s;
}

void grFreeSurface(GrSurface* surface) {
  if (!surface) return;
  memFree(surface->bits);
  delete surface;
}

// Locking only points pixels at the surface's bits. A sprite without a surface, or one already
// locked, keeps its pixels and pitch, so locking twice is harmless.
void grLockSurface(CSpriteExt* sprite) {
  if (!sprite || !sprite->surface || sprite->pixels) return;
  sprite->pixels = sprite->surface->bits;
  sprite->pitch = uint16_t(sprite->surface->pitch);
}

// Only surface-backed sprites are unlocked. A sprite whose pixels are its own memory stays locked.
void grUnlockSurface(CSpriteExt* sprite) {
  if (!sprite || !sprite->pixels || !sprite->surface) return;
  sprite->pixels = nullptr;
}

bool grSpriteIsLocked(CSprite* handle) {
  CSpriteExt* s = grSpriteObject(handle);
  return s && s->pixels;
}

bool grIsInited() { return g_inited; }

int grGetRequestedFullScreen() { return g_requestedFullScreen; }

// A call with the same size, depth and full-screen value as the existing target returns at once.
// Any other call reads the sync setting again and sets the window mode again.
void grInit(int width, int height, int bitsPerPixel, int fullScreen, void* window) {
  CSpriteExt* target = g_grRenderTarget;
  if (target && target->width == width && target->height == height && bitsPerPixel == g_depth &&
      fullScreen == g_currentFullScreen)
    return;
  gameIniGetInt("main", "sync", &g_sync);
  if (!target) {
    target = new CSpriteExt();
    g_grRenderTarget = target;
    grRegistryAdd(target);
  }
  g_requestedFullScreen = fullScreen;
  // The message appears when no window was passed and the host has none, and initialisation goes
  // on anyway.
  if (!window && !hostHasWindow())
    hostMessageBox("Window did't create!", "You should put GAME.INI into the projects directory", HOST_MB_OK);
  grSetWindowMode(width, height, fullScreen);
  g_inited = true;
  g_depth = bitsPerPixel;
  // Windowed presents wait for the display's refresh too, where the display offers it.
  hostSetVsync(g_sync != 0);
  // The screen buffer is made only when the target has neither a surface nor pixels. A later call
  // with a new size changes the window mode but keeps the first buffer, its size and its clip.
  if (!target->surface && !target->pixels) {
    target->width = int16_t(width);
    target->height = int16_t(height);
    target->clipX2 = int16_t(width);
    target->clipY2 = int16_t(height);
    target->surface = grCreateSurface(width, height, 0x800);
    grLockSurface(target);
  }
  // This is stored last, so the next call's same-mode check compares against the mode just set.
  g_currentFullScreen = fullScreen;
}

void grSetWindowMode(int width, int height, int fullScreen) {
  if (!hostHasWindow()) return;
  hostSetWindowMode(width, height, fullScreen);
}

void grGetMode(int& width, int& height, int& bitsPerPixel, int& fullScreen) {
  width = height = bitsPerPixel = fullScreen = 0;
  if (!g_inited || !g_grRenderTarget) return;
  width = g_grRenderTarget->width;
  height = g_grRenderTarget->height;
  bitsPerPixel = g_depth;
  fullScreen = g_currentFullScreen;
}

// If the client width no longer matches the target, the window mode is set again before
// presenting. The target is unlocked here, and the drawing calls lock it again themselves.
void grFlip() {
  CSpriteExt* t = g_grRenderTarget;
  if (!t) return;
  if (hostHasWindow()) {
    int cw = 0, ch = 0;
    hostGetClientSize(&cw, &ch);
    if (cw != t->width) grSetWindowMode(t->width, t->height, g_currentFullScreen);
  }
  grUnlockSurface(t);
  const uint16_t* bits = t->surface ? t->surface->bits : t->pixels;
  if (!bits) return;
  const int bufW = t->surface ? t->surface->width : t->width;
  // Without a surface, the buffer is as tall as all stacked frames. For example, height 240 with
  // two frames gives 480 rows.
  const int bufH = t->surface ? t->surface->height : int(t->height) * t->frameCount;
  const int pitch = t->surface ? t->surface->pitch : t->pitch;
  // Deviation: the clip rectangle is limited to the pixel memory before it is handed to the host.
  int x1 = t->clipX1 < 0 ? 0 : t->clipX1, y1 = t->clipY1 < 0 ? 0 : t->clipY1;
  int x2 = t->clipX2 > bufW ? bufW : t->clipX2, y2 = t->clipY2 > bufH ? bufH : t->clipY2;
  // An empty or inverted clip rectangle presents nothing.
  if (x2 <= x1 || y2 <= y1) return;
  hostPresent(bits, pitch, x1, y1, x2 - x1, y2 - y1);
}

void grDone() {
  if (g_inited) {
    // The registry is walked from the last slot down, so slot 0, the screen sprite, is released
    // last and is not logged.
    for (int i = grRegistryCount() - 1; i >= 0; --i) {
      CSpriteExt* s = grRegistryAt(i);
      if (!s) continue;
      if (i != 0 && g_LogEnabled) logPrintf("grDone() : %s", s->file);
      s->flags = (s->flags & 1u) | 2u;
      grReleaseSprite(grSpriteHandle(s));
    }
    grRegistryFree();
    g_inited = false;
  }
  // These are cleared even when nothing was inited. With the target gone as well, the next grInit
  // builds a new screen sprite.
  g_currentFullScreen = 0;
  g_depth = 0;
  // Deviation: the render target is cleared too, as it pointed at the freed screen sprite.
  g_grRenderTarget = nullptr;
}

// The alpha byte of the colour is ignored. Each glyph sits one pixel right of and below its
// 8-pixel cell, so the third character at x = 10 fills columns 27 to 31. A character without a
// glyph still advances.
void grDrawText(int x, int y, const char* text, uint32_t colour) {
  CSpriteExt* t = g_grRenderTarget;
  if (!t || !text) return;
  grLockSurface(t);
  if (!t->pixels) return;
  const uint16_t c = grColorTo565(colour);
  for (int i = 0; text[i]; ++i) {
    const uint8_t* rows = grDebugGlyph(uint8_t(text[i]));
    if (!rows) continue;
    // Positions are kept in 64 bits, so x plus the advance cannot overflow on long texts.
    const int64_t gx = int64_t(x) + int64_t(i) * GR_DEBUG_FONT_ADVANCE;
    for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r) {
      const int64_t py = int64_t(y) + 1 + r;
      if (py < t->clipY1 || py >= t->clipY2) continue;
      uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(t->pixels) + py * t->pitch);
      for (int b = 0; b < 5; ++b) {
        if (!(rows[r] & (0x10 >> b))) continue;
        const int64_t px = gx + 1 + b;
        if (px >= t->clipX1 && px < t->clipX2) row[px] = c;
      }
    }
  }
}
