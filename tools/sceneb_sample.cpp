// Writes the pictures of the sample game's map (the sliding backdrop, the ground with the roads, the
// smoke, the hero, arrows, locks and clouds), the inventory icons of the sample items and the
// diary's entry box and tick.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/file.h"

namespace {

using Rgb = ContentRgb;

// A house: a wall with a door and a window under a triangular roof.
ContentPicture house(int w, int h, Rgb wall, Rgb roof) {
  ContentPicture p(w, h);
  const int roofH = h / 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (y < roofH) {
        int half = (w / 2) * y / roofH;
        if (std::abs(x - w / 2) <= half) p.set(x, y, roof.r, roof.g, roof.b);
        continue;
      }
      bool door = x >= w / 2 - 8 && x < w / 2 + 8 && y >= h - 26;
      bool window = (x >= 10 && x < 26) && (y >= roofH + 10 && y < roofH + 24);
      if (door) {
        p.set(x, y, 70, 40, 20);
      } else if (window) {
        p.set(x, y, 250, 230, 120);
      } else {
        bool edge = x == 0 || x == w - 1 || y == h - 1;
        p.set(x, y, edge ? wall.r / 2 : wall.r, edge ? wall.g / 2 : wall.g, edge ? wall.b / 2 : wall.b);
      }
    }
  }
  return p;
}

// A filled disc of radius r in a (2r) square, with a soft edge.
ContentPicture disc(int r, Rgb c, int alpha = 255) {
  ContentPicture p(2 * r, 2 * r);
  for (int y = 0; y < 2 * r; ++y) {
    for (int x = 0; x < 2 * r; ++x) {
      double d = std::sqrt((x + 0.5 - r) * (x + 0.5 - r) + (y + 0.5 - r) * (y + 0.5 - r));
      if (d > r) continue;
      int a = d > r - 2 ? alpha / 2 : alpha;
      p.set(x, y, c.r, c.g, c.b, a);
    }
  }
  return p;
}

// A cloud: three overlapping discs, white and half transparent.
ContentPicture cloud(int w, int h, int seed) {
  ContentPicture p(w, h);
  const double cx[3] = {w * 0.3, w * 0.55, w * 0.75};
  const double cy[3] = {h * 0.6, h * 0.4, h * 0.62};
  const double r[3] = {h * 0.38 + seed, h * 0.45, h * 0.33 + seed};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int i = 0; i < 3; ++i) {
        double d = std::hypot(x + 0.5 - cx[i], y + 0.5 - cy[i]);
        if (d <= r[i]) {
          p.set(x, y, 250, 250, 255, 200);
          break;
        }
      }
    }
  }
  return p;
}

// An arrow pointing right.
ContentPicture arrow(int w, int h, Rgb c) {
  ContentPicture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int half = (h / 2) * (w - x) / w;
      bool head = x >= w / 2 && std::abs(y - h / 2) <= half;
      bool shaft = x < w / 2 && std::abs(y - h / 2) <= h / 6;
      if (head || shaft) p.set(x, y, c.r, c.g, c.b);
    }
  }
  return p;
}

// A padlock: a shackle over a body; open shows the shackle lifted to one side.
ContentPicture padlock(int w, int h, bool open) {
  ContentPicture p(w, h);
  const int bodyTop = h / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (y >= bodyTop) {
        p.set(x, y, 200, 160, 40);
        continue;
      }
      int lift = open ? 4 : 0;
      double d = std::hypot(x + 0.5 - w / 2.0, y + lift + 0.5 - bodyTop);
      bool shackle = d <= w / 2.0 - 2 && d >= w / 2.0 - 6 && !(open && x > w / 2);
      if (shackle) p.set(x, y, 150, 150, 160);
    }
  }
  return p;
}

// A tick: two strokes.
ContentPicture tick(int w, int h) {
  ContentPicture p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool down = x < w / 3 && std::abs(y - (h / 2 + x)) <= 2;
      bool up = x >= w / 3 && std::abs(y - (h - 2 - (x - w / 3) * (h - 4) / (w - w / 3))) <= 2;
      if (down || up) p.set(x, y, 40, 140, 40);
    }
  }
  return p;
}

// Smoke puffs: four frames stacked vertically, rising.
ContentPicture smoke(int w, int frameH, int frames) {
  ContentPicture p(w, frameH * frames);
  for (int f = 0; f < frames; ++f) {
    for (int y = 0; y < frameH; ++y) {
      for (int x = 0; x < w; ++x) {
        double cy = frameH * 0.7 - f * frameH * 0.12;
        double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - cy);
        if (d <= w * 0.3) p.set(x, f * frameH + y, 190, 190, 195, 180);
      }
    }
  }
  return p;
}

