// Writes the pictures of the sample story that the other generators do not: the HUD textures
// the engine draws by catalogue number (data\texture_list.csv), the loading screen's and the
// diary's pages, the end-of-game pictures, the three later locations with their map buildings.
//   data\hud\          label frame (1-3), bottom panel (4), right panel (5), the replay's right
//                      panel (108), round buttons
//                      (6, 7, 10, 11) and their icons (12-15, 20, 21), corner (8), task slot
//                      frames (25-27), counter badge (56), shine (69), charge ring (94), menu
//                      button (95-97), map bar buttons and arrows (82-93), score glow (106),
//                      rivet (105), prompt pieces (107, 127, 128), portrait frame (54), rules
//                      frame (131), speech balloon pieces (42-53)
//   data\diary\        the book (70), its arrow (71), close button (129, 130), rules sheet (77)
//                      and the page pictures (98, 78, 99, 100)
//   data\menu\         loading screen backdrop and sheet; win.jpg, score.tga, fame1/2.tga
//   data\levels\bar\, uncle\, police\   backgrounds and objects of the later locations (the
//                      police laboratory table opens the flask match-three)
//   data\inventory\    the icons of the torch, the battery, the lit torch and the documents
//   data\map\          the four buildings of the story and the closed looks of the later three
// Flat pictures are JPEG and small; only pictures with transparent parts are TGA.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/file.h"

namespace {

using Rgb = ContentRgb;
using Shader = std::function<Rgb(int x, int y)>;

bool saveJpeg(const char* file, int w, int h, const Shader& shade) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = shade(x, y);
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(c.r < 0 ? 0 : c.r > 255 ? 255 : c.r);
      p[1] = uint8_t(c.g < 0 ? 0 : c.g > 255 ? 255 : c.g);
      p[2] = uint8_t(c.b < 0 ? 0 : c.b > 255 ? 255 : c.b);
    }
  std::vector<uint8_t> jpg = contentEncodeJpeg(w, h, 3, rgb, 85);
  std::string path = contentPath(file);
  contentMakeParentDirs(path);
  return !jpg.empty() && fileWriteAll(path.c_str(), jpg.data(), int(jpg.size())) == int(jpg.size());
}

bool save(const ContentPicture& p, const char* file) {
  contentMakeParentDirs(contentPath(file));
  return p.save(file);
}

// Wood: warm brown with soft grain lines.
Rgb wood(int x, int y) {
  int grain = int(10 * std::sin(y / 7.0 + std::sin(x / 23.0) * 2.0));
  return {92 + grain, 58 + grain / 2, 34 + grain / 3};
}

// Parchment: light cream, a little darker towards the edges.
Rgb parchment(int x, int y, int w, int h) {
  double ex = std::min(x, w - 1 - x) / double(w), ey = std::min(y, h - 1 - y) / double(h);
  int d = int(40 * (1.0 - std::min(1.0, std::min(ex, ey) * 8.0)));
  int n = ((x * 7 + y * 13) % 11) - 5;
  return {236 - d + n, 222 - d + n, 184 - d + n};
}

bool inRing(double dx, double dy, double r0, double r1) {
  double d = std::hypot(dx, dy);
  return d >= r0 && d < r1;
}

// A filled disc of radius r with a darker rim.
ContentPicture disc(int size, Rgb fill, Rgb rim, int alpha = 255) {
  ContentPicture p(size, size);
  double c = size / 2.0, r = size / 2.0 - 0.5;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
      if (d > r) continue;
      Rgb k = d > r - 3 ? rim : fill;
      int shade = int(30 * (c - (y + 0.5)) / c);
      p.set(x, y, k.r + shade, k.g + shade, k.b + shade, alpha);
    }
  return p;
}

// A rounded bar with a border: buttons and label pieces.
ContentPicture bar(int w, int h, Rgb fill, Rgb border, bool roundLeft = true, bool roundRight = true) {
  ContentPicture p(w, h);
  double r = h / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double cx = x + 0.5, cy = y + 0.5;
      double dx = 0;
      if (roundLeft && cx < r) dx = r - cx;
      if (roundRight && cx > w - r) dx = cx - (w - r);
      double d = std::hypot(dx, cy - r);
      if (d > r) continue;
      bool edge = d > r - 2 || ((!roundLeft || cx >= r) && (!roundRight || cx <= w - r) && (y < 2 || y >= h - 2));
      Rgb k = edge ? border : fill;
      int shade = int(20 * (r - cy) / r);
      p.set(x, y, k.r + shade, k.g + shade, k.b + shade);
    }
  return p;
}

