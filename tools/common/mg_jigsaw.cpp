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

// The letters: the uncle's (the wider sheet) and the one to the police. Light paper and a
// light but strongly coloured ink keep the game's black sheet text readable over them, and
// the ink still shows on a piece lit up by the game's glow while it is held, which turns
// the paper white. Every part of a sheet shows something of its own: a letterhead, a margin
// line, written lines ending at different lengths, a watermark of waving lines, a stamp and a
// signature.
const char* const kUncleLines[] = {"MY DEAR NEPHEW,", "", "THE MAGNATE KEEPS THE ZOO", "ANIMALS IN THE OLD BARN BY",
                                   "THE HARBOUR. I SAW THE CAGES", "AT NIGHT FROM THE FERRY.", "",
                                   "TRUST NOBODY AT THE HARBOUR,", "NOT EVEN THE POLICE. LOOK",
                                   "FOR THE RED DOOR BEHIND", "THE FISH MARKET.", "", "YOUR UNCLE", nullptr};
const char* const kPoliceLines[] = {"TO THE POLICE:", "", "THE ANIMALS OF THE", "ZOO ARE HIDDEN AT", "THE HARBOUR.", "",
                                    "LOOK AT THE OLD", "BARN NEAR PIER 3.", "THEY MOVE THEM ON", "FRIDAY NIGHT.", "",
                                    "A FRIEND", nullptr};

// A hue lifted just enough for black text to read over it, strong enough to keep its colour
// when the game's glow lights it up.
uint32_t liftedHue(int i) {
  const ContentRgb c = mgHue(i);
  const int lift = std::max(0, 140 - (c.r * 30 + c.g * 59 + c.b * 11) / 100);
  return rgb(c.r + lift, c.g + lift, c.b + lift);
}

