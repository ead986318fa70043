// Content of the late-batch minigames (the gear train is written by tool_late_sample):
// wallpaper cut-out, fortepiano, cheques, both coffee machines, flags, flasks, hexamino,
// imprints and keys, the two spot-the-difference photos and the sudoku panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/mg_content.h"
#include "minigames/late/photo_spot.h"
#include "platform/strings.h"

namespace {

using S = std::string;


S pos(const S& section, int x, int y) {
  return "[" + section + "]\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) + "\n";
}

// Where the wallpaper's slots lie: slot 0's corner, the slot size and the steps.
constexpr int kWallSlotX = 120, kWallSlotY = 20, kWallSlotW = 80, kWallSlotH = 74, kWallStepX = 84, kWallStepY = 78;

// The hidden picture, in board pixels from slot 0's corner: a plank floor whose colour drifts
// from left to right and from top to bottom, crossed by a trail of footprints that snakes
// through every cell (row 0 to the right, row 1 back to the left, ...). No two cells look
// alike, so each piece shows where it belongs; the planks' seams and joints are bold, their
// joints fall at other places in every plank and each board has a shade of its own, so the
// lines and boards at a piece's edge can be followed on into the slot round it.
void wallpaperPicture(int x, int y, int& r, int& g, int& b) {
  const int plank = y / 22, seam = y % 22, board = (x + plank * 29) / 47;
  const int shade = ((board * 73 + plank * 151) % 7 - 3) * 7;
  r = 190 - x / 8 + (plank % 2) * 8 + shade, g = 130 + y / 7 + shade, b = 80 + x / 6 + shade;
  if (seam < 2 || (x + plank * 29) % 47 < 2) r -= 80, g -= 65, b -= 45;   // plank seams and joints
  else if ((x * 3 + y * 7 + plank * 11) % 29 == 0) r -= 18, g -= 15, b -= 12;  // grain
  for (int cell = 0; cell < 25; ++cell) {
    const int row = cell / 5, col = row % 2 ? 4 - cell % 5 : cell % 5;
    const int dir = row % 2 ? -1 : 1;  // walking right on even rows, left on odd ones
    // One print per cell, left and right foot by turns, in the cell's visible middle.
    const int side = cell % 2 ? 7 : -7;
    const double cx = col * kWallStepX + 13 + 27, cy = row * kWallStepY + 11 + 26 + side;
    const double u = (x - cx) * dir, v = y - cy;  // u along the walk, v across it
    const bool sole = (u + 3) * (u + 3) / 144.0 + v * v / 36.0 < 1.0;
    bool toe = false;
    for (int t = 0; t < 4; ++t) {
      const double tu = u - 13, tv = v - (-6 + 4 * t);
      toe = toe || tu * tu + tv * tv < 5;
    }
    if (sole || toe) r = 60, g = 35, b = 30;
  }
  r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
}

bool writeWallpaper() {
  const S d = "data\\l9_2\\minigame1\\";
  // The wall with the 5 x 5 slot frames cut into it, so every place a piece may go shows, and
  // inside each frame the floor that belongs there, a little darker than the pieces: a guide
  // that a piece lying in the slot (its backing is an open frame) is seen against.
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 170 - y / 10, g = 150 - y / 10, b = 120 - y / 12;
    const int sx = x - kWallSlotX, sy = y - kWallSlotY;
    const int c = sx / kWallStepX, rw = sy / kWallStepY, ix = sx % kWallStepX, iy = sy % kWallStepY;
    if (sx >= 0 && sy >= 0 && c < 5 && rw < 5 && ix < kWallSlotW && iy < kWallSlotH) {
      const bool rim = ix < 3 || iy < 3 || ix >= kWallSlotW - 3 || iy >= kWallSlotH - 3;
      if (rim) {
        r = 60, g = 45, b = 30;
      } else {
        wallpaperPicture(sx, sy, r, g, b);
        r = r * 13 / 20, g = g * 13 / 20, b = b * 13 / 20;
      }
    }
  });
  ok = mgBackdrop(d + "bottom.jpg", 800, 170, {90, 70, 50}, {60, 45, 30}) && ok;
  S ini = pos("bottom", 0, 430) + "[slot]\nx=" + std::to_string(kWallSlotX) + "\ny=" + std::to_string(kWallSlotY) +
          "\nw=" + std::to_string(kWallSlotW) + "\nh=" + std::to_string(kWallSlotH) + "\ndx=" +
          std::to_string(kWallStepX) + "\ndy=" + std::to_string(kWallStepY) + "\n";
  // Each piece's backing is a light open frame the size of a slot: it marks a piece lying in a
  // slot and leaves the slot's floor in sight round the piece's picture.
  for (int k = 1; k <= 5; ++k) {
    const S name = mgNum("back%.2i.tga", k);
    ok = mgFrame(d + name, kWallSlotW, kWallSlotH, {235, 220, 175}, 3) && ok;
    ini += "[" + mgNum("back%.2i", k) + "]\nname=" + name + "\n";
  }
  // Each piece's picture is drawn 13, 11 into its backing: it is the part of the floor that
  // lies there once the piece is home.
  for (int i = 0; i < 25; ++i) {
    const S name = mgNum("piece%.2i.tga", i + 1);
    const int ox = (i % 5) * kWallStepX + 13, oy = (i / 5) * kWallStepY + 11;
    ok = contentShadeTga(d + name, kWallSlotW - 26, kWallSlotH - 22, [&](int x, int y, int& r, int& g, int& b, int&) {
           wallpaperPicture(ox + x, oy + y, r, g, b);
         }) && ok;
    ini += "[" + mgNum("piece%.2i", i + 1) + "]\nname=" + name + "\n";
  }
  return mgText(d + "cut.ini", ini) && ok;
}

