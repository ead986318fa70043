// The rectangle blitter: material reduction, frame selection, clipping with 16.16 stepping,
// mirroring, and the row walk that hands contiguous spans to the material's kernel.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/blit_span.h"
#include "graphics/gr_internal.h"
#include "platform/strings.h"

bool g_grBlitFast = true;

bool grClassifyAlpha(sMaterial& m, uint32_t colour, const CSpriteExt* source) {
  const uint32_t A = colour >> 24, R = (colour >> 16) & 0xFF, G = (colour >> 8) & 0xFF, B = colour & 0xFF;
  if (m.alphaSource == 3) {
    if (A >= 240)
      m.alphaSource = 1;
    else if (A < 16)
      return false;
  } else if (m.alphaSource == 4) {
    if (A >= 240)
      m.alphaSource = 2;
    else if (A < 16)
      return false;
  }
  if (m.colorOp == 4 && R >= 240 && G >= 240 && B >= 240) m.colorOp = 2;
  if (m.colorOp == 7 && R <= 15 && G <= 15 && B <= 15) m.colorOp = 2;
  if (!source || !source->alpha) {
    if (m.alphaSource == 4) m.alphaSource = 3;
    if (m.alphaSource == 2) m.alphaSource = 1;
  }
  return true;
}

int grFrameForTime(const CSpriteExt* s, int time) {
  // Deviation: a frame time of 0 selects frame 0 instead of dividing by zero; so does a negative time.
  if (!s || s->frameTime == 0 || s->frameCount <= 1) return 0;
  int64_t f = (int64_t(time % int(s->frameTime)) * s->frameCount) / s->frameTime;
  if (f < 0 || f >= s->frameCount) return 0;
  return int(f);
}

void grUnknownMaterial(sMaterial m) {
  char text[64];
  strFormat(text, sizeof text, "sMaterial(%d,%d,%d,%d)", m.colorOp, m.alphaSource, m.third, m.blendMode);
  grMessage(text, "SpriteBlt Unknown material");
}

