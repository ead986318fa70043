// Writes the pictures of the sample game's screens and menus: the menu backdrop and logo,
// the hair animations and the tail, the menu star, the dialog frame, the cursors, the tips
// frame, portrait and arrow, the splash and end pictures, and the replay gallery's frames,
// lock, icons and description box. Buttons, sliders and switches use the widget kit's
// sample pieces (data\menu\ui).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "graphics/gr_debugfont.h"
#include "platform/strings.h"

namespace {

using Rgb = ContentRgb;

int clamp255(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The shared picture, coloured with Rgb values, with the fills this tool draws.
struct Picture : ContentPicture {
  using ContentPicture::ContentPicture;
  void set(int x, int y, Rgb c, int a = 255) { ContentPicture::set(x, y, c.r, c.g, c.b, a); }
  void fill(int x0, int y0, int x1, int y1, Rgb c, int a = 255) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, c, a);
  }
  void disc(float cx, float cy, float r, Rgb c, int a = 255) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
      for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
        float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        if (dx * dx + dy * dy <= r * r) set(x, y, c, a);
      }
  }
  bool save(const char* relative) {
    bool ok = ContentPicture::save(relative);
    if (!ok) std::fprintf(stderr, "app_sample: cannot write %s\n", relative);
    return ok;
  }
};

Rgb mix(Rgb a, Rgb b, float t) {
  return {int(float(a.r) + (float(b.r) - float(a.r)) * t), int(float(a.g) + (float(b.g) - float(a.g)) * t),
          int(float(a.b) + (float(b.b) - float(a.b)) * t)};
}

// The backdrop strip: a vertical gradient with soft diagonal bands, seamless left to right.
bool writeBackdrop() {
  Picture p(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      Rgb c = mix({20, 30, 70}, {70, 40, 90}, float(y) / 600.0f);
      float band = std::sin(float(x + y / 2) * 6.2831853f / 200.0f);
      int d = int(band * 14.0f);
      p.set(x, y, {c.r + d, c.g + d, c.b + d});
    }
  return p.save("data\\menu\\app\\back.tga");
}

// A translucent layer with a few soft hills at the bottom.
bool writeHills() {
  Picture p(800, 200);
  for (int x = 0; x < 800; ++x) {
    float top = 80.0f + 40.0f * std::sin(float(x) / 90.0f) + 20.0f * std::sin(float(x) / 37.0f);
    for (int y = int(top); y < 200; ++y) p.set(x, y, {25, 20, 45}, 220);
  }
  return p.save("data\\menu\\app\\hills.tga");
}

// The logo: the game's name in dark capitals on a golden oval.
bool writeLogo() {
  Picture p(420, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 420; ++x) {
      float dx = std::fabs(float(x) - 210.0f) / 210.0f, dy = std::fabs(float(y) - 45.0f) / 45.0f;
      float d = dx * dx + dy * dy;
      if (d <= 1.0f) p.set(x, y, mix({250, 210, 90}, {200, 110, 40}, d), 255);
    }
  const std::string name = "THE HARBOUR CASE";
  const int scale = 4, advance = 6 * scale;
  const int left = (420 - int(name.size()) * advance + scale) / 2, top = (90 - GR_DEBUG_FONT_ROWS * scale) / 2;
  for (int shadow = 1; shadow >= 0; --shadow) {
    const Rgb ink = shadow ? Rgb{255, 240, 190} : Rgb{90, 40, 20};
    for (size_t i = 0; i < name.size(); ++i) {
      const uint8_t* glyph = grDebugGlyph((unsigned char)name[i]);
      if (!glyph) continue;
      for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r)
        for (int c = 0; c < 5; ++c)
          if (glyph[r] & (0x10 >> c)) {
            const int x = left + int(i) * advance + c * scale + shadow, y = top + r * scale + shadow;
            p.fill(x, y, x + scale, y + scale, ink);
          }
    }
  }
  return p.save("data\\menu\\app\\logo.tga");
}

// 12 frames of a small dot circling: an animated strip.
bool writeHair(const char* file, Rgb c) {
  const int s = 40;
  Picture p(s, s * 12);
  for (int f = 0; f < 12; ++f) {
    float a = float(f) * 6.2831853f / 12.0f;
    p.disc(20.0f + 12.0f * std::cos(a), float(f * s) + 20.0f + 12.0f * std::sin(a), 6.0f, c);
  }
  return p.save(file);
}

bool writeTail() {
  Picture p(120, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 120; ++x) {
      float t = std::fabs(float(x) - 60.0f) / 60.0f;
      p.set(x, y, {200, 190, 255}, int(255.0f * (1.0f - t)));
    }
  return p.save("data\\menu\\munu_tail.tga");
}