bool writeFortepiano() {
  const S d = "data\\l10_1\\minigame\\";
  // The instrument with its seven keys at rest (x 166 to 622); a pressed key is drawn over its
  // place. The body and its frame lie centred around the keys.
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 90 - y / 12, g = 60 - y / 16, b = 40 - y / 24;
    if (x >= 144 && x < 644 && y >= 300 && y < 500) r = 60, g = 35, b = 20;
    const int k = (x - 166) / 66, kx = (x - 166) % 66;
    if (x >= 166 && k < 7 && kx < 60 && y >= 308 && y < 488) {
      const bool rim = kx < 2 || kx > 57 || y > 485;
      r = rim ? 150 : 238, g = rim ? 140 : 232, b = rim ? 120 : 215;
    }
  });
  S ini = pos("frame", 144, 300);
  ok = mgFrame(d + "frame.tga", 500, 200, {200, 160, 80}, 8) && ok;
  ok = mgGlow(d + "carvingadd.tga", 160, 60, {120, 90, 40}) && ok;
  ini += pos("carvingadd", 144, 230) + pos("carvingadd2", 484, 230);
  for (int k = 1; k <= 5; ++k) {
    ok = mgPiece(d + mgNum("floweractiv%.1i.tga", k), 50, 50, mgHue(k + 6), MgShape::Star) && ok;
    ok = mgGlow(d + mgNum("flower_add%.1i.tga", k), 50, 50, {120, 100, 60}) && ok;
    ini += pos(mgNum("floweractiv%.1i", k), 120 + 90 * k, 170) + pos(mgNum("flower_add%.1i", k), 120 + 90 * k, 170);
  }
  for (int k = 1; k <= 7; ++k) {
    const int x = 100 + 66 * k, y = 308;
    ok = mgPiece(d + mgNum("notbottom%.1i.tga", k), 60, 180, {240, 235, 220}, MgShape::Card, std::to_string(k)) && ok;
    ok = mgMask(d + mgNum("notbottom%.1i.raw", k), 60, 180, MgShape::Card) && ok;
    ok = mgPiece(d + mgNum("bottom%.1i.tga", k), 60, 180, mgHue(k), MgShape::Card, std::to_string(k)) && ok;
    ok = mgPiece(d + mgNum("%.1i.tga", k), 70, 70, mgHue(k), MgShape::Disc, std::to_string(k)) && ok;
    ini += pos(mgNum("notbottom%.1i", k), x, y) + pos(mgNum("bottom%.1i", k), x, y);
  }
  ini += pos("label", 365, 90);
  ok = contentShadeTga(d + "pinion.tga", 50, 240, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = g = b = (y / 10) % 2 ? 170 : 110;
         a = x > 5 && x < 45 ? 255 : 0;
       }) && ok;
  ini += "[pinion0]\nx=40\ny=320\nh=120\n[pinion1]\nx=710\ny=320\nh=120\n";
  ok = mgText(d + "cut.ini", ini) && ok;
  return mgText(d + "gameplay.ini", "[pressedtime]\nt=600\n[pausetime]\nt=300\n") && ok;
}

