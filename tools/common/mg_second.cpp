// Content of the second-batch minigames (the labyrinths, memory cards and the notebook board
// are written elsewhere): ring drop, saucepans, the safe, DNA, gramophone discs, barley break,
// the auto clown and photo robot, and the two object-placing scenes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/mg_content.h"
#include "platform/strings.h"

namespace {

using S = std::string;


// A board of pegs for the two ring games: a backdrop with a dark bumper of the given radius
// at each peg's place (the radius the game bounces on; 0 marks just the place).
bool writePegBoard(const S& path, const float (*pegs)[2], int count, ContentRgb top, ContentRgb bottom, double radius = 0.0) {
  return contentShadeJpeg(path, 800, 600, [=](int x, int y, int& r, int& g, int& b, int&) {
    const double t = double(y) / 599;
    r = int(top.r + (bottom.r - top.r) * t), g = int(top.g + (bottom.g - top.g) * t), b = int(top.b + (bottom.b - top.b) * t);
    for (int i = 0; i < count; ++i) {
      const double dx = x - pegs[i][0], dy = y - pegs[i][1];
      if (radius > 0.0 && dx * dx + dy * dy <= radius * radius) r = 25, g = 25, b = 35;
      else if (dx * dx + dy * dy < 20) r = g = b = 60;
    }
  });
}

bool writeRingGames() {
  static const float dropPegs[][2] = {{393, 481}, {503, 494}, {634, 223}, {621, 244}, {125, 492}, {31, 171}, {89, 302},
                                      {282, 381}, {369, 209}, {13, 416},  {548, 349}, {514, 158}, {229, 149}, {10, 144},
                                      {251, 244}, {30, 447},  {385, 367}, {459, 243}, {593, 445}, {115, 140}, {367, 161},
                                      {329, 293}, {3, 337},   {649, 354}, {570, 321}, {54, 200},  {298, 351}, {103, 405},
                                      // the baskets' rims, which the game bounces on but never draws
                                      {243, 486}, {138, 535}, {122, 562}, {103, 587}, {245, 529}, {259, 560}, {278, 586},
                                      {360, 586}, {377, 564}, {396, 535}, {495, 532}, {512, 561}, {530, 588}, {612, 585},
                                      {631, 561}, {645, 531}};
  const S d = "data\\l15\\minigame2\\";
  // Bumpers as large as the game's pegs (radius 10) at its 29 board pegs; the rims' bumpers
  // belong to the baskets' pictures, which fade when a basket is filled and its rim is gone.
  bool ok = writePegBoard(d + "back.jpg", dropPegs, 29, {110, 150, 190}, {80, 120, 80}, 10.0);
  ok = mgPiece(d + "dot.tga", 10, 10, {240, 240, 240}, MgShape::Disc) && ok;
  ok = mgPiece(d + "spiral.tga", 40, 40, {250, 220, 120}, MgShape::Ring) && ok;
  // Each basket: its body with the bumpers of its rim (pegs 29 to 31, 32 to 37, 38 to 43),
  // drawn centred 30 pixels above its centre.
  static const float baskets[3][2] = {{62, 585}, {320, 585}, {570, 585}};
  static const int rims[3][2] = {{29, 31}, {32, 37}, {38, 43}};
  constexpr int kBasketW = 176, kBasketH = 90;
  for (int k = 0; k < 3; ++k) {
    const double left = baskets[k][0] - kBasketW / 2, top = baskets[k][1] - kBasketH / 2 - 30;
    const ContentRgb c = mgHue(k + 8);
    ok = contentShadeTga(d + mgNum("basket%i.tga", k + 1), kBasketW, kBasketH, [=](int x, int y, int& r, int& g, int& b, int& a) {
           // The squared distance to the nearest bumper of the rim.
           double nearest = 1e9;
           for (int p = rims[k][0]; p <= rims[k][1]; ++p) {
             const double dx = x + 0.5 - (dropPegs[p][0] - left), dy = y + 0.5 - (dropPegs[p][1] - top);
             nearest = std::min(nearest, dx * dx + dy * dy);
           }
           a = 0;
           // The body keeps clear of the rim's bumpers, which stand out on the board round them.
           if (nearest > 18.0 * 18.0 && x >= 33 && x < 143 && y >= 15 && y < 75) {
             const bool edge = x < 36 || x >= 140 || y < 18 || y >= 72;
             const double k2 = edge ? 0.55 : 1.1 - 0.4 * (y - 15) / 60.0;
             r = std::min(255, int(c.r * k2)), g = std::min(255, int(c.g * k2)), b = std::min(255, int(c.b * k2)), a = 255;
           }
           if (nearest <= 100.0) r = 25, g = 25, b = 35, a = 255;
         }) && ok;
  }
  for (int k = 1; k <= 5; ++k) ok = mgPiece(mgNum("data\\l15\\minigame2\\ring%i.tga", k), 36, 36, mgHue(k), MgShape::Ring) && ok;
  static const float panPegs[][2] = {{466, 486}, {572, 259}, {613, 450}, {503, 224}, {629, 413}, {224, 380}, {540, 398},
                                     {148, 403}, {35, 442},  {70, 278},  {146, 308}, {11, 404},  {219, 190}, {117, 172},
                                     {265, 316}, {335, 395}, {401, 274}, {316, 229}, {449, 168}, {449, 389}, {85, 377},
                                     {505, 305}, {353, 168}};
  const S s = "data\\l9_1\\minigame01\\";
  ok = writePegBoard(s + "back.jpg", panPegs, 23, {150, 120, 90}, {90, 70, 50}) && ok;
  ok = mgPiece(s + "dot.tga", 10, 10, {240, 240, 240}, MgShape::Disc) && ok;
  // A touched peg lights up as a dot a little larger than the peg's, in warm yellow.
  ok = mgPiece(s + "spiral.tga", 14, 14, {250, 220, 120}, MgShape::Disc) && ok;
  for (int k = 1; k <= 3; ++k) {
    ok = mgPiece(mgNum("data\\l9_1\\minigame01\\ring_%i.tga", k), 34, 34, mgHue(k * 3), MgShape::Disc) && ok;
    ok = mgPiece(mgNum("data\\l9_1\\minigame01\\saucepan_icon_%i.tga", k), 34, 34, mgHue(k * 3), MgShape::Card) && ok;
  }
  ok = mgPiece(s + "saucepan.tga", 120, 70, {170, 170, 180}, MgShape::Card) && ok;
  ok = mgPiece(s + "saucepan_back.tga", 120, 30, {90, 90, 100}, MgShape::Card) && ok;
  ok = mgPiece(s + "cover.tga", 124, 24, {200, 200, 210}, MgShape::Card) && ok;
  return ok;
}

// The safe's door: seven concentric rings that together show one picture, a golden arrow
// pointing up over a white line, which is whole only when every ring stands at its place.
// Each ring is a square picture of a power-of-two side centred on the rings' centre, since
// the game turns them through texel masks.
bool writeSafe() {
  const S d = "data\\l1\\minigame3\\";
  // The door, with a golden mark above the rings where the arrow points when they are right.
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    const double t = y / 599.0;
    r = int(70 - 35 * t), g = int(75 - 37 * t), b = int(85 - 40 * t);
    if (y >= 94 && y < 116 && std::abs(x - 256) < (116 - y) * 0.8) r = 240, g = 190, b = 50;
  });
  static const double radii[7] = {187.5, 163.5, 138.5, 116.5, 91.5, 67.5, 44.5};
  for (int i = 1; i <= 7; ++i) {
    const double R = radii[i - 1], inner = i < 7 ? radii[i] : 0;
    int side = 1;
    while (side < int(2 * R) + 2) side *= 2;
    ok = contentShadeTga(mgNum("data\\l1\\minigame3\\ring_%i.tga", i), side, side, [=](int x, int y, int& r, int& g, int& b, int& a) {
           const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0, rr = std::sqrt(dx * dx + dy * dy);
           const double ang = std::atan2(dy, dx);
           const ContentRgb c = mgHue(i);
           r = c.r * 2 / 3 + 40, g = c.g * 2 / 3 + 40, b = c.b * 2 / 3 + 40;
           if (int((ang + 3.1416) * 20) % 2) r = r * 9 / 10, g = g * 9 / 10, b = b * 9 / 10;
           if (rr > R - 3 || rr < inner + 2) r = r / 2, g = g / 2, b = b / 2;  // the gaps between rings
           // The picture: a white line from the centre to the top, and over it an arrow whose
           // head lies in the outer rings and whose shaft runs down through the inner ones.
           const double up = -dy, across = std::fabs(dx);
           if (across < 3 && up > 0) r = g = b = 255;
           const bool head = up > 110 && up < 180 && across < (180 - up) * 0.8;
           const bool shaft = up > -30 && up <= 110 && across < 14;
           if ((head || shaft) && !(across < 3 && up > 0)) r = 240, g = 190, b = 50;
           a = rr <= R && rr >= inner ? 255 : 0;
         }) && ok;
  }
  for (int k = 1; k <= 3; ++k) ok = mgPiece(mgNum("data\\l1\\minigame3\\handle%i.tga", k), 90, 140, {180 + k * 20, 170, 90}, MgShape::Card) && ok;
  return ok;
}

