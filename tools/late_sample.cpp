// Writes the gear-train minigame of the late batch into the sample game:
//   data\l1_2\minigame02\back.jpg, bottom.jpg   the picture, with a socket of its gear's size
//                                                round each pin, and the tray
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
#include "common/content_shade.h"
#include "platform/file.h"

namespace {

constexpr const char* kDir = "data\\l1_2\\minigame02\\";

// Coverage of a toothed wheel of that side at frame f (of 4): 1 inside, 0 outside.
int gearInside(int side, int x, int yInFrame, int frame) {
  const double c = side / 2.0, dx = x - c, dy = yInFrame - c;
  const double rad = std::sqrt(dx * dx + dy * dy);
  const double teeth = 12.0, turn = frame * (3.14159265358979 * 2.0 / teeth) / 4.0;
  const double angle = std::atan2(dy, dx) + turn;
  const double outer = c * (0.86 + 0.12 * (std::cos(angle * teeth) > 0 ? 1.0 : 0.0));
  return (rad <= outer && rad >= c * 0.12) ? 1 : 0;
}

constexpr int kSides[4] = {200, 150, 122, 88};
constexpr int kColours[4][3] = {{190, 150, 60}, {170, 170, 180}, {180, 110, 60}, {150, 160, 90}};

// Where the game puts its pins and the size (0 .. 3) of gear each one takes.
struct PinMark {
  int x, y, size;
};
constexpr PinMark kPinMarks[7] = {{530, 280, 0}, {435, 171, 3}, {326, 219, 1}, {256, 99, 2},
                                  {122, 131, 1}, {180, 234, 3}, {99, 301, 2}};

bool writeGears() {
  const std::string dir = kDir;
  // Round every pin a socket as large as the teeth of the gear it takes, in that gear's colour
  // darkened, inside a light rim: a gear of another size leaves the socket showing round it or
  // covers the rim and reaches past it.
  bool ok = contentShadeJpeg(dir + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 40 + (x * 30) / 800;
    g = 36 + (y * 20) / 600;
    b = 30;
    for (const PinMark& p : kPinMarks) {
      const double d = std::hypot(x - p.x, y - p.y), reach = kSides[p.size] / 2.0 * 0.98;
      const int* c = kColours[p.size];
      if (d <= reach + 1) {
        r = c[0] * 6 / 10, g = c[1] * 6 / 10, b = c[2] * 6 / 10;
      } else if (d <= reach + 3) {
        r = c[0] / 4 + 180, g = c[1] / 4 + 180, b = c[2] / 4 + 180;
      }
    }
  });
  ok = contentShadeJpeg(dir + "bottom.jpg", 800, 180,
                 [](int, int y, int& r, int& g, int& b, int&) {
                   r = 70 - y / 6;
                   g = 50 - y / 8;
                   b = 30;
                 }) &&
       ok;
  ok = contentShadeTga(dir + "pin.tga", 72, 44,
                [](int x, int y, int& r, int& g, int& b, int& a) {
                  const double dx = (x - 36) / 10.0, dy = (y - 22) / 10.0;
                  a = (dx * dx + dy * dy <= 1.0) ? 255 : 0;
                  r = g = b = 200;
                }) &&
       ok;
  const char* names[4] = {"gear200", "gear150", "gear122", "gear88"};
  std::string ini;
  for (int i = 0; i < 4; ++i) {
    const int s = kSides[i];
    const int* col = kColours[i];
    ok = contentShadeJpeg(dir + names[i] + ".jpg", s, s * 4,
                   [s, col](int x, int y, int& r, int& g, int& b, int&) {
                     const int shade = gearInside(s, x, y % s, y / s) ? 1 : 0;
                     r = col[0] * shade;
                     g = col[1] * shade;
                     b = col[2] * shade;
                   }) &&
         ok;
    ok = contentShadeAlpha(dir + "_" + names[i] + ".tga", s, s * 4,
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
