// Writes the pictures of two first-batch minigames into the sample game:
//   data\black01.tga, data\minigame_glow.jpg   the dimming backdrop and the glow shared by them
//   data\l1\paper.tga                          the uncle's letter sheet (420 x 315)
//   data\l8\mini_game\                         the laboratory lock: indicator panel, lamp, hover
//                                              frame, twelve stair pieces and the two connectors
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
  // The letter sheet: warm paper with a darker border and faint ruled lines.
  ok = contentShadeTga("data\\l1\\paper.tga", 420, 315,
                [](int x, int y, int& r, int& g, int& b, int&) {
                  const bool border = x < 6 || y < 6 || x >= 414 || y >= 309;
                  const bool rule = y > 40 && y < 280 && y % 24 == 0 && x > 30 && x < 390;
                  r = border ? 150 : rule ? 205 : 236;
                  g = border ? 120 : rule ? 190 : 222;
                  b = border ? 80 : rule ? 160 : 190;
                }) &&
       ok;
  return ok;
}

// A stair piece: a stone tile crossed by a lit path; the kind picks which edges the path
// joins (straight, corner or three-way), so that turning the piece visibly changes it.
void stairPixel(int kind, int x, int y, int& r, int& g, int& b) {
  const int c = 32;
  const bool north = true;
  const bool south = kind % 3 != 1;
  const bool east = kind % 3 != 0;
  const bool west = kind % 4 == 3;
  const bool centre = std::abs(x - c) < 7 && std::abs(y - c) < 7;
  const bool path = centre || (north && std::abs(x - c) < 7 && y < c) || (south && std::abs(x - c) < 7 && y > c) ||
                    (east && std::abs(y - c) < 7 && x > c) || (west && std::abs(y - c) < 7 && x < c);
  const bool step = path && (x + y) % 6 < 2;
  r = path ? (step ? 170 : 220) : 70 + kind * 4;
  g = path ? (step ? 140 : 190) : 70 + kind * 3;
  b = path ? (step ? 80 : 110) : 80;
  // A white corner at the top left: the game counts a piece only upright, and a straight
  // or crossing path alone looks the same turned half round.
  if (x + y < 16) r = g = b = 245;
}

bool writeLaboratoryLock() {
  bool ok =
      contentShadeTga("data\\l8\\mini_game\\l8_indicatorpanel.tga", 380, 250, [](int x, int y, int& r, int& g, int& b, int&) {
        const bool rim = x < 8 || y < 8 || x >= 372 || y >= 242;
        r = rim ? 90 : 40;
        g = rim ? 100 : 48;
        b = rim ? 110 : 56;
        // The path's ends: a ring round each lamp's place (the panel stands at (145, 170),
        // the lamps' middles 12 pixels into their 24 x 24 pictures).
        static const int lamps[5][2] = {{134, 197}, {133, 285}, {353, 158}, {482, 241}, {308, 371}};
        for (const auto& l : lamps) {
          const double d = std::hypot(x - (l[0] + 12 - 145), y - (l[1] + 12 - 170));
          if (d > 13 && d < 18) r = 230, g = 200, b = 90;
        }
      });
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
        contentShadeTga(name, 64, 64, [k](int x, int y, int& r, int& g, int& b, int&) { stairPixel(k, x, y, r, g, b); }) && ok;
  }
  const ContentShader tail = [](int, int, int& r, int& g, int& b, int&) {
    r = 220;
    g = 190;
    b = 110;
  };
  ok = contentShadeTga("data\\l8\\mini_game\\l8_stairs_tail_v.tga", 14, 2, tail) && ok;
  ok = contentShadeTga("data\\l8\\mini_game\\l8_stairs_tail_h.tga", 2, 14, tail) && ok;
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