// Copies the opaque and partly opaque pixels of src into dst with src's top-left at (x, y).
void paste(ContentPicture& dst, const ContentPicture& src, int x, int y) {
  for (int sy = 0; sy < src.h; ++sy)
    for (int sx = 0; sx < src.w; ++sx) {
      const uint8_t* p = &src.px[(size_t(sy) * src.w + sx) * 4];
      if (p[3]) dst.set(x + sx, y + sy, p[2], p[1], p[0], p[3]);  // stored as BGRA
    }
}

// Draws a glyph-like mark from a shader into a picture (pixels where the test holds).
void mark(ContentPicture& p, Rgb c, const std::function<bool(double x, double y)>& on) {
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (on((x + 0.5) / p.w, (y + 0.5) / p.h)) p.set(x, y, c.r, c.g, c.b);
}

// The hint button's charge ring: kChargeRingFrames frames of 49 x 49 stacked downwards. The
// button draws frame (t x 949 ms) of a 1000 ms cycle at charge t, so frame k is shown from
// charge k / (0.949 x frames) on; its bright arc runs clockwise from the top over that share
// of the circle (the last frame the whole circle), over a dim track that shows the way left.
constexpr int kChargeRingFrames = 16;

ContentPicture chargeRing() {
  const int size = 49, n = kChargeRingFrames, grid = 4;
  const double kTurn = 2.0 * 3.14159265358979;
  ContentPicture p(size, size * n);
  for (int f = 0; f < n; ++f) {
    const double share = f == n - 1 ? 1.0 : std::min(1.0, f / (0.949 * n));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Each pixel is sampled on a 4 x 4 grid, so the band's edges and the arc's end are soft.
        int band = 0, lit = 0;
        for (int sy = 0; sy < grid; ++sy)
          for (int sx = 0; sx < grid; ++sx) {
            const double dx = (x + (sx + 0.5) / grid) / size - 0.5, dy = (y + (sy + 0.5) / grid) / size - 0.5;
            if (!inRing(dx, dy, 0.39, 0.5)) continue;
            ++band;
            double angle = std::atan2(dx, -dy);  // 0 at the top, growing clockwise
            if (angle < 0) angle += kTurn;
            lit += angle < share * kTurn;
          }
        if (!band) continue;
        const int cover = 255 * band / (grid * grid);
        if (lit * 2 >= band)
          p.set(x, f * size + y, 255, 230, 120, cover * lit / band);
        else
          p.set(x, f * size + y, 25, 25, 30, cover * 2 / 5);
      }
  }
  return p;
}

bool questionMark(double x, double y) {
  bool hook = inRing(x - 0.5, y - 0.38, 0.1, 0.18) && !(y > 0.38 && x < 0.5);
  bool stem = std::abs(x - 0.5) < 0.05 && y > 0.5 && y < 0.66;
  bool dot = std::hypot(x - 0.5, y - 0.76) < 0.06;
  return hook || stem || dot;
}

bool book(double x, double y) {
  bool cover = x > 0.28 && x < 0.72 && y > 0.28 && y < 0.72;
  bool spine = std::abs(x - 0.5) < 0.02;
  return cover && !spine;
}

bool bolt(double x, double y) {
  return (std::abs((x - 0.5) + (y - 0.5) * 0.6) < 0.06 && y > 0.25 && y < 0.75) ||
         (std::abs(y - 0.5) < 0.04 && x > 0.38 && x < 0.62);
}

bool arrowShape(double x, double y, bool left) {
  double u = left ? 1.0 - x : x;
  bool head = u > 0.55 && u < 0.8 && std::abs(y - 0.5) < (0.8 - u) * 1.2;
  bool shaft = u > 0.22 && u <= 0.56 && std::abs(y - 0.5) < 0.08;
  return head || shaft;
}

// A turning arrow: three quarters of a ring, open at the top right, with a head at its top end
// pointing clockwise, the way a piece turns.
bool rotateShape(double x, double y) {
  double dx = x - 0.5, dy = y - 0.5;
  bool ring = inRing(dx, dy, 0.2, 0.3) && !(dx > 0 && dy < 0);
  double u = x - 0.5;
  bool head = u >= 0 && u < 0.2 && std::abs(y - 0.25) < (0.2 - u) * 0.8;
  return ring || head;
}

