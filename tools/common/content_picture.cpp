/*
 * Holds a 32-bit picture in top-down BGRA rows and writes it, or 16-bit screens and raw buffers,
 * as TGA, plus a JPEG encoder into memory. Each saver ends in contentSaveTga. It flips rows to
 * bottom-up unless told to store them top-down.
 */
#include "common/content_picture.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

#include "common/content_paths.h"
#include "graphics/image.h"
#include "graphics/sprite.h"

namespace {

uint8_t clampByte(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace

// Out-of-range coordinates are ignored. Channels are clamped to 0..255 and stored in B, G, R, A
// order.
void ContentPicture::set(int x, int y, int r, int g, int b, int a) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  uint8_t* p = &px[(size_t(y) * w + x) * 4];
  p[0] = clampByte(b);
  p[1] = clampByte(g);
  p[2] = clampByte(r);
  p[3] = clampByte(a);
}

bool ContentPicture::save(const std::string& relative) const {
  return contentSaveTga(contentPath(relative), px, 32, w, h);
}

ContentPicture contentBox(int w, int h, ContentRgb c) {
  ContentPicture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      bool corner = (x < 2 || x >= w - 2) && (y < 2 || y >= h - 2);
      // The 2 x 2 corner squares are left untouched, which rounds the box. The one-pixel edge gets
      // half the colour, so 200 becomes 100.
      if (corner) continue;
      int k = edge ? 2 : 1;
      p.set(x, y, c.r / k, c.g / k, c.b / k);
    }
  }
  return p;
}

bool contentSaveTga(const std::string& path, const std::vector<uint8_t>& topDownRows, int bpp, int w, int h,
                    bool storeTopDown) {
  cTGAImage tga;
  // A negative height is handed to cTGAImage::Save for rows kept in top-down order.
  if (storeTopDown) return tga.Save(path.c_str(), topDownRows.data(), bpp, w, -h) == 0;
  const size_t rowBytes = size_t(w) * size_t(bpp / 8);
  std::vector<uint8_t> rows(topDownRows);
  // Copies top-down row h-1-r into slot r, so the bottom row is written first. Save reports
  // success with 0.
  for (int r = 0; r < h; ++r)
    std::copy(topDownRows.begin() + long(size_t(h - 1 - r) * rowBytes),
              topDownRows.begin() + long(size_t(h - r) * rowBytes), rows.begin() + long(size_t(r) * rowBytes));
  return tga.Save(path.c_str(), rows.data(), bpp, w, h) == 0;
}

bool contentSaveRgb565Tga(const std::string& path, const uint16_t* pixels, int w, int h, int pitch) {
  if (!pixels || w <= 0 || h <= 0) return false;
  std::vector<uint8_t> bgr(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y) {
    // pitch counts bytes, not pixels, so rows are stepped through a byte pointer.
    const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * pitch);
    for (int x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      uint8_t* o = &bgr[(size_t(y) * w + x) * 3];
      // Each field is scaled from its bit width to 0..255 in B, G, R order: blue 31 gives 255,
      // green 32 gives 32*255/63 = 129.
      o[0] = uint8_t((p & 31) * 255 / 31);
      o[1] = uint8_t(((p >> 5) & 63) * 255 / 63);
      o[2] = uint8_t((p >> 11) * 255 / 31);
    }
  }
  return contentSaveTga(path, bgr, 24, w, h);
}

bool contentSaveScreenTga(const std::string& path, const CSpriteExt* screen) {
  // A null screen gives false without writing anything.
  return screen && contentSaveRgb565Tga(path, screen->pixels, screen->width, screen->height, screen->pitch);
}

std::vector<uint8_t> contentEncodeJpeg(int w, int h, int components, const std::vector<uint8_t>& pixels,
                                       int quality) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and reports its size. It is copied into the vector and
  // then freed.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = components;
  // One component is encoded as grayscale and any other count as RGB. Rows are read at a stride of
  // w * components bytes.
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(c.next_scanline) * size_t(w) * size_t(components));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}