bool writeCheques() {
  const S d = "data\\l2_4\\minigame01\\";
  bool ok = mgBackdrop(d + "back.jpg", 800, 600, {120, 100, 80}, {70, 55, 40});
  // Picture k is kind k / 3 (both cheques of a pair are of one kind) and variant k % 3. The game
  // tints a pair by multiplying, and marks a cheque by adding the picture over itself: the white
  // paper in the middle shows the tint at its fullest at rest and turns white when marked, the
  // mid-grey stubs at both ends show it darker at rest and keep it, lit up, when marked. Each
  // stub has two greys (112 and 124, turned over on the other stub): marked, the one keeps apart
  // the game's near tints that the other leaves a single screen step apart. The kind's
  // number on the left stub and again turned on the right one, so a cheque the game draws
  // turned over reads the same; the variant's one to three ruled lines lie in the middle. Every
  // mark lies inside the cheque.
  for (int k = 0; k < 9; ++k) {
    const char digit = char('1' + k / 3);
    const int lines = k % 3;
    ok = contentShadeTga(d + mgNum("check%.2i.tga", k + 1), 170, 80, [&](int x, int y, int& r, int& g, int& b, int& a) {
           r = g = b = (x >= 40 && x < 130) ? 255 : (x < 40) == (y < 40) ? 112 : 124;
           const int ry = std::min(y, 79 - y);  // distance to the nearer long edge, for symmetric lines
           if (x >= 46 && x < 124 && (ry == 39 || (lines >= 1 && (y == 31 || y == 48)) ||
                                      (lines >= 2 && (y == 23 || y == 56))))
             r = g = b = 150;
           if (mgGlyphAt(digit, x - 10, y - 8, 4) || mgGlyphAt(digit, 169 - x - 10, 79 - y - 8, 4)) r = g = b = 30;
           if (x < 2 || y < 2 || x >= 168 || y >= 78) r = g = b = 60;
           a = 255;
         }) && ok;
    ok = mgMask(d + mgNum("check%.2i.raw", k + 1), 170, 80, MgShape::Box) && ok;
  }
  return ok;
}

// A coffee machine part's colour: its icon, its socket (dimmed) and its fitted picture; the
// glass is light, so that it stands out on its dimmed socket.
ContentRgb partColour(int part) {
  return part == 5 ? ContentRgb{170, 210, 235} : mgHue(part * 2);
}