// The speech balloon of the text bubbles: one 495 x 166 picture (a cream rounded body with a
// brown outline and a tail to the left), cut into the twelve pieces the bubble draws at their
// own size, so that the pieces join into the whole balloon again.
bool writeBalloon() {
  const int bw = 495, bh = 166;
  const double left = 26, top = 8, right = 490, bottom = 158, radius = 26, rim = 3;
  const Rgb fill{250, 244, 226}, line{96, 62, 36};
  // Signed distance to the rounded body (negative inside).
  auto body = [&](double x, double y) {
    double cx = std::clamp(x, left + radius, right - radius), cy = std::clamp(y, top + radius, bottom - radius);
    double inside = std::max(std::max(left - x, x - right), std::max(top - y, y - bottom));
    if (x >= left + radius && x <= right - radius) return inside;
    if (y >= top + radius && y <= bottom - radius) return inside;
    return std::hypot(x - cx, y - cy) - radius;
  };
  // Tail: a triangle from the body's left side to a point near the left edge of the box.
  auto tail = [](double x, double y) {
    const double tipX = 3, tipY = 100, baseX = 40, baseTop = 80, baseBottom = 106;
    if (x < tipX || x > baseX) return false;
    double t = (x - tipX) / (baseX - tipX);
    return y >= tipY + (baseTop - tipY) * t && y <= tipY + (baseBottom - tipY) * t;
  };
  ContentPicture whole(bw, bh);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      double px = x + 0.5, py = y + 0.5, d = body(px, py);
      bool inTail = tail(px, py),
           tailInner = tail(px - 1.5, py) && tail(px + 1.5, py) && tail(px, py - 2) && tail(px, py + 2);
      if (d <= -rim || (inTail && tailInner)) {
        whole.set(x, y, fill.r, fill.g, fill.b);
      } else if (d <= 0 || inTail) {
        whole.set(x, y, line.r, line.g, line.b);
      } else if (d < 1) {
        whole.set(x, y, line.r, line.g, line.b, int(255 * (1 - d)));
      }
    }
  struct Piece {
    int x, y, w, h;
    const char* file;
  } const pieces[12] = {
      {22, 3, 67, 48, "data\\hud\\balloon_tl.tga"},   {89, 6, 37, 44, "data\\hud\\balloon_t.tga"},
      {200, 0, 119, 50, "data\\hud\\balloon_tm.tga"}, {430, 3, 65, 48, "data\\hud\\balloon_tr.tga"},
      {430, 51, 62, 60, "data\\hud\\balloon_r.tga"},  {430, 111, 64, 51, "data\\hud\\balloon_br.tga"},
      {89, 111, 37, 49, "data\\hud\\balloon_b.tga"},  {200, 111, 119, 55, "data\\hud\\balloon_bm.tga"},
      {22, 111, 67, 51, "data\\hud\\balloon_bl.tga"}, {0, 73, 89, 38, "data\\hud\\balloon_tail.tga"},
      {24, 51, 65, 22, "data\\hud\\balloon_l.tga"},   {89, 50, 341, 61, "data\\hud\\balloon_c.tga"}};
  bool ok = true;
  for (const Piece& piece : pieces) {
    ContentPicture p(piece.w, piece.h);
    for (int y = 0; y < piece.h; ++y)
      std::copy_n(&whole.px[(size_t(piece.y + y) * bw + piece.x) * 4], size_t(piece.w) * 4,
                  &p.px[size_t(y) * piece.w * 4]);
    ok = save(p, piece.file) && ok;
  }
  return ok;
}

