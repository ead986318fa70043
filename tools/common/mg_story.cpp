// The minigames the story opens first: the blueprint tiles, the three labyrinths and the
// notebook match-three.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/mg_content.h"
#include "platform/strings.h"

namespace {

// The blueprint: white lines of a device on a blue grid, 480 x 330 (4 x 3 tiles of 120 x 110).
void blueprintPixel(int x, int y, int& r, int& g, int& b) {
  r = 24, g = 60, b = 130;
  if (x % 30 == 0 || y % 30 == 0) r = 40, g = 85, b = 160;
  const double cx = x - 240.0, cy = y - 165.0;
  const double d = std::sqrt(cx * cx + cy * cy);
  bool line = std::fabs(d - 120) < 1.6 || std::fabs(d - 70) < 1.2 || std::fabs(d - 30) < 2.0;
  line = line || (std::fabs(cy) < 1.2 && std::fabs(cx) < 200) || (std::fabs(cx) < 1.2 && std::fabs(cy) < 150);
  line = line || (std::fabs(std::fabs(cx) - std::fabs(cy)) < 1.2 && d < 120);
  line = line || ((x == 20 || x == 460) && y > 20 && y < 310) || ((y == 20 || y == 310) && x > 20 && x < 460);
  const bool label = y >= 286 && y < 300 && x >= 360 && x < 444 && mgGlyphAt("PLASMA"[(x - 360) / 14 % 6], (x - 360) % 14, y - 286, 2);
  if (line || label) r = 230, g = 240, b = 255;
}

bool writeBlueprint() {
  const std::string dir = "data\\l07\\blueprint\\";
  bool ok = true;
  for (int t = 0; t < 12; ++t) {
    const int ox = (t % 4) * 120, oy = (t / 4) * 110;
    char name[96];
    strFormat(name, sizeof name, "%sl07_blueprint%02i.jpg", dir.c_str(), t + 1);
    ok = contentShadeJpeg(name, 120, 110, [&](int x, int y, int& r, int& g, int& b, int&) {
           blueprintPixel(ox + x, oy + y, r, g, b);
           if (x == 0 || y == 0 || x == 119 || y == 109) r = r * 2 / 3, g = g * 2 / 3, b = b * 2 / 3;
         }) && ok;
  }
  const auto frame = [](ContentRgb c) {
    return [c](int x, int y, int& r, int& g, int& b, int& a) {
      const bool on = x < 5 || y < 5 || x >= 115 || y >= 105;
      r = c.r, g = c.g, b = c.b, a = on ? 255 : 0;
    };
  };
  ok = mgJpegWithAlpha(dir + "l07_blueprint_sel01.jpg", 120, 110, frame({250, 230, 120})) && ok;
  ok = mgJpegWithAlpha(dir + "l07_blueprint_sel02.jpg", 120, 110, frame({120, 250, 140})) && ok;
  ok = mgBackdrop(dir + "l07_blueprint_back01.jpg", 480, 330, {16, 36, 80}, {10, 24, 60}) && ok;
  ok = mgTileJpeg(dir + "l07_blueprint_frame01.jpg", 16, 16, {200, 170, 90}) && ok;
  return ok;
}

// A labyrinth picture: a paved ground with a path from above each item's slot in the tray to
// the place it belongs to, so that the player can follow it.
struct LabyrinthData {
  const char* dir;
  int count;
  const char* const* icons;
  const int* homeX;
  int homeY;
  int targets[8][2];
  const int* own;  // own target of each item
  ContentRgb ground;
};

// The distance from (px, py) to the segment from (ax, ay) to (bx, by).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
  double t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

struct PathSegment {
  double ax, ay, bx, by;
};
using LabyrinthPath = std::vector<PathSegment>;

// The tray covers the picture from y 499 down; a path starts in it just above its item's icon.
constexpr double kTrayTop = 499;

// How badly the segments of one path clash with the paths so far: every 3 pixels of a rising
// or slanting segment that come within 18 pixels of another path's rising or slanting segment
// (only the lanes may cross other paths), and every pixel by which a segment above the tray
// comes nearer than 34 to the centre of a foreign place (its ring's radius of 26 plus the
// path's half width and a gap) count against it; under the tray no ring shows.
double pathClash(const LabyrinthPath& path, const std::vector<LabyrinthPath>& others, const LabyrinthData& d, int item) {
  double clash = 0;
  for (const PathSegment& s : path) {
    for (int t = 0; t < d.count && std::min(s.ay, s.by) < kTrayTop; ++t) {
      if (t == d.own[item]) continue;
      const double dist = segmentDistance(d.targets[t][0], d.targets[t][1], s.ax, s.ay, s.bx, s.by);
      if (dist < 34) clash += 34 - dist;
    }
    if (s.ay == s.by) continue;
    const double len = std::hypot(s.bx - s.ax, s.by - s.ay);
    for (double u = 0; u <= len; u += 3) {
      const double px = s.ax + (s.bx - s.ax) * u / len, py = s.ay + (s.by - s.ay) * u / len;
      for (const LabyrinthPath& o : others)
        for (const PathSegment& q : o)
          if (q.ay != q.by && segmentDistance(px, py, q.ax, q.ay, q.bx, q.by) < 18)
            clash += 1;
    }
  }
  return clash;
}

// The path of each item, from just above the item's icon in the tray to the centre of its
// place. A place about above the slot is reached straight when nothing is in the way; any
// other path rises to a lane of its own above every ring, runs along it and comes down into
// its ring. Each rising and descending stretch is moved sideways, joined by a short slant, to
// the offset that keeps it clearest of foreign rings and of the other paths' steep stretches,
// so that no two paths run side by side and none seems to end in a ring that is not its own.
// The rising stretch slants inside the tray, so that it leaves the tray's edge clear of a
// foreign place that stands over the item's slot.
std::vector<LabyrinthPath> labyrinthPaths(const LabyrinthData& d) {
  const double trayTop = kTrayTop, slotTop = d.homeY - 24, laneTop = 50, laneBottom = 330;
  std::vector<LabyrinthPath> paths;
  const auto best = [&](int item, const std::function<LabyrinthPath(double)>& make) {
    LabyrinthPath chosen;
    double least = 1e18;
    for (int k = 0; k <= 16; ++k) {
      const double shift = (k % 2 ? 1 : -1) * 6.0 * ((k + 1) / 2);
      LabyrinthPath p = make(shift);
      const double clash = pathClash(p, paths, d, item);
      if (clash < least - 1e-9) least = clash, chosen = std::move(p);
    }
    return chosen;
  };
  for (int i = 0; i < d.count; ++i) {
    const double hx = d.homeX[i], tx = d.targets[d.own[i]][0], ty = d.targets[d.own[i]][1];
    const double ly = laneTop + (laneBottom - laneTop) * i / (d.count > 1 ? d.count - 1 : 1);
    LabyrinthPath direct{{hx, slotTop, hx, trayTop}, {hx, trayTop, tx, ty}};
    if (std::fabs(hx - tx) <= 40 && pathClash(direct, paths, d, i) == 0) {
      paths.push_back(direct);
      continue;
    }
    const double up = best(i, [&](double s) {
                        LabyrinthPath p{{hx, slotTop, hx + s, trayTop}, {hx + s, trayTop, hx + s, ly}};
                        return p;
                      }).back().ax;
    const LabyrinthPath down = best(i, [&](double s) {
                                 LabyrinthPath p{{tx + s, ly, tx + s, ty - 40}, {tx + s, ty - 40, tx, ty}};
                                 return p;
                               });
    LabyrinthPath p{{hx, slotTop, up, trayTop}, {up, trayTop, up, ly}};
    p.push_back({up, ly, down[0].ax, ly});
    p.insert(p.end(), down.begin(), down.end());
    paths.push_back(p);
  }
  return paths;
}

bool writeLabyrinth(const LabyrinthData& d) {
  const std::string dir = d.dir;
  // Rings first, then the paths over them in the item's colour with a dark edge, then the
  // centre dot of each place in the colour of the path that ends in it: a path that must cross
  // a foreign ring stays whole, and every path visibly reaches its own dot. The tray shows the
  // paths' first stretches, from above each icon to its edge.
  const std::vector<LabyrinthPath> paths = labyrinthPaths(d);
  const auto stroke = [&](int x, int y, int& r, int& g, int& b) {
    for (int i = 0; i < d.count; ++i) {
      double dist = 1e9;
      for (const PathSegment& s : paths[size_t(i)]) dist = std::min(dist, segmentDistance(x, y, s.ax, s.ay, s.bx, s.by));
      const ContentRgb c = mgHue(i);
      if (dist < 4) r = c.r, g = c.g, b = c.b;
      else if (dist < 6) r = g = b = 30;
    }
  };
  bool ok = contentShadeJpeg(dir + "background.jpg", 800, 600, [&](int x, int y, int& r, int& g, int& b, int&) {
    const double tone = 0.85 + 0.15 * std::sin(x * 0.05) * std::sin(y * 0.07);
    r = int(d.ground.r * tone), g = int(d.ground.g * tone), b = int(d.ground.b * tone);
    for (int i = 0; i < d.count; ++i) {
      const double rr = std::hypot(x - d.targets[d.own[i]][0], y - d.targets[d.own[i]][1]);
      if (rr < 21) r = d.ground.r / 2, g = d.ground.g / 2, b = d.ground.b / 2;
      else if (rr < 26) r = g = b = 235;
    }
    stroke(x, y, r, g, b);
    for (int i = 0; i < d.count; ++i) {
      const ContentRgb c = mgHue(i);
      if (std::hypot(x - d.targets[d.own[i]][0], y - d.targets[d.own[i]][1]) < 9) r = c.r, g = c.g, b = c.b;
    }
  });
  ok = mgTray(dir + "bottom.tga", 800, 101, {90, 70, 50}, 240, [&](int x, int y, int& r, int& g, int& b, int& a) {
         r = g = b = a = -1;
         stroke(x, y + int(kTrayTop), r, g, b);
         a = r < 0 ? 0 : 255;
       }) && ok;
  ok = mgFlatJpeg(dir + "blank_white.jpg", 16, 16, {255, 255, 255}) && ok;
  for (int i = 0; i < d.count; ++i) {
    std::string label(1, d.icons[i][0] >= 'a' ? char(d.icons[i][0] - 32) : d.icons[i][0]);
    ok = mgPiece(dir + d.icons[i], 44, 44, mgHue(i), MgShape::Disc, label) && ok;
  }
  return ok;
}

bool writeLabyrinths() {
  static const char* const icons1[] = {"Tuba_icon.tga",  "Clock_icon.tga",  "Phone_icon.tga",    "Scarf_icon.tga",
                                       "Spade_icon.tga", "Statue_icon.tga", "Teakettle_icon.tga"};
  static const int home1[] = {94, 172, 250, 328, 406, 484, 562};
  static const int own1[] = {0, 1, 2, 3, 4, 5, 6};
  const LabyrinthData logic{"data\\l15\\minigame1\\", 7, icons1, home1, 557,
                            {{502, 447}, {153, 447}, {588, 472}, {65, 472}, {414, 422}, {329, 395}, {238, 422}},
                            own1, {120, 110, 80}};
  static const char* const icons2[] = {"belka.tga", "cherepaha.tga", "dikoobraz.tga", "enot.tga",
                                       "letuchaya.tga", "pingvin.tga", "popugai.tga", "zayats.tga"};
  static const int home2[] = {570, 150, 220, 80, 360, 430, 290, 500};
  static const int own2[] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Targets: the icon's corner given by the game plus half the 44-pixel icon.
  const LabyrinthData animals{"data\\l12\\minigame1\\", 8, icons2, home2, 560,
                              {{602, 467}, {434, 487}, {135, 481}, {517, 468}, {202, 466}, {359, 458}, {298, 478},
                               {63, 460}},
                              own2, {90, 120, 70}};
  static const char* const icons3[] = {"icon_0.tga", "icon_1.tga", "icon_2.tga", "icon_3.tga",
                                       "icon_4.tga", "icon_5.tga", "icon_6.tga", "icon_7.tga"};
  static const int home3[] = {94, 160, 227, 293, 360, 426, 493, 559};
  static const int own3[] = {7, 3, 6, 0, 4, 2, 1, 5};
  const LabyrinthData maze{"data\\l5_3\\minigame03\\", 8, icons3, home3, 557,
                           {{48, 475}, {131, 449}, {215, 425}, {300, 414}, {383, 414}, {467, 423}, {550, 449}, {634, 475}},
                           own3, {70, 80, 110}};
  bool ok = writeLabyrinth(logic) && writeLabyrinth(animals) && writeLabyrinth(maze);
  // The cage roofs over the animals' seats.
  return mgPiece("data\\l12\\minigame1\\potolok_kletki.tga", 70, 24, {150, 110, 60}, MgShape::Box) && ok;
}

bool writeNotebook() {
  const std::string dir = "data\\l14\\minigame1\\";
  bool ok = contentShadeJpeg(dir + "background.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    // A notebook screen: dark case, lit board area and the bar slot at the left.
    const bool screen = x >= 140 && x < 590 && y >= 45 && y < 480;
    const bool board = x >= 158 && x < 158 + 6 * 69 && y >= 61 && y < 61 + 6 * 69;
    const bool slot = x >= 85 && x < 125 && y >= 110 && y < 425;
    r = 50, g = 52, b = 60;
    if (screen) r = 30, g = 40, b = 70;
    if (board) {
      const bool odd = ((x - 158) / 69 + (y - 61) / 69) % 2;
      r = odd ? 40 : 48, g = odd ? 55 : 64, b = odd ? 95 : 110;
    }
    if (slot) r = 20, g = 20, b = 25;
    if (y >= 480 && y < 540 && x >= 210 && x < 510) r = 70, g = 70, b = 80;
  });
  ok = contentShadeTga(dir + "progressbar.tga", 26, 300, [](int x, int y, int& r, int& g, int& b, int&) {
         r = 60 + y / 3, g = 200 - y / 3, b = 80 + x * 3;
       }) && ok;
  const MgShape shapes[6] = {MgShape::Disc, MgShape::Gem, MgShape::Disc, MgShape::Star, MgShape::Gem, MgShape::Disc};
  const int hues[6] = {0, 3, 5, 2, 6, 1};
  for (int t = 1; t <= 6; ++t)
    ok = mgPiece(dir + "ball_" + std::to_string(t) + ".tga", 60, 60, mgHue(hues[t - 1]), shapes[t - 1]) && ok;
  const char* letters = "MARZO";
  for (int i = 0; i < 5; ++i) {
    const std::string l(1, letters[i]);
    ok = mgPiece(dir + l + "2.tga", 40, 44, {240, 200, 80}, MgShape::Card, l) && ok;
    ok = mgPiece(dir + l + "1.tga", 22, 24, {240, 200, 80}, MgShape::Card, l) && ok;
  }
  ok = mgPiece(dir + "star.tga", 40, 44, {120, 120, 140}, MgShape::Star) && ok;
  ok = contentShadeTga(dir + "corner.tga", 16, 16, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = 255, g = 240, b = 120, a = (x < 4 || y < 4) ? 255 : 0;
       }) && ok;
  ok = mgPiece(dir + "round.tga", 36, 36, {230, 230, 240}, MgShape::Ring) && ok;
  return ok;
}

}  // namespace

bool mgWriteStoryMinigames() {
  bool ok = writeBlueprint();
  ok = writeLabyrinths() && ok;
  ok = writeNotebook() && ok;
  return ok;
}
