/*
 * Draws the sample minigames' pictures by handing shader lambdas to the content_shade writers.
 * coverage gives each shape's opacity in a box, textAt and mgGlyphAt lay built-in glyphs over it,
 * and mgHue supplies colours. mgMask thresholds the same coverage that mgPiece turns into alpha,
 * so a piece and its hit mask share one outline. Shaders that blend in an over painter start it at
 * a = 0, so a painter that sets nothing leaves the picture unchanged.
 */
#include "common/mg_content.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/content_shade.h"
#include "graphics/gr_debugfont.h"
#include "platform/strings.h"

namespace {

// Truncates toward zero after clamping, so 254.9 gives 254.
int clampByte(double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); }

// Coverage 0..1 of the shape at (x, y) in a w x h box, and the light factor there.
double coverage(MgShape shape, int w, int h, int x, int y) {
  // nx and ny run from about -1 at one edge to 1 at the other, so r is 1 along the box's inscribed
  // ellipse.
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double nx = (x - cx) / (w / 2.0), ny = (y - cy) / (h / 2.0);
  const double r = std::sqrt(nx * nx + ny * ny);
  switch (shape) {
    case MgShape::Disc:
      // A soft band between r 0.92 and 1; for example, r 0.96 gives coverage 0.5.
      return r < 0.92 ? 1.0 : r > 1.0 ? 0.0 : (1.0 - r) / 0.08;
    case MgShape::Ring:
      return (r < 1.0 && r > 0.55) ? 1.0 : 0.0;
    case MgShape::Gem:
      return std::fabs(nx) + std::fabs(ny) < 1.0 ? 1.0 : 0.0;
    case MgShape::Star: {
      const double t = std::atan2(ny, nx);
      // The radius threshold is 0.75 + 0.2 cos 5t, which ranges from 0.55 to 0.95 and makes five
      // points.
      return r < 0.55 + 0.4 * std::cos(5 * t) * 0.5 + 0.2 ? 1.0 : 0.0;
    }
    case MgShape::Card: {
      // The corner radius comes from the shorter side, so a 64 x 48 box gives 48 / 8 + 1 = 7. dx
      // and dy are the distances past the inner rectangle, so only the corners are cut.
      const int rad = (w < h ? w : h) / 8 + 1;
      const int dx = x < rad ? rad - x : x > w - 1 - rad ? x - (w - 1 - rad) : 0;
      const int dy = y < rad ? rad - y : y > h - 1 - rad ? y - (h - 1 - rad) : 0;
      return dx * dx + dy * dy <= rad * rad ? 1.0 : 0.0;
    }
    case MgShape::Box:
    default:
      return 1.0;
  }
}

// Draws text centred in a w x h box; true when (x, y) is on a glyph.
bool textAt(const std::string& text, int w, int h, int x, int y) {
  if (text.empty()) return false;
  // Takes the smaller of two scales, at least 1. One comes from the height (7 glyph rows in half
  // the box), the other from the width (6 pixels per character, gap included, in three quarters of
  // it). A 64 x 64 box with "12" gives s = 4 and text 44 x 28 at (10, 18).
  int s = (h / 2) / 7;
  const int byWidth = (w * 3 / 4) / (6 * int(text.size()));
  if (byWidth < s) s = byWidth;
  if (s < 1) s = 1;
  // The trailing gap of width s after the last character is not counted.
  const int tw = int(text.size()) * 6 * s - s, th = 7 * s;
  const int left = (w - tw) / 2, top = (h - th) / 2;
  if (x < left || y < top || x >= left + tw || y >= top + th) return false;
  const int i = (x - left) / (6 * s);
  // Within a 6s cell, the last s columns fall at glyph column 5, which mgGlyphAt rejects; this
  // makes the gap between characters.
  return mgGlyphAt(text[size_t(i)], (x - left) - i * 6 * s, y - top, s);
}

}  // namespace

bool mgGlyphAt(char c, int x, int y, int s) {
  const int gx = x / s, gy = y / s;
  // Points outside the 5 x GR_DEBUG_FONT_ROWS cell, and codes without a glyph, are not covered.
  if (gx < 0 || gy < 0 || gx >= 5 || gy >= GR_DEBUG_FONT_ROWS) return false;
  const uint8_t* g = grDebugGlyph((unsigned char)c);
  return g && (g[gy] & (0x10 >> gx));
}

