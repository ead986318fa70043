// Content of the first-batch minigames: the three magnet-rod games, the library door, the
// lockpick, the photo comparison, the police exam, the coffee machine, sokoban, the weighing,
// the bar stand, the plate stacks and the sudoku safe.
#include <cmath>
#include <string>

#include "common/mg_content.h"
#include "minigames/first/photo_compare.h"
#include "minigames/first/spider.h"
#include "platform/strings.h"

namespace {

using S = std::string;


// A fish strip: frames of 74 x 40 stacked vertically, the tail swinging with the frame; its
// alpha image beside it.
bool writeFishStrip(const S& path, int frames, ContentRgb c, double open) {
  return mgJpegWithAlpha(path, 74, 40 * frames, [=](int x, int y, int& r, int& g, int& b, int& a) {
    const int f = y / 40, fy = y % 40;
    const double phase = std::sin(f * 6.283 / frames);
    const double bx = (x - 30) / 26.0, by = (fy - 20) / 13.0;
    const bool body = bx * bx + by * by < 1.0;
    const double tailX = x - 56.0, tailY = fy - 20 - phase * 4;
    const bool tail = tailX > 0 && tailX < 16 && std::fabs(tailY) < tailX * 0.8;
    const bool mouth = x < 12 && std::fabs(fy - 20.0) < open * (12 - x);
    const bool eye = (x - 14) * (x - 14) + (fy - 15) * (fy - 15) < 6;
    r = eye ? 20 : c.r, g = eye ? 20 : c.g, b = eye ? 20 : c.b;
    if (fy > 24 && body) r = r * 4 / 5, g = g * 4 / 5, b = b * 4 / 5;
    a = (body || tail) && !mouth ? 255 : 0;
  });
}

bool writeAquariums() {
  const S d = "data\\l1\\minigame1\\";
  bool ok = mgBackdrop(d + "1_mg_back.jpg", 678, 600, {40, 110, 150}, {10, 40, 70});
  ok = writeFishStrip(d + "swim.jpg", 25, {200, 80, 60}, 0.3) && ok;
  ok = writeFishStrip(d + "flip.jpg", 6, {200, 100, 70}, 0.2) && ok;
  ok = writeFishStrip(d + "bite.jpg", 14, {220, 60, 50}, 0.9) && ok;
  ok = mgPiece(d + "1_mg_bubble.tga", 14, 14, {200, 230, 255}, MgShape::Ring) && ok;
  ok = mgPiece(d + "1_mg_key.tga", 34, 34, {230, 190, 60}, MgShape::Gem, "K") && ok;
  ok = mgPiece(d + "1_mg_magnet.tga", 22, 22, {180, 40, 40}, MgShape::Box) && ok;
  ok = mgGlow(d + "1_mg_magnet_light.tga", 60, 60, {255, 240, 160}) && ok;
  ok = mgPiece(d + "1_mg_rod.tga", 260, 10, {120, 80, 40}, MgShape::Box) && ok;
  for (int i = 1; i <= 5; ++i)
    ok = mgPiece(mgNum("data\\l1\\minigame1\\letter%02i.tga", i), 32, 32, mgHue(i), MgShape::Card, S(1, "LUCKY"[i - 1])) && ok;
  // Pies in the oven.
  const S p = "data\\2_5\\mg01\\";
  ok = mgBackdrop(p + "2_5_1_mg_back.jpg", 678, 600, {90, 50, 30}, {30, 15, 10}) && ok;
  const auto flame = [](int frames, int seed) {
    return [=](int x, int y, int& r, int& g, int& b, int& a) {
      const int f = y / 80, fy = y % 80;
      const double sway = 4 * std::sin((f + seed) * 6.283 / frames + fy * 0.1);
      const double half = (fy < 20 ? fy : 80 - fy) * 0.4;
      const double dx = std::fabs(x - 20 - sway);
      r = 255, g = 120 + fy * 1.5, b = 30;
      a = dx < half ? int(255 * (1 - dx / (half + 1))) : 0;
    };
  };
  ok = mgJpegWithAlpha(p + "flame.jpg", 40, 6 * 80, flame(6, 0)) && ok;
  ok = mgJpegWithAlpha(p + "Fire_CheapAltetrnate.jpg", 40, 4 * 80, flame(4, 2)) && ok;
  for (int i = 1; i <= 5; ++i)
    ok = mgPiece(mgNum("data\\2_5\\mg01\\2_5_1_mg_cake_%i.tga", i), 64, 40, {200 - i * 10, 140 + i * 6, 70}, MgShape::Disc) && ok;
  ok = mgPiece(p + "2_5_1_mg_hand.tga", 80, 56, {230, 190, 160}, MgShape::Card) && ok;
  // The game draws each burner row at x 61 in its own size: 589 wide it ends left of the side
  // panel (x 650) and still runs under every flame (their middles stay within 87 to 559).
  ok = mgTray(p + "2_5_1_mg_fier_line.tga", 589, 40, {60, 60, 70}, 255) && ok;
  return ok;
}

bool writeLocks() {
  // Library door: the door, four keys and the glow of the first. The keys stand 96 pixels
  // apart in height (35 sideways between the rows), so 84 high they leave a gap between them.
  bool ok = mgBackdrop("data\\l13\\door\\l13_door01.jpg", 420, 520, {110, 70, 40}, {70, 40, 20});
  for (int k = 1; k <= 4; ++k)
    ok = mgTileJpeg(mgNum("data\\l13\\key\\l13_minigame_key%02i.jpg", k), 48, 84, mgHue(k + 1), S(1, char('0' + k))) && ok;
  ok = mgTileJpeg("data\\l13\\key\\l13_minigame_key01_glow.jpg", 48, 84, {120, 110, 60}) && ok;
  // Lockpick.
  const S l = "data\\l14\\minigame3\\";
  ok = mgBackdrop(l + "14_mg_LOCK_back.jpg", 800, 600, {70, 70, 80}, {30, 30, 40}) && ok;
  ok = mgPiece(l + "14_mg_LOCK_bail.tga", 60, 90, {190, 170, 90}, MgShape::Card) && ok;
  ok = mgPiece(l + "14_mg_LOCK_bolt.tga", 160, 30, {160, 160, 180}, MgShape::Box) && ok;
  ok = mgPiece(l + "14_mg_LOCK_catch.tga", 28, 70, {200, 200, 210}, MgShape::Box) && ok;
  ok = mgPiece(l + "14_mg_LOCK_lockpick.tga", 240, 12, {120, 120, 130}, MgShape::Box) && ok;
  // Sudoku safe.
  const S s = "data\\l1\\minigame2\\";
  ok = mgBackdrop(s + "1_mg_back.jpg", 800, 420, {80, 80, 90}, {40, 40, 50}) && ok;
  const char* kinds = "SMCT";
  for (int k = 1; k <= 4; ++k)
    ok = mgPiece(mgNum("data\\l1\\minigame2\\1_mg_f%i.tga", k), 56, 56, mgHue(k * 2), MgShape::Disc, S(1, kinds[k - 1])) && ok;
  for (int k = 1; k <= 3; ++k) ok = mgGlow(mgNum("data\\l1\\minigame2\\1_mg_r%i.tga", k), 60, 60, mgHue(k * 3)) && ok;
  return ok;
}

bool writePhotoAndExam() {
  const S d = "data\\l14\\minigame2\\";
  // The game's eight differences, its right photo its offset right of the left one; 301
  // pixels wide, so that the right photo (and its compression blur) ends before the side
  // panel (x 652).
  static const float diffs[8][3] = {{108, 410, 24}, {211, 521, 30}, {119, 365, 24}, {211, 262, 27},
                                    {265, 311, 18}, {228, 421, 32}, {180, 406, 11}, {24, 247, 15}};
  const int offset = int(CMinigamePhotoCompare::kOffset);
  bool ok = mgDifferencePhotos(d + "14_mg_FOTO_back.jpg", diffs, 8, offset, {130, 170, 220}, {110, 150, 80});
  ok = mgPhotoMarks(d) && ok;
  const S e = "data\\l5_1\\minigame1\\";
  ok = mgBackdrop(e + "BackMg.jpg", 800, 600, {200, 195, 170}, {160, 150, 120}) && ok;
  ok = mgPiece(e + "LeftFrame.tga", 8, 30, {200, 60, 40}, MgShape::Box) && ok;
  ok = mgPiece(e + "MiddleFrame.tga", 4, 30, {240, 200, 120}, MgShape::Box) && ok;
  ok = mgPiece(e + "RightFrame.tga", 8, 30, {200, 60, 40}, MgShape::Box) && ok;
  return ok;
}

bool writeCoffee() {
  const S d = "data\\l5\\minigame1\\";
  bool ok = contentShadeJpeg(d + "5_mg_back.jpg", 692, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 60, g = 50, b = 45;
    const bool body = x > 180 && x < 520 && y > 60 && y < 560;
    if (body) r = 150, g = 150, b = 160;
    if (x > 260 && x < 440 && y > 380 && y < 540) r = 40, g = 40, b = 45;
  });
  ok = mgGlow(d + "5_mg_lamp_on.tga", 26, 26, {255, 230, 90}) && ok;
  ok = mgPiece(d + "5_mg_butt_a.tga", 44, 44, {120, 200, 250}, MgShape::Disc) && ok;
  ok = mgPiece(d + "5_mg_butt_sugar-min_a.tga", 44, 44, {250, 200, 120}, MgShape::Disc, "-") && ok;
  ok = mgPiece(d + "5_mg_butt_sugar-plus_a.tga", 44, 44, {250, 200, 120}, MgShape::Disc, "+") && ok;
  ok = mgPiece(d + "5_mg_butt_ok-a.tga", 60, 40, {120, 240, 120}, MgShape::Card, "OK") && ok;
  for (int i = 0; i <= 3; ++i)
    ok = contentShadeTga(mgNum("data\\l5\\minigame1\\5_mg_cup-%i.tga", i), 100, 80, [i](int x, int y, int& r, int& g, int& b, int& a) {
           const bool cup = x > 10 && x < 80 && y > 10 && y < 78;
           const bool handle = x >= 80 && x < 96 && y > 25 && y < 55 && !(x > 84 && x < 92 && y > 31 && y < 49);
           const bool coffee = cup && x > 14 && x < 76 && y > 78 - 16 * i;
           r = coffee ? 90 : 245, g = coffee ? 50 : 245, b = coffee ? 20 : 240;
           a = cup || handle ? 255 : 0;
         }) && ok;
  ok = mgPiece(d + "5_mg_tap.tga", 120, 30, {170, 170, 180}, MgShape::Box) && ok;
  ok = contentShadeTga(d + "coffee.tga", 12, 4 * 60, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = 100, g = 55, b = 25;
         a = std::abs(x - 6) < 3 + (y / 60 + y % 7) % 2 ? 255 : 0;
       }) && ok;
  return ok;
}