bool writeCoffeeConstruct() {
  const S d = "data\\l5\\minigame3\\";
  // The game's parts: the point and distance a drop is measured against, and where the
  // fitted part's picture is drawn; each fitted picture is sized so its middle is that point.
  struct Place {
    const char* name;
    int x, y, snap, drawX, drawY;
  };
  static const Place places[6] = {{"wire", 45, 85, 25, 19, 66},          {"transformer", 172, 413, 20, 150, 395},
                                  {"managementblock", 172, 351, 20, 154, 324}, {"coffee", 183, 103, 40, 135, 62},
                                  {"spiral", 500, 265, 45, 465, 181},     {"glass", 500, 440, 50, 466, 427}};
  // The machine's panel with a round socket for every part: the part's colour, dimmed, out to
  // its drop distance, a light rim and the part's letter in the middle.
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 70, g = 75, b = 85;
    if (x > 30 && x < 620 && y > 60 && y < 500) r = 120, g = 125, b = 135;
    for (int i = 0; i < 6; ++i) {
      const Place& p = places[i];
      const int dx = x - p.x, dy = y - p.y, rr = dx * dx + dy * dy;
      if (rr > p.snap * p.snap) continue;
      const ContentRgb c = partColour(i);
      r = c.r * 3 / 10, g = c.g * 3 / 10, b = c.b * 3 / 10;
      if (rr > (p.snap - 3) * (p.snap - 3)) r = g = b = 230;
      if (mgGlyphAt(char(p.name[0] - 32), dx + 5, dy + 7, 2)) r = g = b = 250;
    }
  });
  ok = mgTray("data\\interface\\bottom.tga", 800, 90, {70, 60, 50}, 240) && ok;
  for (int i = 0; i < 6; ++i) {
    const Place& p = places[i];
    const S label(1, char(p.name[0] - 32));
    const int w = 2 * (p.x - p.drawX), h = 2 * (p.y - p.drawY);
    if (i == 3)  // the coffee is added light over the jug: it fills the socket with its colour
      ok = contentShadeTga(d + "coffee.tga", w, h, [&](int x, int y, int& r, int& g, int& b, int& a) {
             const bool in = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) < p.snap - 3;
             const ContentRgb c = partColour(i);
             r = in ? c.r * 6 / 10 : 0, g = in ? c.g * 6 / 10 : 0, b = in ? c.b * 6 / 10 : 0, a = in ? 255 : 0;
           }) && ok;
    else
      ok = mgPiece(d + p.name + ".tga", w, h, partColour(i), MgShape::Card, label) && ok;
    ok = mgPiece(d + p.name + "_ico.tga", 50, 50, partColour(i), MgShape::Disc, label) && ok;
  }
  ok = mgPiece(d + "retort.tga", 60, 90, {180, 220, 240}, MgShape::Card) && ok;
  // The empty jug is glass round the coffee socket, open at the top: the socket shows through
  // it and its walls and bottom stay outside the socket.
  ok = contentShadeTga(d + "retort2.tga", 96, 90, [](int x, int y, int& r, int& g, int& b, int& a) {
         const bool rim = x < 3 || x >= 93 || y >= 87;
         r = 190, g = 220, b = 240, a = rim ? 200 : 70;
       }) && ok;
  for (const char* glow : {"green_add.tga", "red_add.tga", "light_add.tga", "glow_add.tga", "sunlight.tga"})
    ok = mgGlow(d + glow, 80, 80, glow[0] == 'g' && glow[1] == 'r' ? ContentRgb{40, 160, 40} : glow[0] == 'r' ? ContentRgb{160, 40, 40} : ContentRgb{150, 140, 90}) && ok;
  ok = mgPiece(d + "drink.tga", 40, 50, {120, 70, 40}, MgShape::Card) && ok;
  ok = mgPiece(d + "full.tga", 60, 50, {120, 70, 40}, MgShape::Card) && ok;
  ok = contentShadeTga(d + "stir.tga", 40, 22 * 40, [](int x, int y, int& r, int& g, int& b, int& a) {
         const int f = y / 40;
         const double t = f * 6.283 / 22, dx = x - 20 - 12 * std::cos(t), dy = y % 40 - 20 - 12 * std::sin(t);
         r = 120, g = 70, b = 40;
         a = dx * dx + dy * dy < 30 ? 255 : 0;
       }) && ok;
  ok = contentShadeTga(d + "stream.tga", 10, 80, [](int x, int, int& r, int& g, int& b, int& a) {
         r = 110, g = 60, b = 30, a = std::abs(x - 5) < 3 ? 255 : 0;
       }) && ok;
  return ok;
}