ContentRgb mgHue(int i) {
  static const ContentRgb kHues[12] = {{220, 70, 60},  {240, 170, 40}, {230, 220, 70}, {90, 190, 70},
                                       {50, 170, 160}, {60, 120, 220}, {140, 80, 210}, {220, 90, 170},
                                       {150, 100, 60}, {200, 200, 210}, {40, 80, 120}, {120, 160, 40}};
  // Wraps any index, negatives too, so -1 gives ((-1 % 12) + 12) % 12 = 11.
  return kHues[((i % 12) + 12) % 12];
}

bool mgBackdrop(const std::string& path, int w, int h, ContentRgb top, ContentRgb bottom, const ContentShader& over) {
  return contentShadeJpeg(path, w, h, [&](int x, int y, int& r, int& g, int& b, int&) {
    // t is 0 on the top row and 1 on the bottom row; a single-row picture takes the top colour.
    const double t = h > 1 ? double(y) / (h - 1) : 0.0;
    // Adds the indices of two 6-pixel diagonal bands and darkens by 6 percent where the sum is
    // odd. The 6000 keeps x - y + 6000 positive, so the integer division steps evenly across x =
    // y.
    const double weave = ((x + y) / 6 + (x - y + 6000) / 6) % 2 ? 1.0 : 0.94;
    const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
    // The factor is 1 at the centre and 0.65 at the corners, where dx² + dy² is 2.
    const double vignette = 1.0 - 0.35 * (dx * dx + dy * dy) / 2.0;
    const double k = weave * vignette;
    r = clampByte((top.r + (bottom.r - top.r) * t) * k);
    g = clampByte((top.g + (bottom.g - top.g) * t) * k);
    b = clampByte((top.b + (bottom.b - top.b) * t) * k);
    if (!over) return;
    int orr = 0, og = 0, ob = 0, oa = 0;
    over(x, y, orr, og, ob, oa);
    // Blends linearly by oa / 255: oa 255 replaces the backdrop and 0 keeps it.
    r = (r * (255 - oa) + orr * oa) / 255, g = (g * (255 - oa) + og * oa) / 255, b = (b * (255 - oa) + ob * oa) / 255;
  });
}

bool mgFlatJpeg(const std::string& path, int w, int h, ContentRgb c) {
  return contentShadeJpeg(path, w, h, [&](int, int, int& r, int& g, int& b, int&) { r = c.r, g = c.g, b = c.b; });
}

bool mgTray(const std::string& path, int w, int h, ContentRgb c, int alpha, const ContentShader& over) {
  return contentShadeTga(path, w, h, [&](int x, int y, int& r, int& g, int& b, int& a) {
    const double cov = coverage(MgShape::Card, w, h, x, y);
    const bool rim = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    // A 4-pixel rim is 1.5 times the colour, clamped. Inside, the colour falls from 1 at the top
    // to 0.8 at the bottom.
    const double k = rim ? 1.5 : 1.0 - 0.2 * double(y) / h;
    r = clampByte(c.r * k), g = clampByte(c.g * k), b = clampByte(c.b * k);
    // The opacity is alpha inside the rounded card and 0 in its cut corners.
    a = clampByte(alpha * cov);
    if (!over) return;
    int orr = 0, og = 0, ob = 0, oa = 0;
    over(x, y, orr, og, ob, oa);
    if (oa <= 0) return;
    r = (r * (255 - oa) + orr * oa) / 255, g = (g * (255 - oa) + og * oa) / 255, b = (b * (255 - oa) + ob * oa) / 255;
    // The painter can make the tray more opaque but never less.
    a = std::max(a, oa);
  });
}

bool mgPiece(const std::string& path, int w, int h, ContentRgb c, MgShape shape, const std::string& text) {
  return mgPieceIn(path, w, h, 0, 0, w, h, c, shape, text);
}