bool writeHud() {
  const Rgb gold{210, 170, 90}, darkGold{120, 85, 40}, paper{238, 226, 190}, ink{70, 50, 30};
  bool ok = true;
  // The label frame: two caps and the middle that is stretched under the text.
  ok = save(bar(12, 30, paper, darkGold, true, false), "data\\hud\\label_l.tga") && ok;
  ok = save(bar(8, 30, paper, darkGold, false, false), "data\\hud\\label_m.tga") && ok;
  ok = save(bar(12, 30, paper, darkGold, false, true), "data\\hud\\label_r.tga") && ok;
  // The bottom panel under the scene with the recesses of the task slots.
  ok = saveJpeg("data\\hud\\panel_bottom.jpg", 653, 85,
                [](int x, int y) {
                  Rgb c = wood(x, y);
                  if (y < 4) return Rgb{c.r + 60, c.g + 45, c.b + 20};
                  for (int col = 0; col < 8; ++col) {
                    int cx = 51 + 79 * col;
                    if (std::abs(x - cx) < 34 && std::abs(y - 42) < 34) {
                      bool rim = std::abs(x - cx) >= 32 || std::abs(y - 42) >= 32;
                      return rim ? Rgb{c.r + 50, c.g + 35, c.b + 10} : Rgb{c.r - 30, c.g - 20, c.b - 12};
                    }
                  }
                  return c;
                }) &&
       ok;
  // The right-hand panel: score window, button places and the ten inventory slots.
  ok = saveJpeg("data\\hud\\panel_right.jpg", 147, 600,
                [](int x, int y) {
                  Rgb c = wood(x + 653, y);
                  if (x < 4) return Rgb{c.r + 60, c.g + 45, c.b + 20};
                  if (x > 20 && x < 128 && y > 34 && y < 70) return Rgb{40, 30, 22};  // score window
                  for (int i = 0; i < 10; ++i) {
                    int cx = 691 + 70 * (i % 2) - 653, cy = 287 + 68 * (i / 2);
                    if (std::abs(x - cx) < 31 && std::abs(y - cy) < 31) {
                      bool rim = std::abs(x - cx) >= 29 || std::abs(y - cy) >= 29;
                      return rim ? Rgb{c.r + 50, c.g + 35, c.b + 10} : Rgb{c.r - 35, c.g - 24, c.b - 14};
                    }
                  }
                  return c;
                }) &&
       ok;
  // The right-hand panel of a minigame replayed from the gallery: plain wood beside the
  // minigame, under its menu and rules buttons.
  ok = saveJpeg("data\\hud\\panel_replay.jpg", 147, 600,
                [](int x, int y) {
                  Rgb c = wood(x + 653, y);
                  if (x < 4) return Rgb{c.r + 60, c.g + 45, c.b + 20};
                  return c;
                }) &&
       ok;
  // Round HUD buttons: normal, hover, pressed, disabled; and their icons.
  ok = save(disc(49, {70, 110, 150}, gold), "data\\hud\\btn_n.tga") && ok;
  ok = save(disc(49, {100, 150, 200}, gold), "data\\hud\\btn_h.tga") && ok;
  ok = save(disc(49, {50, 80, 110}, darkGold), "data\\hud\\btn_p.tga") && ok;
  ok = save(disc(49, {90, 90, 90}, {60, 60, 60}), "data\\hud\\btn_d.tga") && ok;
  struct Icon {
    const char* file;
    bool (*shape)(double, double);
    Rgb colour;
  } icons[] = {{"data\\hud\\ico_hint.tga", questionMark, {255, 240, 150}},
               {"data\\hud\\ico_hint_d.tga", questionMark, {150, 150, 150}},
               {"data\\hud\\ico_diary.tga", book, {240, 220, 170}},
               {"data\\hud\\ico_diary_d.tga", book, {150, 150, 150}},
               {"data\\hud\\ico_plasma.tga", bolt, {150, 240, 255}},
               {"data\\hud\\ico_plasma_d.tga", bolt, {150, 150, 150}}};
  for (const Icon& i : icons) {
    ContentPicture p(49, 49);
    mark(p, i.colour, i.shape);
    ok = save(p, i.file) && ok;
  }
  {
    ok = save(chargeRing(), "data\\hud\\glow.tga") && ok;
    ContentPicture corner(55, 12);
    mark(corner, gold, [](double x, double y) { return y > 0.4 && y < 0.7 && x > 0.05; });
    ok = save(corner, "data\\hud\\corner.tga") && ok;
    ContentPicture frame(70, 70);
    mark(frame, gold, [](double x, double y) { return x < 0.05 || y < 0.05 || x > 0.95 || y > 0.95; });
    ok = save(frame, "data\\hud\\slot_frame.tga") && ok;
    ContentPicture shine(70, 70 * 4);
    for (int f = 0; f < 4; ++f)
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
          if (std::abs(x - y - (f - 1) * 20) < 6) shine.set(x, f * 70 + y, 255, 255, 255, 160);
    ok = save(shine, "data\\hud\\shine.tga") && ok;
    ContentPicture rivet = disc(10, {200, 170, 110}, darkGold);
    ok = save(rivet, "data\\hud\\rivet.tga") && ok;
    ContentPicture glow(100, 36);
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 100; ++x) {
        double d = std::hypot((x - 50) / 50.0, (y - 18) / 18.0);
        if (d < 1) glow.set(x, y, int(255 * (1 - d)), int(200 * (1 - d)), int(90 * (1 - d)));
      }
    ok = save(glow, "data\\hud\\score_glow.tga") && ok;
    ok = save(disc(50, {180, 40, 40}, {240, 210, 150}), "data\\hud\\counter.tga") && ok;
    ContentPicture portrait(76, 76);
    mark(portrait, gold, [](double x, double y) { return inRing(x - 0.5, y - 0.5, 0.42, 0.5); });
    ok = save(portrait, "data\\hud\\portrait_frame.tga") && ok;
    // Drawn at (650, 227) around the rules button (671, 229, 110 x 24): it ends above the
    // first row of inventory slots (257).
    ContentPicture rules(150, 28);
    mark(rules, gold, [](double x, double y) { return x < 0.02 || y < 0.08 || x > 0.98 || y > 0.92; });
    ok = save(rules, "data\\hud\\rules_frame.tga") && ok;
  }
  // The menu button and the map bar's buttons and page arrows (normal, disabled, hover, pressed).
  ok = save(bar(110, 24, {90, 60, 35}, gold), "data\\hud\\menu_n.tga") && ok;
  ok = save(bar(110, 24, {130, 90, 50}, gold), "data\\hud\\menu_h.tga") && ok;
  ok = save(bar(110, 24, {60, 40, 25}, darkGold), "data\\hud\\menu_p.tga") && ok;
  ok = save(bar(179, 46, {90, 60, 35}, gold), "data\\hud\\mapbtn_n.tga") && ok;
  ok = save(bar(179, 46, {130, 90, 50}, gold), "data\\hud\\mapbtn_h.tga") && ok;
  ok = save(bar(179, 46, {60, 40, 25}, darkGold), "data\\hud\\mapbtn_p.tga") && ok;
  ok = save(bar(179, 46, {80, 80, 80}, {50, 50, 50}), "data\\hud\\mapbtn_d.tga") && ok;
  const char* const arrowStates[4] = {"n", "d", "h", "p"};
  const Rgb arrowColours[4] = {gold, {110, 110, 110}, {255, 230, 140}, darkGold};
  for (int side = 0; side < 2; ++side)
    for (int s = 0; s < 4; ++s) {
      ContentPicture p = disc(44, {90, 60, 35}, gold);
      bool left = side == 0;
      mark(p, arrowColours[s], [left](double x, double y) { return arrowShape(x, y, left); });
      std::string file = std::string("data\\hud\\arrow_") + (left ? "l_" : "r_") + arrowStates[s] + ".tga";
      ok = save(p, file.c_str()) && ok;
    }
  // The jigsaws' rotate button (67 x 67): normal and hover.
  {
    ContentPicture n = disc(67, {90, 60, 35}, gold);
    mark(n, gold, rotateShape);
    ok = save(n, "data\\hud\\rotate_n.tga") && ok;
    ContentPicture h = disc(67, {130, 90, 50}, gold);
    mark(h, {255, 230, 140}, rotateShape);
    ok = save(h, "data\\hud\\rotate_h.tga") && ok;
  }
  ok = writeBalloon() && ok;
  // The comics prompt: left cap, middle and right cap of a dark band. The game stretches the
  // middle to the text's width less 50, so the text runs 25 pixels into each cap: a cap is
  // those 25 pixels flat, 10 more of margin and the band's rounded end (half its height).
  const int capW = 25 + 10 + 25;
  ok = save(bar(capW, 50, {40, 30, 22}, gold, true, false), "data\\hud\\prompt_l.tga") && ok;
  ok = save(bar(8, 50, {40, 30, 22}, gold, false, false), "data\\hud\\prompt_m.tga") && ok;
  ok = save(bar(capW, 50, {40, 30, 22}, gold, false, true), "data\\hud\\prompt_r.tga") && ok;

  // The diary: the open book, the page arrow, the close button and the rules sheet. The
  // engine writes the two score lines in white at (240, 460) and (240, 485) of the screen (the
  // book lies at (47, 30)): a leather label on the left page keeps them readable.
  ok = saveJpeg("data\\diary\\book.jpg", 706, 540,
                [gold](int x, int y) {
                  if (x < 10 || y < 10 || x >= 696 || y >= 530) return Rgb{90, 40, 30};
                  if (std::abs(x - 353) < 4) return Rgb{150, 120, 90};
                  if (x >= 178 && x < 348 && y >= 422 && y < 482) {
                    bool rim = x < 180 || x >= 346 || y < 424 || y >= 480;
                    return rim ? gold : Rgb{90, 40, 30};
                  }
                  return parchment(x % 353, y, 353, 540);
                }) &&
       ok;
  {
    ContentPicture a = disc(45, {200, 170, 120}, darkGold);
    mark(a, ink, [](double x, double y) { return arrowShape(x, y, true); });
    ok = save(a, "data\\diary\\arrow.tga") && ok;
    ContentPicture close = disc(40, {200, 170, 120}, darkGold);
    mark(close, ink, [](double x, double y) {
      return (std::abs(x - y) < 0.07 || std::abs(x + y - 1) < 0.07) && x > 0.25 && x < 0.75;
    });
    ok = save(close, "data\\diary\\close.tga") && ok;
    ContentPicture closeH = disc(40, {240, 210, 150}, gold);
    mark(closeH, {150, 30, 20}, [](double x, double y) {
      return (std::abs(x - y) < 0.07 || std::abs(x + y - 1) < 0.07) && x > 0.25 && x < 0.75;
    });
    ok = save(closeH, "data\\diary\\close_h.tga") && ok;
  }
  ok = saveJpeg("data\\diary\\rules.jpg", 420, 320, [](int x, int y) { return parchment(x, y, 420, 320); }) && ok;
  // Page pictures: a small framed sketch per page.
  const Rgb sketch[4] = {{120, 90, 60}, {80, 100, 140}, {140, 80, 60}, {70, 110, 80}};
  for (int i = 0; i < 4; ++i) {
    std::string file = "data\\diary\\page" + std::to_string(i) + ".jpg";
    Rgb k = sketch[i];
    ok = saveJpeg(file.c_str(), 200, 150,
                  [k, i](int x, int y) {
                    if (x < 4 || y < 4 || x >= 196 || y >= 146) return Rgb{90, 60, 40};
                    bool house = x > 50 + 10 * i && x < 150 && y > 60 && y < 130;
                    bool roof = y <= 60 && y > 25 && std::abs(x - 100 - 5 * i) < (y - 25) * 1.6;
                    return house || roof ? k : parchment(x, y, 200, 150);
                  }) &&
         ok;
  }

  // The loading screen's backdrop and the light sheet its black texts are written on.
  ok = saveJpeg("data\\menu\\loading_back.jpg", 800, 600,
                [](int x, int y) {
                  int v = int(20 * std::sin(x / 60.0) * std::sin(y / 45.0));
                  return Rgb{60 + v, 42 + v, 30 + v};
                }) &&
       ok;
  ok = saveJpeg("data\\menu\\loading_sheet.jpg", 500, 330, [](int x, int y) { return parchment(x, y, 500, 330); }) &&
       ok;
  // The end of the game: the backdrop, the score panel and the two place pictures.
  ok = saveJpeg("data\\menu\\win.jpg", 800, 600,
                [](int x, int y) {
                  double sky = y / 600.0;
                  bool sun = std::hypot(x - 400, y - 330) < 90;
                  bool sea = y > 380;
                  if (sun && !sea) return Rgb{255, 210, 120};
                  if (sea) return Rgb{30, 60 + (y % 9 == 0 ? 30 : 0), 110};
                  return Rgb{int(250 - 80 * sky), int(150 - 60 * sky), int(90 + 40 * sky)};
                }) &&
       ok;
  {
    ContentPicture score = disc(60, {250, 210, 80}, {170, 120, 30});
    mark(score, {170, 120, 30}, [](double x, double y) { return inRing(x - 0.5, y - 0.5, 0.22, 0.3); });
    ok = save(score, "data\\menu\\score.tga") && ok;
    // The place in the high-score table: a medal on the left end of a plate. The engine
    // centres the picture on x 400 and the place number on 578 - width / 2, so the number
    // lands on the plate's right part.
    ContentPicture medal = disc(60, {250, 210, 80}, {170, 120, 30});
    mark(medal, {170, 120, 30}, [](double x, double y) {
      double a = std::atan2(y - 0.5, x - 0.5), r = std::hypot(x - 0.5, y - 0.5);
      return r < 0.22 + 0.1 * std::cos(5 * a);
    });
    ContentPicture fame1(240, 60);
    paste(fame1, bar(210, 44, {90, 60, 35}, gold), 30, 8);
    paste(fame1, medal, 0, 0);
    ok = save(fame1, "data\\menu\\fame1.tga") && ok;
    ok = save(disc(60, {170, 170, 180}, {100, 100, 110}), "data\\menu\\fame2.tga") && ok;
  }
  return ok;
}