bool writeCoffeeNew() {
  const S d = "data\\l5\\minigame1\\";
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 60, g = 55, b = 50;
    if (x > 170 && x < 560 && y > 50 && y < 570) r = 160, g = 160, b = 170;
    if (x > 260 && x < 450 && y > 380 && y < 540) r = 40, g = 40, b = 45;
  });
  for (int k = 1; k <= 6; ++k) {
    ok = mgPiece(d + mgNum("butt%i.tga", k), 50, 40, mgHue(k), MgShape::Card, std::to_string(k)) && ok;
    ok = mgPiece(d + mgNum("butt%i_p.tga", k), 50, 40, {240, 240, 240}, MgShape::Card, std::to_string(k)) && ok;
  }
  ok = mgPiece(d + "butt_minus.tga", 40, 40, {230, 190, 110}, MgShape::Disc, "-") && ok;
  ok = mgPiece(d + "butt_minus_p.tga", 40, 40, {250, 240, 200}, MgShape::Disc, "-") && ok;
  ok = mgPiece(d + "butt_plus.tga", 40, 40, {230, 190, 110}, MgShape::Disc, "+") && ok;
  ok = mgPiece(d + "butt_plus_p.tga", 40, 40, {250, 240, 200}, MgShape::Disc, "+") && ok;
  ok = mgPiece(d + "butt_ok_red.tga", 60, 40, {230, 70, 60}, MgShape::Card, "OK") && ok;
  ok = mgPiece(d + "lamp_off.tga", 26, 26, {70, 70, 60}, MgShape::Disc) && ok;
  ok = mgPiece(d + "lamp_red.tga", 26, 26, {240, 60, 50}, MgShape::Disc) && ok;
  ok = mgPiece(d + "tap.tga", 120, 30, {170, 170, 180}, MgShape::Box) && ok;
  return ok;
}

bool writeFlags() {
  const S d = "data\\l6_2\\minigame02\\";
  bool ok = mgBackdrop(d + "back.jpg", 800, 600, {120, 170, 220}, {60, 90, 130});
  ok = mgBackdrop(d + "bottom.jpg", 800, 170, {110, 80, 50}, {70, 50, 30}) && ok;
  ok = mgPiece(d + "Qmark.tga", 32, 32, {240, 240, 230}, MgShape::Card, "?") && ok;
  // The signs stand 17 pixels left of the next flag (the game puts them at x 234 and 425, the
  // flags at 251 and 445), so they are narrower than that gap and touch no flag.
  const char* signs[3] = {"equal.tga", "minus.tga", "plus.tga"};
  const char* glyphs = "=-+";
  for (int i = 0; i < 3; ++i)
    ok = contentShadeTga(d + signs[i], 16, 20, [&](int x, int y, int& r, int& g, int& b, int& a) {
           const bool rim = x == 0 || y == 0 || x == 15 || y == 19;
           r = rim ? 120 : 240, g = rim ? 120 : 240, b = rim ? 110 : 230, a = 255;
           if (mgGlyphAt(glyphs[i], x - 3, y - 3, 2)) r = g = b = 30;
         }) && ok;
  for (int k = 0; k < 10; ++k) {
    const ContentRgb a = mgHue(k), b = mgHue(k + 5);
    ok = contentShadeTga(d + "F" + std::to_string(k) + ".tga", 70, 50, [&](int x, int y, int& r, int& g, int& bl, int& al) {
           const bool first = k % 2 ? x < 35 : y < 25;
           const ContentRgb c = first ? a : b;
           r = c.r, g = c.g, bl = c.b, al = 255;
           if (x < 3) r = g = bl = 80;
         }) && ok;
    ok = mgPiece(d + std::to_string(k) + ".tga", 20, 26, {250, 250, 240}, MgShape::Box, std::to_string(k)) && ok;
  }
  return ok;
}

