// Bitmap fonts: the metrics file, glyph tables of 256 or 65536 entries, text widths and
// the drawing forms with their alignments and widget-state rows.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/font.h"
#include "graphics/gr_internal.h"
#include "platform/file.h"
#include "platform/memory.h"
#include "platform/strings.h"

namespace {

// Characters read per glyph line; the rest of a longer line is parsed as the next entry.
constexpr int kLineMax = 256;

// An unpacked glyph: its place in the font sprite, its width and its signed left and right
// bearings.
struct Glyph {
  int x = 0, y = 0, w = 0, lb = 0, rb = 0;
};

// Width goes in bits 0-5 (clamped to 0..63), the left sign in bit 6 and its magnitude in 7-10, the
// right sign in 11 and its magnitude in 12-15, magnitudes clamped to 15. Example: w 10, lb -2, rb
// 3 give 10 | 64 | 2 << 7 | 3 << 12 = 12618.
uint16_t packMetrics(int w, int lb, int rb) {
  auto mag = [](int v) { return v < 0 ? (v < -15 ? 15 : -v) : (v > 15 ? 15 : v); };
  if (w > 63) w = 63;
  if (w < 0) w = 0;
  return uint16_t(w | (lb < 0 ? 1 << 6 : 0) | mag(lb) << 7 | (rb < 0 ? 1 << 11 : 0) | mag(rb) << 12);
}

// Reverses packMetrics; a font without tables, or a code at or past glyphCount, answers an
// all-zero glyph, which draws nothing and advances by 0.
Glyph glyphOf(const CGraphFont* f, unsigned code) {
  Glyph g;
  if (!f->glyphSource || !f->glyphMetrics || code >= unsigned(f->glyphCount)) return g;
  g.x = f->glyphSource[code * 2];
  g.y = f->glyphSource[code * 2 + 1];
  const uint16_t m = f->glyphMetrics[code];
  g.w = m & 63;
  g.lb = ((m >> 7) & 15) * ((m & (1 << 6)) ? -1 : 1);
  g.rb = ((m >> 12) & 15) * ((m & (1 << 11)) ? -1 : 1);
  return g;
}

// Codes below 33 (controls and space) advance by clipX2, which Load sets to half the line height.
int advanceOf(const CGraphFont* f, unsigned code) {
  if (code < 33) return f->clipX2;
  Glyph g = glyphOf(f, code);
  return g.lb + g.w + g.rb;
}

// Reads the next number of a text: skips to a digit or '-', converts there, then skips the
// digits, '.' and '-' that follow. Answers 0 at the end.
int nextNumber(const char*& p, const char* end) {
  while (p < end && !(*p >= '0' && *p <= '9') && *p != '-') ++p;
  if (p >= end) return 0;
  // At most 31 characters are copied, so the terminator fits; a longer run is still skipped below,
  // and the next call starts after it.
  char buf[32];
  int n = 0;
  while (p + n < end && n < 31 && ((p[n] >= '0' && p[n] <= '9') || p[n] == '-' || p[n] == '.')) {
    buf[n] = p[n];
    ++n;
  }
  buf[n] = 0;
  int v = strToInt(buf);
  p += n;
  while (p < end && ((*p >= '0' && *p <= '9') || *p == '.' || *p == '-')) ++p;
  return v;
}

// Picks the sheet row for a widget state from the font's row count: one row serves every state,
// two rows use row 1 for states above 1, and three rows share row 0 between states 0 and 1.
// Example: three rows and state 2 give row 1.
int glyphRow(int rowCount, int state) {
  switch (rowCount) {
    case 1:
      return 0;
    case 2:
      return state > 1 ? 1 : 0;
    case 3:
      return state >= 1 ? state - 1 : state;
    default:
      return state;
  }
}

// Rounded to nearest.
// Deviation: values beyond the int range are limited to it instead of converted as they are.
int roundNearest(float v) {
  // The negated test also catches NaN, which v == v then separates: NaN gives 0, large negatives
  // -2000000000.
  if (!(v > -2.0e9f)) return v == v ? -2000000000 : 0;
  if (v > 2.0e9f) return 2000000000;
  return int(std::lround(double(v)));
}

// Stops at the terminator or after maxChars characters; each character is widened through
// unsigned, so the narrow callers pass unsigned char to keep codes above 127 positive.
template <class Ch>
int textWidth(CGraphFont* font, const Ch* text, int maxChars) {
  if (!font || !text) return 0;
  int w = 0;
  for (int i = 0; text[i] && i < maxChars; ++i) w += advanceOf(font, unsigned(text[i]));
  return w;
}

template <class Ch>
void drawScaled(sMaterial m, CGraphFont* font, int x, int y, float scaleX, float scaleY, const Ch* text,
                uint32_t colour, int state, int xAlign, int yAlign) {
  // A zero scale on either axis draws nothing.
  if (!font || !text || scaleX == 0.0f || scaleY == 0.0f) return;
  // State 3 draws one pixel lower; the guard keeps y + 1 from overflowing.
  if (state == 3 && y < INT32_MAX) y += 1;
  const int row = glyphRow(font->frameTime, state);
  const int lineHeight = font->clipY2;
  const int h = roundNearest(scaleY * float(lineHeight));
  float pen = float(x);
  // xAlign 0 centres, positive right-aligns, negative keeps x as the left edge; yAlign does the
  // same against the scaled height. Example: x 100, width 40, scaleX 2 and xAlign 0 start the pen
  // at 100 - 40 = 60.
  const int width = textWidth(font, text, 0x7FFFFFFF);
  if (xAlign == 0)
    pen = float(x) - scaleX * float(width) * 0.5f;
  else if (xAlign > 0)
    pen = float(x) - scaleX * float(width);
  // top is 64-bit so that subtracting h from a y near INT32_MIN cannot overflow; a result outside
  // int draws nothing.
  int64_t top = y;
  if (yAlign == 0)
    top -= h / 2;
  else if (yAlign > 0)
    top -= h;
  if (top < INT32_MIN || top > INT32_MAX) return;
  y = int(top);
  for (int i = 0; text[i]; ++i) {
    const unsigned code = unsigned(text[i]);
    if (code < 33) {
      pen += scaleX * float(font->clipX2);
      continue;
    }
    const Glyph g = glyphOf(font, code);
    const float gx = float(g.lb) * scaleX + pen;
    // Only glyphs with a width whose left edge lies within ±2e9 are drawn, which keeps
    // roundNearest inside the int range; the source row is shifted by the state row times the line
    // height.
    if (g.w > 0 && gx > -2.0e9f && gx < 2.0e9f)
      grDrawRegion(m, roundNearest(gx), y, roundNearest(float(g.w) * scaleX), h, grSpriteHandle(font), g.x,
                   g.y + row * lineHeight, g.w, lineHeight, colour, 0);
    // The pen moves on even for glyphs not drawn, so the ones after them keep their places.
    pen += scaleX * float(g.w + g.lb + g.rb);
  }
}

// Unscaled text in integer arithmetic; withMaterial false draws through grDrawPart.
template <class Ch>
void drawUnscaled(bool withMaterial, sMaterial m, CGraphFont* font, int x, int y, const Ch* text, uint32_t colour,
                  int state, int xAlign, int yAlign) {
  if (!font || !text) return;
  if (state == 3 && y < INT32_MAX) y += 1;
  const int row = glyphRow(font->frameTime, state);
  const int lineHeight = font->clipY2;
  const int width = textWidth(font, text, 0x7FFFFFFF);
  // Positions in 64 bits; glyphs whose place does not fit an int are not drawn.
  int64_t pen = x;
  // Centring halves the width with integer division, so an odd width puts the extra pixel right of
  // x.
  if (xAlign == 0)
    pen = int64_t(x) - width / 2;
  else if (xAlign > 0)
    pen = int64_t(x) - width;
  int64_t top = y;
  if (yAlign == 0)
    top -= lineHeight / 2;
  else if (yAlign > 0)
    top -= lineHeight;
  if (top < INT32_MIN || top > INT32_MAX) return;
  y = int(top);
  for (int i = 0; text[i]; ++i) {
    const unsigned code = unsigned(text[i]);
    if (code < 33) {
      pen += font->clipX2;
      continue;
    }
    const Glyph g = glyphOf(font, code);
    const int64_t gx = pen + g.lb;
    if (g.w > 0 && gx >= INT32_MIN && gx <= INT32_MAX) {
      // The grDrawPart path passes no colour or material, so DrawTextAligned's white is never
      // used.
      if (withMaterial)
        grDrawRegion(m, int(gx), y, g.w, lineHeight, grSpriteHandle(font), g.x, g.y + row * lineHeight, g.w,
                     lineHeight, colour, 0);
      else
        grDrawPart(int(gx), y, g.w, lineHeight, grSpriteHandle(font), g.x, g.y + row * lineHeight, 0);
    }
    pen += g.lb + g.w + g.rb;
  }
}

}  // namespace

