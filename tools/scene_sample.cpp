// Writes the pictures of the sample game's first location (the hall of data\test.tsf): the
// background, the cabinet (closed and open) with its lamp, the hidden keys, the glove and the
// letter, and the two task-panel icons of the keys.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/file.h"

namespace {

using Rgb = ContentRgb;

// A key: a ring on the left and a toothed shaft.
ContentPicture key(int w, int h, Rgb c) {
  ContentPicture p(w, h);
  // The ring fills the left h by h square with radius h/2 - 1, so for key(40, 20) it is centred at
  // (10, 10) with radius 9, 4 pixels thick, and the shaft starts at x = h - 2, just inside the
  // ring's right edge.
  const double cx = h / 2.0, cy = h / 2.0, r = h / 2.0 - 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distances are measured from pixel centres, the +0.5, so the ring is symmetric about its
      // centre.
      double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy));
      bool ring = d <= r && d >= r - 4;
      bool shaft = x >= h - 2 && std::abs(y - h / 2) <= 2;
      // Teeth hang below the shaft within the last 12 columns, on columns where x/4 is even: for w
      // = 40 only columns 32..35 pass.
      bool tooth = x >= w - 12 && (x / 4) % 2 == 0 && y > h / 2 && y <= h / 2 + 6;
      if (ring || shaft || tooth) p.set(x, y, c.r, c.g, c.b);
    }
  }
  return p;
}

bool writeBackground() {
  const int w = 653, h = 515;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      bool floor = y > 360;
      // Floor rows below 360 are 60-pixel planks alternating in tone, each 20-row band shifted 37
      // pixels so joints stagger; the wall above has 40-pixel vertical stripes.
      bool board = floor && ((x + (y / 20) * 37) / 60) % 2 == 0;
      int stripe = (x / 40) % 2;
      p[0] = uint8_t(floor ? (board ? 120 : 100) : 70 + 12 * stripe);
      p[1] = uint8_t(floor ? (board ? 80 : 66) : 60 + 8 * stripe);
      p[2] = uint8_t(floor ? (board ? 50 : 40) : 90 + 10 * stripe);
    }
  }
  std::vector<uint8_t> jpg = contentEncodeJpeg(w, h, 3, rgb, 90);
  std::string path = contentPath("data\\levels\\hall\\back.jpg");
  return !jpg.empty() && fileWriteAll(path.c_str(), jpg.data(), int(jpg.size())) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_scene_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  // The hall folder is made before any picture is saved into it.
  contentMakeDirs(contentPath("data\\levels\\hall"));
  bool ok = writeBackground();
  // The save is on the left of &&, so every picture is still written after an earlier failure, and
  // ok only records it.
  ok = contentBox(150, 200, {150, 95, 50}).save("data\\levels\\hall\\cabinet.tga") && ok;
  ok = contentBox(150, 200, {60, 40, 25}).save("data\\levels\\hall\\cabinet_open.tga") && ok;
  ok = contentBox(30, 40, {250, 230, 140}).save("data\\levels\\hall\\lamp.tga") && ok;
  ok = key(40, 20, {230, 200, 60}).save("data\\levels\\hall\\key.tga") && ok;
  ok = contentBox(36, 30, {200, 60, 60}).save("data\\levels\\hall\\glove.tga") && ok;
  ok = contentBox(60, 40, {240, 240, 225}).save("data\\levels\\hall\\letter.tga") && ok;
  ok = key(56, 28, {230, 200, 60}).save("data\\levels\\hall\\key_icon.tga") && ok;
  ok = key(56, 28, {90, 200, 90}).save("data\\levels\\hall\\key_done.tga") && ok;
  if (!ok) {
    std::fprintf(stderr, "tool_scene_sample: could not write the hall pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