// The laboratory: the 6 x 6 board at the left and three glass tubes at the right, 48 pixels
// apart where the balls drop in; each tube's picture is its column of liquid in the colour of
// the balls it takes, which the game uncovers from the bottom as the tube fills.
bool writeFlasks() {
  const S d = "data\\l5_3\\minigame02\\";
  constexpr int kTubeX = 508, kTubeY = 30, kTubeW = 40, kTubeH = 450, kPitch = 48;
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [&](int x, int y, int& r, int& g, int& b, int&) {
    const double t = y / 599.0;
    r = int(50 - 30 * t), g = int(70 - 40 * t), b = int(60 - 35 * t);
    const bool board = x >= 60 && x < 66 + 6 * 69 + 6 && y >= 44 && y < 50 + 6 * 75 + 6;
    if (board) r -= 10, g -= 12, b -= 10;
    for (int k = 0; k < 3; ++k) {
      const int dx = x - (kTubeX + kPitch * k);
      if (dx < -3 || dx >= kTubeW + 3 || y < kTubeY - 10 || y >= kTubeY + kTubeH + 3) continue;
      const bool wall = dx < 0 || dx >= kTubeW || y >= kTubeY + kTubeH;
      if (wall) {
        r = g = b = 200;
      } else {
        r += 25, g += 30, b += 35;
      }
    }
  });
  ok = mgFrame(d + "ball_a.tga", 68, 70, {255, 240, 120}, 3) && ok;
  S ini;
  const MgShape shapes[6] = {MgShape::Disc, MgShape::Gem, MgShape::Star, MgShape::Disc, MgShape::Gem, MgShape::Star};
  for (int t = 1; t <= 6; ++t) {
    const S name = mgNum("b%i.tga", t);
    ok = mgPiece(d + name, 68, 70, mgHue(t * 2 - 1), shapes[t - 1]) && ok;
    ini += mgNum("[ball%.2i]\n", t) + "name=" + name + "\n";
  }
  for (int k = 1; k <= 3; ++k) {
    const S name = mgNum("k%i.tga", k), up = mgNum("u%i.tga", k);
    const ContentRgb c = mgHue(k * 2 - 1);  // the balls of type k - 1
    ok = contentShadeTga(d + name, kTubeW, kTubeH, [&](int x, int, int& r, int& g, int& b, int& a) {
           const double light = 0.75 + 0.45 * std::sin(3.14159 * (x + 0.5) / kTubeW);
           r = std::min(255, int(c.r * light)), g = std::min(255, int(c.g * light)), b = std::min(255, int(c.b * light));
           a = 220;
         }) && ok;
    ok = mgPiece(d + up, 50, 40, mgHue(k * 4), MgShape::Card) && ok;
    ini += mgNum("[kolba%.2i]\n", k) + "name=" + name + "\nnameup=" + up + "\nx=" +
           std::to_string(kTubeX + kPitch * (k - 1)) + "\ny=" + std::to_string(kTubeY) + "\n";
  }
  return mgText(d + "cut.ini", ini) && ok;
}

