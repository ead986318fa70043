// The gr API: the display (an RGB565 screen sprite presented through the host), the sprite
// registry, the rectangle and triangle blitters with their materials, lines, fills and pixels.
// Everything draws into the current render target. Main thread only.
#pragma once

#include <cstdint>

#include "graphics/sprite.h"
#include "platform/types.h"

class CGraphFont;

// Four material bytes, passed by value: where the opacity comes from, what is done to the
// source colour, a third byte (always 1), and how the result meets the target.
struct sMaterial {
  uint8_t alphaSource;  // 1 none, 2 sprite alpha plane, 3 colour's A, 4 alpha plane x A / 256
  uint8_t colorOp;      // 2 source, 3 the colour itself, 4 source x colour, 7 source + colour
  uint8_t third;        // 1
  uint8_t blendMode;    // 30 over the target, 31 added with saturation
};

constexpr sMaterial GR_MATERIAL_DEFAULT{2, 2, 1, 30};
constexpr uint32_t GR_WHITE = 0xFFFFFFFFu;

// Colours are 0xAARRGGBB words.
constexpr uint16_t grColorTo565(uint32_t c) {
  return uint16_t((((c >> 16) & 0xFF) >> 3) << 11 | (((c >> 8) & 0xFF) >> 2) << 5 | ((c & 0xFF) >> 3));
}

// ---- Display core ----
// Creates the display on the first call (screen sprite = registry entry 0 and render
// target); later calls with the same size and depth only switch windowed / full screen.
void grInit(int width, int height, int bitsPerPixel, int fullScreen, void* window = nullptr);
// Frees every sprite and releases the display.
void grDone();
// Presents the render target's clip rectangle one to one.
void grFlip();
void grSetWindowMode(int width, int height, int fullScreen);
// All four 0 unless the display and a render target exist.
void grGetMode(int& width, int& height, int& bitsPerPixel, int& fullScreen);
bool grIsInited();
// The full-screen value last passed to grInit (written back to game.ini at exit).
int grGetRequestedFullScreen();
// An off-screen RGB565 pixel buffer; caps is kept for callers that pass it and not used.
GrSurface* grCreateSurface(int width, int height, unsigned caps);
void grFreeSurface(GrSurface* surface);
void grLockSurface(CSpriteExt* sprite);
void grUnlockSurface(CSpriteExt* sprite);
bool grSpriteIsLocked(CSprite* sprite);
// Debug text in a small built-in 8x8 font; colour 0x00RRGGBB.
void grDrawText(int x, int y, const char* text, uint32_t colour);
// The name of a display error code; "not found" for unknown codes.
const char* grDDErrorName(HRESULT code);
// Writes the sprite registry to the log.
void grDBGOut();

// ---- Sprite registry and loading ----
CSprite* grLoadSprite(const char* file, const char* alphaFile = nullptr, int reload = 0);
CSprite* grCreateSprite(uint16_t width, uint16_t height, const char* name);
CGraphFont* grLoadFont(const char* file, const char* alphaFile = nullptr);
CSpriteExt* grRegisterSprite(CSpriteExt* sprite, const char* alphaFile, const char* file, const char* name);
void grReleaseSprite(CSprite* sprite);
void grReleaseFont(CGraphFont* font);
CSpriteExt* grSpriteAddRef(CSpriteExt* sprite);
void grSpriteSetFrames(CSprite* sprite, uint16_t frameTime, int count);
uint16_t grSpriteGetFrameCount(CSprite* sprite);
uint16_t grSpriteGetFrameTime(CSprite* sprite);
const char* grSpriteGetName(CSprite* sprite);
void grSetClipRect(CSprite* sprite, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void grGetClipRect(CSprite* sprite, int& x1, int& y1, int& x2, int& y2);
CSprite* grSetRenderTarget(CSprite* sprite);
CSprite* grGetRenderTarget();
void grCacheSprites(const char* iniFile);
void grUncacheSprites(const char* iniFile);
void grSpriteFlip(CSprite* sprite, int x, int y);
void grSpriteToGray(CSprite* sprite, int firstRow, int endRow);
// Registry access: the first registered sprite of that name (pathCompare), the number of
// slots and the sprite in a slot (null when empty).
CSpriteExt* grFindSprite(const char* name);
int grRegistryCount();
CSpriteExt* grRegistryAt(int index);
// The default alpha file beside an image: "dir/_name.tga".
void grDefaultAlphaName(const char* file, char* out, int size);

// ---- Rectangle blitters ----
// Both draw the source rectangle scaled into the target rectangle (dx, dy, |dw|, |dh|) and do
// the same: a negative dw or dh mirrors the picture on that axis in the same place, the
// rectangle still starting at dx, dy and running right and down. The drawing calls take
// grBlitMirrored for negative sizes only so that a reader sees where pictures are mirrored.
void grBlitNormal(sMaterial m, CSpriteExt* target, int dx, int dy, int dw, int dh, CSpriteExt* source, int sx,
                  int sy, int sw, int sh, int time, uint32_t colour);
void grBlitMirrored(sMaterial m, CSpriteExt* target, int dx, int dy, int dw, int dh, CSpriteExt* source, int sx,
                    int sy, int sw, int sh, int time, uint32_t colour);

void grDrawSprite(int x, int y, CSprite* sprite, int time);
void grDrawSpriteMat(sMaterial m, int x, int y, CSprite* sprite, int time);
void grDrawPart(int x, int y, int w, int h, CSprite* sprite, int sx, int sy, int time);
void grDrawPartMat(sMaterial m, int x, int y, int w, int h, CSprite* sprite, int sx, int sy, int time);
void grDrawScaled(int x, int y, int dw, int dh, CSprite* sprite, int sx, int sy, int sw, int sh, int time);
void grDrawScaledMat(sMaterial m, int x, int y, int dw, int dh, CSprite* sprite, int sx, int sy, int sw, int sh,
                     int time);
void grDrawTinted(sMaterial m, int x, int y, CSprite* sprite, uint32_t colour, int time);
void grDrawPartTinted(sMaterial m, int x, int y, int w, int h, CSprite* sprite, int sx, int sy, uint32_t colour,
                      int time);
void grDrawRegion(sMaterial m, int x, int y, int dw, int dh, CSprite* sprite, int sx, int sy, int sw, int sh,
                  uint32_t colour, int time);
void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour);
void grDrawRect(int x1, int y1, int x2, int y2, uint32_t colour, int filled);
void grDrawLine(int x1, int y1, int x2, int y2, uint32_t colour);
void grPutPixel(int x, int y, uint32_t colour);

// ---- Triangles and rotated drawing ----
void SpriteBlt(sMaterial m, float x0, float y0, float x1, float y1, float x2, float y2, CSprite* sprite, float tu0,
               float tv0, float tu1, float tv1, float tu2, float tv2, uint32_t colour, int time);
void grDrawRotated(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                   uint32_t colour, int time, float angle);
void grDrawQuarterTurn(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                       uint32_t colour, int time, int turn);