// The font owns both glyph tables, allocated with new[] in Load.
CGraphFont::~CGraphFont() {
  delete[] glyphSource;
  delete[] glyphMetrics;
}

// Everything is reset before parsing, so a missing or empty metrics file leaves a zeroed 256-entry
// table, line height 0 and one row.
void CGraphFont::Load() {
  if (!pixels && !surface) grMessage("Font not found!", file);
  delete[] glyphSource;
  delete[] glyphMetrics;
  glyphSource = nullptr;
  glyphMetrics = nullptr;
  glyphCount = 256;
  clipX2 = 0;
  clipY2 = 0;
  frameTime = 1;

  char metricsName[SPRITE_NAME_SIZE + 8];
  pathChangeExt(file, "fh", metricsName);
  uint8_t* data = nullptr;
  const int size = fileReadAll(metricsName, &data);
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p ? p + size : nullptr;

  int lineHeight = 0, count = 0;
  if (p) {
    // Header: the first number is skipped, then come the line height and the glyph count.
    nextNumber(p, end);
    lineHeight = nextNumber(p, end);
    count = nextNumber(p, end);
    if (p < end && *p == '\n') ++p;
  }
  // More than 256 glyphs selects the full 16-bit table; both tables are value-initialised, so
  // unlisted codes stay zero.
  glyphCount = count <= 256 ? 256 : 65536;
  glyphSource = new uint16_t[size_t(glyphCount) * 2]();
  glyphMetrics = new uint16_t[size_t(glyphCount)]();

  int maxY = 0;
  // Deviation: the glyph loop also stops at the end of the file, whatever count the header claims.
  for (int i = 0; p && i < count && p < end; ++i) {
    // A line break at p (CRLF counted once) is stepped over; otherwise leading whitespace, blank
    // lines included, is skipped.
    if (*p == '\r' || *p == '\n') {
      if (*p == '\r' && p + 1 < end && p[1] == '\n')
        p += 2;
      else
        ++p;
    } else {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    }
    const char* lineStart = p;
    while (p < end && p - lineStart < kLineMax && *p != '\r' && *p != '\n') ++p;
    const char* lineEnd = p;
    const char* q = lineStart;
    // A line holds code, x, y, then either the width alone or left bearing, width and right
    // bearing. Example: '65 0 0 8' gives width 8 with no bearings; '65 0 0 -1 8 2' gives lb -1, w
    // 8, rb 2, because text remains after the fifth number.
    const int code = nextNumber(q, lineEnd);
    const int gx = nextNumber(q, lineEnd);
    const int gy = nextNumber(q, lineEnd);
    const int n4 = nextNumber(q, lineEnd);
    const int n5 = nextNumber(q, lineEnd);
    int lb = 0, w = n4, rb = 0;
    if (q < lineEnd) {
      lb = n4;
      w = n5;
      rb = nextNumber(q, lineEnd);
    }
    // maxY takes every line's y, even one whose code is dropped next, and feeds the row count
    // below.
    if (gy > maxY) maxY = gy;
    // Deviation: glyph codes outside the table are left out instead of written past it.
    if (code < 0 || code >= glyphCount) continue;
    const int storedW = w > 63 ? 63 : (w < 0 ? 0 : w);
    // A glyph whose place does not fit 16 bits, or whose clamped width runs past the sprite's
    // width, is stored as zeros, so it draws nothing and advances by 0.
    if (gx < 0 || gy < 0 || gx > 0xFFFF || gy > 0xFFFF || gx + storedW > width) {
      glyphSource[code * 2] = glyphSource[code * 2 + 1] = 0;
      glyphMetrics[code] = 0;
      continue;
    }
    glyphSource[code * 2] = uint16_t(gx);
    glyphSource[code * 2 + 1] = uint16_t(gy);
    glyphMetrics[code] = packMetrics(w, lb, rb);
  }
  memFree(data);

  // Example: sprite height 96, line height 16 and maxY 16 give 96 / 32 = 3 rows, the three-row
  // case of glyphRow.
  const int denominator = lineHeight + maxY;
  // Deviation: a zero (or negative) row height keeps one glyph row instead of dividing by zero.
  int rows = denominator > 0 ? int(std::lround(double(float(height) / float(denominator)))) : 1;
  if (rows < 0) rows = 0;
  // Clamped so that the uint16_t cast below keeps the value.
  if (rows > 0xFFFF) rows = 0xFFFF;
  frameTime = uint16_t(rows);
  clipY2 = int16_t(lineHeight);
  // The space width is half the line height.
  clipX2 = int16_t(lineHeight / 2);
}