bool writeHexamino() {
  const S d = "data\\l2_4\\minigame02\\";
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 200, g = 210, b = 220;
    if (x >= 80 && x < 580 && y >= 65 && y < 365) {
      const bool seam = (x - 80) % 50 == 0 || (y - 65) % 50 == 0;
      r = seam ? 150 : 235, g = seam ? 160 : 240, b = seam ? 170 : 245;
    }
  });
  ok = mgBackdrop(d + "bottom.jpg", 800, 180, {90, 100, 110}, {60, 65, 75}) && ok;  // the tray, down to the screen edge
  // Each picture has a fill of its own (a light, middle or dark shade of its file's colour, the
  // second of a colour striped, the third dotted) and a thick near-black outline around the
  // whole figure, with only faint seams between its squares: figures that overlap in the tray
  // still read as separate shapes.
  struct Figure {
    const char* file;
    const char* shape;
    ContentRgb fill;
    int pattern;  // 0 plain, 1 diagonal stripes, 2 dots
  };
  static const Figure figures[] = {
      {"f_blue01.tga", "##/##/.#", {70, 130, 230}, 0},    {"f_blue02.tga", "####/#...", {35, 60, 150}, 1},
      {"f_blue03.tga", "#/#/#", {150, 200, 250}, 2},      {"f_grn01.tga", "#/#", {120, 210, 90}, 0},
      {"f_grn02.tga", "##/##", {30, 110, 50}, 1},         {"f_grn03.tga", "..#/###/..#", {20, 170, 140}, 2},
      {"f_orng01.tga", "###/.#.", {250, 160, 40}, 0},     {"f_orng02.tga", "#.#../#####", {180, 80, 20}, 1},
      {"f_orng03.tga", "##/#./##", {250, 210, 150}, 2},   {"f_pnk01.tga", "###", {240, 110, 190}, 0},
      {"f_pnk02.tga", "###/..#/..#", {140, 40, 110}, 1},  {"f_ylw01.tga", "###/..#", {245, 235, 60}, 0},
      {"f_ylw02.tga", "####/#...", {170, 150, 20}, 1},    {"f_gry.tga", "#", {200, 200, 210}, 2}};
  for (const Figure& f : figures) {
    const S shape = f.shape;
    int cols = 0, rows = 1, c = 0;
    for (char ch : shape) {
      if (ch == '/') ++rows, c = 0;
      else if (++c > cols) cols = c;
    }
    const auto on = [&](int cx, int cy) {
      if (cx < 0 || cy < 0 || cx >= cols || cy >= rows) return false;
      size_t at = 0;
      for (int k = 0; k < cy; ++k) at = shape.find('/', at) + 1;
      return at + size_t(cx) < shape.size() && shape[at + size_t(cx)] == '#';
    };
    const ContentRgb col = f.fill;
    ok = contentShadeTga(d + f.file, cols * 50, rows * 50, [&](int x, int y, int& r, int& g, int& b, int& a) {
           const int cx = x / 50, cy = y / 50, sx = x % 50, sy = y % 50;
           // Outline where a square side has no square of the figure beyond it; a faint
           // seam where it has one.
           const bool outline = (sx < 5 && !on(cx - 1, cy)) || (sx > 44 && !on(cx + 1, cy)) ||
                                (sy < 5 && !on(cx, cy - 1)) || (sy > 44 && !on(cx, cy + 1));
           const bool seam = sx == 0 || sy == 0 || sx == 49 || sy == 49;
           const bool mark = (f.pattern == 1 && (x + y) % 12 < 4) ||
                             (f.pattern == 2 && (sx - 12) % 13 < 4 && (sy - 12) % 13 < 4 && sx > 10 && sy > 10 && sx < 40 && sy < 40);
           const double k = seam ? 0.8 : mark ? 0.7 : 1.0;
           r = outline ? 20 : int(col.r * k), g = outline ? 20 : int(col.g * k), b = outline ? 25 : int(col.b * k);
           a = on(cx, cy) ? 255 : 0;
         }) && ok;
  }
  return ok;
}

bool writePairTiles(const S& d, const char* prefix, MgShape shape) {
  bool ok = mgBackdrop(d + "back.jpg", 800, 600, {100, 90, 110}, {50, 45, 60});
  ok = mgFrame(d + prefix + "_a.tga", 100, 100, {255, 240, 140}, 4) && ok;
  ok = mgGlow(d + prefix + "_add.tga", 100, 100, {90, 90, 50}) && ok;
  S ini;
  for (int n = 1; n <= 20; ++n) {
    if (n <= 19) ok = mgPiece(d + mgNum((S(prefix) + "%.2i.tga").c_str(), n), 100, 100, mgHue(n), shape, std::to_string(n)) && ok;
    ini += pos(mgNum((S(prefix) + "%.2i").c_str(), n), 45 + 112 * ((n - 1) % 5), 40 + 110 * ((n - 1) / 5));
  }
  return mgText(d + "koord.ini", ini) && ok;
}

