// A raw hit mask: one byte per pixel, frames of equal height stacked vertically in one file
// without header; a byte of 11 or more is solid.
#pragma once

#include <cstdint>

// Deviation: hit-mask sizes beyond these are refused before anything is allocated.
constexpr int MASK_MAX_SIDE = 16384;
constexpr int MASK_MAX_FRAMES = 4096;
constexpr uint8_t MASK_SOLID = 11;

class CAnimationMaskDesc {
 public:
  // The path is copied. Sizes out of range (not above 0, a side above 16384, frames above
  // 4096) make an empty mask that is never hit; the problem is logged with the file name.
  CAnimationMaskDesc(const char* path, int width, int height, int frames, int cycleMs);
  virtual ~CAnimationMaskDesc();
  CAnimationMaskDesc(const CAnimationMaskDesc&) = delete;
  CAnimationMaskDesc& operator=(const CAnimationMaskDesc&) = delete;

  // Reads the bytes once; a missing file stays empty, a short file leaves the rest empty.
  void Load();
  void Unload();
  // 1 when the byte at (x, y) of the frame shown at timeMs is solid.
  int HitTest(int x, int y, int timeMs) const;

  char* file = nullptr;
  uint8_t* bytes = nullptr;  // the bytes read from the file (at most width x totalRows)
  int32_t width = 0;
  int32_t height = 0;     // one frame
  int32_t totalRows = 0;  // height x frames
  int32_t cycleMs = 0;    // time of all frames
  int32_t frameCount = 0;
  int64_t byteCount = 0;  // bytes held; the rest of the mask reads as empty
};
