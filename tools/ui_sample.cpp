// Writes the pictures and the font of the sample widget menu data\menu\widgets.ini: a panel,
// three-piece buttons and edit field per state, arrows, switch items, slider tracks and
// thumb, a picture and a star for the animated window, and a three-state bitmap font drawn
// from the engine's built-in 5 x 7 glyphs.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "graphics/gr_debugfont.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace {

using Rgb = ContentRgb;

// The shared picture, coloured with Rgb values.
struct Picture : ContentPicture {
  using ContentPicture::ContentPicture;
  void set(int x, int y, Rgb c, int a = 255) { ContentPicture::set(x, y, c.r, c.g, c.b, a); }
  bool save(const char* relative) {
    bool ok = ContentPicture::save(relative);
    if (!ok) std::fprintf(stderr, "ui_sample: cannot write %s\n", relative);
    return ok;
  }
};

Rgb shade(Rgb c, int d) {
  return {c.r + d, c.g + d, c.b + d};
}

// A rounded end piece (left or right) of a bar of height h in colour c.
bool writeCap(const char* file, int w, int h, Rgb c, bool left) {
  Picture p(w, h);
  float r = float(h) / 2.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float cx = left ? float(w) : 0.0f;
      float dx = (float(x) + 0.5f) - cx, dy = (float(y) + 0.5f) - r;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      int edge = d > r - 2.0f ? -50 : 0;
      p.set(x, y, shade(c, edge + (h / 2 - y) * 2));
    }
  return p.save(file);
}

bool writeMiddle(const char* file, int h, Rgb c) {
  Picture p(4, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 4; ++x) p.set(x, y, shade(c, (y < 2 || y >= h - 2) ? -50 : (h / 2 - y) * 2));
  return p.save(file);
}

// A three-piece bar in its states: <prefix>_l_<s>, <prefix>_m_<s>, <prefix>_r_<s>, s being
// normal, active, pressed and, with a fourth colour, disabled ("i").
bool writeBar(const char* prefix, int h, const Rgb* colours, int states = 3) {
  const char* names[4] = {"n", "a", "p", "i"};
  for (int s = 0; s < states; ++s) {
    char name[128];
    strFormat(name, sizeof name, "data\\menu\\ui\\%s_l_%s.tga", prefix, names[s]);
    if (!writeCap(name, h / 2, h, colours[s], true)) return false;
    strFormat(name, sizeof name, "data\\menu\\ui\\%s_m_%s.tga", prefix, names[s]);
    if (!writeMiddle(name, h, colours[s])) return false;
    strFormat(name, sizeof name, "data\\menu\\ui\\%s_r_%s.tga", prefix, names[s]);
    if (!writeCap(name, h / 2, h, colours[s], false)) return false;
  }
  return true;
}

bool writeArrows() {
  const Rgb colours[3] = {{200, 180, 90}, {255, 230, 120}, {160, 120, 40}};
  const char* states[3] = {"n", "a", "p"};
  for (int s = 0; s < 3; ++s)
    for (int side = 0; side < 2; ++side) {
      Picture p(24, 32);
      for (int y = 4; y < 28; ++y) {
        int half = y < 16 ? y - 4 : 27 - y;  // triangle width grows to the middle row
        for (int x = 0; x <= half && x < 24; ++x) p.set(side ? 4 + x : 19 - x, y, shade(colours[s], -x * 3));
      }
      char name[128];
      strFormat(name, sizeof name, "data\\menu\\ui\\arrow_%s_%s.tga", side ? "r" : "l", states[s]);
      if (!p.save(name)) return false;
    }
  return true;
}

bool writeDisc(const char* file, int size, Rgb inner, Rgb outer) {
  Picture p(size, size);
  float r = float(size) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
      float t = std::sqrt(dx * dx + dy * dy) / r;
      if (t > 1.0f) continue;
      Rgb c{int(float(inner.r) + (float(outer.r - inner.r)) * t), int(float(inner.g) + (float(outer.g - inner.g)) * t),
            int(float(inner.b) + (float(outer.b - inner.b)) * t)};
      p.set(x, y, c, t > 0.9f ? int((1.0f - t) * 2550.0f) : 255);
    }
  return p.save(file);
}