bool writeDna() {
  const S d = "data\\l5_4\\minigame02\\";
  bool ok = mgBackdrop(d + "back.jpg", 800, 600, {30, 60, 70}, {15, 30, 40});
  ok = mgPiece(d + "button_toggle.tga", 70, 40, {90, 140, 160}, MgShape::Card) && ok;
  ok = mgPiece(d + "button_toggle_a.tga", 70, 40, {160, 220, 240}, MgShape::Card) && ok;
  ok = mgPiece(d + "button_check.tga", 240, 50, {90, 160, 100}, MgShape::Card) && ok;
  ok = mgGlow(d + "ball_glow.tga", 40, 40, {255, 255, 200}) && ok;
  const char* balls[4] = {"ball_red.tga", "ball_blue.tga", "ball_green.tga", "ball_yellow.tga"};
  const ContentRgb colours[4] = {{220, 60, 60}, {60, 100, 230}, {70, 200, 90}, {230, 210, 60}};
  for (int i = 0; i < 4; ++i) ok = mgPiece(d + balls[i], 26, 26, colours[i], MgShape::Disc) && ok;
  ok = contentShadeTga(d + "check_anim.tga", 40, 4 * 40, [](int x, int y, int& r, int& g, int& b, int& a) {
         const int f = y / 40, fy = y % 40;
         const double dx = x - 20, dy = fy - 20, rr = std::sqrt(dx * dx + dy * dy);
         r = 100 + 40 * f, g = 220, b = 120;
         a = rr < 6 + 3 * f ? 255 : 0;
       }) && ok;
  ok = mgFlatJpeg(d + "blank_white.jpg", 16, 16, {255, 255, 255}) && ok;
  // The balls of each group in a row: left strand at x 40.., right strand at x 380.., the
  // rows beside the group buttons.
  static const int groups[5][2] = {{0, 5}, {6, 11}, {12, 18}, {19, 25}, {26, 31}};
  static const int rows[5] = {160, 219, 277, 336, 396};
  std::string ini;
  for (int g = 0; g < 5; ++g)
    for (int i = groups[g][0]; i <= groups[g][1]; ++i) {
      const int k = i - groups[g][0];
      ini += mgNum("[Lb%.2d]\n", i + 1) + "center_x=" + std::to_string(60 + 32 * k) + "\ncenter_y=" + std::to_string(rows[g]) + "\n";
      ini += mgNum("[Rb%.2d]\n", i + 1) + "center_x=" + std::to_string(400 + 32 * k) + "\ncenter_y=" + std::to_string(rows[g]) + "\n";
    }
  return mgText(d + "coords.ini", ini) && ok;
}

