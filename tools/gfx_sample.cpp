// Writes the sample game's fonts and pictures with the engine's own writers:
//   data\fonts\main.tga, _main.tga, main.fh   20-pixel text, three state rows (normal,
//                                             highlighted, pressed)
//   data\fonts\small.tga, _small.tga, small.fh 14-pixel text, one row
//   data\fonts\penalty.tga (+ _ and .fh)       20-pixel dark red text of the points lost (catalogue
//                                             font 6) in a two-pixel light rim: it rises from the hint
//                                             button through the button's label, over the light face,
//                                             the black letters and the button alike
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

// A light rim round each glyph: its width in pixels and colour. A rim of width 0 leaves the
// glyphs bare.
struct GlyphRim {
  int width = 0;
  uint32_t colour = 0;
};

// The coverage of a rim of that width round the glyph, on a bitmap grown by the width on
// every side: full up to the width from an inked pixel (weighted by that pixel's coverage),
// fading out over the pixel beyond.
std::vector<uint8_t> rimCoverage(const GlyphBitmap& g, int width) {
  const int w = g.w + 2 * width, h = g.rows + 2 * width;
  std::vector<uint8_t> out(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double best = 0;
      for (int gy = 0; gy < g.rows; ++gy)
        for (int gx = 0; gx < g.w; ++gx) {
          const uint8_t c = g.coverage[size_t(gy * g.w + gx)];
          if (c == 0) continue;
          const double dx = x - width - gx, dy = y - width - gy;
          const double edge = std::fmin(1.0, std::fmax(0.0, width + 1.0 - std::sqrt(dx * dx + dy * dy)));
          best = std::fmax(best, edge * c);
        }
      out[size_t(y * w + x)] = uint8_t(best + 0.5);
    }
  return out;
}

// A glyph sheet: every glyph in one strip of the line height, repeated once per state row
// in the row's colour; the alpha image holds the coverage. With a rim, the glyph pictures
// grow by its width on every side while the bearings shrink by one pixel less: the face's
// one-pixel bearings already hold a pixel of rim, and each advance grows by the rest, which
// keeps a glyph's rim off its neighbour's ink (the rim of a later glyph is drawn over the
// glyph before it).
bool writeFont(const std::string& name, int pixelSize, const std::vector<uint32_t>& rowColours, GlyphRim rim = {}) {
  std::vector<GlyphBitmap> glyphs;
  const int lineHeight = renderGlyphs(pixelSize, glyphs);
  const int grow = rim.width;
  int width = 0;
  for (const GlyphBitmap& g : glyphs) width += g.w + 2 * grow + 1;
  const int rows = int(rowColours.size());
  const int height = lineHeight * rows;
  std::vector<uint8_t> colour(size_t(width) * size_t(height) * 3, 0);
  std::vector<uint8_t> alpha(size_t(width) * size_t(height), 0);
  std::string metrics = std::to_string(pixelSize) + " " + std::to_string(lineHeight) + " " +
                        std::to_string(glyphs.size()) + "\n";
  int x = 0;
  for (const GlyphBitmap& g : glyphs) {
    const int w = g.w + 2 * grow;
    const std::vector<uint8_t> halo = grow > 0 ? rimCoverage(g, grow) : std::vector<uint8_t>();
    for (int r = 0; r < rows; ++r) {
      const uint32_t c = rowColours[size_t(r)];
      for (int y = 0; y < lineHeight; ++y)
        for (int gx = 0; gx < w; ++gx) {
          const size_t at = size_t(r * lineHeight + y) * size_t(width) + size_t(x + gx);
          const int ix = gx - grow, iy = y - g.top;
          const int ink = ix >= 0 && ix < g.w && iy >= 0 && iy < g.rows ? g.coverage[size_t(iy * g.w + ix)] : 0;
          const int hy = iy + grow;
          const int ring = grow > 0 && hy >= 0 && hy < g.rows + 2 * grow ? halo[size_t(hy * w + gx)] : 0;
          const int a = ink > ring ? ink : ring;
          // The ink over the rim: each channel mixes the text and rim colours by the ink's share.
          for (int ch = 0; ch < 3; ++ch) {
            const int text = int((c >> (8 * ch)) & 0xFF), edge = int((rim.colour >> (8 * ch)) & 0xFF);
            colour[at * 3 + size_t(ch)] = uint8_t(a > 0 && grow > 0 ? (text * ink + edge * (a - ink)) / a : text);
          }
          alpha[at] = uint8_t(a);
        }
    }
    int lb = g.lb - (grow > 0 ? grow - 1 : 0);
    lb = lb < -15 ? -15 : lb > 15 ? 15 : lb;
    int rb = g.advance - g.lb - g.w - (grow > 0 ? grow - 1 : 0);
    rb = rb < -15 ? -15 : rb > 15 ? 15 : rb;
    metrics += std::to_string(g.code) + " " + std::to_string(x) + " 0 " + std::to_string(lb) + " " + std::to_string(w) +
               " " + std::to_string(rb) + "\n";
    x += w + 1;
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
  ok = writeFont("penalty", 20, {0xC01E14}, {2, 0xFFF8EC}) && ok;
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