bool writeSokoban() {
  const S d = "data\\l6\\minigame1\\";
  bool ok = contentShadeJpeg(d + "back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 60, g = 80, b = 110;  // water
    if (x >= 58 && x < 58 + 7 * 59 && y >= 90 && y < 90 + 7 * 59) {
      const bool seam = (x - 58) % 59 == 0 || (y - 90) % 59 == 0;
      r = seam ? 90 : 140, g = seam ? 70 : 110, b = seam ? 50 : 80;  // deck planks
      // The game's holes in the deck (column, row): dark water seen through a rimmed gap.
      static const int holes[3][2] = {{0, 2}, {3, 1}, {5, 3}};
      const int col = (x - 58) / 59, row = (y - 90) / 59, u = (x - 58) % 59, v = (y - 90) % 59;
      for (const auto& h : holes)
        if (col == h[0] && row == h[1]) {
          const bool rim = u < 5 || v < 5 || u > 53 || v > 53;
          r = rim ? 60 : 20, g = rim ? 45 : 35, b = rim ? 30 : 60;
        }
    }
  });
  const char* arrows[4] = {"Arrow_up_n.tga", "Arrow_right_n.tga", "Arrow_down_n.tga", "Arrow_left_n.tga"};
  for (int a = 0; a < 4; ++a)
    ok = contentShadeTga(d + arrows[a], 30, 30, [a](int x, int y, int& r, int& g, int& b, int& al) {
           // An arrow pointing up (its tip at the top, its shaft below), turned by a quarter turns.
           int u = x, v = y;
           for (int k = 0; k < a; ++k) {
             const int t = u;
             u = v, v = 29 - t;
           }
           r = 250, g = 220, b = 80;
           al = (v < 15 && std::abs(u - 15) <= v) || (v >= 15 && std::abs(u - 15) < 5) ? 255 : 0;
         }) && ok;
  ok = mgFrame(d + "Tile.tga", 59, 59, {120, 250, 120}, 3) && ok;
  for (int k = 1; k <= 4; ++k) ok = mgPiece(mgNum("data\\l6\\minigame1\\Box_%i.tga", k), 59, 59, mgHue(k + 7), MgShape::Box, "X") && ok;
  for (int k = 1; k <= 3; ++k) {
    ok = mgPiece(mgNum("data\\l6\\minigame1\\Container_horizont_%02i.tga", k), 118, 59, mgHue(k), MgShape::Box) && ok;
    ok = mgPiece(mgNum("data\\l6\\minigame1\\Container_vertic_%02i.tga", k), 59, 118, mgHue(k + 3), MgShape::Box) && ok;
  }
  return ok;
}

