// The hit mask of an animation node: one byte per sprite pixel, frames stacked vertically,
// read from a raw file; a byte of 11 or more is solid.
#pragma once

#include <cstdint>

class C_MaskDesc {
 public:
  C_MaskDesc(const char* path, int width, int height, int frames, int durationMs);
  virtual ~C_MaskDesc();
  C_MaskDesc(const C_MaskDesc&) = delete;
  C_MaskDesc& operator=(const C_MaskDesc&) = delete;

  // Allocates width x rows zero bytes and fills them from the file (once; a missing or
  // short file leaves zeros).
  void Load();
  // Frees the buffer; the next Load reads the file again.
  void Free();
  bool HitTest(int x, int y, int timeMs) const;

  char* path = nullptr;
  uint8_t* buffer = nullptr;
  int width = 0;
  int height = 0;
  int rows = 0;  // height x frames
  int duration = 1000;
  int frames = 1;

  // Largest mask buffer accepted (the largest sprite image).
  static constexpr int64_t kMaxBytes = int64_t(16384) * 16384;
};