bool writeDiscs() {
  const S d = "data\\l10\\minigame2\\";
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 90, g = 60, b = 50;
    static const int posts[3][2] = {{193, 256}, {446, 256}, {310, 559}};
    for (const auto& p : posts)
      if (std::abs(x - p[0]) < 5 && y < p[1] + 5 && y > p[1] - 200) r = g = b = 180;
  });
  // Record n is 220 - 20 n wide. The game sits the next record as many pixels down onto a
  // record as its offset table gives for that record's size; record n is that many rows taller
  // than 16, and those 16 lower rows hold its size number (twice the debug font's size, a row of
  // label above and below) on a light label, so the number stays in sight under any record. Every
  // record but the top one so adds 16 rows to a stack: fifteen records stand at most
  // 14 * 16 + 27 rows tall and stay on the screen above a spindle's base at y 256. Plain records
  // are black vinyl with a light label of their own colour, red ones red with a cream label.
  static const int kSitDown[8] = {9, 6, 7, 11, 2, 1, 0, 0};
  for (int n = 1; n <= 8; ++n) {
    const int sit = kSitDown[n - 1], w = 220 - n * 20, h = sit + 16;
    for (const bool red : {false, true}) {
      const ContentRgb body = red ? ContentRgb{210, 50, 50} : ContentRgb{25, 25, 30};
      const ContentRgb hue = mgHue(n + 2);
      const ContentRgb label =
          red ? ContentRgb{250, 235, 200} : ContentRgb{(hue.r + 255) / 2, (hue.g + 255) / 2, (hue.b + 255) / 2};
      const S file = mgNum(red ? "plate_%.2i_red.tga" : "plate_%.2i.tga", n);
      ok = contentShadeTga(d + file, w, h, [=](int x, int y, int& r, int& g, int& b, int& a) {
             const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
             const double rr = dx * dx + dy * dy;
             const bool rim = rr > 0.8;
             const bool onLabel = std::abs(2 * x + 1 - w) < 26 && y >= sit;
             const ContentRgb c = onLabel ? label : body;
             const double k = rim && !onLabel ? 0.6 : 1.0;
             r = int(c.r * k), g = int(c.g * k), b = int(c.b * k);
             if (onLabel && mgGlyphAt(char('0' + n), x - (w / 2 - 5), y - sit - 1, 2)) r = g = b = 20;
             a = rr < 1.0 ? 255 : 0;
           }) && ok;
    }
    ok = mgMask(d + mgNum("plate_%.2i.raw", n), w, h, MgShape::Disc) && ok;
  }
  return ok;
}