bool writeWeights() {
  bool ok = contentShadeJpeg("data\\l3\\minigame02\\3_mg_BALANCE_back.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 110, g = 90, b = 70;
    const bool leftPan = x > 80 && x < 255 && y > 280 && y < 455;
    const bool rightPan = x > 395 && x < 570 && y > 280 && y < 455;
    if (leftPan || rightPan) r = 200, g = 180, b = 120;
    if (std::abs(x - 326) < 6 && y > 120 && y < 470) r = g = b = 90;
    if (y > 268 && y < 276 && x > 80 && x < 570) r = g = b = 80;
    // The dial round the needle's pivot (326, 122): a light face, a tick every 5 units of
    // the pans' difference (0.078 radians a unit) and a long green tick at zero.
    const double dx = x - 326, dy = y - 122, d = std::sqrt(dx * dx + dy * dy);
    if (d < 116 && dy < 40) {
      r = 235, g = 225, b = 195;
      const double units = std::atan2(dx, -dy) / (3.1415 * 0.7444444 / 30.0);
      const double off = std::fabs(units - 5.0 * std::round(units / 5.0));
      if (std::round(units) == 0 && std::fabs(units) < 0.5 && d > 78) r = 40, g = 160, b = 60;
      else if (off < 0.25 && d > 98 && std::fabs(units) <= 30.2) r = g = b = 60;
    }
  });
  // The needle: turned about the middle of its picture (power-of-two sides, as the turned
  // drawing needs), so only its upper half is drawn: a dark pointer from the pivot to the dial.
  ok = contentShadeTga("data\\l3\\minigame02\\3_mg_BALANCE_arrow.tga", 16, 256, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = 200, g = 30, b = 30;
         const double half = y < 128 ? 1.0 + (y - 18) * 2.5 / 110 : 0.0;
         const bool hub = (x - 8) * (x - 8) + (y - 128) * (y - 128) < 36;
         a = hub || (y >= 18 && std::fabs(x - 7.5) < half) ? 255 : 0;
       }) && ok;
  // Each object carries the weight the game gives it, printed large: the player balances the
  // pans by adding up the numbers.
  const char* objects[8] = {"anchor", "ball", "flowers", "globe", "record", "ring", "teapot", "telephone"};
  static const int weights[8] = {15, 4, 7, 6, 2, 1, 4, 9};
  for (int i = 0; i < 8; ++i) {
    const MgShape shape = i % 3 == 0 ? MgShape::Gem : i % 3 == 1 ? MgShape::Disc : MgShape::Card;
    ok = mgPiece(S("data\\l3\\minigame01\\") + objects[i] + ".tga", 66, 66, mgHue(i), shape,
                 std::to_string(weights[i])) && ok;
  }
  return ok;
}