bool mgPieceIn(const std::string& path, int width, int height, int left, int top, int w, int h, ContentRgb c,
               MgShape shape, const std::string& text) {
  return contentShadeTga(path, width, height, [&](int px, int py, int& r, int& g, int& b, int& a) {
    const int x = px - left, y = py - top;
    // Everything outside the piece's box is transparent black.
    if (x < 0 || y < 0 || x >= w || y >= h) {
      r = g = b = a = 0;
      return;
    }
    const double cov = coverage(shape, w, h, x, y);
    const double lx = (x - w * 0.3) / w, ly = (y - h * 0.3) / h;
    // Brightest (1.25) at 30 percent of the width and height, and falling with distance from
    // there. At the far corner, where lx and ly are 0.7, it is about 0.36.
    const double light = 1.25 - 0.9 * std::sqrt(lx * lx + ly * ly);
    // A darker edge: the coverage of a slightly smaller shape.
    const int ex = x < w / 2 ? x - 2 : x + 2, ey = y < h / 2 ? y - 2 : y + 2;
    // Samples two pixels further out, toward the nearer sides. Where that sample lies outside the
    // shape, the pixel darkens to 0.55, giving a band about two pixels wide. A box always has
    // coverage 1, so it is skipped.
    const bool edge = shape != MgShape::Box && coverage(shape, w, h, ex, ey) < 0.5;
    const double k = edge ? 0.55 : light;
    r = clampByte(c.r * k), g = clampByte(c.g * k), b = clampByte(c.b * k);
    if (textAt(text, w, h, x, y)) {
      // Light colours (channel sum above 420) get dark text and the others get white text. The
      // text leaves alpha to the shape.
      const bool dark = c.r + c.g + c.b > 420;
      r = g = b = dark ? 30 : 250;
    }
    a = clampByte(255 * cov);
  });
}

bool mgTileJpeg(const std::string& path, int w, int h, ContentRgb c, const std::string& text) {
  return contentShadeJpeg(path, w, h, [&](int x, int y, int& r, int& g, int& b, int&) {
    const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
    // A 3-pixel rim is drawn at 0.6. Inside, the colour falls diagonally from 1.1 at the top left
    // to 0.8 at the bottom right.
    const double k = rim ? 0.6 : 1.1 - 0.3 * double(x + y) / (w + h);
    r = clampByte(c.r * k), g = clampByte(c.g * k), b = clampByte(c.b * k);
    if (textAt(text, w, h, x, y)) r = g = b = c.r + c.g + c.b > 420 ? 30 : 250;
  });
}

bool mgFrame(const std::string& path, int w, int h, ContentRgb c, int t) {
  return contentShadeTga(path, w, h, [&](int x, int y, int& r, int& g, int& b, int& a) {
    const bool on = x < t || y < t || x >= w - t || y >= h - t;
    r = c.r, g = c.g, b = c.b;
    // The colour is set on transparent pixels too, so only a tells the frame from its inside. t 0
    // leaves the whole picture transparent.
    a = on ? 255 : 0;
  });
}

