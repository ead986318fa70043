// Writes the sample game's fonts and pictures with the engine's own writers:
//   data\fonts\main.tga, _main.tga, main.fh   20-pixel text, three state rows (normal,
//                                             highlighted, pressed)
//   data\fonts\small.tga, _small.tga, small.fh 14-pixel text, one row
//   data\fonts\penalty.tga (+ _ and .fh)       20-pixel red text of the points lost (catalogue font
//                                             6), readable over the light hint labels it rises through
//   data\fonts\big.tga, _big.tga, big.fh       24-pixel text of the map bar and the prompts, three rows
//   data\fonts\ink.tga, ink_lit.tga (+ _ and .fh) 40-pixel dark and red text that the minigames
//                                             draw at half size (catalogue fonts 2 and 1)
//   data\pictures\ball.tga + _ball.tga        a shaded ball with a separate alpha image
//   data\pictures\star.tga                    a star whose alpha is in the 32-bit image
//   data\pictures\card.jpg + _card.tga        a JPEG card with a separate alpha image
//   data\pictures\background.jpg              an 800x600 backdrop
// The glyphs are the bytes of code page 1251, the text encoding of the game's data. They are
// rendered from DejaVu Sans Mono with FreeType when the font file is present: the engine
// advances a space by half the line height, which is one character cell of this face, where a
// proportional face shows every word gap twice as wide as its own. Without the font file the
// built-in debug font is scaled up, so the sample always has its fonts.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "graphics/gr_debugfont.h"
#include "platform/cp1251.h"
#include "platform/file.h"