// 10 frames of a four-pointed star turning.
bool writeStar() {
  const int s = 32;
  Picture p(s, s * 10);
  for (int f = 0; f < 10; ++f) {
    float turn = float(f) * 3.14159265f / 20.0f;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        float dx = float(x) + 0.5f - 16.0f, dy = float(y) + 0.5f - 16.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        float ang = std::atan2(dy, dx) - turn;
        float arm = std::pow(std::fabs(std::cos(2.0f * ang)), 8.0f);
        float v = arm * (1.0f - r / 16.0f) + (r < 3.0f ? 1.0f : 0.0f);
        int g = clamp255(int(v * 255.0f));
        p.set(x, f * s + y, {g, g, g * 3 / 4});
      }
  }
  return p.save("data\\fx\\Star_rotate.tga");
}

// The nine pieces of a frame: corners of the given widths (left, right) and heights (top,
// bottom), rounded outside with a radius of 20, edges as thick as the corners they join.
struct FrameSizes {
  int left, top, right, bottom;
};

bool writeFrame(const char* dir, Rgb edge, Rgb fill, FrameSizes k = {20, 20, 20, 20}) {
  const float r = 20.0f;
  std::string d(dir);
  auto corner = [&](const char* name, int w, int h, bool right, bool bottom) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Distances from the frame's outer edges.
        float ex = float(right ? w - 1 - x : x) + 0.5f, ey = float(bottom ? h - 1 - y : y) + 0.5f;
        if (ex < r && ey < r) {
          float dist = std::sqrt((r - ex) * (r - ex) + (r - ey) * (r - ey));
          if (dist <= r) p.set(x, y, dist > r - 4.0f ? edge : fill);
        } else {
          p.set(x, y, ex < 4.0f || ey < 4.0f ? edge : fill);
        }
      }
    return p.save((d + name).c_str());
  };
  auto bar = [&](const char* name, int w, int h, bool horizontal, bool far) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int pos = horizontal ? y : x;
        int len = horizontal ? h : w;
        bool border = far ? pos >= len - 4 : pos < 4;
        p.set(x, y, border ? edge : fill);
      }
    return p.save((d + name).c_str());
  };
  Picture c(8, 8);
  c.fill(0, 0, 8, 8, fill);
  return corner("tl.tga", k.left, k.top, false, false) && corner("tr.tga", k.right, k.top, true, false) &&
         corner("bl.tga", k.left, k.bottom, false, true) && corner("br.tga", k.right, k.bottom, true, true) &&
         bar("t.tga", 8, k.top, true, false) && bar("b.tga", 8, k.bottom, true, true) &&
         bar("l.tga", k.left, 8, false, false) && bar("r.tga", k.right, 8, false, true) && c.save((d + "c.tga").c_str());
}

// An arrow-shaped pointer in the given colour.
bool writeCursor(const char* file, Rgb c) {
  Picture p(24, 24);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x <= y * 2 / 3 && x < 16; ++x) {
      bool border = x == 0 || x == y * 2 / 3 || y == 21;
      p.set(x + 1, y + 1, border ? Rgb{0, 0, 0} : c);
    }
  return p.save(file);
}

bool writeArrow(const char* file, bool horizontal) {
  Picture p(horizontal ? 12 : 16, horizontal ? 16 : 12);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      int along = horizontal ? x : y, across = horizontal ? y : x;
      int half = (horizontal ? p.h : p.w) / 2;
      if (std::abs(across - half) <= along * half / (horizontal ? p.w : p.h)) p.set(x, y, {250, 240, 120});
    }
  return p.save(file);
}

bool writeFlat(const char* file, int w, int h, Rgb c, int a = 255) {
  Picture p(w, h);
  p.fill(0, 0, w, h, c, a);
  return p.save(file);
}

bool writePortrait() {
  Picture p(64, 96);
  p.disc(32, 30, 18, {230, 190, 150});
  p.fill(12, 50, 52, 96, {60, 90, 150});
  p.disc(26, 27, 3, {20, 20, 20});
  p.disc(38, 27, 3, {20, 20, 20});
  return p.save("data\\tips\\kelo.tga");
}

// 4 frames of an arrow pointing left, swinging: a tip draws it as it is right of its target
// and mirrored left of it, so it points at the target either way.
bool writeTipArrow() {
  Picture p(40, 24 * 4);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x) {
        int shift = f * 3, fromTail = 39 - x;
        bool head = fromTail >= 24 && std::abs(y - 12) <= (40 - fromTail) * 12 / 16;
        bool shaft = fromTail < 24 && fromTail >= shift && std::abs(y - 12) <= 4;
        if (head || shaft) p.set(x, f * 24 + y, {250, 200, 60});
      }
  return p.save("data\\tips\\arrow.tga");
}

