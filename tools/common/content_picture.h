// Pictures a generator or a test writes: a 32-bit BGRA canvas, TGA files through the
// engine's own writer and JPEG bytes through libjpeg's compressor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 32-bit top-down BGRA picture, fully transparent black at first.
struct ContentPicture {
  int w, h;
  std::vector<uint8_t> px;

  ContentPicture(int width, int height) : w(width), h(height), px(size_t(width) * height * 4, 0) {}
  // One pixel; outside the picture nothing happens, channels are limited to 0..255.
  void set(int x, int y, int r, int g, int b, int a = 255);
  // Writes the picture to a data path below the content root (contentPath).
  bool save(const std::string& relative) const;
};

// A colour by its channels (0..255; set limits them).
struct ContentRgb {
  int r, g, b;
};

// A filled box in colour c with a border of half its brightness and the two-pixel corners
// left transparent.
ContentPicture contentBox(int w, int h, ContentRgb c);

// Writes a TGA file of rows given top-down: stored top-down (the default) or bottom-up.
bool contentSaveTga(const std::string& path, const std::vector<uint8_t>& topDownRows, int bpp, int w, int h,
                    bool storeTopDown = true);

class CSpriteExt;

// Writes w x h RGB565 pixels (rows pitch bytes apart) as a 24-bit top-down TGA, each field
// widened to the full 0..255 range: the picture a failing golden test leaves behind.
bool contentSaveRgb565Tga(const std::string& path, const uint16_t* pixels, int w, int h, int pitch);
// The same for the pixels of a sprite (a locked screen, say).
bool contentSaveScreenTga(const std::string& path, const CSpriteExt* screen);

// Baseline JPEG bytes of RGB (3 components) or grey (1 component) top-down rows.
std::vector<uint8_t> contentEncodeJpeg(int w, int h, int components, const std::vector<uint8_t>& pixels,
                                       int quality);