bool writePhotos() {
  static const float zoo[10][3] = {{88, 119, 24}, {304, 139, 28}, {218, 310, 24}, {265, 467, 27}, {167, 519, 20},
                                   {47, 437, 32}, {24, 377, 22},  {22, 313, 24},  {48, 180, 22},  {265, 330, 21}};
  static const float bowling[15][3] = {{25, 135, 30},  {200, 172, 22}, {245, 200, 12}, {280, 245, 18}, {278, 282, 20},
                                       {120, 215, 15}, {165, 237, 13}, {195, 296, 22}, {165, 348, 20}, {308, 410, 20},
                                       {290, 455, 23}, {50, 251, 15},  {93, 325, 18},  {51, 400, 15},  {51, 507, 15}};
  // The game's right photo lies its offset right of the left one.
  const int offset = CMinigamePhotoSpot::kRightPhotoOffset;
  bool ok = mgDifferencePhotos("data\\l9_1\\minigame02\\back.jpg", zoo, 10, offset, {120, 170, 220}, {90, 150, 70});
  ok = mgPhotoMarks("data\\l9_1\\minigame02\\") && ok;
  ok = mgDifferencePhotos("data\\l2_2\\minigame01\\back.jpg", bowling, 15, offset, {80, 60, 90}, {160, 120, 70}) && ok;
  return mgPhotoMarks("data\\l2_2\\minigame01\\") && ok;
}

bool writeSudokuPanel() {
  const S d = "data\\l11_1\\minigame1\\";
  static const int kinds[11] = {0, 1, 2, 3, 2, 3, 0, 1, 3, 0, 1};
  // The panel with its eleven sockets, each rimmed in the colour of the kind it takes and
  // showing that kind's number, as the buttons of that kind do.
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 60 - y / 20, g = 70 - y / 20, b = 90 - y / 20;
    for (int i = 0; i < 11; ++i) {
      const int sx = x - (150 + 100 * (i % 4)), sy = y - (110 + 90 * (i / 4));
      if (sx < 0 || sy < 0 || sx >= 82 || sy >= 50) continue;
      const ContentRgb c = mgHue(kinds[i] * 3 + 3);
      const bool rim = sx < 4 || sy < 4 || sx >= 78 || sy >= 46;
      const bool number = mgGlyphAt(char('1' + kinds[i]), sx - 31, sy - 11, 4);  // 20 x 28, centred
      r = rim || number ? c.r : 25, g = rim || number ? c.g : 28, b = rim || number ? c.b : 35;
    }
  });
  ok = mgBackdrop(d + "bottom.jpg", 800, 160, {80, 70, 60}, {50, 45, 40}) && ok;
  for (int k = 1; k <= 4; ++k) ok = mgPiece(d + mgNum("butt%.1i.tga", k), 82, 50, mgHue(k * 3), MgShape::Card, std::to_string(k)) && ok;
  // Eleven sockets in the panel (a 4 x 3 grid without its last place), each asking for a kind;
  // the buttons of the same kinds lie in the tray.
  static const int loose[11] = {2, 0, 3, 1, 1, 0, 2, 3, 0, 1, 3};
  S ini = pos("bottom", 0, 441);
  for (int i = 0; i < 11; ++i) {
    const S n = mgNum("%.2i", i + 1);
    ini += "[butt" + n + "]\nx=" + std::to_string(16 + 54 * i) + "\ny=" + std::to_string(470 + (i % 2) * 60) +
           "\nw=82\nh=50\nindex=" + std::to_string(loose[i]) + "\ndelta=3\n";
    ini += "[socket" + n + "]\nx=" + std::to_string(150 + 100 * (i % 4)) + "\ny=" + std::to_string(110 + 90 * (i / 4)) +
           "\nw=82\nh=50\ni=" + std::to_string(kinds[i]) + "\n";
  }
  return mgText(d + "cut.ini", ini) && ok;
}

}  // namespace

bool mgWriteLateMinigames() {
  bool ok = writeWallpaper();
  ok = writeFortepiano() && ok;
  ok = writeCheques() && ok;
  ok = writeCoffeeConstruct() && ok;
  ok = writeCoffeeNew() && ok;
  ok = writeFlags() && ok;
  ok = writeFlasks() && ok;
  ok = writeHexamino() && ok;
  ok = writePairTiles("data\\l2_3\\minigame02\\", "print", MgShape::Gem) && ok;
  ok = writePairTiles("data\\l2_4\\minigame03\\", "key", MgShape::Card) && ok;
  ok = writePhotos() && ok;
  ok = writeSudokuPanel() && ok;
  return ok;
}