int CGraphFont::GetHeight(CGraphFont* font) { return font ? font->clipY2 : 0; }
int CGraphFont::GetSpaceWidth(CGraphFont* font) { return font ? font->clipX2 : 0; }

int CGraphFont::TextWidth(CGraphFont* font, const char16_t* text, int maxChars) {
  return textWidth(font, text, maxChars);
}
int CGraphFont::TextWidthA(CGraphFont* font, const char* text, int maxChars) {
  return textWidth(font, reinterpret_cast<const unsigned char*>(text), maxChars);
}

// Counts characters until the summed advance reaches width; the character that crosses it is
// counted. Example: advances 5, 5, 5 and width 12 give 3; a width of 0 or less gives 0.
int CGraphFont::CharsInWidthA(const char* text, int width) {
  if (!text) return 0;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  int sum = 0, i = 0;
  while (t[i] && sum < width) sum += advanceOf(this, t[i++]);
  return i;
}

// The height reported is the font's line height, the same for every glyph.
void CGraphFont::GetGlyphInfo(uint16_t code, int& x, int& y, int& w, int& h, int& left, int& right) {
  Glyph g = glyphOf(this, code);
  x = g.x;
  y = g.y;
  w = g.w;
  h = clipY2;
  left = g.lb;
  right = g.rb;
}