// The distance from (px, py) to the segment from a to b.
double segmentDistance(double px, double py, const double* a, const double* b) {
  double dx = b[0] - a[0], dy = b[1] - a[1];
  double t = ((px - a[0]) * dx + (py - a[1]) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(px - a[0] - t * dx, py - a[1] - t * dy);
}

constexpr double kTwoPi = 6.283185307179586;

// The map backdrop, the layer the map slides sideways and wraps around: sky and far blue
// hills, every row repeating after the map's 1200 pixels so that the wrap shows no seam.
bool writeBackdrop() {
  const int w = 1200, h = 600;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      double a = kTwoPi * x / w;
      double hill = 95 + 22 * std::sin(3 * a) + 10 * std::sin(7 * a + 1.0);
      if (y < hill) {
        p[0] = uint8_t(120 + y / 4), p[1] = uint8_t(170 + y / 8), p[2] = 230;
      } else {
        p[0] = 110, p[1] = 150, p[2] = 150;
      }
    }
  }
  std::vector<uint8_t> jpg = contentEncodeJpeg(w, h, 3, rgb, 90);
  std::string path = contentPath("data\\map\\map.jpg");
  return !jpg.empty() && fileWriteAll(path.c_str(), jpg.data(), int(jpg.size())) != 0;
}

// The top of the map's ground layer, which stays with the buildings: its picture starts at this
// map row and holds the meadow below a gentle ridge, the lake and its river, and the roads of
// the design's route graph between the four buildings (points and links as data\test.tsf has them).
constexpr int kGroundTop = 100;

bool writeGround() {
  const int w = 1200, h = 600 - kGroundTop;
  static const double pts[6][2] = {{866, 175}, {580, 265}, {310, 350}, {660, 440}, {650, 330}, {430, 360}};
  static const int links[5][2] = {{0, 4}, {1, 4}, {3, 5}, {4, 5}, {2, 5}};
  ContentPicture p(w, h);
  for (int y = 0; y < h; ++y) {
    const int my = y + kGroundTop;
    for (int x = 0; x < w; ++x) {
      double ridge = 150 + 14 * std::sin(x / 70.0) + 8 * std::sin(x / 23.0);
      if (my < ridge) continue;
      double road = 1e9;
      for (const int* l : links) road = std::min(road, segmentDistance(x, my, pts[l[0]], pts[l[1]]));
      double riverX = 1040 + 30 * std::sin(my / 40.0);
      bool lake = std::hypot((x - 1030) / 50.0, (my - 205) / 18.0) < 1.0;
      bool river = std::abs(x - riverX) < 16 && my > 205;
      if (road < 9) {
        int edge = road > 7 ? 25 : 0;
        p.set(x, y, 170 - edge, 140 - edge, 100 - edge);
      } else if (lake || river) {
        int ripple = ((x + 3 * my) / 9) % 4 == 0 ? 25 : 0;
        p.set(x, y, 60 + ripple, 110 + ripple, 190);
      } else {
        int shade = ((x / 50 + my / 50) % 2) * 10 + int(my - ridge < 3 ? -20 : 0);
        p.set(x, y, 70 + shade, 140 + shade, 60);
      }
    }
  }
  return p.save("data\\map\\ground.tga");
}

// A letter: a light sheet with a few written lines.
ContentPicture letter(int w, int h) {
  ContentPicture p = contentBox(w, h, {240, 240, 225});
  for (int line = 0; line < 4; ++line) {
    int y = 10 + line * 8;
    for (int x = 8; x < w - 8 - (line == 3 ? 14 : 0); ++x) p.set(x, y, 60, 60, 90);
  }
  return p;
}

// A key for the inventory column.
ContentPicture key(int w, int h, Rgb c) {
  ContentPicture p(w, h);
  const double cx = h / 2.0, cy = h / 2.0, r = h / 2.0 - 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      bool ring = d <= r && d >= r - 5;
      bool shaft = x >= h - 2 && std::abs(y - h / 2) <= 3;
      bool tooth = x >= w - 14 && (x / 5) % 2 == 0 && y > h / 2 && y <= h / 2 + 8;
      if (ring || shaft || tooth) p.set(x, y, c.r, c.g, c.b);
    }
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_sceneb_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  for (const char* folder : {"data\\map", "data\\inventory", "data\\diary"}) contentMakeDirs(contentPath(folder));
  bool ok = writeBackdrop() && writeGround();
  ok = house(120, 100, {200, 180, 150}, {160, 50, 40}).save("data\\map\\hall.tga") && ok;
  ok = house(110, 110, {170, 170, 190}, {60, 70, 120}).save("data\\map\\station.tga") && ok;
  ok = smoke(40, 40, 4).save("data\\map\\smoke.tga") && ok;
  ok = disc(14, {200, 40, 40}).save("data\\map\\hero.tga") && ok;
  ok = arrow(30, 24, {250, 220, 60}).save("data\\map\\arrow.tga") && ok;
  ok = padlock(28, 34, false).save("data\\map\\lock.tga") && ok;
  ok = padlock(28, 34, true).save("data\\map\\unlock.tga") && ok;
  for (int i = 0; i < 3; ++i) {
    std::string file = "data\\map\\cloud" + std::to_string(i + 1) + ".tga";
    ok = cloud(150 + 30 * i, 70 + 10 * i, i).save(file) && ok;
  }
  ok = key(56, 30, {230, 200, 60}).save("data\\inventory\\key.tga") && ok;
  ok = letter(50, 44).save("data\\inventory\\letter.tga") && ok;
  ok = contentBox(40, 50, {90, 200, 220}).save("data\\inventory\\plasmatron.tga") && ok;
  ok = contentBox(20, 20, {250, 245, 230}).save("data\\diary\\box.tga") && ok;
  ok = tick(24, 22).save("data\\diary\\tick.tga") && ok;
  if (!ok) {
    std::fprintf(stderr, "tool_sceneb_sample: could not write the map pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