bool writeStar(const char* file) {
  Picture p(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      float dx = std::fabs(float(x) - 11.5f), dy = std::fabs(float(y) - 11.5f);
      // A four-pointed star: inside where the product of the distances is small.
      if (dx * dy < 6.0f && dx + dy < 12.0f) p.set(x, y, {255, 240, 120}, 255 - int((dx + dy) * 15.0f));
    }
  return p.save(file);
}

bool writeSwitchItem(const char* file, Rgb c) {
  Picture p(96, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 96; ++x) {
      bool border = x < 2 || y < 2 || x >= 94 || y >= 30;
      p.set(x, y, border ? shade(c, -60) : shade(c, (16 - y) * 3));
    }
  return p.save(file);
}

bool writeTrack(const char* file, Rgb c) {
  Picture p(240, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 240; ++x) p.set(x, y, (y < 2 || y >= 10) ? shade(c, -40) : shade(c, (6 - y) * 6));
  return p.save(file);
}

bool writePanel() {
  Picture p(380, 280);
  for (int y = 0; y < 280; ++y)
    for (int x = 0; x < 380; ++x) {
      bool border = x < 3 || y < 3 || x >= 377 || y >= 277;
      p.set(x, y, border ? Rgb{120, 90, 50} : Rgb{40 + y / 10, 30 + y / 14, 24 + y / 20});
    }
  return p.save("data\\menu\\ui\\panel.tga");
}

// Glyph rows of three states (white, yellow, orange), one line each: characters 33..126 in
// 6-pixel cells, line height 10. The metrics file gives code, x, y, width and an unused 0.
bool writeFont() {
  const int first = 33, last = 126, cell = 6, line = 10;
  const int count = last - first + 1;
  const Rgb colours[3] = {{255, 255, 255}, {255, 230, 90}, {255, 150, 60}};
  Picture p(count * cell, 3 * line);
  std::string metrics = "0 " + std::to_string(line) + " " + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) {
    const uint8_t* rows = grDebugGlyph(uint8_t(first + i));
    for (int s = 0; s < 3 && rows; ++s)
      for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r)
        for (int b = 0; b < 5; ++b)
          if (rows[r] & (0x10 >> b)) p.set(i * cell + b, s * line + 1 + r, colours[s]);
    metrics += std::to_string(first + i) + " " + std::to_string(i * cell) + " 0 " + std::to_string(cell) + " 0\n";
  }
  if (!p.save("data\\menu\\ui\\font.tga")) return false;
  return fileWriteAll(contentPath("data\\menu\\ui\\font.fh").c_str(), metrics.data(), int(metrics.size())) ==
         int(metrics.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_ui_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data\\menu\\ui"));
  // The disabled button is a dull grey, so that it reads as out of use beside the blue ones.
  const Rgb button[4] = {{50, 80, 160}, {70, 115, 210}, {35, 50, 110}, {75, 75, 80}};
  const Rgb edit[3] = {{70, 70, 80}, {95, 95, 110}, {55, 55, 60}};
  bool ok = writeFont() && writePanel() && writeBar("btn", 32, button, 4) && writeBar("edit", 32, edit) && writeArrows() &&
            writeDisc("data\\menu\\ui\\picture.tga", 64, {250, 220, 120}, {170, 60, 30}) &&
            writeDisc("data\\menu\\ui\\thumb.tga", 16, {255, 255, 255}, {150, 150, 170}) &&
            writeStar("data\\menu\\ui\\star.tga") && writeSwitchItem("data\\menu\\ui\\on.tga", {60, 150, 70}) &&
            writeSwitchItem("data\\menu\\ui\\off.tga", {160, 60, 50}) &&
            writeTrack("data\\menu\\ui\\track_empty.tga", {90, 90, 100}) &&
            writeTrack("data\\menu\\ui\\track_full.tga", {80, 170, 90});
  return ok ? 0 : 1;
}
