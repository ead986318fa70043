// Content of the jigsaw variants (the level-7 Plasmatron jigsaw is written by
// tool_jigsaw_sample): the power-field panel, the carnival and animal jigsaws, the ship, fish,
// stained-glass and letter pictures, and the police archive's cards and folders.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/content_jigsaw.h"
#include "common/mg_content.h"
#include "platform/strings.h"

namespace {

using S = std::string;

uint32_t rgb(int r, int g, int b) {
  const auto c = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// The pictures the jigsaws assemble: each a few bold shapes over a gradient, so that pieces
// can be told apart and fitted by their content.
uint32_t pictureOf(int kind, int x, int y, int w, int h) {
  const double u = double(x) / w, v = double(y) / h;
  const double dx = u - 0.5, dy = v - 0.5, d = std::sqrt(dx * dx + dy * dy);
  switch (kind) {
    case 0: {  // power field: a panel of 5 x 3 modules (the pieces' cells) over a circuit
      // Each module wears a header in its own colour along its top edge, its name (column
      // letter, row number) upright at the header's left and a dial with its needle pointing
      // up at its lower right: no module looks like another, and a turned one shows its
      // header on the wrong side, its name on its side or upside down.
      int r = int(20 + 40 * u), g = int(90 + 60 * v), b = int(50 + 30 * u);
      if ((x % 40 < 3 && y % 80 > 20) || (y % 40 < 3 && x % 60 > 10)) r = 220, g = 200, b = 90;
      if (std::fabs(d - 0.3) < 0.02) r = g = b = 240;
      const int cw = w / 5, ch = h / 3, col = std::min(x / cw, 4), row = std::min(y / ch, 2);
      const int lx = x - col * cw, ly = y - row * ch;
      if (ly < 27 && lx > 1 && lx < cw - 2) {
        const ContentRgb c = mgHue(row * 5 + col);
        r = c.r, g = c.g, b = c.b;
        if (mgGlyphAt(char('A' + col), lx - 5, ly - 3, 3) || mgGlyphAt(char('1' + row), lx - 23, ly - 3, 3)) r = g = b = 20;
      }
      const double nx = lx - (cw - 26.0), ny = ly - (ch - 24.0), dial = std::hypot(nx, ny);
      if (dial < 15.0) r = g = b = 230;
      if (std::fabs(dial - 15.0) < 2.0) r = g = b = 40;
      if (std::fabs(nx) < 2.0 && ny < 0 && ny > -13.0) r = 200, g = b = 30;
      return rgb(r, g, b);
    }
    case 1: {  // carnival: masks and confetti
      const ContentRgb c = mgHue(int(u * 6) + int(v * 4) * 3);
      int r = c.r, g = c.g, b = c.b;
      if (std::fabs(d - 0.25) < 0.04) r = g = b = 250;
      if ((x * 7 + y * 13) % 97 < 3) r = 255, g = 255, b = 120;
      return rgb(r, g, b);
    }
    case 2: {  // animals: a giraffe's pattern on savanna
      int r = int(200 - 60 * v), g = int(170 - 40 * v), b = 90;
      if (int(x / 30 + y / 30) % 2 && d < 0.35) r = 150, g = 90, b = 40;
      return rgb(r, g, b);
    }
    case 3: {  // ship: hull, sails and sea, under a sky with clouds; every part shaded across
               // the picture so that pieces of one colour still differ
      int r = int(100 + 60 * u), g = int(150 + 40 * v), b = int(235 - 30 * u);
      if (std::fabs(std::sin(u * 9.0 + 1.0) + std::sin(v * 7.0)) > 1.6 && v < 0.5) r = g = b = 245;  // clouds
      if (v > 0.7) {
        r = int(20 + 30 * u), g = int(70 + 40 * v), b = int(130 + 60 * u);
        if (std::sin(x * 0.12 + std::sin(y * 0.2) * 2.0 + y * 0.5) > 0.85) r += 60, g += 70, b += 60;  // waves
      }
      if (v > 0.55 && v < 0.75 && std::fabs(dx) < 0.35 - (v - 0.55)) {
        r = int(140 - 40 * v), g = int(70 - 20 * v), b = 30;  // hull with planks
        if (y % 10 < 2) r -= 40, g -= 25;
      }
      if (v > 0.1 && v < 0.55 && dx > -0.2 && dx < 0.2 && std::fabs(dx) < (v - 0.1) * 0.6) {
        r = g = int(250 - 50 * v), b = int(240 - 40 * u);  // sail with a red band
        if (std::fabs(v - 0.4) < 0.04) r = 210, g = b = 50;
      }
      return rgb(r, g, b);
    }
    case 4: {  // fish: a big scaled fish in a pond of waving light and bubbles
      int r = int(25 + 40 * u), g = int(90 + 60 * v), b = int(150 - 40 * v);
      if (std::sin(x * 0.08 + std::sin(y * 0.05) * 3.0 + y * 0.02) > 0.9) r += 40, g += 50, b += 40;
      for (int k = 0; k < 5; ++k) {  // bubbles rising before the mouth
        const double cx = 0.06 * w + 10 * std::sin(k * 2.0), cy = h * (0.1 + 0.16 * k);
        if (std::fabs(std::hypot(x - cx, y - cy) - (5 + k)) < 1.5) r = g = b = 230;
      }
      const double fx = (u - 0.45) / 0.35, fy = (v - 0.5) / 0.22;
      if (fx * fx + fy * fy < 1.0) {
        r = int(250 - 40 * v), g = int(150 - 60 * u), b = 40;
        const double sx = std::fmod(x + (y / 12 % 2) * 6.0, 12.0);
        if (std::fabs(sx - 6.0) > 5.0 || y % 12 == 0) r -= 50, g -= 40;  // scales
        if (v > 0.6) r -= 30, g -= 30;
      }
      if (u > 0.78 && u < 0.95 && std::fabs(v - 0.5) < (u - 0.78) * 1.6) {
        r = 230, g = int(110 - 80 * std::fabs(v - 0.5)), b = 30;
        if (int(y * 0.25) % 2) r -= 40;  // fin rays
      }
      if ((u - 0.25) * (u - 0.25) + (v - 0.45) * (v - 0.45) < 0.001) r = g = b = 20;
      return rgb(r, g, b);
    }
    case 5: {  // stained glass: lead lines between bright panes
      const int cell = (x / 55) * 7 + (y / 45) * 3 + int(d * 8);
      const ContentRgb c = mgHue(cell);
      const bool lead = x % 55 < 3 || y % 45 < 3 || std::fabs(d - 0.35) < 0.01;
      return lead ? rgb(40, 40, 40) : rgb(c.r, c.g, c.b);
    }
    default: {  // letter: ruled paper with writing
      int r = 240, g = 230, b = 200;
      if (y % 24 == 0) r = 200, g = 200, b = 230;
      if (y % 24 > 8 && y % 24 < 18 && x > 20 && x < w - 20 && ((x / 5) * 31 + (y / 24) * 17) % 11 < 6) r = g = 60, b = 100;
      return rgb(r, g, b);
    }
  }
}

// A board backdrop with the picture faint where it assembles.
bool writeBoard(const S& path, int bw, int bh, int left, int top, int w, int h, int kind) {
  return contentShadeJpeg(path, bw, bh, [=](int x, int y, int& r, int& g, int& b, int&) {
    r = 40, g = 38, b = 50;
    if ((x / 16 + y / 16) % 2) r = 46, g = 44, b = 58;
    if (x >= left && x < left + w && y >= top && y < top + h) {
      const uint32_t c = pictureOf(kind, x - left, y - top, w, h);
      r = int((c >> 16) & 0xFF) / 4 + 20, g = int((c >> 8) & 0xFF) / 4 + 20, b = int(c & 0xFF) / 4 + 20;
    }
  });
}

struct CutJigsaw {
  S dir;
  S background, strip, layout, section, image, mask;
  int left, top, w, h;
  std::vector<JigsawBox> boxes;
  int kind;
  S finished;  // the finished picture shown at the end, empty for none
  int backX = 0;  // x at which the game draws the background, so its faint picture sits that much further left
};

bool writeCut(const CutJigsaw& j) {
  bool ok = writeBoard(j.dir + j.background, 800, 600, j.left - j.backX, j.top, j.w, j.h, j.kind);
  if (!j.strip.empty()) ok = mgBackdrop(j.dir + j.strip, j.strip.find("interface") != S::npos ? 180 : 800, j.strip.find("interface") != S::npos ? 600 : 130, {80, 65, 50}, {50, 40, 30}) && ok;
  const JigsawDataPaths paths{"", "", j.dir + j.layout, j.section, j.dir + j.image, j.dir + j.mask};
  const int kind = j.kind, w = j.w, h = j.h;
  ok = contentWriteCutBoxes(paths, j.left, j.top, j.boxes, 4, [=](int x, int y) { return pictureOf(kind, x, y, w, h); }) &&
       ok;
  if (!j.finished.empty())
    ok = contentShadeJpeg(j.dir + j.finished, j.w, j.h, [=](int x, int y, int& r, int& g, int& b, int&) {
           const uint32_t c = pictureOf(kind, x, y, w, h);
           r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
         }) && ok;
  return ok;
}

bool writeArchive() {
  const S d = "data\\l5\\minigame2\\";
  bool ok = mgBackdrop(d + "5_mg2_back.jpg", 800, 600, {90, 80, 70}, {50, 45, 40});
  S koord;
  for (int n = 1; n <= 25; ++n) {
    const int x = 60 + 120 * ((n - 1) % 5), y = 30 + 80 * ((n - 1) / 5);
    koord += "[5_mg2_ico-" + std::to_string(n) + "]\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) + "\nw=96\nh=66\n";
    ok = mgPiece(d + "5_mg2_ico-" + std::to_string(n) + ".tga", 58, 58, mgHue((n - 1) / 5 * 2), MgShape::Card,
                 std::to_string(n)) && ok;
  }
  for (int k = 1; k <= 5; ++k)
    ok = mgPiece(d + "5_mg2_folder-" + std::to_string(k) + ".tga", 96, 66, mgHue((k - 1) * 2), MgShape::Card,
                 std::to_string(k)) && ok;
  return mgText(d + "koord.ini", koord) && ok;
}

}  // namespace

bool mgWriteJigsawMinigames() {
  const CutJigsaw jigsaws[] = {
      {"data\\l8\\mirra\\mini_game\\", "8_mini_back.jpg", "", "koord.ini", "8_mg_chip%i", "8_mg_chip%i.tga", "8_mg_chip%i.raw",
       111, 90, 440, 240, contentGridBoxes(440, 240, 5, 3, 15), 0, ""},
      {"data\\l10\\minigame1\\", "mg_CARNIVAL_back.jpg", "", "koord.ini", "blue%02i", "blue%02i.tga", "blue%02i.raw",
       96, 60, 469, 320, contentGridBoxes(469, 320, 7, 4, 28), 1, ""},
      {"data\\l9\\minigame2\\", "mg_PUZZLE_back.jpg", "", "MG_Puzzle.ini", "piece%i", "piece%i.tga", "piece%i.raw",
       101, 60, 450, 320, contentGridBoxes(450, 320, 6, 5, 30), 2, ""},
      // The ship and the fish lie where the games draw their finished pictures, (58, 75) and
      // (11, 26) (the fish's also as a faint guide during play), and end above the rotate
      // button at (54, 335); their pieces (60 x 60 boxes in 64 x 64 images) lie whole in the
      // bottom tray whatever their turns. The ship's 31st piece is two boxes wide.
      {"data\\l6_2\\minigame01\\", "back.jpg", "bottom.jpg", "koord.ini", "p%02i", "p%02i.tga", "p%02i.raw",
       58, 75, 480, 240, contentGridBoxes(480, 240, 8, 4, 31), 3, "safe_ship.jpg"},
      {"data\\l5_3\\minigame01\\", "back.jpg", "bottom.jpg", "koord.ini", "p%02i", "p%02i.tga", "p%02i.raw",
       11, 26, 480, 240, contentGridBoxes(480, 240, 8, 4, 32), 4, "fish.jpg"},
      // The left-tray jigsaws place a piece for the turn it is made with, then draw its turn
      // anew: square pieces (60 x 60 boxes in 64 x 64 images, 120 x 120 in 128 x 128) stay in
      // the tray either way; 23 of them cover the picture, some two cells square. The letters
      // lie where the games draw their sheets, (217, 30) and (268, 89), each sheet about as
      // large as the text box the game centres on it (350 x 430 at (415, 265), 290 x 430).
      {"data\\l11\\minigame01\\", "back.jpg", "interface.jpg", "koord.ini", "p%02i", "p%02i.tga", "p%02i.raw",
       220, 60, 420, 300, contentBlockBoxes(7, 5, 60, 4), 5, "", 167},
      {"data\\l11\\minigame02\\", "back.jpg", "interface.jpg", "koord.ini", "p%02i", "p%02i.tga", "p%02i.raw",
       217, 30, 420, 480, contentBlockBoxes(7, 8, 60, 11), 6, "letter.jpg", 160},
      {"data\\l5_2\\minigame02\\", "back.jpg", "interface.jpg", "koord.ini", "p%02i", "p%02i.tga", "p%02i.raw",
       268, 89, 300, 420, contentBlockBoxes(5, 7, 60, 4), 6, "letter.jpg", 148},
  };
  bool ok = true;
  for (const CutJigsaw& j : jigsaws) ok = writeCut(j) && ok;
  return writeArchive() && ok;
}
