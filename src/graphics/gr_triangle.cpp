// The triangle rasteriser with affine texture mapping in 22.10 fixed point, and the rotated
// and quarter-turned drawing built on it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "graphics/blit_pixel.h"
#include "graphics/gr_internal.h"

using namespace grpx;

namespace {

enum TriMat { TM_1_2_30, TM_3_2_30, TM_2_2_30, TM_4_2_30, TM_2_4_30, TM_3_4_30, TM_4_4_30, TM_1_2_31, TM_1_4_31, TM_2_4_31, TM_UNKNOWN };

TriMat triMaterial(sMaterial m) {
  if (m.third != 1) return TM_UNKNOWN;
  const int a = m.alphaSource, c = m.colorOp, b = m.blendMode;
  if (b == 30) {
    if (a == 1 && c == 2) return TM_1_2_30;
    if (a == 3 && c == 2) return TM_3_2_30;
    if (a == 2 && c == 2) return TM_2_2_30;
    if (a == 4 && c == 2) return TM_4_2_30;
    if (a == 2 && c == 4) return TM_2_4_30;
    if (a == 3 && c == 4) return TM_3_4_30;
    if (a == 4 && c == 4) return TM_4_4_30;
  } else if (b == 31) {
    if (a == 1 && c == 2) return TM_1_2_31;
    if (a == 1 && c == 4) return TM_1_4_31;
    if (a == 2 && c == 4) return TM_2_4_31;
  }
  return TM_UNKNOWN;
}

// Float to a 64-bit integer, rounded to nearest and kept in a range no step can overflow.
int64_t toFixed(float v) {
  if (!(v == v)) return 0;
  if (v > 1e12f) return int64_t(1e12);
  if (v < -1e12f) return -int64_t(1e12);
  return int64_t(std::llrint(double(v)));
}

float guard(float v) { return std::fabs(v) < 0.00001f ? 0.00001f : v; }

struct TexPixel {
  const uint16_t* pixels;
  const uint8_t* alpha;
  const uint16_t* palette;
};

inline void shade(TriMat mat, uint16_t& d, uint32_t t, uint32_t a8, uint32_t colour) {
  const uint32_t A = colour >> 24;
  switch (mat) {
    case TM_1_2_30:
      if (t != 0) d = uint16_t(t);
      break;
    case TM_3_2_30:
      d = blend(t, d, int(A));
      break;
    case TM_4_2_30:
      a8 = (a8 * A) >> 8;
      [[fallthrough]];
    case TM_2_2_30:
      if (a8 <= 15) break;
      d = a8 >= 240 ? uint16_t(t) : blend(t, d, int(a8));
      break;
    case TM_4_4_30:
      a8 = (a8 * A) >> 8;
      [[fallthrough]];
    case TM_2_4_30:
      if (a8 <= 15) break;
      d = a8 > 240 ? mod(t, colour) : blend(mod(t, colour), d, int(a8));
      break;
    case TM_3_4_30:
      d = blend(mod(t, colour), d, int(A));
      break;
    case TM_1_2_31:
      if (t != 0) d = sadd(d, t);
      break;
    case TM_1_4_31:
      d = addModulated(d, t, colour);
      break;
    case TM_2_4_31: {
      if (a8 <= 15) break;
      const uint32_t R = (colour >> 16) & 0xFF, G = (colour >> 8) & 0xFF, B = colour & 0xFF;
      d = uint16_t(limit((((t & R_MASK) * R * a8 >> 16) & R_MASK) + (d & R_MASK), R_MASK) |
                   limit((((t & G_MASK) * G * a8 >> 16) & G_MASK) + (d & G_MASK), G_MASK) |
                   limit((((t & B_MASK) * B * a8 >> 16) & B_MASK) + (d & B_MASK), B_MASK));
      break;
    }
    default:
      break;
  }
}

}  // namespace