bool writeBarStand() {
  const S d = "data\\l2\\minigame1\\";
  bool ok = contentShadeJpeg(d + "2_mg_back_.jpg", 800, 600, [](int x, int y, int& r, int& g, int& b, int&) {
    r = 110, g = 70, b = 50;
    if (y > 510) r = 60, g = 40, b = 30;             // the belt
    if (y > 510 && (x / 20) % 2) r = 70, g = 48, b = 36;
    if (x < 420 && y < 510) r = 140, g = 100, b = 70;  // the counter
  });
  ok = mgTray(d + "2_mg_salver.tga", 210, 145, {190, 190, 200}, 255) && ok;
  ok = mgMask(d + "2_mg_salver.raw", 210, 145, MgShape::Card) && ok;
  ok = mgPiece(d + "2_mg_dustbin2.tga", 60, 70, {90, 100, 90}, MgShape::Card, "X") && ok;
  std::string ini;
  const char* products = "BFSMCPQRTWJL";
  for (int i = 1; i <= 12; ++i) {
    const S pic = mgNum("prod%02i.tga", i), back = mgNum("prod%02i_b.tga", i);
    const int w = i <= 4 ? 56 : i <= 9 ? 40 : 28, h = i <= 9 ? 36 : 48;
    ok = mgPiece(d + pic, w, h, mgHue(i), i <= 9 ? MgShape::Disc : MgShape::Card, S(1, products[i - 1])) && ok;
    // The place a tray keeps for a product: the product's own look, dimmed, with its letter.
    const ContentRgb hue = mgHue(i), dim{hue.r * 11 / 20, hue.g * 11 / 20, hue.b * 11 / 20};
    ok = mgPiece(d + back, w, h, dim, i <= 9 ? MgShape::Disc : MgShape::Card, S(1, products[i - 1])) && ok;
    ini += mgNum("[Product%02i]\n", i) + "picture=" + pic + "\npicture_back=" + back + "\n";
  }
  for (int k = 1; k <= 4; ++k) ok = mgPiece(mgNum("data\\l2\\minigame1\\2_mg_plate%02i.tga", k), k <= 2 ? 90 : 60, k <= 2 ? 80 : 56, {240, 240, 235}, k == 4 ? MgShape::Box : MgShape::Disc) && ok;
  for (int k = 1; k <= 3; ++k) ok = mgPiece(mgNum("data\\l2\\minigame1\\2_mg_man%02i.tga", k), 60, 80, mgHue(k + 4), MgShape::Card, S(1, char('0' + k))) && ok;
  // A big plate's two places stand one above the other (the plate is 90 x 80, each place
  // 56 x 36), so neither covers the other's letter.
  for (int i = 1; i <= 4; ++i)
    ini += mgNum("[BigPlate%02i]\n", i) + "product1=" + std::to_string(i) + "\nx1=17\ny1=4\nproduct2=" + std::to_string(i % 4 + 1) + "\nx2=17\ny2=40\n";
  for (int i = 1; i <= 3; ++i) ini += mgNum("[SmallPlateRound%02i]\n", i) + "product1=" + std::to_string(4 + i) + "\nx1=10\ny1=10\n";
  for (int i = 1; i <= 2; ++i) ini += mgNum("[SmallPlateSquare%02i]\n", i) + "product1=" + std::to_string(7 + i) + "\nx1=10\ny1=10\n";
  for (int i = 1; i <= 3; ++i) ini += mgNum("[Drink%02i]\n", i) + "product1=" + std::to_string(9 + i) + "\nx1=0\ny1=0\n";
  return mgText(d + "data.ini", ini) && ok;
}

