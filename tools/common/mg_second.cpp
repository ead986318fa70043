// Content of the second-batch minigames (the labyrinths, memory cards and the notebook board
// are written elsewhere): ring drop, saucepans, the safe, DNA, gramophone discs, barley break,
// the auto clown and photo robot, and the two object-placing scenes.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/mg_content.h"
#include "platform/strings.h"

namespace {

using S = std::string;


// A board of pegs: a backdrop with the pegs' places lit, for the two ring games.
bool writePegBoard(const S& path, const float (*pegs)[2], int count, ContentRgb top, ContentRgb bottom) {
  return contentShadeJpeg(path, 800, 600, [=](int x, int y, int& r, int& g, int& b, int&) {
    const double t = double(y) / 599;
    r = int(top.r + (bottom.r - top.r) * t), g = int(top.g + (bottom.g - top.g) * t), b = int(top.b + (bottom.b - top.b) * t);
    for (int i = 0; i < count; ++i) {
      const double dx = x - pegs[i][0], dy = y - pegs[i][1];
      if (dx * dx + dy * dy < 20) r = g = b = 60;
    }
  });
}

bool writeRingGames() {
  static const float dropPegs[][2] = {{393, 481}, {503, 494}, {634, 223}, {621, 244}, {125, 492}, {31, 171}, {89, 302},
                                      {282, 381}, {369, 209}, {13, 416},  {548, 349}, {514, 158}, {229, 149}, {10, 144},
                                      {251, 244}, {30, 447},  {385, 367}, {459, 243}, {593, 445}, {115, 140}, {367, 161},
                                      {329, 293}, {3, 337},   {649, 354}, {570, 321}, {54, 200},  {298, 351}, {103, 405}};
  const S d = "data\\l15\\minigame2\\";
  bool ok = writePegBoard(d + "back.jpg", dropPegs, 28, {110, 150, 190}, {60, 90, 60});
  ok = mgPiece(d + "dot.tga", 10, 10, {240, 240, 240}, MgShape::Disc) && ok;
  ok = mgPiece(d + "spiral.tga", 40, 40, {250, 220, 120}, MgShape::Ring) && ok;
  for (int k = 1; k <= 3; ++k) ok = mgPiece(mgNum("data\\l15\\minigame2\\basket%i.tga", k), 110, 60, mgHue(k + 7), MgShape::Card) && ok;
  for (int k = 1; k <= 5; ++k) ok = mgPiece(mgNum("data\\l15\\minigame2\\ring%i.tga", k), 36, 36, mgHue(k), MgShape::Ring) && ok;
  static const float panPegs[][2] = {{466, 486}, {572, 259}, {613, 450}, {503, 224}, {629, 413}, {224, 380}, {540, 398},
                                     {148, 403}, {35, 442},  {70, 278},  {146, 308}, {11, 404},  {219, 190}, {117, 172},
                                     {265, 316}, {335, 395}, {401, 274}, {316, 229}, {449, 168}, {449, 389}, {85, 377},
                                     {505, 305}, {353, 168}};
  const S s = "data\\l9_1\\minigame01\\";
  ok = writePegBoard(s + "back.jpg", panPegs, 23, {150, 120, 90}, {90, 70, 50}) && ok;
  ok = mgPiece(s + "dot.tga", 10, 10, {240, 240, 240}, MgShape::Disc) && ok;
  ok = mgPiece(s + "spiral.tga", 40, 40, {250, 220, 120}, MgShape::Ring) && ok;
  for (int k = 1; k <= 3; ++k) {
    ok = mgPiece(mgNum("data\\l9_1\\minigame01\\ring_%i.tga", k), 34, 34, mgHue(k * 3), MgShape::Disc) && ok;
    ok = mgPiece(mgNum("data\\l9_1\\minigame01\\saucepan_icon_%i.tga", k), 34, 34, mgHue(k * 3), MgShape::Card) && ok;
  }
  ok = mgPiece(s + "saucepan.tga", 120, 70, {170, 170, 180}, MgShape::Card) && ok;
  ok = mgPiece(s + "saucepan_back.tga", 120, 30, {90, 90, 100}, MgShape::Card) && ok;
  ok = mgPiece(s + "cover.tga", 124, 24, {200, 200, 210}, MgShape::Card) && ok;
  return ok;
}

bool writeSafe() {
  const S d = "data\\l1\\minigame3\\";
  bool ok = mgBackdrop(d + "back.jpg", 800, 600, {70, 75, 85}, {35, 38, 45});
  static const double radii[7] = {187.5, 163.5, 138.5, 116.5, 91.5, 67.5, 44.5};
  for (int i = 1; i <= 7; ++i) {
    const double R = radii[i - 1], inner = i < 7 ? radii[i] : 0;
    const int side = int(2 * R) + 2;
    ok = contentShadeTga(mgNum("data\\l1\\minigame3\\ring_%i.tga", i), side, side, [=](int x, int y, int& r, int& g, int& b, int& a) {
           const double dx = x - side / 2.0, dy = y - side / 2.0, rr = std::sqrt(dx * dx + dy * dy);
           const double ang = std::atan2(dy, dx);
           const ContentRgb c = mgHue(i);
           const bool notch = std::fabs(ang + 1.5708) < 0.06 && rr > inner;
           r = notch ? 255 : c.r * 2 / 3 + 40, g = notch ? 255 : c.g * 2 / 3 + 40, b = notch ? 255 : c.b * 2 / 3 + 40;
           if (int((ang + 3.1416) * 20) % 2) r = r * 9 / 10, g = g * 9 / 10, b = b * 9 / 10;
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
  ok = mgBackdrop(d + "blank_white.jpg", 16, 16, {255, 255, 255}, {255, 255, 255}) && ok;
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
  for (int n = 1; n <= 8; ++n) {
    const int w = 220 - n * 20, h = 22;
    const ContentRgb c = mgHue(n + 2);
    ok = contentShadeTga(mgNum("data\\l10\\minigame2\\plate_%.2i.tga", n), w, h, [=](int x, int y, int& r, int& g, int& b, int& a) {
           const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
           const double rr = dx * dx + dy * dy;
           const bool label = std::fabs(dx) < 0.25;
           r = label ? c.r : 25, g = label ? c.g : 25, b = label ? c.b : 30;
           a = rr < 1.0 ? 255 : 0;
         }) && ok;
    ok = mgPiece(mgNum("data\\l10\\minigame2\\plate_%.2i_red.tga", n), w, h, {230, 60, 60}, MgShape::Disc) && ok;
    ok = mgMask(mgNum("data\\l10\\minigame2\\plate_%.2i.raw", n), w, h, MgShape::Disc) && ok;
  }
  return ok;
}

bool writeBarleyBreak() {
  const S d = "data\\l3\\minigame01\\";
  bool ok = contentShadeJpeg(d + "background.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 120, g = 90, b = 70;
    if (x >= 158 && x < 164 + 4 * 87 + 6 && y >= 153 && y < 159 + 4 * 86 + 6) r = 60, g = 45, b = 35;
  });
  ok = mgPiece(d + "brick.tga", 87, 86, {200, 170, 120}, MgShape::Card) && ok;
  ok = mgGlow(d + "brick_over_add.tga", 87, 86, {90, 80, 40}) && ok;
  ok = mgPiece(d + "bar.tga", 348, 30, {150, 110, 70}, MgShape::Card) && ok;
  ok = mgGlow(d + "bar_add.tga", 348, 30, {90, 80, 40}) && ok;
  ok = mgPiece(d + "button.tga", 90, 40, {120, 170, 210}, MgShape::Card) && ok;
  ok = mgGlow(d + "button_add.tga", 90, 40, {90, 80, 40}) && ok;
  ok = contentShadeTga(d + "arrows.tga", 40, 4 * 40, [](int x, int y, int& r, int& g, int& b, int& a) {
         const int f = y / 40, fy = y % 40;
         r = 250, g = 230, b = 100;
         a = fy > 8 + f * 2 && fy < 30 && std::abs(x - 20) < (30 - fy) ? 255 : 0;
       }) && ok;
  for (int n = 1; n <= 15; ++n) ok = mgPiece(d + "digit_" + std::to_string(n) + ".tga", 40, 40, {60, 40, 30}, MgShape::Disc, std::to_string(n)) && ok;
  return ok;
}

// One figure family of the clown (5 kinds) or the photo robot (10 faces): each part kind k a
// band of the figure in the kind's colour, so that the parts of one kind fit together.
bool writeFigures(const S& dir, int variants, const char* const* families, const int (*sizes)[2], const S& okPicture) {
  bool ok = mgBackdrop(dir + "back.jpg", 800, 600, {150, 120, 160}, {70, 50, 80});
  ok = contentShadeTga(dir + "arrow.tga", 36, 36, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = 250, g = 220, b = 90;
         a = std::abs(y - 18) < x / 2 ? 255 : 0;
       }) && ok;
  ok = mgPiece(dir + "ok_butt.tga", 90, 44, {110, 200, 110}, MgShape::Card, "OK") && ok;
  ok = mgGlow(dir + "ok_add.tga", 90, 44, {100, 120, 60}) && ok;
  if (!okPicture.empty()) ok = mgPiece(dir + okPicture, 60, 30, {250, 250, 250}, MgShape::Box, "OK") && ok;
  for (int fam = 0; fam < 6; ++fam)
    for (int k = 1; k <= variants; ++k)
      ok = mgPiece(dir + mgNum(families[fam], k), sizes[fam][0], sizes[fam][1], mgHue(k * 5 + fam), fam == 1 ? MgShape::Disc : MgShape::Card,
                   fam == 1 ? std::to_string(k) : "") && ok;
  return ok;
}

bool writeClownAndRobot() {
  static const char* const clown[6] = {"shadow%i.tga", "head%i.tga", "neck%i.tga", "body%i.tga", "legs%i.tga", "feet%i.tga"};
  static const int clownSizes[6][2] = {{160, 30}, {90, 60}, {60, 20}, {130, 88}, {110, 118}, {130, 40}};
  bool ok = writeFigures("data\\l16\\minigame01\\", 5, clown, clownSizes, "");
  static const char* const robot[6] = {"face_%i.tga", "faceU_%i.tga", "eyes_%i.tga", "nose_%i.tga", "lips_%i.tga", "faceD_%i.tga"};
  static const int robotSizes[6][2] = {{240, 330}, {240, 86}, {240, 58}, {240, 64}, {240, 58}, {240, 60}};
  return writeFigures("data\\l5_1\\minigame2\\", 10, robot, robotSizes, "ok.tga") && ok;
}

// The size of placed object k: centred on its target point, at least 16 pixels, and ending
// above the bottom panel (drawn at y 500, under the objects) so that no object hides its icons.
void placedSize(const int (*picture)[2], const int (*target)[2], int k, int* w, int* h) {
  *w = std::max(16, 2 * (target[k][0] - picture[k][0]));
  *h = std::max(16, std::min(2 * (target[k][1] - picture[k][1]), 492 - picture[k][1]));
}

// A scene of eight objects to put back: the picture with the objects' places, the panel,
// each object, its icon and its hint outline.
bool writePlacing(const S& dir, const char* const* names, const int (*picture)[2], const int (*target)[2]) {
  bool ok = contentShadeJpeg(dir + "back.jpg", 800, 600, [=](int x, int y, int& r, int& g, int& b, int&) {
    r = 140 - y / 8, g = 120 - y / 10, b = 100 - y / 12;
    for (int k = 0; k < 8; ++k) {
      int w = 0, h = 0;
      placedSize(picture, target, k, &w, &h);
      if (x >= picture[k][0] && x < picture[k][0] + w && y >= picture[k][1] && y < picture[k][1] + h &&
          (x == picture[k][0] || y == picture[k][1] || x == picture[k][0] + w - 1 || y == picture[k][1] + h - 1))
        r = g = b = 200;
    }
  });
  ok = mgTray(dir + "bottom.tga", 800, 100, {80, 60, 40}, 240) && ok;
  for (int k = 0; k < 8; ++k) {
    int w = 0, h = 0;
    placedSize(picture, target, k, &w, &h);
    const S base = names ? S(names[k]) : "obj_" + std::to_string(k);
    const S icon = names ? S(names[k]) + "_ico" : "icon_" + std::to_string(k);
    const S hint = names ? S(names[k]) + "_hint" : "hint_" + std::to_string(k);
    const S label(1, char('A' + k));
    ok = mgPiece(dir + base + ".tga", w, h, mgHue(k), MgShape::Card, label) && ok;
    ok = mgPiece(dir + icon + ".tga", 56, 56, mgHue(k), MgShape::Card, label) && ok;
    ok = mgFrame(dir + hint + ".tga", w, h, {255, 255, 160}, 2) && ok;
  }
  return ok;
}

bool writePlacingScenes() {
  static const int officePicture[8][2] = {{591, 254}, {431, 303}, {225, 286}, {552, 120}, {15, 282}, {188, 282}, {35, 182}, {604, 9}};
  static const int officeTarget[8][2] = {{609, 269}, {445, 337}, {254, 293}, {583, 166}, {45, 390}, {200, 434}, {48, 190}, {611, 49}};
  bool ok = writePlacing("data\\l9_2\\minigame2\\", nullptr, officePicture, officeTarget);
  static const char* const names[8] = {"rope", "rudder", "bell", "ring_buoy", "anchor", "lantern", "tube", "cap"};
  static const int seaPicture[8][2] = {{106, 408}, {195, 184}, {135, 26}, {568, 210}, {574, 282}, {128, 256}, {506, 121}, {515, 115}};
  static const int seaTarget[8][2] = {{237, 445}, {250, 285}, {160, 50}, {624, 244}, {618, 384}, {180, 370}, {519, 181}, {547, 138}};
  return writePlacing("data\\l6\\minigame2\\", names, seaPicture, seaTarget) && ok;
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