bool writeSplash(const char* file, Rgb a, Rgb b) {
  Picture p(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      float dx = float(x) - 400.0f, dy = float(y) - 300.0f;
      float t = std::sqrt(dx * dx + dy * dy) / 500.0f;
      p.set(x, y, mix(a, b, t > 1.0f ? 1.0f : t));
    }
  p.disc(400, 300, 60, b);
  return p.save(file);
}

bool writeCellFrame(const char* file, Rgb c) {
  Picture p(130, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 130; ++x)
      if (x < 5 || y < 5 || x >= 125 || y >= 115) p.set(x, y, c);
  return p.save(file);
}

bool writeLock() {
  Picture p(32, 32);
  p.fill(6, 14, 26, 30, {200, 170, 60});
  for (int y = 2; y < 16; ++y)
    for (int x = 8; x < 24; ++x) {
      float dx = float(x) - 16.0f, dy = float(y) - 14.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r >= 5.0f && r <= 8.0f && y < 14) p.set(x, y, {160, 160, 170});
    }
  return p.save("data\\menu\\puzzles\\lock.tga");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_app_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  for (const char* d : {"data", "data\\menu", "data\\menu\\app", "data\\menu\\HairsAnim", "data\\menu\\frame", "data\\fx",
                        "data\\cursor", "data\\tips", "data\\splash", "data\\menu\\puzzles"})
    contentMakeDirs(contentPath(d));
  bool ok = writeBackdrop() && writeHills() && writeLogo() && writeTail() && writeStar();
  const Rgb hair[5] = {{240, 160, 80}, {240, 200, 90}, {120, 220, 160}, {140, 170, 250}, {230, 120, 200}};
  const char* hairFiles[5] = {"data\\menu\\HairsAnim\\anim_cuts.tga", "data\\menu\\HairsAnim\\anim_cuts0.tga",
                              "data\\menu\\HairsAnim\\anim_cuts1.tga", "data\\menu\\HairsAnim\\anim_cuts2.tga",
                              "data\\menu\\HairsAnim\\anim_cuts3.tga"};
  for (int i = 0; i < 5; ++i) ok = writeHair(hairFiles[i], hair[i]) && ok;
  ok = writeFrame("data\\menu\\frame\\", {200, 170, 90}, {40, 40, 80}) && ok;
  // The tips place their text by the frame pieces' sizes: it starts 65 pixels left of and 57
  // above the inner corner of the top left piece and ends 45 pixels left of the right pieces and
  // up to 23 below the bottom ones; these sizes keep it inside the frame with a margin. The
  // portrait stands 105 pixels above the bottom of the text area, so the top pieces are taller
  // than that and its head stays inside the frame.
  ok = writeFrame("data\\tips\\frame_", {120, 200, 230}, {20, 50, 70}, {80, 110, 40, 44}) && ok;
  const struct {
    const char* file;
    Rgb c;
  } cursors[] = {{"data\\cursor\\cursor.tga", {255, 255, 255}},          {"data\\cursor\\cursor_transfer.tga", {250, 220, 120}},
                 {"data\\cursor\\cursor_click.tga", {140, 230, 140}},    {"data\\cursor\\cursor3.tga", {140, 180, 250}},
                 {"data\\cursor\\cursor_door.tga", {230, 160, 110}},     {"data\\cursor\\cursor_compressed.tga", {230, 200, 90}},
                 {"data\\cursor\\cursor5.tga", {220, 120, 240}}};
  for (const auto& c : cursors) ok = writeCursor(c.file, c.c) && ok;
  ok = writeArrow("data\\cursor\\arrow_left.tga", true) && writeArrow("data\\cursor\\arrow_top.tga", false) && ok;
  ok = writeFlat("data\\tips\\fon.tga", 8, 8, {255, 255, 255}) && writePortrait() && writeTipArrow() && ok;
  ok = writeFlat("data\\tips\\shadow.tga", 8, 8, {255, 255, 255}, 128) && writeFlat("data\\tips\\add.tga", 8, 8, {255, 255, 255}) && ok;
  ok = writeSplash("data\\splash\\splash0.tga", {10, 10, 30}, {240, 200, 90}) &&
       writeSplash("data\\splash\\splash1.tga", {30, 10, 10}, {120, 200, 250}) &&
       writeSplash("data\\splash\\endgame.tga", {5, 5, 5}, {200, 120, 200}) && ok;
  ok = writeCellFrame("data\\menu\\puzzles\\framework.tga", {150, 140, 120}) &&
       writeCellFrame("data\\menu\\puzzles\\frameworkactiv.tga", {250, 220, 120}) && writeLock() && ok;
  ok = writeFlat("data\\2hint_back01.tga", 12, 60, {250, 240, 210}) && writeFlat("data\\2hint_back02.TGA", 8, 60, {250, 240, 210}) &&
       writeFlat("data\\2hint_back03.tga", 12, 60, {250, 240, 210}) && ok;
  return ok ? 0 : 1;
}
