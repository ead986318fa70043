// Test fixtures written with the project's own writers: TGA files through cTGAImage::Save,
// JPEG files through libjpeg's compressor.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "graphics/image.h"

// Writes a TGA; rows are given top-down and stored bottom-up unless topDown is set.
inline bool writeTga(const std::string& path, int w, int h, int bpp, const std::vector<uint8_t>& topDownRows,
                     bool topDown = false) {
  const size_t rowBytes = size_t(w) * size_t(bpp / 8);
  std::vector<uint8_t> data(topDownRows);
  if (!topDown) {
    for (int r = 0; r < h; ++r)
      std::copy(topDownRows.begin() + long(size_t(h - 1 - r) * rowBytes),
                topDownRows.begin() + long(size_t(h - r) * rowBytes), data.begin() + long(size_t(r) * rowBytes));
  }
  cTGAImage tga;
  return tga.Save(path.c_str(), data.data(), bpp, w, topDown ? -h : h) == 0;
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
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = components;
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(c.next_scanline) * size_t(w * components));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  free(out);
  return bytes;
}