namespace {

struct Axis {
  int64_t first;  // first destination position written (left or top)
  int count;      // positions written
  int64_t start;  // source start (column or row)
  int64_t step;   // 16.16
};

// Clips one axis of the destination [d, d + size) to [c1, c2); a mirrored axis moves the
// source start by what is cut at its far end.
bool clipAxis(int64_t d, int64_t size, int64_t c1, int64_t c2, int64_t s, int64_t srcSize, bool mirrored, Axis& out) {
  out.step = (srcSize << 16) / size;
  int64_t lo = d > c1 ? d : c1;
  int64_t hi = d + size < c2 ? d + size : c2;
  if (lo >= hi) return false;
  out.first = lo;
  out.count = int(hi - lo);
  if (!mirrored)
    out.start = s + (((lo - d) * out.step) >> 16);
  else
    out.start = s + ((((d + size) - hi) * out.step) >> 16);
  return true;
}

void blit(sMaterial m, CSpriteExt* target, int dx, int dy, int dw, int dh, CSpriteExt* source, int sx, int sy, int sw,
          int sh, int time, uint32_t colour) {
  if (!target || !source) return;
  if (!grClassifyAlpha(m, colour, source)) return;
  if (dw == 0 || dh == 0) return;
  // The source rectangle must lie in one frame; nothing is read outside the sprite. A zero
  // source size still reads its one column (row) at sx (sy), which must exist.
  if (sx < 0 || sy < 0 || sw < 0 || sh < 0 || int64_t(sx) + (sw > 0 ? sw : 1) > source->width ||
      int64_t(sy) + (sh > 0 ? sh : 1) > source->height)
    return;
  const bool mirrorX = dw < 0, mirrorY = dh < 0;
  const int64_t adw = std::llabs(int64_t(dw)), adh = std::llabs(int64_t(dh));
  Axis ax, ay;
  if (!clipAxis(dx, adw, target->clipX1, target->clipX2, sx, sw, mirrorX, ax)) return;
  if (!clipAxis(dy, adh, target->clipY1, target->clipY2, sy, sh, mirrorY, ay)) return;
  const BlitMat mat = grBlitMaterialId(m);
  if (mat == BM_UNKNOWN) {
    grUnknownMaterial(m);
    return;
  }
  grLockSurface(target);
  grLockSurface(source);
  if (!target->pixels || !source->pixels) return;
  // The target's clip rectangle must lie in its pixel memory.
  const int targetRows = int(target->height) * (target->frameCount ? target->frameCount : 1);
  if (ax.first < 0 || ax.first + ax.count > target->width || ay.first < 0 || ay.first + ay.count > targetRows) return;

  const int frame = grFrameForTime(source, time);
  const int64_t frameRow = int64_t(frame) * source->height;
  const bool useAlpha = source->alpha != nullptr;
  const bool key = (source->flags & SPRITE_FLAG_KEY) != 0;
  const SpanFn kernel = g_grBlitFast ? grSpanFast(mat) : grSpanScalar(mat);
  const bool palette = source->palette != nullptr;
  const bool direct = g_grBlitFast && !palette && !mirrorX && ax.step == 0x10000;

  const uint8_t* srcBytes = reinterpret_cast<const uint8_t*>(source->pixels);
  uint8_t* dstBytes = reinterpret_cast<uint8_t*>(target->pixels);
  // An opaque copy of whole rows between sprites of the same row length (a backdrop onto the
  // screen) is one block.
  if (direct && mat == BM_1_2_30 && !key && !mirrorY && ay.step == 0x10000 && int64_t(ax.count) * 2 == target->pitch &&
      target->pitch == source->pitch) {
    const int64_t row = frameRow + ay.start;
    std::memmove(dstBytes + ay.first * target->pitch, srcBytes + row * source->pitch,
                 size_t(ay.count) * size_t(target->pitch));
    return;
  }
  // Span buffers are kept between blits (main thread only) so small blits do not allocate.
  static std::vector<int> columns;
  static std::vector<uint16_t> srcSpan;
  static std::vector<uint8_t> alphaSpan;
  if (columns.size() < size_t(ax.count)) {
    columns.resize(size_t(ax.count));
    srcSpan.resize(size_t(ax.count));
    alphaSpan.resize(size_t(ax.count));
  }
  // Direct spans start at the source column of the clipped left edge and need no column list.
  if (!direct)
    for (int i = 0; i < ax.count; ++i) columns[size_t(i)] = int(((ax.start << 16) + ax.step * i) >> 16);

  int64_t gatheredRow = -1;
  auto gather = [&](const uint8_t* srcRow, const uint8_t* alphaRow, const uint16_t* pal, bool mirror, int n) {
    const uint16_t* srcPix = reinterpret_cast<const uint16_t*>(srcRow);
    uint16_t* sOut = srcSpan.data();
    uint8_t* aOut = alphaSpan.data();
    const int* col = columns.data();
    if (!mirror && !pal) {
      for (int i = 0; i < n; ++i) sOut[i] = srcPix[col[i]];
      if (alphaRow)
        for (int i = 0; i < n; ++i) aOut[i] = alphaRow[col[i]];
      return;
    }
    for (int i = 0; i < n; ++i) {
      const int c = col[i];
      const int at = mirror ? n - 1 - i : i;
      sOut[at] = pal ? pal[srcRow[c]] : srcPix[c];
      if (alphaRow) aOut[at] = alphaRow[c];
    }
  };
  for (int j = 0; j < ay.count; ++j) {
    const int64_t row = frameRow + (((ay.start << 16) + ay.step * j) >> 16);
    const int64_t dyRow = mirrorY ? ay.first + ay.count - 1 - j : ay.first + j;
    uint16_t* dst = reinterpret_cast<uint16_t*>(dstBytes + dyRow * target->pitch) + ax.first;
    const uint8_t* srcRow = srcBytes + row * source->pitch;
    const uint8_t* alphaRow = useAlpha ? source->alpha + row * source->width : nullptr;
    SpanArgs args{dst, nullptr, nullptr, ax.count, colour, key};
    if (direct) {
      args.src = reinterpret_cast<const uint16_t*>(srcRow) + ax.start;
      args.alpha = alphaRow ? alphaRow + ax.start : nullptr;
    } else {
      // Rows repeated by vertical scaling reuse the span gathered for the previous row.
      if (row != gatheredRow) gather(srcRow, alphaRow, palette ? source->palette : nullptr, mirrorX, ax.count);
      gatheredRow = row;
      args.src = srcSpan.data();
      args.alpha = alphaRow ? alphaSpan.data() : nullptr;
    }
    kernel(args);
  }
}

}  // namespace

void grBlitNormal(sMaterial m, CSpriteExt* target, int dx, int dy, int dw, int dh, CSpriteExt* source, int sx, int sy,
                  int sw, int sh, int time, uint32_t colour) {
  blit(m, target, dx, dy, dw, dh, source, sx, sy, sw, sh, time, colour);
}

void grBlitMirrored(sMaterial m, CSpriteExt* target, int dx, int dy, int dw, int dh, CSpriteExt* source, int sx, int sy,
                    int sw, int sh, int time, uint32_t colour) {
  blit(m, target, dx, dy, dw, dh, source, sx, sy, sw, sh, time, colour);
}
