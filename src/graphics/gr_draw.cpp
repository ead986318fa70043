// The grDraw overloads in front of the rectangle blitter, and fills, lines and pixels.
#include <climits>
#include <cstdlib>
#include <utility>

#include "graphics/blit_pixel.h"
#include "graphics/gr_internal.h"
#include "platform/log.h"

namespace {

// The A byte of an 0xAARRGGBB colour.
inline uint32_t alphaOf(uint32_t colour) { return colour >> 24; }

// The source rectangle must lie wholly within the sprite's width and height, and negative source
// sizes fail. The sums are taken in 64 bits. For example, sx 60 with sw 10 on a 64-wide sprite
// gives 70 > 64, so the call is rejected and logged.
bool regionOk(CSpriteExt* s, int sx, int sy, int sw, int sh) {
  if (sx >= 0 && sy >= 0 && sw >= 0 && sh >= 0 && int64_t(sx) + sw <= s->width && int64_t(sy) + sh <= s->height)
    return true;
  logPrintf("WARNING: grDraw() have problem with region (%d,%d,%d,%d) from Sprite(%s, %d, %d).\n", sx, sy, sw, sh,
            s->file, s->width, s->height);
  return false;
}

// Used where only the source origin is checked.
void warnShort(CSpriteExt* s, int sx, int sy) {
  logPrintf("WARNING: grDraw() have problem with region (%d,%d) from Sprite(%s, %d, %d).\n", sx, sy, s->file,
            s->width, s->height);
}

void draw(sMaterial m, int x, int y, int dw, int dh, CSpriteExt* s, int sx, int sy, int sw, int sh, int time,
          uint32_t colour) {
  if (dw < 0 || dh < 0)
    grBlitMirrored(m, g_grRenderTarget, x, y, dw, dh, s, sx, sy, sw, sh, time, colour);
  else
    grBlitNormal(m, g_grRenderTarget, x, y, dw, dh, s, sx, sy, sw, sh, time, colour);
}

// Locks the render target for the direct pixel writers below. It is false when there is no target
// or the lock yields no pixels.
bool targetPixels(CSpriteExt*& t) {
  t = g_grRenderTarget;
  if (!t) return false;
  grLockSurface(t);
  if (!t->pixels) return false;
  return true;
}

// Deviation: the clip rectangle is limited to the target's pixel memory, so no drawing writes past it.
void clipBounds(const CSpriteExt* t, int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
  // Rows cover every stacked frame, and a frame count of 0 counts as one.
  const int rows = int(t->height) * (t->frameCount ? t->frameCount : 1);
  x1 = t->clipX1 < 0 ? 0 : t->clipX1;
  y1 = t->clipY1 < 0 ? 0 : t->clipY1;
  x2 = t->clipX2 > t->width ? t->width : t->clipX2;
  y2 = t->clipY2 > rows ? rows : t->clipY2;
}

inline uint16_t* pixelAt(CSpriteExt* t, int64_t x, int64_t y) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(t->pixels) + y * t->pitch) + x;
}

}  // namespace

void grDrawSprite(int x, int y, CSprite* sprite, int time) { grDrawSpriteMat(GR_MATERIAL_DEFAULT, x, y, sprite, time); }

void grDrawSpriteMat(sMaterial m, int x, int y, CSprite* sprite, int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s) return;
  draw(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, time, GR_WHITE);
}

void grDrawPart(int x, int y, int w, int h, CSprite* sprite, int sx, int sy, int time) {
  grDrawPartMat(GR_MATERIAL_DEFAULT, x, y, w, h, sprite, sx, sy, time);
}

void grDrawPartMat(sMaterial m, int x, int y, int w, int h, CSprite* sprite, int sx, int sy, int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s) return;
  // Only the origin is checked. The part's size comes from |w| and |h|, so a negative size mirrors
  // a part of the same size.
  if (sx < 0 || sy < 0) {
    warnShort(s, sx, sy);
    return;
  }
  // INT_MIN is refused because std::abs of it overflows.
  if (w == INT_MIN || h == INT_MIN) return;  // no absolute size
  draw(m, x, y, w, h, s, sx, sy, std::abs(w), std::abs(h), time, GR_WHITE);
}

void grDrawScaled(int x, int y, int dw, int dh, CSprite* sprite, int sx, int sy, int sw, int sh, int time) {
  grDrawScaledMat(GR_MATERIAL_DEFAULT, x, y, dw, dh, sprite, sx, sy, sw, sh, time);
}

void grDrawScaledMat(sMaterial m, int x, int y, int dw, int dh, CSprite* sprite, int sx, int sy, int sw, int sh,
                     int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s || dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  if (!regionOk(s, sx, sy, sw, sh)) return;
  draw(m, x, y, dw, dh, s, sx, sy, sw, sh, time, GR_WHITE);
}

void grDrawTinted(sMaterial m, int x, int y, CSprite* sprite, uint32_t colour, int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  // A colour alpha below 15 draws nothing in the tinted calls.
  if (!s || alphaOf(colour) < 15) return;
  draw(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, time, colour);
}

void grDrawPartTinted(sMaterial m, int x, int y, int w, int h, CSprite* sprite, int sx, int sy, uint32_t colour,
                      int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s || w == 0 || h == 0 || alphaOf(colour) < 15) return;
  // The source size equals the target size here, so a negative w or h fails regionOk and is logged
  // rather than mirrored.
  if (!regionOk(s, sx, sy, w, h)) return;
  draw(m, x, y, w, h, s, sx, sy, w, h, time, colour);
}

