// Writes the gear-train minigame of the late batch into the sample game:
//   data\l1_2\minigame02\back.jpg, bottom.jpg   the picture and the tray
//   data\l1_2\minigame02\pin.tga                 the pin drawn over the gears (72 x 44)
//   data\l1_2\minigame02\gear200.jpg .. gear88   four toothed gears, 4 frames each, with their
//                                                alpha pictures "_gear200.tga" .. "_gear88.tga"
//   data\l1_2\minigame02\gears.ini               frames and cycle time of each gear picture
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/file.h"

namespace {

using Shader = std::function<void(int x, int y, int& r, int& g, int& b, int& a)>;
constexpr const char* kDir = "data\\l1_2\\minigame02\\";

bool writeTga(const std::string& relative, int w, int h, const Shader& shade) {
  ContentPicture pic(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0, a = 255;
      shade(x, y, r, g, b, a);
      pic.set(x, y, r, g, b, a);
    }
  }
  return pic.save(relative.c_str());
}

bool writeJpeg(const std::string& relative, int w, int h, const Shader& shade) {
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0, a = 255;
      shade(x, y, r, g, b, a);
      uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      p[0] = uint8_t(r);
      p[1] = uint8_t(g);
      p[2] = uint8_t(b);
    }
  }
  const std::vector<uint8_t> bytes = contentEncodeJpeg(w, h, 3, rgb, 90);
  return !bytes.empty() && fileWriteAll(contentPath(relative).c_str(), bytes.data(), int(bytes.size())) >= 0;
}

// Coverage of a toothed wheel of that side at frame f (of 4): 1 inside, 0 outside.
int gearInside(int side, int x, int yInFrame, int frame) {
  const double c = side / 2.0, dx = x - c, dy = yInFrame - c;
  const double rad = std::sqrt(dx * dx + dy * dy);
  const double teeth = 12.0, turn = frame * (3.14159265358979 * 2.0 / teeth) / 4.0;
  const double angle = std::atan2(dy, dx) + turn;
  const double outer = c * (0.86 + 0.12 * (std::cos(angle * teeth) > 0 ? 1.0 : 0.0));
  return (rad <= outer && rad >= c * 0.12) ? 1 : 0;
}

bool writeGears() {
  const std::string dir = kDir;
  bool ok = writeJpeg(dir + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 40 + (x * 30) / 800;
    g = 36 + (y * 20) / 600;
    b = 30;
  });
  ok = writeJpeg(dir + "bottom.jpg", 800, 180,
                 [](int, int y, int& r, int& g, int& b, int&) {
                   r = 70 - y / 6;
                   g = 50 - y / 8;
                   b = 30;
                 }) &&
       ok;
  ok = writeTga(dir + "pin.tga", 72, 44,
                [](int x, int y, int& r, int& g, int& b, int& a) {
                  const double dx = (x - 36) / 10.0, dy = (y - 22) / 10.0;
                  a = (dx * dx + dy * dy <= 1.0) ? 255 : 0;
                  r = g = b = 200;
                }) &&
       ok;
  const char* names[4] = {"gear200", "gear150", "gear122", "gear88"};
  const int sides[4] = {200, 150, 122, 88};
  const int colours[4][3] = {{190, 150, 60}, {170, 170, 180}, {180, 110, 60}, {150, 160, 90}};
  std::string ini;
  for (int i = 0; i < 4; ++i) {
    const int s = sides[i];
    const int* col = colours[i];
    ok = writeJpeg(dir + names[i] + ".jpg", s, s * 4,
                   [s, col](int x, int y, int& r, int& g, int& b, int&) {
                     const int shade = gearInside(s, x, y % s, y / s) ? 1 : 0;
                     r = col[0] * shade;
                     g = col[1] * shade;
                     b = col[2] * shade;
                   }) &&
         ok;
    ok = writeTga(dir + "_" + names[i] + ".tga", s, s * 4,
                  [s](int x, int y, int& r, int& g, int& b, int& a) {
                    r = g = b = a = gearInside(s, x, y % s, y / s) ? 255 : 0;
                  }) &&
         ok;
    ini += std::string("[") + names[i] + "]\nframe=4\ntime=" + std::to_string(600 + 150 * i) + "\n";
  }
  ok = fileWriteAll(contentPath(dir + "gears.ini").c_str(), ini.data(), int(ini.size())) >= 0 && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_late_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath(kDir));
  if (!writeGears()) {
    std::fprintf(stderr, "tool_late_sample: could not write the gear train under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