void SpriteBlt(sMaterial m, float x0, float y0, float x1, float y1, float x2, float y2, CSprite* sprite, float tu0,
               float tv0, float tu1, float tv1, float tu2, float tv2, uint32_t colour, int time) {
  CSpriteExt* s = grSpriteObject(sprite);
  CSpriteExt* t = g_grRenderTarget;
  if (!s || !t) return;
  if (!grClassifyAlpha(m, colour, s)) return;
  grLockSurface(s);
  grLockSurface(t);
  if (!s->pixels || !t->pixels || s->width <= 0 || s->height <= 0) return;
  const TriMat mat = triMaterial(m);

  const int64_t W = s->width, H = s->height;
  const int frame = grFrameForTime(s, time);
  const uint8_t* frameBytes = reinterpret_cast<const uint8_t*>(s->pixels) + int64_t(frame) * H * s->pitch;
  const uint8_t* frameAlpha = s->alpha ? s->alpha + int64_t(frame) * H * W : nullptr;
  const int64_t colMask = W - 1, rowMask = (H - 1) * W;
  const int64_t colReject = ~colMask, rowReject = ~(rowMask | colMask);
  // Texels are addressed as index = column + row offset: the frame's rows must be packed.
  if (!s->palette && s->pitch != 2 * W) return;
  if (s->palette && s->pitch != W) return;

  // Vertices far outside any sprite (or not numbers) are not scan-converted: the integer
  // edge arithmetic below would overflow.
  for (float v : {x0, y0, x1, y1, x2, y2})
    if (!(std::fabs(v) < 16777216.0f)) return;
  const int64_t ix[3] = {std::llrint(double(x0)), std::llrint(double(x1)), std::llrint(double(x2))};
  const int64_t iy[3] = {std::llrint(double(y0)), std::llrint(double(y1)), std::llrint(double(y2))};

  const float det = (x0 - x2) * (y0 - y1) - (x0 - x1) * (y0 - y2);
  if (det > 0.00001f) return;
  const float divA = guard(det), divB = guard(-det);
  const float dudx = ((tu0 - tu2) * (y0 - y1) - (tu0 - tu1) * (y0 - y2)) / divA;
  const float dudy = ((tu0 - tu2) * (x0 - x1) - (tu0 - tu1) * (x0 - x2)) / divB;
  const float u0 = tu0 - dudx * x0 - dudy * y0;
  const float dvdx = ((tv0 - tv2) * (y0 - y1) - (tv0 - tv1) * (y0 - y2)) / divA;
  const float dvdy = ((tv0 - tv2) * (x0 - x1) - (tv0 - tv1) * (x0 - x2)) / divB;
  const float v0 = tv0 - dvdx * x0 - dvdy * y0;
  const float su = float(W) * 1024.0f, sv = float(H) * float(W) * 1024.0f;
  const int64_t fUdx = toFixed(dudx * su), fUdy = toFixed(dudy * su), fU0 = toFixed(u0 * su);
  const int64_t fVdx = toFixed(dvdx * sv), fVdy = toFixed(dvdy * sv), fV0 = toFixed(v0 * sv);

  if (mat == TM_UNKNOWN) {
    grUnknownMaterial(m);
    return;
  }

  // Vertices sorted by integer y: top, middle, bottom.
  int order[3] = {0, 1, 2};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2 - i; ++j)
      if (iy[order[j]] > iy[order[j + 1]]) std::swap(order[j], order[j + 1]);
  const int64_t xt = ix[order[0]], yt = iy[order[0]];
  const int64_t xm = ix[order[1]], ym = iy[order[1]];
  const int64_t xb = ix[order[2]], yb = iy[order[2]];
  if (yb == yt) return;
  const int64_t slopeLong = ((xb - xt) * 1024) / (yb - yt);
  const int64_t slopeUp = ym != yt ? ((xm - xt) * 1024) / (ym - yt) : 0;
  const int64_t slopeLow = yb != ym ? ((xb - xm) * 1024) / (yb - ym) : 0;
  const int64_t cross = (xm - xt) * (yb - yt) - (ym - yt) * (xb - xt);
  const bool longRight = cross < 0;

  const int targetRows = int(t->height) * (t->frameCount ? t->frameCount : 1);
  const int64_t clipL = t->clipX1 < 0 ? 0 : t->clipX1;
  const int64_t clipR = t->clipX2 > t->width ? t->width : t->clipX2;
  const int64_t clipT = t->clipY1 < 0 ? 0 : t->clipY1;
  const int64_t clipB = t->clipY2 > targetRows ? targetRows : t->clipY2;
  const int64_t yStart = yt > clipT ? yt : clipT;
  const int64_t yEnd = yb < clipB ? yb : clipB;

  for (int64_t y = yStart; y < yEnd; ++y) {
    const int64_t xl = xt * 1024 + slopeLong * (y - yt);
    const int64_t xs = y < ym ? xt * 1024 + slopeUp * (y - yt) : xm * 1024 + slopeLow * (y - ym);
    const int64_t colLong = xl >> 10, colShort = xs >> 10;
    int64_t from, to;  // columns [from, to] inclusive
    if (longRight) {
      from = colShort < clipL ? clipL : colShort;
      to = colLong > clipR - 1 ? clipR - 1 : colLong;
    } else {
      from = colLong < clipL ? clipL : colLong;
      to = (colShort < clipR ? colShort : clipR) - 1;
    }
    if (from > to) continue;
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(t->pixels) + y * t->pitch);
    int64_t U = fUdx * from + fUdy * y + fU0 + 512;
    int64_t V = fVdx * from + fVdy * y + fV0 + W * 512;
    for (int64_t x = from; x <= to; ++x, U += fUdx, V += fVdx) {
      const int64_t col = U >> 10, rowOff = V >> 10;
      if ((col & colReject) || (rowOff & rowReject)) continue;
      const int64_t index = (col & colMask) + (rowOff & rowMask);
      uint32_t texel = s->palette ? s->palette[frameBytes[index]] : reinterpret_cast<const uint16_t*>(frameBytes)[index];
      uint32_t a8 = frameAlpha ? frameAlpha[index] : 255;
      shade(mat, row[x], texel, a8, colour);
    }
  }
}