bool writeBarleyBreak() {
  const S d = "data\\l3\\minigame01\\";
  // Under the board a caption says what the bonus bar is for: some deals cannot be finished
  // by sliding, and the full bar's button swaps two neighbouring tiles.
  static const char* const kCaption[2] = {"SOME DEALS NEED ONE SWAP:", "FULL BAR = SWAP TWO TILES"};
  bool ok = contentShadeJpeg(d + "background.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 120, g = 90, b = 70;
    if (x >= 158 && x < 164 + 4 * 87 + 6 && y >= 153 && y < 159 + 4 * 86 + 6) r = 60, g = 45, b = 35;
    if (x >= 156 && x < 510 && y >= 549 && y < 585) r = 80, g = 60, b = 45;  // the bar's groove
    const int line = y < 531 ? 0 : 1, cx = x - 170, cy = y - 514 - 18 * line, i = cx >= 0 ? cx / 12 : -1;
    if (i >= 0 && i < int(std::strlen(kCaption[line])) && mgGlyphAt(kCaption[line][i], cx - 12 * i, cy, 2))
      r = 250, g = 235, b = 190;
  });
  ok = mgPiece(d + "brick.tga", 87, 86, {200, 170, 120}, MgShape::Card) && ok;
  ok = mgGlow(d + "brick_over_add.tga", 87, 86, {90, 80, 40}) && ok;
  ok = mgPiece(d + "bar.tga", 348, 30, {150, 110, 70}, MgShape::Card) && ok;
  ok = mgGlow(d + "bar_add.tga", 348, 30, {90, 80, 40}) && ok;
  ok = mgPiece(d + "button.tga", 90, 40, {120, 170, 210}, MgShape::Card, "SWAP") && ok;
  ok = mgGlow(d + "button_add.tga", 90, 40, {90, 80, 40}) && ok;
  ok = contentShadeTga(d + "arrows.tga", 40, 4 * 40, [](int x, int y, int& r, int& g, int& b, int& a) {
         const int f = y / 40, fy = y % 40;
         r = 250, g = 230, b = 100;
         a = fy > 8 + f * 2 && fy < 30 && std::abs(x - 20) < (30 - fy) ? 255 : 0;
       }) && ok;
  for (int n = 1; n <= 15; ++n) ok = mgPiece(d + "digit_" + std::to_string(n) + ".tga", 40, 40, {60, 40, 30}, MgShape::Disc, std::to_string(n)) && ok;
  return ok;
}