namespace {

const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
bool saveTga(const std::string& relative, const std::vector<uint8_t>& topDown, int bpp, int w, int h) {
  return contentSaveTga(contentPath(relative), topDown, bpp, w, h);
}

bool saveJpeg(const std::string& relative, const std::vector<uint8_t>& rgb, int w, int h) {
  std::vector<uint8_t> bytes = contentEncodeJpeg(w, h, 3, rgb, 90);
  return fileWriteAll(contentPath(relative).c_str(), bytes.data(), int(bytes.size())) >= 0;
}

struct GlyphBitmap {
  int code = 0;
  int w = 0, lb = 0, advance = 0;
  int top = 0;  // rows from the line top to the bitmap's first row
  int rows = 0;
  std::vector<uint8_t> coverage;  // w x rows
};

// Renders the bytes 33..126 and 128..255 (each as its code page 1251 character; 0x98 is
// unused) at the pixel size; answers the line height.
int renderGlyphs(int pixelSize, std::vector<GlyphBitmap>& glyphs) {
  std::vector<int> codes;
  for (int c = 33; c < 256; ++c)
    if (c != 127 && cp1251ToUnicode(uint8_t(c)) != 0) codes.push_back(c);
  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, kFontFile, 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    const int ascender = int(face->size->metrics.ascender >> 6);
    const int lineHeight = int((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    for (int code : codes) {
      if (FT_Load_Char(face, FT_ULong(cp1251ToUnicode(uint8_t(code))), FT_LOAD_RENDER) != 0) continue;
      FT_GlyphSlot g = face->glyph;
      GlyphBitmap b;
      b.code = code;
      b.w = int(g->bitmap.width) > 63 ? 63 : int(g->bitmap.width);
      b.lb = g->bitmap_left;
      b.advance = int(g->advance.x >> 6);
      b.top = ascender - g->bitmap_top;
      b.rows = int(g->bitmap.rows);
      b.coverage.assign(size_t(b.w) * size_t(b.rows), 0);
      for (int y = 0; y < b.rows; ++y)
        for (int x = 0; x < b.w; ++x)
          b.coverage[size_t(y * b.w + x)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
      glyphs.push_back(b);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return lineHeight;
  }
  // No font file: the built-in 5x7 debug glyphs, scaled to the size.
  const int scale = pixelSize / 8 > 0 ? pixelSize / 8 : 1;
  for (int code : codes) {
    const uint8_t* rows = grDebugGlyph(uint8_t(code));
    if (!rows) continue;
    GlyphBitmap b;
    b.code = code;
    b.w = 5 * scale;
    b.lb = scale;
    b.advance = 7 * scale;
    b.top = scale;
    b.rows = 7 * scale;
    b.coverage.assign(size_t(b.w * b.rows), 0);
    for (int y = 0; y < b.rows; ++y)
      for (int x = 0; x < b.w; ++x)
        if (rows[y / scale] & (0x10 >> (x / scale))) b.coverage[size_t(y * b.w + x)] = 255;
    glyphs.push_back(b);
  }
  return 9 * scale;
}

// A glyph sheet: every glyph in one strip of the line height, repeated once per state row
// in the row's colour; the alpha image holds the coverage.
bool writeFont(const std::string& name, int pixelSize, const std::vector<uint32_t>& rowColours) {
  std::vector<GlyphBitmap> glyphs;
  const int lineHeight = renderGlyphs(pixelSize, glyphs);
  int width = 0;
  for (const GlyphBitmap& g : glyphs) width += g.w + 1;
  const int rows = int(rowColours.size());
  const int height = lineHeight * rows;
  std::vector<uint8_t> colour(size_t(width) * size_t(height) * 3, 0);
  std::vector<uint8_t> alpha(size_t(width) * size_t(height), 0);
  std::string metrics = std::to_string(pixelSize) + " " + std::to_string(lineHeight) + " " +
                        std::to_string(glyphs.size()) + "\n";
  int x = 0;
  for (const GlyphBitmap& g : glyphs) {
    for (int r = 0; r < rows; ++r) {
      const uint32_t c = rowColours[size_t(r)];
      for (int y = 0; y < lineHeight; ++y)
        for (int gx = 0; gx < g.w; ++gx) {
          const size_t at = size_t(r * lineHeight + y) * size_t(width) + size_t(x + gx);
          colour[at * 3] = uint8_t(c), colour[at * 3 + 1] = uint8_t(c >> 8), colour[at * 3 + 2] = uint8_t(c >> 16);
          const int gy = y - g.top;
          if (gy >= 0 && gy < g.rows) alpha[at] = g.coverage[size_t(gy * g.w + gx)];
        }
    }
    int lb = g.lb < -15 ? -15 : g.lb > 15 ? 15 : g.lb;
    int rb = g.advance - g.lb - g.w;
    rb = rb < -15 ? -15 : rb > 15 ? 15 : rb;
    metrics += std::to_string(g.code) + " " + std::to_string(x) + " 0 " + std::to_string(lb) + " " +
               std::to_string(g.w) + " " + std::to_string(rb) + "\n";
    x += g.w + 1;
  }
  const std::string base = "data/fonts/" + name;
  bool ok = saveTga(base + ".tga", colour, 24, width, height);
  ok = saveTga("data/fonts/_" + name + ".tga", alpha, 8, width, height) && ok;
  ok = fileWriteAll(contentPath(base + ".fh").c_str(), metrics.data(), int(metrics.size())) >= 0 && ok;
  return ok;
}

bool writePictures() {
  bool ok = true;
  // Ball: 24-bit shading plus a separate alpha image with a soft edge.
  {
    const int n = 64;
    std::vector<uint8_t> rgb(size_t(n * n * 3)), a(size_t(n * n));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const double dx = x - 31.5, dy = y - 31.5, d = std::sqrt(dx * dx + dy * dy);
        const double light = std::fmax(0.2, 1.0 - std::sqrt((dx + 10) * (dx + 10) + (dy + 10) * (dy + 10)) / 50.0);
        const size_t i = size_t(y * n + x);
        rgb[i * 3] = uint8_t(60 * light), rgb[i * 3 + 1] = uint8_t(90 * light), rgb[i * 3 + 2] = uint8_t(250 * light);
        a[i] = uint8_t(d < 28 ? 255 : d > 31.5 ? 0 : (31.5 - d) * 72);
      }
    ok = saveTga("data/pictures/ball.tga", rgb, 24, n, n) && ok;
    ok = saveTga("data/pictures/_ball.tga", a, 8, n, n) && ok;
  }
  // Star: 32-bit with its own alpha.
  {
    const int n = 64;
    std::vector<uint8_t> bgra(size_t(n * n * 4), 0);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const double dx = x - 31.5, dy = y - 31.5;
        const double r = std::sqrt(dx * dx + dy * dy), t = std::atan2(dy, dx);
        const double edge = 18 + 12 * std::cos(5 * t);
        const size_t i = size_t(y * n + x) * 4;
        bgra[i] = 40, bgra[i + 1] = 210, bgra[i + 2] = 255;
        bgra[i + 3] = uint8_t(r < edge - 1 ? 255 : r > edge + 1 ? 0 : (edge + 1 - r) * 127);
      }
    ok = saveTga("data/pictures/star.tga", bgra, 32, n, n) && ok;
  }
  // Card: a JPEG with a rounded-rectangle alpha image.
  {
    const int w = 96, h = 128;
    std::vector<uint8_t> rgb(size_t(w * h * 3)), a(size_t(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y * w + x);
        const bool stripe = ((x + y) / 12) % 2;
        rgb[i * 3] = stripe ? 230 : 250, rgb[i * 3 + 1] = stripe ? 220 : 245, rgb[i * 3 + 2] = stripe ? 180 : 230;
        const int cx = x < 10 ? 10 - x : x > w - 11 ? x - (w - 11) : 0;
        const int cy = y < 10 ? 10 - y : y > h - 11 ? y - (h - 11) : 0;
        a[i] = cx * cx + cy * cy <= 100 ? 255 : 0;
      }
    ok = saveJpeg("data/pictures/card.jpg", rgb, w, h) && ok;
    ok = saveTga("data/pictures/_card.tga", a, 8, w, h) && ok;
  }
  // Background.
  {
    const int w = 800, h = 600;
    std::vector<uint8_t> rgb(size_t(w * h * 3));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y * w + x) * 3;
        rgb[i] = uint8_t(30 + y * 60 / h), rgb[i + 1] = uint8_t(50 + x * 80 / w), rgb[i + 2] = uint8_t(90 + y * 100 / h);
      }
    ok = saveJpeg("data/pictures/background.jpg", rgb, w, h) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_gfx_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data/fonts"));
  contentMakeDirs(contentPath("data/pictures"));
  bool ok = writeFont("main", 20, {0xFFFFFF, 0xFFE060, 0xB0B0B0});
  ok = writeFont("small", 14, {0xFFFFFF}) && ok;
  ok = writeFont("penalty", 20, {0xE03C28}) && ok;
  ok = writeFont("big", 24, {0xFFFFFF, 0xFFE060, 0xB0B0B0}) && ok;
  ok = writeFont("ink", 40, {0x282018}) && ok;
  ok = writeFont("ink_lit", 40, {0xB02818}) && ok;
  ok = writePictures() && ok;
  if (!ok) {
    std::fprintf(stderr, "tool_gfx_sample: could not write the sample pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