namespace {

void texCoords(CSpriteExt* s, int w, int h, int sx, int sy, int sw, int sh, float& tu0, float& tu1, float& tv0,
               float& tv1) {
  if (s->width > 0) {
    tu0 = float(sx) / float(s->width);
    tu1 = float(int64_t(sx) + sw) / float(s->width);  // the sum may pass the int range
  } else {
    tu0 = 0.0f;
    tu1 = 1.0f;
  }
  if (s->height > 0) {
    tv0 = float(sy) / float(s->height);
    tv1 = float(int64_t(sy) + sh) / float(s->height);
  } else {
    tv0 = 0.0f;
    tv1 = 1.0f;
  }
  if (w < 0) std::swap(tu0, tu1);
  if (h < 0) std::swap(tv0, tv1);
}

}  // namespace

void grDrawRotated(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                   uint32_t colour, int time, float angle) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s) return;
  const float aw = std::fabs(float(w)), ah = std::fabs(float(h));
  const float ax = aw * std::cos(angle) / 2.0f, ay = aw * std::sin(angle) / 2.0f;
  const float bx = ah * std::cos(angle + 1.57075f) / 2.0f, by = ah * std::sin(angle + 1.57075f) / 2.0f;
  const float fx = float(cx), fy = float(cy);
  const float p0x = fx - ax - bx, p0y = fy - ay - by;
  const float p1x = fx + ax - bx, p1y = fy + ay - by;
  const float p2x = fx + ax + bx, p2y = fy + ay + by;
  const float p3x = fx - ax + bx, p3y = fy - ay + by;
  float tu0, tu1, tv0, tv1;
  texCoords(s, w, h, sx, sy, sw, sh, tu0, tu1, tv0, tv1);
  SpriteBlt(m, p0x, p0y, p1x, p1y, p2x, p2y, sprite, tu0, tv0, tu1, tv0, tu1, tv1, colour, time);
  SpriteBlt(m, p0x, p0y, p2x, p2y, p3x, p3y, sprite, tu0, tv0, tu1, tv1, tu0, tv1, colour, time);
}

void grDrawQuarterTurn(sMaterial m, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw, int sh,
                       uint32_t colour, int time, int turn) {
  CSpriteExt* s = grSpriteObject(sprite);
  if (!s || turn < 0 || turn > 3) return;
  // Sizes and positions in 64 bits: extreme arguments must not overflow.
  const int64_t aw = std::llabs(int64_t(w)), ah = std::llabs(int64_t(h));
  if (turn == 0 || turn == 2) {
    const int64_t x = int64_t(cx) - aw / 2, y = int64_t(cy) - ah / 2;
    const int64_t dw = turn == 0 ? int64_t(w) : -int64_t(w), dh = turn == 0 ? int64_t(h) : -int64_t(h);
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX || dw > INT32_MAX || dh > INT32_MAX) return;
    grDrawRegion(m, int(x), int(y), int(dw), int(dh), sprite, sx, sy, sw, sh, colour, time);
    return;
  }
  const float left = float(int64_t(cx) - ah / 2), top = float(int64_t(cy) - aw / 2);
  const float right = left + float(ah), bottom = top + float(aw);
  float tu0, tu1, tv0, tv1;
  texCoords(s, w, h, sx, sy, sw, sh, tu0, tu1, tv0, tv1);
  // Texture coordinates at the footprint's top-left, top-right, bottom-right, bottom-left.
  float u[4], v[4];
  if (turn == 1) {
    u[0] = tu1, v[0] = tv0, u[1] = tu1, v[1] = tv1, u[2] = tu0, v[2] = tv1, u[3] = tu0, v[3] = tv0;
  } else {
    u[0] = tu0, v[0] = tv1, u[1] = tu0, v[1] = tv0, u[2] = tu1, v[2] = tv0, u[3] = tu1, v[3] = tv1;
  }
  SpriteBlt(m, left, top, right, top, right, bottom, sprite, u[0], v[0], u[1], v[1], u[2], v[2], colour, time);
  SpriteBlt(m, left, top, right, bottom, left, bottom, sprite, u[0], v[0], u[2], v[2], u[3], v[3], colour, time);
}