// A figure part of variant k: a rounded card (or an oval) in the variant's colour, darker at
// its rim, with the variant's number in the middle; fully opaque or fully clear, so that parts
// drawn over each other compose exactly.
ContentPicture figurePart(int w, int h, int k, bool oval) {
  ContentPicture pic(w, h);
  const ContentRgb c = mgHue(k * 5);
  const S label = std::to_string(k);
  const int s = h / 14 < 1 ? 1 : h / 14 > 3 ? 3 : h / 14;
  const int tw = int(label.size()) * 6 * s - s, th = 7 * s, left = (w - tw) / 2, top = (h - th) / 2;
  const auto inside = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    if (oval) {
      const double nx = (x + 0.5 - w / 2.0) / (w / 2.0), ny = (y + 0.5 - h / 2.0) / (h / 2.0);
      return nx * nx + ny * ny < 1.0;
    }
    const int rad = (w < h ? w : h) / 6 + 1;
    const int dx = x < rad ? rad - x : x > w - 1 - rad ? x - (w - 1 - rad) : 0;
    const int dy = y < rad ? rad - y : y > h - 1 - rad ? y - (h - 1 - rad) : 0;
    return dx * dx + dy * dy <= rad * rad;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inside(x, y)) continue;
      const bool rim = !inside(x - 2, y) || !inside(x + 2, y) || !inside(x, y - 2) || !inside(x, y + 2);
      const double k2 = rim ? 0.5 : 1.15 - 0.3 * double(y) / h;
      const int i = x - left >= 0 ? (x - left) / (6 * s) : -1;
      const bool glyph = i >= 0 && i < int(label.size()) && y >= top && mgGlyphAt(label[size_t(i)], x - left - i * 6 * s, y - top, s);
      if (glyph)
        pic.set(x, y, 25, 25, 30);
      else
        pic.set(x, y, int(c.r * k2), int(c.g * k2), int(c.b * k2));
    }
  return pic;
}

// A figure game's pictures: the parts of every variant, and each variant's target, which is
// its five parts drawn as the game draws them (at their corners, in its order), cut to their
// bounding box.
struct FigureSet {
  S dir;
  int variants;
  const char* const* families;  // target first, then parts 1 .. 5
  const int (*sizes)[2];        // of parts 1 .. 5
  const int (*corners)[2];      // of parts 1 .. 5 on the screen
  const int* order;             // drawing order of parts 1 .. 5 (0-based)
  int ovalPart;                 // the part drawn as an oval (0-based), -1 for none
  int okX, okY;                 // where the game draws the OK button and its glow
  S okPicture;                  // the OK label's own picture; empty when the game writes the label
};

// The game's OK area, 208 < x < 469 and 485 < y < 532, as a half-open rectangle: the OK plate
// covers exactly it. The backdrop carries the whole plate, since the clown's button picture
// is drawn at (253, 476) and the robot's at (210, 472), right of the area's left edge; each
// button picture repeats the plate from its corner on.
constexpr int kOkLeft = 209, kOkTop = 486, kOkRight = 469, kOkBottom = 532;

// "OK" at scale 3 (15 x 21 each, 24 apart), its top-left corner at (x, y).
bool okGlyphAt(int x, int y) {
  const int i = x / 24;
  return x >= 0 && y >= 0 && i < 2 && mgGlyphAt("OK"[i], x - 24 * i, y, 3);
}
constexpr int kOkGlyphX = kOkLeft + (kOkRight - kOkLeft - 39) / 2, kOkGlyphY = kOkTop + (kOkBottom - kOkTop - 21) / 2;

