/*
 * Holds a headerless hit mask of one byte per pixel. The constructor checks the sizes, Load reads
 * the file once into a buffer no larger than the file, and HitTest picks the frame for a time and
 * reads one byte. Unload frees the buffer so that a later Load reads the file again.
 */
#include "world/animation_mask.h"

#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "world/names.h"

CAnimationMaskDesc::CAnimationMaskDesc(const char* path, int w, int h, int frames, int cycle) {
  file = nameDup(path);
  cycleMs = cycle;
  // On a refused size, width, height, frameCount and totalRows stay 0, so Load returns at once and
  // HitTest always answers 0; the path is still copied and later freed.
  if (w < 1 || h < 1 || frames < 1 || w > MASK_MAX_SIDE || h > MASK_MAX_SIDE || frames > MASK_MAX_FRAMES) {
    logPrintf("Mask %s: size %d x %d x %d frames out of range; the mask is empty\n", path ? path : "", w, h, frames);
    return;
  }
  width = w;
  height = h;
  frameCount = frames;
  totalRows = h * frames;
}

CAnimationMaskDesc::~CAnimationMaskDesc() {
  Unload();
  nameFree(file);
}

void CAnimationMaskDesc::Unload() {
  if (bytes) memFree(bytes);
  bytes = nullptr;
  byteCount = 0;
}

void CAnimationMaskDesc::Load() {
  if (bytes || nameEmpty(file) || width < 1 || totalRows < 1) return;
  FileHandle f = fileOpen(file, 1);
  if (!f) {
    logPrintf("Mask file not found: %s\n", file);
    return;
  }
  // For example, 100 wide, 50 high and 4 frames gives 100 x 200 = 20000 bytes. The product is
  // taken in 64 bits because the largest accepted sizes give 2^40.
  const int64_t want = int64_t(width) * int64_t(totalRows);
  const int size = fileSize(f);
  // Only what the file holds is kept (the rest reads as empty), so a short or missing file
  // never makes a large allocation.
  const int64_t take = size < 0 ? 0 : (int64_t(size) < want ? int64_t(size) : want);
  if (int64_t(size) < want) {
    logPrintf("Mask file %s: %d bytes where %d x %d x %d = %lld are expected; the rest is empty\n", file, size, width,
              height, frameCount, static_cast<long long>(want));
  }
  if (take > 0) {
    bytes = static_cast<uint8_t*>(memAlloc(size_t(take)));
    // fileRead may return fewer bytes than asked. byteCount keeps the real count so that HitTest
    // never reads past it, and a failed or empty read frees the buffer.
    int got = fileRead(f, bytes, int(take));
    if (got < 0) got = 0;
    byteCount = got;
    if (got == 0) Unload();
  }
  fileClose(f);
}

int CAnimationMaskDesc::HitTest(int x, int y, int timeMs) const {
  if (!bytes || x < 0 || y < 0 || x >= width || y >= height) return 0;
  int frame = 0;
  if (frameCount > 1) {
    // For example, cycleMs 1000 and 4 frames give a step of 250, so timeMs 1300 shows frame 5 % 4
    // = 1. A cycle shorter than the frame count gives step 0 and keeps frame 0.
    const int step = cycleMs / frameCount;
    if (step > 0) frame = (timeMs / step) % frameCount;
  }
  // Frame f starts at row height x f. For example, height 50, frame 1 and y 10 give row 60 and
  // byte 60 x width + x. A negative time gives a negative frame, which the row check rejects.
  const int64_t row = int64_t(height) * frame + y;
  if (row < 0 || row >= totalRows) return 0;
  const int64_t at = row * width + x;
  // Bytes past what the file held count as empty.
  return at < byteCount && bytes[at] >= MASK_SOLID ? 1 : 0;
}