void grDrawRegion(sMaterial m, int x, int y, int dw, int dh, CSprite* sprite, int sx, int sy, int sw, int sh,
                  uint32_t colour, int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s || dw == 0 || dh == 0 || sw == 0 || sh == 0 || alphaOf(colour) < 15) return;
  if (!regionOk(s, sx, sy, sw, sh)) return;
  draw(m, x, y, dw, dh, s, sx, sy, sw, sh, time, colour);
}

// x2 and y2 are exclusive, and the rectangle is cut to the clip rectangle and the buffer.
void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour) {
  CSpriteExt* t;
  if (!targetPixels(t)) return;
  int64_t cx1, cy1, cx2, cy2;
  clipBounds(t, cx1, cy1, cx2, cy2);
  int64_t X1 = x1 < cx1 ? cx1 : x1, Y1 = y1 < cy1 ? cy1 : y1;
  int64_t X2 = x2 > cx2 ? cx2 : x2, Y2 = y2 > cy2 ? cy2 : y2;
  if (X1 >= X2 || Y1 >= Y2) return;
  const uint32_t A = alphaOf(colour);
  const uint16_t c = grColorTo565(colour);
  for (int64_t y = Y1; y < Y2; ++y) {
    uint16_t* row = pixelAt(t, 0, y);
    // An alpha of 0 fills solid like 240 and above, so 0x00RRGGBB colours fill opaque.
    if (A >= 240 || A == 0) {
      for (int64_t x = X1; x < X2; ++x) row[x] = c;
    } else {
      for (int64_t x = X1; x < X2; ++x) row[x] = grpx::blend(c, row[x], int(A));
    }
  }
}

void grDrawRect(int x1, int y1, int x2, int y2, uint32_t colour, int filled) {
  if (filled) {
    grFillRect(x1, y1, x2, y2, colour);
    return;
  }
  // Each side goes through grDrawLine, with its clipping and alpha rules.
  grDrawLine(x1, y1, x2, y1, colour);
  grDrawLine(x1, y1, x1, y2, colour);
  grDrawLine(x1, y2, x2, y2, colour);
  grDrawLine(x2, y1, x2, y2, colour);
}

void grPutPixel(int x, int y, uint32_t colour) {
  CSpriteExt* t = g_grRenderTarget;
  if (!t) return;
  // The raw clip rectangle is tested first, then the buffer bounds after locking.
  if (x < t->clipX1 || x >= t->clipX2 || y < t->clipY1 || y >= t->clipY2) return;
  if (!targetPixels(t)) return;
  int64_t cx1, cy1, cx2, cy2;
  clipBounds(t, cx1, cy1, cx2, cy2);
  if (x < cx1 || x >= cx2 || y < cy1 || y >= cy2) return;
  uint16_t* p = pixelAt(t, x, y);
  const uint32_t A = alphaOf(colour);
  *p = A > 239 ? grColorTo565(colour) : grpx::blend(grColorTo565(colour), *p, int(A));
}

void grDrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
  CSpriteExt* t;
  if (!targetPixels(t)) return;
  int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  // The line is walked along its longer axis, and equal extents walk along y. The ends are swapped
  // so the walk runs upward on that axis.
  const bool alongX = std::llabs(X2 - X1) > std::llabs(Y2 - Y1);
  if ((alongX && X2 - X1 < 0) || (!alongX && Y2 - Y1 < 0)) {
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  const int64_t dx = X2 - X1, dy = Y2 - Y1;
  const int64_t cl = t->clipX1, ct = t->clipY1, cr = t->clipX2, cb = t->clipY2;
  // This rejects a line lying wholly beyond one clip edge. The checks after it move clipped ends
  // onto the edges along the line.
  if (X1 >= cr || X2 < cl || Y1 >= cb || Y2 < ct) return;
  // The clip products take up to 66 bits for ends near the int range: computed in 128 bits,
  // their quotients lie within the line's extent again.
  auto moved = [](int64_t by, int64_t num, int64_t den) { return int64_t((__int128(by) * num) / den); };
  if (X1 < cl && dx != 0) {
    Y1 += moved(cl - X1, dy, dx);
    X1 = cl;
  }
  if (Y1 < ct && dy != 0) {
    X1 += moved(ct - Y1, dx, dy);
    Y1 = ct;
  }
  if (X2 > cr && dx != 0) {
    Y2 += moved(cr - X2, dy, dx);
    X2 = cr;
  }
  if (Y2 > cb && dy != 0) {
    X2 += moved(cb - Y2, dx, dy);
    Y2 = cb;
  }
  int64_t bx1, by1, bx2, by2;
  clipBounds(t, bx1, by1, bx2, by2);
  const uint32_t A = alphaOf(colour);
  const uint16_t c = grColorTo565(colour);
  // Each pixel is checked against the clip rectangle: the end clipping above is integer
  // arithmetic and may leave a pixel just outside it.
  auto plot = [&](int64_t x, int64_t y) {
    if (x < bx1 || x >= bx2 || y < by1 || y >= by2) return;
    uint16_t* p = pixelAt(t, x, y);
    *p = A == 255 ? c : grpx::blend(c, *p, int(A));
  };
  if (alongX) {
    // Each pixel is offset by k * dy / dx, truncated. From (0,0) to (4,2) this plots (0,0), (1,0),
    // (2,1) and (3,1); the far end is never plotted. A line with both ends equal draws nothing.
    if (dx == 0) return;
    int64_t k = 0;
    for (int64_t x = X1; x < X2; ++x, ++k) plot(x, Y1 + k * dy / dx);
  } else {
    if (dy == 0) return;
    int64_t k = 0;
    for (int64_t y = Y1; y < Y2; ++y, ++k) plot(X1 + k * dx / dy, y);
  }
}