// The OK plate at screen pixel (x, y): a green card with a dark green rim, lit from the top left;
// a = 0 outside the OK area. The plate carries no label: the clown's game writes its translated
// text over it, the robot's draws its own label picture.
void okPlate(int x, int y, int& r, int& g, int& b, int& a) {
  a = x >= kOkLeft && x < kOkRight && y >= kOkTop && y < kOkBottom ? 255 : 0;
  const bool rim = x < kOkLeft + 3 || y < kOkTop + 3 || x >= kOkRight - 3 || y >= kOkBottom - 3;
  const double k = 1.15 - 0.35 * double(x - kOkLeft + y - kOkTop) / (kOkRight - kOkLeft + kOkBottom - kOkTop);
  r = rim ? 25 : int(110 * k), g = rim ? 120 : int(std::min(255.0, 200 * k)), b = rim ? 35 : int(110 * k);
}

bool writeFigures(const FigureSet& f) {
  const S& dir = f.dir;
  bool ok = mgBackdrop(dir + "back.jpg", 800, 600, {150, 120, 160}, {70, 50, 80},
                       [&](int x, int y, int& r, int& g, int& b, int& a) { okPlate(x, y, r, g, b, a); });
  // The arrow points right: the game draws it so beside the parts and mirrored at their left.
  ok = contentShadeTga(dir + "arrow.tga", 36, 36, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = 250, g = 220, b = 90;
         a = std::abs(y - 18) < (36 - x) / 2 ? 255 : 0;
       }) && ok;
  const int okW = kOkRight - f.okX, okH = kOkBottom - f.okY;
  ok = contentShadeTga(dir + "ok_butt.tga", okW, okH, [&](int x, int y, int& r, int& g, int& b, int& a) {
         okPlate(f.okX + x, f.okY + y, r, g, b, a);
       }) && ok;
  // The glow lights the plate only, brightest in its middle.
  ok = contentShadeTga(dir + "ok_add.tga", okW, okH, [&](int x, int y, int& r, int& g, int& b, int& a) {
         okPlate(f.okX + x, f.okY + y, r, g, b, a);
         const double dx = (f.okX + x - (kOkLeft + kOkRight) / 2.0) / ((kOkRight - kOkLeft) / 2.0);
         const double dy = (f.okY + y - (kOkTop + kOkBottom) / 2.0) / ((kOkBottom - kOkTop) / 2.0);
         // A glow drawn right of the plate's left edge fades in from its own edge, so the pulse
         // shows no hard line across the plate.
         const double edge = f.okX > kOkLeft ? std::fmin(1.0, x / 40.0) : 1.0;
         const double v = a ? edge * std::fmax(0.2, 1.0 - 0.8 * std::sqrt(dx * dx + dy * dy)) : 0.0;
         r = int(100 * v), g = int(120 * v), b = int(60 * v), a = int(255 * v);
       }) && ok;
  // The robot's label picture, drawn at (315, 490), puts "OK" in the plate's middle.
  if (!f.okPicture.empty())
    ok = contentShadeTga(dir + f.okPicture, 64, 32, [](int x, int y, int& r, int& g, int& b, int& a) {
           r = g = b = 30;
           a = okGlyphAt(x + 315 - kOkGlyphX, y + 490 - kOkGlyphY) ? 255 : 0;
         }) && ok;
  int left = 800, top = 600, right = 0, bottom = 0;
  for (int p = 0; p < 5; ++p) {
    left = std::min(left, f.corners[p][0]), top = std::min(top, f.corners[p][1]);
    right = std::max(right, f.corners[p][0] + f.sizes[p][0]), bottom = std::max(bottom, f.corners[p][1] + f.sizes[p][1]);
  }
  for (int k = 1; k <= f.variants; ++k) {
    ContentPicture target(right - left, bottom - top);
    for (int n = 0; n < 5; ++n) {
      const int p = f.order[n];
      const ContentPicture part = figurePart(f.sizes[p][0], f.sizes[p][1], k, p == f.ovalPart);
      ok = part.save(dir + mgNum(f.families[p + 1], k)) && ok;
      for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x) {
          const uint8_t* px = &part.px[(size_t(y) * size_t(part.w) + size_t(x)) * 4];
          if (px[3]) target.set(f.corners[p][0] - left + x, f.corners[p][1] - top + y, px[2], px[1], px[0], px[3]);
        }
    }
    ok = target.save(dir + mgNum(f.families[0], k)) && ok;
  }
  return ok;
}