// A building of the map: a wall with windows and a door under a roof, with a sign. Its closed
// look, shown until the story first opens it, is darker with the windows shuttered and planks
// across the door.
ContentPicture building(int w, int h, Rgb wall, Rgb roof, int windows, bool closed = false) {
  ContentPicture p(w, h);
  const int roofH = h / 3;
  const auto dim = [closed](Rgb c) { return closed ? Rgb{c.r * 3 / 5, c.g * 3 / 5, c.b * 3 / 5} : c; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (y < roofH) {
        int half = w / 2, span = half * (y + 1) / roofH;
        Rgb c = dim(roof);
        if (std::abs(x - half) <= span) p.set(x, y, c.r, c.g, c.b);
        continue;
      }
      if (x < 6 || x >= w - 6) continue;
      Rgb c = dim(wall);
      bool door = std::abs(x - w / 2) < w / 10 && y > h - h / 3;
      bool window = false;
      for (int i = 0; i < windows; ++i) {
        int wx = 6 + (i + 1) * (w - 12) / (windows + 1);
        if (std::abs(x - wx) < 7 && y > roofH + 10 && y < roofH + 26) window = true;
      }
      if (door) c = {80, 50, 30};
      if (window) c = closed ? Rgb{70, 50, 35} : Rgb{250, 230, 140};
      const bool plank = closed && (door || window) && (std::abs((x - y) % 12) < 2 || std::abs((x + y) % 12) < 2);
      if (plank) c = {150, 115, 75};
      p.set(x, y, c.r, c.g, c.b);
    }
  return p;
}

