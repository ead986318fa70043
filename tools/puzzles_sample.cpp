// Writes the puzzles gallery's content into the sample game:
//   data\menu\puzzles\puzzles_icons\icon%d.tga   one icon per entry (110 x 100): a tinted card
//                                                with the initials of the entry's title
//   data\menu\puzzles\puzzles_icons\_minigames.tga  the icons' shared alpha (rounded corners)
//   data\font\textfont.jpg, _textfont.tga, textfont.fh  the text font of the description box
#include <cmath>
#include <cstdio>
#include <string>

#include "common/content_paths.h"
#include "common/content_shade.h"
#include "graphics/gr_debugfont.h"
#include "platform/ini.h"
#include "platform/strings.h"

namespace {

constexpr int kIconW = 110, kIconH = 100;

// The initials of a title, at most three.
std::string initials(const std::string& title) {
  std::string s;
  bool start = true;
  for (char c : title) {
    if (start && c != ' ' && s.size() < 3) s += char(c >= 'a' && c <= 'z' ? c - 32 : c);
    start = c == ' ' || c == '-';
  }
  return s;
}

bool writeIcon(int index, const std::string& title) {
  const double hue = index * 2.39996;
  const int r = int(140 + 100 * std::sin(hue)), g = int(140 + 100 * std::sin(hue + 2.1)), b = int(140 + 100 * std::sin(hue + 4.2));
  const std::string text = initials(title);
  // The largest glyph scale (at most 5) at which the initials' corners stay 8 pixels inside
  // the ring (inner radius 40): three letters take scale 3, fewer take 5.
  int scale = 5;
  while (scale > 1 && std::hypot((int(text.size()) * 6 - 1) * scale / 2.0, 7 * scale / 2.0) > 32) --scale;
  const int glyphW = 6 * scale;
  const int left = (kIconW - int(text.size()) * glyphW + scale) / 2, top = (kIconH - 7 * scale) / 2;
  char file[96];
  strFormat(file, sizeof file, "data\\menu\\puzzles\\puzzles_icons\\icon%d.tga", index);
  return contentShadeTga(file, kIconW, kIconH, [&](int x, int y, int& pr, int& pg, int& pb, int&) {
    const double shade = 0.55 + 0.45 * (1.0 - double(y) / kIconH);
    pr = int(r * shade), pg = int(g * shade), pb = int(b * shade);
    const bool ring = std::fabs(std::hypot(x - 55.0, y - 50.0) - 42.0) < 2.0;
    if (ring) pr = pg = pb = 235;
    const int gi = (x - left) / glyphW, gx = (x - left) % glyphW / scale, gy = (y - top) / scale;
    if (x >= left && gi < int(text.size()) && gx < 5 && y >= top && gy < 7)
      if (const uint8_t* glyph = grDebugGlyph((unsigned char)text[size_t(gi)]))
        if (glyph[gy] & (0x10 >> gx)) pr = pg = pb = 250;
  });
}

bool writeIcons() {
  bool ok = contentShadeTga("data\\menu\\puzzles\\puzzles_icons\\_minigames.tga", kIconW, kIconH,
                            [](int x, int y, int& r, int& g, int& b, int&) {
                              const int cx = x < 12 ? 12 - x : x > kIconW - 13 ? x - (kIconW - 13) : 0;
                              const int cy = y < 12 ? 12 - y : y > kIconH - 13 ? y - (kIconH - 13) : 0;
                              r = g = b = cx * cx + cy * cy <= 144 ? 255 : 0;
                            });
  for (int i = 0;; ++i) {
    char section[32], key[32];
    strFormat(section, sizeof section, "puzzle_%d", i);
    if (!iniGetString(contentPath("data\\puzzles_list.ini").c_str(), section, "name", "")[0]) break;
    strFormat(key, sizeof key, "TITLE_%d", i);
    const std::string title = iniGetString(contentPath("data\\translation.ini").c_str(), "puzzles_list", key, "");
    ok = writeIcon(i, title) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_puzzles_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  bool ok = writeIcons();
  // The description box puts its two lines 0.8 font heights apart: a 24-pixel cell keeps the
  // 16-pixel glyphs of the title clear of the description's.
  ok = contentWriteDebugFont("data\\font\\textfont.jpg", "data\\font\\_textfont.tga", 12, 24, 2) && ok;
  if (!ok) {
    std::fprintf(stderr, "tool_puzzles_sample: could not write the gallery's content under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