bool writeClownAndRobot() {
  static const char* const clown[6] = {"shadow%i.tga", "head%i.tga", "neck%i.tga", "body%i.tga", "legs%i.tga", "feet%i.tga"};
  // The game draws the clown's parts at these corners in the order legs, body, head, neck, feet,
  // and steps each with the arrows of a row 56 pixels below the last (from y 142): each part
  // is sized so that what shows of it lies beside its row.
  static const int clownSizes[5][2] = {{90, 90}, {60, 66}, {130, 124}, {110, 117}, {130, 40}};
  static const int clownCorners[5][2] = {{115, 105}, {130, 163}, {87, 181}, {124, 267}, {97, 384}};
  static const int clownOrder[5] = {3, 2, 0, 1, 4};
  bool ok = writeFigures({"data\\l16\\minigame01\\", 5, clown, clownSizes, clownCorners, clownOrder, 0, 253, 476, ""});
  static const char* const robot[6] = {"face_%i.tga", "faceU_%i.tga", "eyes_%i.tga", "nose_%i.tga", "lips_%i.tga", "faceD_%i.tga"};
  static const int robotSizes[5][2] = {{240, 86}, {240, 58}, {240, 64}, {240, 58}, {240, 60}};
  static const int robotCorners[5][2] = {{62, 94}, {62, 180}, {62, 239}, {62, 303}, {62, 362}};
  static const int robotOrder[5] = {0, 1, 2, 3, 4};
  return writeFigures({"data\\l5_1\\minigame2\\", 10, robot, robotSizes, robotCorners, robotOrder, -1, 210, 472, "ok.tga"}) && ok;
}

// Where placed object k shows: centred on its target point, where a drop counts, ending above
// the bottom panel (drawn at y 500, under the objects) so that no object hides its icons, and
// left of the side panel (x 650 and on) so that the whole object shows. Its picture is drawn
// from the object's picture corner, so it starts no higher and no further left than that;
// an object too small for that keeps 16 pixels from its corner.
struct PlacedRect {
  int x, y, w, h;
};

void placedSpan(int corner, int target, int limit, int* start, int* size) {
  const int half = std::min(target - corner, limit - target);
  if (half >= 8) {
    *start = target - half, *size = 2 * half;
  } else {
    *start = corner, *size = std::min(16, limit - corner);
  }
}

PlacedRect placedRect(const int (*picture)[2], const int (*target)[2], int k) {
  PlacedRect r{};
  placedSpan(picture[k][0], target[k][0], 650, &r.x, &r.w);
  placedSpan(picture[k][1], target[k][1], 492, &r.y, &r.h);
  return r;
}

// The card a point of the scene above the panel falls on, inside the card's frame.
double cardX(double sceneX) {
  return kPlacingCardFrame + sceneX * (kPlacingCardW - 2 * kPlacingCardFrame) / kPlacingSceneW;
}
double cardY(double sceneY) {
  return kPlacingCardFrame + sceneY * (kPlacingCardH - 2 * kPlacingCardFrame) / kPlacingSceneH;
}

