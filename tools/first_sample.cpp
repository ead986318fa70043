// Writes the pictures of two first-batch minigames into the sample game:
//   data\black01.tga, data\minigame_glow.jpg   the dimming backdrop and the glow shared by them
//   data\l1\paper.tga                          the uncle's letter sheet (420 x 315)
//   data\l8\mini_game\                         the laboratory locks: both indicator panels, lamp,
//                                              hover frame, twelve stair pieces, two connectors
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "common/content_shade.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace {

bool writeShared() {
  bool ok = contentShadeTga("data\\black01.tga", 8, 8, [](int, int, int& r, int& g, int& b, int&) { r = g = b = 0; });
  // A soft bluish glow, brightest in the middle; drawn four to five times its size.
  ok = contentShadeJpeg("data\\minigame_glow.jpg", 200, 150,
                 [](int x, int y, int& r, int& g, int& b, int&) {
                   const double dx = (x - 100) / 100.0, dy = (y - 75) / 75.0;
                   const double v = std::fmax(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
                   r = int(40 * v);
                   g = int(60 * v);
                   b = int(90 * v);
                 }) &&
       ok;
  // The letter sheet: warm paper with a darker border and faint ruled lines. The game draws
  // the sheet at (123, 111) and centres the letter's lines of the 24-pixel main font on it,
  // the sample's seven at sheet y 72, 96, ...: a rule runs one pixel under each line's
  // baseline (7 pixels below its middle), and on every 24 pixels from there, the signature's too.
  ok = contentShadeTga("data\\l1\\paper.tga", 420, 315,
                [](int x, int y, int& r, int& g, int& b, int&) {
                  const bool border = x < 6 || y < 6 || x >= 414 || y >= 309;
                  const bool rule = y >= 56 && y <= 272 && y % 24 == 8 && x > 30 && x < 390;
                  r = border ? 150 : rule ? 205 : 236;
                  g = border ? 120 : rule ? 190 : 222;
                  b = border ? 80 : rule ? 160 : 190;
                }) &&
       ok;
  return ok;
}

// A stair piece, 64 x 64 and drawn centred on its 42 x 42 cell, so only the middle 42 x 42 is
// opaque. A lit wire joins the edges the lock's connector tables join at turn 0 (kind k is
// picture k + 1: corners, straights, three-ways, the cross and an end), and a red lamp in the
// top left corner marks turn 0: straights and the cross look alike at other turns, the lamp
// does not, so every piece shows by its lamp whether it stands right.
struct StairArms {
  bool north, east, south, west;
};
constexpr StairArms kStairArms[12] = {
    {false, true, true, false}, {true, false, false, true}, {true, true, false, false}, {false, false, true, true},
    {true, true, true, true},   {true, false, true, false}, {false, true, false, true}, {false, false, false, true},
    {false, true, true, true},  {true, true, false, true},  {true, true, true, false},  {true, false, true, true},
};

void stairPixel(int kind, int x, int y, int& r, int& g, int& b, int& a) {
  const int lo = 11, hi = 53, c = 32;  // the cell square inside the picture, and its middle
  a = x >= lo && x < hi && y >= lo && y < hi ? 255 : 0;
  const StairArms& arms = kStairArms[kind];
  const bool across = x >= c - 7 && x < c + 7, along = y >= c - 7 && y < c + 7;
  const bool wire = (across && along) || (arms.north && across && y < c) || (arms.south && across && y >= c) ||
                    (arms.east && along && x >= c) || (arms.west && along && x < c);
  const double lamp = std::hypot(x - 18.5, y - 18.5);
  const bool rim = x < lo + 2 || y < lo + 2 || x >= hi - 2 || y >= hi - 2;
  if (lamp < 5.0) {
    r = 235, g = lamp < 2.0 ? 170 : 40, b = lamp < 2.0 ? 160 : 30;
  } else if (wire) {
    const bool edge = (across && (x == c - 7 || x == c + 6)) || (along && (y == c - 7 || y == c + 6));
    r = edge ? 170 : 240, g = edge ? 140 : 205, b = edge ? 60 : 90;
  } else {
    r = rim ? 90 : 46, g = rim ? 96 : 52, b = rim ? 110 : 64;
  }
}

// An indicator panel of a laboratory lock, drawn at (px, py) by the game: a dark face with a
// lighter rim and a ring round each lamp's place, the path's ends (the lamps' middles lie 12
// pixels into their 24 x 24 pictures, drawn at the top-left corners given).
bool writeLockPanel(const char* path, int w, int h, int px, int py, const int (*lamps)[2], int lampCount) {
  return contentShadeTga(path, w, h, [=](int x, int y, int& r, int& g, int& b, int&) {
    const bool rim = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
    r = rim ? 90 : 40;
    g = rim ? 100 : 48;
    b = rim ? 110 : 56;
    for (int i = 0; i < lampCount; ++i) {
      const double d = std::hypot(x - (lamps[i][0] + 12 - px), y - (lamps[i][1] + 12 - py));
      if (d > 13 && d < 18) r = 230, g = 200, b = 90;
    }
  });
}

bool writeLaboratoryLock() {
  // The warehouse lock's panel, and the zoo alarm's (the second lock shares the first's pieces).
  static const int lamps[5][2] = {{134, 197}, {133, 285}, {353, 158}, {482, 241}, {308, 371}};
  bool ok = writeLockPanel("data\\l8\\mini_game\\l8_indicatorpanel.tga", 380, 250, 145, 170, lamps, 5);
  static const int lamps2[7][2] = {{201, 396}, {421, 396}, {507, 264}, {507, 132}, {289, 92}, {115, 176}, {115, 308}};
  ok = writeLockPanel("data\\l8\\mini_game\\lindicatorpanel.tga", 420, 340, 125, 95, lamps2, 7) && ok;
  ok = contentShadeTga("data\\l8\\mini_game\\l8_light_add.tga", 24, 24,
                [](int x, int y, int& r, int& g, int& b, int& a) {
                  const double d = std::hypot(x - 11.5, y - 11.5) / 12.0;
                  const double v = std::fmax(0.0, 1.0 - d);
                  r = int(255 * v);
                  g = int(220 * v);
                  b = int(80 * v);
                  a = int(255 * v);
                }) &&
       ok;
  ok = contentShadeTga("data\\l8\\mini_game\\l8_selected.tga", 42, 42,
                [](int x, int y, int& r, int& g, int& b, int& a) {
                  const bool frame = x < 3 || y < 3 || x >= 39 || y >= 39;
                  r = 255;
                  g = 230;
                  b = 120;
                  a = frame ? 255 : 0;
                }) &&
       ok;
  for (int k = 0; k < 12; ++k) {
    char name[96];
    strFormat(name, sizeof name, "data\\l8\\mini_game\\l8_stairs%i.tga", k + 1);
    ok =
        contentShadeTga(name, 64, 64, [k](int x, int y, int& r, int& g, int& b, int& a) { stairPixel(k, x, y, r, g, b, a); }) &&
        ok;
  }
  // The connectors fill the 2-pixel gaps between two wire ends: each is drawn from the cell's
  // left (or top) edge over the whole cell side, so the wire's 14 pixels lie in its middle.
  ok = contentShadeTga("data\\l8\\mini_game\\l8_stairs_tail_v.tga", 42, 2,
                       [](int x, int, int& r, int& g, int& b, int& a) {
                         r = 240, g = 205, b = 90, a = x >= 14 && x < 28 ? 255 : 0;
                       }) &&
       ok;
  ok = contentShadeTga("data\\l8\\mini_game\\l8_stairs_tail_h.tga", 2, 42,
                       [](int, int y, int& r, int& g, int& b, int& a) {
                         r = 240, g = 205, b = 90, a = y >= 14 && y < 28 ? 255 : 0;
                       }) &&
       ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_first_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data\\l1"));
  contentMakeDirs(contentPath("data\\l8\\mini_game"));
  if (!(writeShared() && writeLaboratoryLock())) {
    std::fprintf(stderr, "tool_first_sample: could not write the minigame pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