// One location: a back wall, a floor and a few shapes that give the room its character.
bool writeRoom(const char* file, Rgb wall, Rgb floor, int seed) {
  return saveJpeg(file, 653, 515, [=](int x, int y) {
    if (y > 370) {
      bool board = ((x + (y / 24) * (31 + seed)) / 70) % 2 == 0;
      return board ? floor : Rgb{floor.r - 15, floor.g - 12, floor.b - 8};
    }
    int stripe = ((x + seed * 13) / 45) % 2;
    bool window = x > 60 + seed * 40 && x < 170 + seed * 40 && y > 70 && y < 200;
    if (window) return Rgb{120, 150, 200 - (y - 70) / 2};
    return Rgb{wall.r + 10 * stripe, wall.g + 8 * stripe, wall.b + 6 * stripe};
  });
}

bool writeLocations() {
  bool ok = true;
  // The bar: bottles to find, a torch and a battery to join, the cellar door and its gears.
  ok = writeRoom("data\\levels\\bar\\back.jpg", {110, 60, 50}, {90, 60, 40}, 1) && ok;
  ContentPicture bottle(18, 46);
  mark(bottle, {60, 150, 80}, [](double x, double y) {
    return (y > 0.35 && std::abs(x - 0.5) < 0.45) || (y <= 0.35 && std::abs(x - 0.5) < 0.17);
  });
  ok = save(bottle, "data\\levels\\bar\\bottle.tga") && ok;
  ContentPicture bottleIcon(28, 56);
  mark(bottleIcon, {60, 150, 80}, [](double x, double y) {
    return (y > 0.35 && std::abs(x - 0.5) < 0.45) || (y <= 0.35 && std::abs(x - 0.5) < 0.17);
  });
  ok = save(bottleIcon, "data\\levels\\bar\\bottle_icon.tga") && ok;
  ok = save(contentBox(30, 14, {220, 200, 60}), "data\\levels\\bar\\battery.tga") && ok;
  ok = save(contentBox(44, 18, {150, 150, 160}), "data\\levels\\bar\\torch.tga") && ok;
  ok = save(contentBox(120, 190, {70, 45, 30}), "data\\levels\\bar\\door.tga") && ok;
  ok = save(contentBox(120, 190, {20, 15, 10}), "data\\levels\\bar\\door_open.tga") && ok;
  // The uncle's house: three papers, the chest and its lid.
  ok = writeRoom("data\\levels\\uncle\\back.jpg", {90, 100, 80}, {110, 80, 55}, 3) && ok;
  ok = save(contentBox(34, 26, {245, 240, 220}), "data\\levels\\uncle\\paper.tga") && ok;
  ok = save(contentBox(48, 36, {245, 240, 220}), "data\\levels\\uncle\\paper_icon.tga") && ok;
  ok = save(contentBox(160, 90, {120, 80, 40}), "data\\levels\\uncle\\chest.tga") && ok;
  ok = save(contentBox(160, 90, {60, 40, 20}), "data\\levels\\uncle\\chest_open.tga") && ok;
  // The police station: fingerprints, the evidence board and the case file.
  ok = writeRoom("data\\levels\\police\\back.jpg", {70, 80, 110}, {80, 80, 85}, 5) && ok;
  ContentPicture print(26, 32);
  mark(print, {60, 60, 90}, [](double x, double y) {
    double r = std::hypot((x - 0.5) * 1.2, y - 0.5);
    return r < 0.48 && int(r * 20) % 2 == 0;
  });
  ok = save(print, "data\\levels\\police\\print.tga") && ok;
  {
    // The task list's icon: the print in dark ink on a light card, so that it shows on the
    // dark task panel.
    ContentPicture icon = contentBox(40, 50, {240, 236, 220});
    mark(icon, {40, 40, 70}, [](double x, double y) {
      double r = std::hypot((x - 0.5) * 1.25, (y - 0.5) * 1.05);
      return r < 0.4 && int(r * 22) % 2 == 0;
    });
    ok = save(icon, "data\\levels\\police\\print_icon.tga") && ok;
  }
  ok = save(contentBox(180, 120, {170, 130, 80}), "data\\levels\\police\\board.tga") && ok;
  {
    // The laboratory table: a bench with three flasks of the colours of the match-three.
    ContentPicture lab(150, 110);
    mark(lab, {110, 90, 70}, [](double x, double y) { return y > 0.72 && (y < 0.82 || x < 0.08 || x > 0.92); });
    const Rgb liquid[3] = {{220, 60, 60}, {60, 180, 80}, {70, 110, 230}};
    for (int k = 0; k < 3; ++k) {
      const double cx = 0.22 + 0.28 * k;
      mark(lab, {200, 215, 225}, [cx](double x, double y) {
        return (y > 0.1 && y <= 0.4 && std::abs(x - cx) < 0.04) ||
               (y > 0.4 && y < 0.72 && std::abs(x - cx) < 0.04 + (y - 0.4) * 0.35);
      });
      mark(lab, liquid[k], [cx](double x, double y) {
        return y > 0.52 && y < 0.7 && std::abs(x - cx) < 0.03 + (y - 0.4) * 0.35;
      });
    }
    ok = save(lab, "data\\levels\\police\\lab.tga") && ok;
  }
  // The inventory icons of the story's items.
  ok = save(contentBox(34, 18, {220, 200, 60}), "data\\inventory\\battery.tga") && ok;
  ok = save(contentBox(54, 22, {150, 150, 160}), "data\\inventory\\torch.tga") && ok;
  {
    ContentPicture lit = contentBox(54, 22, {150, 150, 160});
    mark(lit, {255, 240, 120}, [](double x, double y) { return x > 0.8 && std::abs(y - 0.5) < 0.4; });
    ok = save(lit, "data\\inventory\\lit_torch.tga") && ok;
    ContentPicture docs = contentBox(46, 54, {245, 240, 220});
    mark(docs, {60, 60, 90}, [](double x, double y) { return x > 0.15 && x < 0.85 && int(y * 10) % 2 == 0 && y > 0.15 && y < 0.85; });
    ok = save(docs, "data\\inventory\\documents.tga") && ok;
  }
  // The map's buildings: administration, bar, the uncle's house and the police station.
  ok = save(building(130, 110, {210, 200, 170}, {120, 60, 50}, 3), "data\\map\\administration.tga") && ok;
  struct Later {
    int w, h;
    Rgb wall, roof;
    int windows;
    const char *open, *closed;
  } later[3] = {{110, 100, {160, 90, 70}, {70, 40, 30}, 2, "data\\map\\bar.tga", "data\\map\\bar_closed.tga"},
                {100, 100, {190, 180, 140}, {60, 90, 60}, 2, "data\\map\\uncle.tga", "data\\map\\uncle_closed.tga"},
                {120, 110, {150, 160, 190}, {40, 50, 100}, 3, "data\\map\\police.tga", "data\\map\\police_closed.tga"}};
  for (const Later& b : later) {
    ok = save(building(b.w, b.h, b.wall, b.roof, b.windows), b.open) && ok;
    ok = save(building(b.w, b.h, b.wall, b.roof, b.windows, true), b.closed) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_story_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  if (!writeHud() || !writeLocations()) {
    std::fprintf(stderr, "tool_story_sample: could not write the story pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
