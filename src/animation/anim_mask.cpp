/*
 * Holds a per-pixel hit mask. The constructor fixes its geometry. Load reads a raw byte file once
 * into a zeroed buffer of width x rows bytes. HitTest picks the frame for a time and compares one
 * byte.
 */
#include "animation/anim_mask.h"

#include <cstring>

#include "animation/anim_io.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"

C_MaskDesc::C_MaskDesc(const char* p, int w, int h, int f, int durationMs)
    : path(animStrDup(p)), width(w), height(h), duration(durationMs), frames(f) {
  int64_t r = int64_t(h) * int64_t(f);
  // A product that is negative or larger than kMaxBytes leaves rows at 0, so Load allocates
  // nothing and every HitTest misses.
  rows = (r < 0 || r > kMaxBytes) ? 0 : int(r);
}

C_MaskDesc::~C_MaskDesc() {
  Free();
  animStrFree(path);
}

void C_MaskDesc::Load() {
  if (buffer) return;
  int64_t bytes = int64_t(width) * int64_t(rows);
  if (width <= 0 || rows <= 0) return;
  // A frame count taken from an animation file must not size an arbitrary allocation.
  if (bytes > kMaxBytes) {
    logPrintf("ERROR: mask %s: %d x %d bytes is too large\n", path ? path : "", width, rows);
    return;
  }
  buffer = static_cast<uint8_t*>(memAlloc(size_t(bytes)));
  std::memset(buffer, 0, size_t(bytes));
  if (!path) return;
  unsigned char* data = nullptr;
  int size = fileReadAll(path, &data);
  if (data) {
    // At most the buffer size is copied; a shorter file leaves the tail zero.
    std::memcpy(buffer, data, size_t(size < bytes ? size : bytes));
    memFree(data);
  }
}

void C_MaskDesc::Free() {
  if (buffer) memFree(buffer);
  buffer = nullptr;
}

bool C_MaskDesc::HitTest(int x, int y, int timeMs) const {
  if (!buffer || x < 0 || y < 0 || x >= width || y >= height) return false;
  int frame = 0;
  // Each frame lasts duration / frames ms. For example, 1000 ms over 4 frames gives 250 ms each,
  // so 600 ms is frame 2 and 1100 ms wraps to frame 0.
  if (frames > 1 && duration / frames > 0) frame = (timeMs / (duration / frames)) % frames;
  // Deviation: a negative time gives no frame rather than a row before the buffer.
  if (frame < 0) return false;
  int64_t row = int64_t(frame) * height + y;
  if (row >= rows) return false;
  return buffer[row * width + x] >= 11;
}