bool writePlates() {
  const S d = "data\\l2\\minigame2\\";
  // A pale felt mat under each pile's base point, with a dark rim, so the empty bottom pile
  // shows where it stands.
  bool ok = mgBackdrop(d + "2_mg_PLATES_back.jpg", 800, 600, {130, 100, 80}, {80, 60, 50},
                       [](int x, int y, int& r, int& g, int& b, int& a) {
                         for (int p = 0; p < 3; ++p) {
                           const double dx = (x - CMinigameSpider::kPileX[p]) / 112.0,
                                        dy = (y - CMinigameSpider::kPileY[p]) / 20.0;
                           const double e = dx * dx + dy * dy;
                           if (e >= 1.0) continue;
                           const bool rim = e > 0.75;
                           r = rim ? 60 : 175, g = rim ? 45 : 190, b = rim ? 35 : 165, a = 255;
                         }
                       });
  for (int i = 0; i <= 5; ++i) {
    const int w = 200 - i * 24, h = 26;
    ok = mgPiece(mgNum("data\\l2\\minigame2\\2_mg_PLATES_plate-%i.tga", i), w, h, mgHue(i), MgShape::Card) && ok;
    ok = mgPiece(mgNum("data\\l2\\minigame2\\2_mg_PLATES_plate-%ir.tga", i), w, h, {240, 60, 60}, MgShape::Card) && ok;
    ok = mgMask(mgNum("data\\l2\\minigame2\\2_mg_PLATES_plate-%i.raw", i), w, h, MgShape::Card) && ok;
  }
  return ok;
}

}  // namespace

bool mgWriteFirstMinigames() {
  bool ok = writeAquariums();
  ok = writeLocks() && ok;
  ok = writePhotoAndExam() && ok;
  ok = writeCoffee() && ok;
  ok = writeSokoban() && ok;
  ok = writeWeights() && ok;
  ok = writeBarStand() && ok;
  ok = writePlates() && ok;
  return ok;
}