bool mgGlow(const std::string& path, int w, int h, ContentRgb c) {
  return contentShadeTga(path, w, h, [&](int x, int y, int& r, int& g, int& b, int& a) {
    const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
    // v is 1 at the centre and falls linearly to 0 at the inscribed ellipse; colour and alpha both
    // scale by it.
    const double v = std::fmax(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
    r = clampByte(c.r * v), g = clampByte(c.g * v), b = clampByte(c.b * v);
    a = clampByte(255 * v);
  });
}

bool mgMask(const std::string& path, int w, int h, MgShape shape) {
  std::string bytes(size_t(w) * size_t(h), '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (coverage(shape, w, h, x, y) >= 0.5) bytes[size_t(y) * size_t(w) + size_t(x)] = char(200);
  return contentWriteFile(path, bytes);
}

bool mgText(const std::string& path, const std::string& text) { return contentWriteFile(path, text); }

bool mgJpegWithAlpha(const std::string& path, int w, int h, const ContentShader& shade) {
  const size_t slash = path.find_last_of("\\/");
  // Keeps the directory with its slash, so "a/b/pic.jpg" writes its alpha to "a/b/_pic.tga". A
  // name without a dot stays whole.
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = path.substr(dir.size());
  base = base.substr(0, base.find_last_of('.'));
  // The shader runs twice over every pixel, once per picture, so it must give the same result both
  // times. The alpha picture is written only when the JPEG was.
  return contentShadeJpeg(path, w, h, shade) && contentShadeAlpha(dir + "_" + base + ".tga", w, h, shade);
}

bool mgPhotoMarks(const std::string& dir) {
  bool ok = contentShadeTga(dir + "14_mg_FOTO_loupe.tga", 62, 38, [](int x, int y, int& r, int& g, int& b, int& a) {
    // Opaque in the band between 0.7 and 1 of the ellipse centred in the 62 x 38 picture.
    const double dx = (x - 31) / 30.0, dy = (y - 19) / 18.0, rr = dx * dx + dy * dy;
    r = g = b = 240;
    a = rr < 1.0 && rr > 0.7 ? 255 : 0;
  });
  // ok is placed after each call so that every mark is written even when an earlier one fails.
  ok = contentShadeTga(dir + "14_mg_FOTO_no.tga", 30, 30, [](int x, int y, int& r, int& g, int& b, int& a) {
         r = 240, g = 40, b = 40;
         // Pixels less than 3 from the lines x = y and x + y = 29 form the cross in the 30 x 30
         // picture.
         a = (std::abs(x - y) < 3 || std::abs(x + y - 29) < 3) ? 255 : 0;
       }) && ok;
  // The found mark: a thick yellow ring between two black rims, which stands out on sky,
  // grass and walls alike.
  return contentShadeTga(dir + "14_mg_FOTO_yes.tga", 34, 34, [](int x, int y, int& r, int& g, int& b, int& a) {
           const double d = std::hypot(x - 16.5, y - 16.5);
           const bool rim = (d >= 7.5 && d < 10.0) || (d >= 14.5 && d < 17.0);
           r = rim ? 15 : 255, g = rim ? 15 : 225, b = rim ? 15 : 40;
           // Opaque from 7.5 to 17 from the centre: dark from 7.5 to 10 and from 14.5 to 17,
           // yellow between.
           a = d >= 7.5 && d < 17.0 ? 255 : 0;
         }) && ok;
}

bool mgDifferencePhotos(const std::string& path, const float (*diffs)[3], int count, int offset, ContentRgb sky,
                        ContentRgb ground) {
  // The game screen's side panel covers x 650 and on: both photos end where the right one
  // nears it, on a whole block of the compression, so nothing of them shows under the panel.
  const int width = std::min(330, 648 - offset);
  // An offset of 340 gives a width of 308, so the right photo ends at x 648. The diffs pointer is
  // captured by value along with the rest.
  return contentShadeJpeg(path, 800, 600, [=](int x, int y, int& r, int& g, int& b, int&) {
    r = 25, g = 25, b = 30;
    const bool right = x >= offset;
    const int px = right ? x - offset : x;
    // A pixel belongs to the right photo as soon as x reaches offset. Outside both photos, above y
    // 48 or from y 584 on, it stays dark grey.
    if (px >= width || y < 48 || y >= 584) return;
    // Sky over a street, a house with a door and a window, a tree; soft enough that the
    // copies stay alike after compression.
    const ContentRgb c = y > 330 ? ground : sky;
    // Darkens by up to 25 percent down each part: the sky from y 48 to 330, the ground from 330 to
    // 584.
    const double t = y > 330 ? (y - 330) / 254.0 : (y - 48) / 282.0;
    r = int(c.r * (1.0 - 0.25 * t)), g = int(c.g * (1.0 - 0.25 * t)), b = int(c.b * (1.0 - 0.25 * t));
    if (px >= 150 && px < 300 && y >= 200 && y < 340) r = 170, g = 120, b = 90;                  // house
    // The roof rises by half the distance from the house's nearer side, so it peaks at px 225 at y
    // 200 - 37 = 163.
    if (px >= 150 && px < 300 && y >= 200 - (px < 225 ? px - 150 : 300 - px) / 2 && y < 200)
      r = 130, g = 60, b = 50;                                                                    // roof
    if (px >= 240 && px < 272 && y >= 280 && y < 340) r = 90, g = 60, b = 40;                    // door
    if (px >= 170 && px < 210 && y >= 230 && y < 260) r = 200, g = 220, b = 240;                 // window
    if (px >= 60 && px < 72 && y >= 260 && y < 350) r = 100, g = 70, b = 40;                     // trunk
    // Later shapes paint over earlier ones, so the crown covers the top of the trunk.
    if ((px - 66) * (px - 66) + (y - 230) * (y - 230) < 1300) r = 70, g = 130, b = 60;          // crown
    for (int i = 0; i < count; ++i) {
      const double dx = px - diffs[i][0], dy = y - diffs[i][1], rr = dx * dx + dy * dy;
      // The ball has three quarters of the given radius and a 2-pixel dark rim at a third of its
      // colour. Where balls overlap, the later difference paints over the earlier one.
      const double R = diffs[i][2] * 0.75;
      if (rr >= R * R) continue;
      // A ball with a dark rim: its colour on the right is the hue six steps further round.
      const ContentRgb m = mgHue(i + (right ? 6 : 0));
      const bool rim = rr > (R - 2) * (R - 2);
      r = rim ? m.r / 3 : m.r, g = rim ? m.g / 3 : m.g, b = rim ? m.b / 3 : m.b;
    }
  });
}

std::string mgNum(const char* pattern, int n) {
  char buf[160];
  // pattern is filled with the one int n, into a buffer of 160 bytes.
  strFormat(buf, sizeof buf, pattern, n);
  return buf;
}
