// Test fixtures written with the shared content writers: TGA files through cTGAImage::Save,
// JPEG files through libjpeg's compressor.
#pragma once

#include <string>
#include <vector>

#include "common/content_picture.h"
#include "graphics/image.h"

// Writes a TGA; rows are given top-down and stored bottom-up unless topDown is set.
inline bool writeTga(const std::string& path, int w, int h, int bpp, const std::vector<uint8_t>& topDownRows,
                     bool topDown = false) {
  return contentSaveTga(path, topDownRows, bpp, w, h, topDown);
}

// A 24-bit TGA from RGB565-like colours given as 0xRRGGBB, top-down rows.
inline bool writeTga24(const std::string& path, int w, int h, const std::vector<uint32_t>& rgb) {
  std::vector<uint8_t> bytes;
  for (uint32_t c : rgb) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
    bytes.push_back(uint8_t(c >> 16));
  }
  return writeTga(path, w, h, 24, bytes);
}

inline bool writeTga32(const std::string& path, int w, int h, const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> bytes;
  for (uint32_t c : argb) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
    bytes.push_back(uint8_t(c >> 16));
    bytes.push_back(uint8_t(c >> 24));
  }
  return writeTga(path, w, h, 32, bytes);
}

inline bool writeTga8(const std::string& path, int w, int h, const std::vector<uint8_t>& grey) {
  return writeTga(path, w, h, 8, grey);
}

// Encodes RGB (3 components) or grey (1 component) pixels as a baseline JPEG.
inline std::vector<uint8_t> encodeJpeg(int w, int h, int components, const std::vector<uint8_t>& pixels,
                                       int quality = 95) {
  return contentEncodeJpeg(w, h, components, pixels, quality);
}