// A scene of eight objects to put back: the picture with the objects' places, the panel,
// each object, its icon and its hint. A drop counts within snap pixels of an object's target.
bool writePlacing(const S& dir, const char* const* names, const int (*picture)[2], const int (*target)[2], int snap) {
  bool ok = contentShadeJpeg(dir + "back.jpg", 800, 600, [=](int x, int y, int& r, int& g, int& b, int&) {
    r = 140 - y / 8, g = 120 - y / 10, b = 100 - y / 12;
    for (int k = 0; k < 8; ++k) {
      const PlacedRect p = placedRect(picture, target, k);
      if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h &&
          (x == p.x || y == p.y || x == p.x + p.w - 1 || y == p.y + p.h - 1))
        r = g = b = 200;
    }
  });
  ok = mgTray(dir + "bottom.tga", 800, 100, {80, 60, 40}, 240) && ok;
  for (int k = 0; k < 8; ++k) {
    const PlacedRect p = placedRect(picture, target, k);
    const S base = names ? S(names[k]) : "obj_" + std::to_string(k);
    const S icon = names ? S(names[k]) + "_ico" : "icon_" + std::to_string(k);
    const S hint = names ? S(names[k]) + "_hint" : "hint_" + std::to_string(k);
    const S label(1, char('A' + k));
    ok = mgPieceIn(dir + base + ".tga", p.x + p.w - picture[k][0], p.y + p.h - picture[k][1], p.x - picture[k][0],
                   p.y - picture[k][1], p.w, p.h, mgHue(k), MgShape::Card, label) && ok;
    ok = mgPiece(dir + icon + ".tga", 56, 56, mgHue(k), MgShape::Card, label) && ok;
    // The hint, shown above the icon: a card with the scene above the panel drawn small inside
    // its frame, the spot where a drop counts (the snap distance round the target) filled in
    // the object's colour, so pointing at an icon shows where to click.
    const ContentRgb c = mgHue(k);
    const int tx = target[k][0], ty = target[k][1];
    ok = contentShadeTga(dir + hint + ".tga", kPlacingCardW, kPlacingCardH, [=](int x, int y, int& r, int& g, int& b, int& a) {
           const double sx = (x + 0.5 - kPlacingCardFrame) * kPlacingSceneW / (kPlacingCardW - 2 * kPlacingCardFrame);
           const double sy = (y + 0.5 - kPlacingCardFrame) * kPlacingSceneH / (kPlacingCardH - 2 * kPlacingCardFrame);
           r = int(140 - sy / 8), g = int(120 - sy / 10), b = int(100 - sy / 12);
           if ((sx - tx) * (sx - tx) + (sy - ty) * (sy - ty) <= double(snap) * snap) r = c.r, g = c.g, b = c.b;
           // Every place's outline, as the scene shows them, over the spot: the spot reads as
           // the place it lies in, also where it covers a small place whole.
           for (int j = 0; j < 8; ++j) {
             const PlacedRect q = placedRect(picture, target, j);
             const int l = int(cardX(q.x)), t = int(cardY(q.y));
             const int rr = int(cardX(q.x + q.w - 1)), bb = int(cardY(q.y + q.h - 1));
             if (x >= l && x <= rr && y >= t && y <= bb && (x == l || x == rr || y == t || y == bb)) r = g = b = 200;
           }
           if (x < kPlacingCardFrame || y < kPlacingCardFrame || x >= kPlacingCardW - kPlacingCardFrame ||
               y >= kPlacingCardH - kPlacingCardFrame)
             r = 255, g = 255, b = 160;
           a = 255;
         }) && ok;
  }
  return ok;
}

bool writePlacingScenes() {
  static const int officePicture[8][2] = {{591, 254}, {431, 303}, {225, 286}, {552, 120}, {15, 282}, {188, 282}, {35, 182}, {604, 9}};
  static const int officeTarget[8][2] = {{609, 269}, {445, 337}, {254, 293}, {583, 166}, {45, 390}, {200, 434}, {48, 190}, {611, 49}};
  bool ok = writePlacing("data\\l9_2\\minigame2\\", nullptr, officePicture, officeTarget, 35);
  static const char* const names[8] = {"rope", "rudder", "bell", "ring_buoy", "anchor", "lantern", "tube", "cap"};
  static const int seaPicture[8][2] = {{106, 408}, {195, 184}, {135, 26}, {568, 210}, {574, 282}, {128, 256}, {506, 121}, {515, 115}};
  static const int seaTarget[8][2] = {{237, 445}, {250, 285}, {160, 50}, {624, 244}, {618, 384}, {180, 370}, {519, 181}, {547, 138}};
  return writePlacing("data\\l6\\minigame2\\", names, seaPicture, seaTarget, 45) && ok;
}

}  // namespace

bool mgWriteSecondMinigames() {
  bool ok = writeRingGames();
  ok = writeSafe() && ok;
  ok = writeDna() && ok;
  ok = writeDiscs() && ok;
  ok = writeBarleyBreak() && ok;
  ok = writeClownAndRobot() && ok;
  ok = writePlacingScenes() && ok;
  ok = contentWriteDebugFont("data\\font\\interfacefont.tga", "data\\font\\_interfacefont.tga", 12, 18, 2) && ok;
  return ok;
}