uint32_t letterPixel(int x, int y, int w, int h) {
  const bool uncle = w > 350;
  const double u = double(x) / w, v = double(y) / h;
  int r = int(252 - 40 * u), g = int(244 - 30 * v), b = int(206 + 45 * u);
  if (std::sin(x * 0.09 + y * 0.03 + 3.0 * std::sin(y * 0.021 + u * 5.0)) > 0.75) r -= 30, g -= 24, b -= 14;  // watermark
  const int head = 54;
  if (y < head) {  // letterhead: a sea-blue band with the sender's name
    r = int(70 + 60 * u), g = 185, b = int(215 - 40 * u);
    const char* title = uncle ? "HOTEL MARINA" : "PIER 3";
    const int tx = 20, ty = 13;
    const int i = (x - tx) / 18;
    if (x >= tx && i < int(std::string(title).size()) && mgGlyphAt(title[i], (x - tx) % 18, y - ty, 3))
      r = 225, g = 120, b = 45;
    if (y >= head - 4) r = 150, g = 170, b = 215;
    return rgb(r, g, b);
  }
  if (x >= 38 && x < 41) return rgb(240, 90, 90);  // margin line
  if (x >= 8 && x < 30) {  // the left margin: a band of its own colour per stretch, with two punched holes
    if (std::hypot(x - 19.0, y - h * 0.22) < 7 || std::hypot(x - 19.0, y - h * 0.78) < 7) return rgb(200, 200, 205);
    return liftedHue(int(v * 12) * 7 + 2);
  }
  if (uncle && std::fabs(std::hypot(x - 270.0, y - 412.0) - 20) < 2.5) return rgb(200, 140, 60);  // a coffee ring
  if (x >= w - 28 && x < w - 8) {  // a border of flowers, each of its own colour, on pale ground
    const ContentRgb c = mgHue(int(v * 11) * 5);
    const double fx = x - (w - 18.0), fy = std::fmod(y, 24.0) - 12.0;
    const bool petal = std::hypot(fx, fy) < 9 && std::fabs(std::sin(std::atan2(fy, fx) * 3.0)) > 0.3;
    return petal ? liftedHue(y / 24 * 5) : rgb(c.r / 3 + 160, c.g / 3 + 160, c.b / 3 + 160);
  }
  if ((y - head) % 26 == 25) r -= 40, g -= 35, b -= 10;  // ruling
  const char* const* lines = uncle ? kUncleLines : kPoliceLines;
  const int row = (y - head - 8) / 26, within = (y - head - 8) % 26;
  int count = 0;
  while (lines[count]) ++count;
  if (y >= head + 8 && row < count && within < 14) {
    const char* line = lines[row];
    const int i = (x - 48) / 12;
    if (x >= 48 && i < int(std::string(line).size()) && mgGlyphAt(line[i], (x - 48) % 12, within, 2))
      return rgb(225, 120, 45);
  }
  // A signature under the last line and a stamp at the bottom right.
  const double sx = x - 60.0, sy = y - (head + 8 + 26 * count + 14.0);
  if (sx > 0 && sx < 140 && std::fabs(sy - 10 * std::sin(sx * 0.09) * std::cos(sx * 0.023)) < 1.6) return rgb(225, 120, 45);
  const double cx = w - 70.0, cy = h - 70.0, d = std::hypot(x - cx, y - cy);
  if (std::fabs(d - 44) < 3 || std::fabs(d - 34) < 1.5 || (d < 30 && std::fabs(std::sin((x - cx) * 0.2) * 6 - (y - cy)) < 1.5))
    return rgb(245, 110, 100);
  return rgb(r, g, b);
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
    case 2: {  // animals: a giraffe under an acacia on the savanna, the sun low in a hazy sky
      int r, g, b;
      if (v < 0.45) {
        r = int(50 + 110 * v + 60 * u), g = int(100 + 110 * v), b = int(225 - 70 * u);
        if (std::hypot(u - 0.85, (v - 0.14) * 0.7) < 0.07) r = 255, g = 220, b = 110;  // the sun
        if (std::fabs(std::sin(u * 11.0) + std::sin(v * 19.0 + u * 3.0)) > 1.7) r = g = b = 250;  // clouds
        if (v > 0.45 - 0.09 * std::fabs(std::sin(u * 7.0 + 1.0))) r = int(90 + 70 * u), g = 110, b = int(140 - 60 * u);  // far hills
      } else {
        r = int(230 - 120 * v - 40 * u), g = int(190 - 60 * v + 20 * u), b = int(80 - 40 * u);
        if (std::sin(x * 0.7) * std::sin(y * 0.9 + x * 0.05) > 0.8 && int(x * 7 + y * 3) % 11 < 4) r -= 60, g -= 30;  // grass
        if (std::hypot((u - 0.14) / 0.13, (v - 0.87) / 0.07) < 1.0) r = 80, g = int(140 + 200 * (v - 0.8)), b = 210;  // a pool
        for (int k = 0; k < 3; ++k)  // rocks, each its own grey
          if (std::hypot(u - (0.72 + 0.06 * k), (v - (0.74 + 0.04 * k)) * 0.8) < 0.035 - 0.006 * k) r = g = b = 110 + 40 * k;
        if (std::hypot((u - 0.9) / 0.07, (v - 0.9) / 0.06) < 1.0) r = 60, g = int(150 - 100 * (v - 0.85)), b = 50;  // a bush
        if (std::hypot((u - 0.3) / 0.06, (v - 0.55) / 0.03) < 1.0) r = 200, g = 110, b = 150;  // flowers
      }
      const double ax = u - 0.15;  // the acacia: a trunk and a flat crown
      if ((std::fabs(ax) < 0.015 && v > 0.25 && v < 0.75) || (std::fabs(v - 0.25) < 0.06 - ax * ax * 4 && std::fabs(ax) < 0.12))
        r = 70 + int(40 * v), g = 90 + int(60 * v), b = 30;
      // The giraffe: body, legs, a neck leaning right and a head, in irregular patches.
      const double bx = (u - 0.5) / 0.16, by = (v - 0.6) / 0.09;
      const bool body = bx * bx + by * by < 1.0;
      const bool legs = v > 0.6 && v < 0.93 && (std::fabs(u - 0.4) < 0.015 || std::fabs(u - 0.45) < 0.015 ||
                                                std::fabs(u - 0.56) < 0.015 || std::fabs(u - 0.61) < 0.015);
      const double t = (0.6 - v) / 0.42;  // 0 at the body, 1 at the head
      const bool neck = t > 0 && t < 1 && std::fabs(u - (0.58 + 0.08 * t)) < 0.03;
      const bool head = std::hypot((u - 0.69) / 0.05, (v - 0.17) / 0.035) < 1.0;
      if (body || legs || neck || head) {
        r = 235, g = 185, b = 90;
        const double px = x + 6 * std::sin(y * 0.17), py = y + 6 * std::sin(x * 0.13);
        if (std::fmod(px, 22.0) > 4 && std::fmod(py, 20.0) > 4) r = 160, g = 95, b = 40;
        if (head && std::hypot(u - 0.7, v - 0.16) < 0.008) r = g = b = 20;
      }
      return rgb(r, g, b);
    }
    case 3: {  // ship: hull, sails and sea, under a sky with clouds; every part shaded across
               // the picture so that pieces of one colour still differ
      // An evening sky from gold at the left to violet at the right, lighter towards the sea.
      int r = int(235 - 150 * u), g = int(80 + 130 * v), b = int(70 + 160 * u);
      if (std::hypot(u - 0.1, (v - 0.16) * 0.5) < 0.05) r = 255, g = 240, b = 120;  // the sun
      if (std::fabs(std::sin(u * 9.0 + 1.0) + std::sin(v * 7.0)) > 1.6 && v < 0.5) r = g = b = 245;  // clouds
      for (int k = 0; k < 6; ++k) {  // gulls, each a V of two wings
        const double gx = w * (0.2 + 0.13 * k), gy = h * (0.08 + 0.07 * ((k * 3) % 5)), ox = x - gx;
        if (std::fabs(ox) < 9 && std::fabs(y - gy - std::fabs(ox) * -0.5) < 1.3) r = g = b = 40;
      }
      if (v > 0.42 && v < 0.7 && u > 0.78 && u < 0.98 && v > 0.7 - 0.25 * std::sin((u - 0.78) * 15.7))
        r = int(70 + 80 * u), g = 120, b = 60;  // an island with a lighthouse
      if (u > 0.86 && u < 0.89 && v > 0.3 && v < 0.55) r = 240, g = (y / 8) % 2 ? 240 : 40, b = (y / 8) % 2 ? 240 : 40;
      if (v > 0.7) {
        r = int(20 + 80 * u), g = int(60 + 200 * (v - 0.7)), b = int(120 + 110 * u);
        if (std::sin(x * 0.12 + std::sin(y * 0.2) * 2.0 + y * 0.5) > 0.85) r += 60, g += 70, b += 60;  // waves
        if (std::hypot(u - 0.12, (v - 0.85) * 0.5) < 0.025) r = 230, g = b = 40;  // a red buoy
      }
      if (v > 0.55 && v < 0.75 && std::fabs(dx) < 0.35 - (v - 0.55)) {
        // The hull, darker to the stern, with planks, portholes and the ship's name at the bow.
        r = int(190 - 150 * u), g = int(100 - 70 * u), b = int(40 + 20 * u);
        if (y % 10 < 2) r -= 40, g -= 25;
        if (std::fabs(v - 0.6) < 0.03 && std::fmod(u + 0.02, 0.08) < 0.035 && u < 0.5) r = g = 230, b = 150;
        const char* name = "STELLA";
        const int nx = int(0.55 * w), ny = int(0.59 * h), i = (x - nx) / 18;
        if (x >= nx && i < 6 && mgGlyphAt(name[i], (x - nx) % 18, y - ny, 3)) r = g = b = 245;
      }
      if (v > 0.1 && v < 0.55 && dx > -0.2 && dx < 0.2 && std::fabs(dx) < (v - 0.1) * 0.6) {
        r = g = int(250 - 50 * v - 90 * std::max(0.0, dx)), b = int(240 - 40 * u);  // sail, shaded to the right
        if (std::fabs(v - 0.4) < 0.04) r = 210, g = b = 50;  // a red band
        if (std::hypot(u - 0.45, (v - 0.27) * 0.5) < 0.04) r = 40, g = 80, b = 190;  // a blue round emblem
      }
      return rgb(r, g, b);
    }
    case 4: {  // fish: a big scaled fish in a pond of waving light and bubbles
      int r = int(60 + 90 * u), g = int(140 + 80 * v), b = int(210 - 60 * v);
      if (std::sin(x * 0.08 + std::sin(y * 0.05) * 3.0 + y * 0.02) > 0.9) r += 40, g += 50, b += 40;
      for (int k = 0; k < 5; ++k) {  // bubbles rising before the mouth
        const double cx = 0.06 * w + 10 * std::sin(k * 2.0), cy = h * (0.1 + 0.16 * k);
        if (std::fabs(std::hypot(x - cx, y - cy) - (5 + k)) < 1.5) r = g = b = 230;
      }
      for (int k = 0; k < 4; ++k)  // lily pads on the surface, each of its own size
        if (std::hypot((u - (0.3 + 0.19 * k)) / (0.05 + 0.012 * k), (v - 0.07) / 0.05) < 1.0) r = 60, g = 170 - 20 * k, b = 60;
      if (v > 0.8) {  // pebbles and weed on the bottom
        const double weed = 0.8 + 0.1 * std::fabs(std::sin(u * 17.0));
        if (std::fabs(std::sin(u * 60.0)) < 0.25 && v > 1.0 - (1.0 - weed) * 1.5) r = 40, g = 140, b = 70;
        const ContentRgb c = mgHue(int(u * 12));
        if (std::hypot(std::fmod(u * 24.0, 1.0) - 0.5, (v - 0.95) * 12) < 0.4) r = c.r, g = c.g, b = c.b;
      }
      const double fx = (u - 0.45) / 0.35, fy = (v - 0.5) / 0.22;
      if (fx * fx + fy * fy < 1.0) {
        r = int(255 - 60 * v), g = int(230 - 200 * u), b = int(40 + 80 * v);
        if (std::fabs(v - 0.5 - 0.04 * std::sin(u * 20.0)) < 0.012) r = g = b = 250;  // the lateral line
        if (std::fabs(std::sin(u * 23.0 + 1.0)) > 0.93 && v < 0.5) r = 120, g = 40, b = 90;  // stripes on the back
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
    default:  // letter
      return letterPixel(x, y, w, h);
  }
}

// A board backdrop with the picture's faint guide where it assembles (a dark slot for kind -1).
bool writeBoard(const S& path, int bw, int bh, int left, int top, int w, int h, int kind) {
  return contentShadeJpeg(path, bw, bh, [=](int x, int y, int& r, int& g, int& b, int&) {
    r = 40, g = 38, b = 50;
    if ((x / 16 + y / 16) % 2) r = 46, g = 44, b = 58;
    if (x >= left && x < left + w && y >= top && y < top + h) {
      if (kind < 0) {  // the game draws the guide itself: the board holds a dark slot for it
        r = 8, g = 8, b = 12;
        return;
      }
      const uint32_t c = pictureOf(kind, x - left, y - top, w, h);
      r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
      contentBoardGuide(r, g, b);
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
  bool guided = false;  // the game draws the finished picture faintly as the guide over the board
};

bool writeCut(const CutJigsaw& j) {
  bool ok = writeBoard(j.dir + j.background, 800, 600, j.left - j.backX, j.top, j.w, j.h, j.guided ? -1 : j.kind);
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
  const auto placeX = [](int n) { return 60 + 120 * ((n - 1) % 5); };
  const auto placeY = [](int n) { return 30 + 80 * ((n - 1) / 5); };
  // Every place is a dark slot with a light frame and its card's number faint inside, so a
  // player sees which places are still empty and which card each one wants.
  bool ok = mgBackdrop(d + "5_mg2_back.jpg", 800, 600, {90, 80, 70}, {50, 45, 40}, [&](int x, int y, int& r, int& g, int& b, int& a) {
    for (int n = 1; n <= 25; ++n) {
      const int px = x - placeX(n), py = y - placeY(n);
      if (px < 0 || py < 0 || px >= 96 || py >= 66) continue;
      const bool frame = px < 2 || py < 2 || px >= 94 || py >= 64;
      const std::string number = std::to_string(n);
      const int nx = 48 - int(number.size()) * 12, i = (px - nx) / 24;
      const bool digit = px >= nx && i < int(number.size()) && mgGlyphAt(number[i], (px - nx) % 24, py - 19, 4);
      r = frame ? 200 : digit ? 95 : 22, g = frame ? 180 : digit ? 88 : 20, b = frame ? 140 : digit ? 80 : 18, a = 255;
      return;
    }
  });
  S koord;
  for (int n = 1; n <= 25; ++n) {
    const int x = placeX(n), y = placeY(n);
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
       11, 26, 480, 240, contentGridBoxes(480, 240, 8, 4, 32), 4, "fish.jpg", 0, true},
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