void CGraphFont::DrawTextAligned(CGraphFont* font, int x, int y, const char16_t* text, int state, int xAlign,
                                 int yAlign) {
  drawUnscaled(false, GR_MATERIAL_DEFAULT, font, x, y, text, GR_WHITE, state, xAlign, yAlign);
}
void CGraphFont::DrawTextColor(sMaterial m, CGraphFont* font, int x, int y, const char16_t* text, uint32_t colour,
                               int state, int xAlign, int yAlign) {
  drawUnscaled(true, m, font, x, y, text, colour, state, xAlign, yAlign);
}
void CGraphFont::DrawText(sMaterial m, CGraphFont* font, int x, int y, float scaleX, float scaleY,
                          const char16_t* text, uint32_t colour, int state, int xAlign, int yAlign) {
  drawScaled(m, font, x, y, scaleX, scaleY, text, colour, state, xAlign, yAlign);
}
void CGraphFont::DrawTextAlignedA(CGraphFont* font, int x, int y, const char* text, int state, int xAlign,
                                  int yAlign) {
  drawUnscaled(false, GR_MATERIAL_DEFAULT, font, x, y, reinterpret_cast<const unsigned char*>(text), GR_WHITE,
               state, xAlign, yAlign);
}
void CGraphFont::DrawTextColorA(sMaterial m, CGraphFont* font, int x, int y, const char* text, uint32_t colour,
                                int state, int xAlign, int yAlign) {
  drawUnscaled(true, m, font, x, y, reinterpret_cast<const unsigned char*>(text), colour, state, xAlign, yAlign);
}
void CGraphFont::DrawTextA(sMaterial m, CGraphFont* font, int x, int y, float scaleX, float scaleY, const char* text,
                           uint32_t colour, int state, int xAlign, int yAlign) {
  drawScaled(m, font, x, y, scaleX, scaleY, reinterpret_cast<const unsigned char*>(text), colour, state, xAlign,
             yAlign);
}

// Measures the whole string, with no character limit.
float FontTextWidth(CGraphFont* font, const char16_t* text) {
  if (!font || !text) return 0.0f;
  return float(CGraphFont::TextWidth(font, text, 0x7FFFFFFF));
}

float FontLineHeight(CGraphFont* font) { return font ? float(CGraphFont::GetHeight(font)) : 0.0f; }
