// Bitmap fonts: a glyph image loaded as a sprite plus a metrics file ("fh") giving each
// character's place in the image and its advance. Several glyph rows (one per widget state)
// may be stacked vertically.
#pragma once

#include <cstdint>

#include "graphics/gr.h"

class CGraphFont : public CSpriteExt {
 public:
  CGraphFont() = default;
  ~CGraphFont() override;

  // Reads the metrics file of the already loaded glyph image.
  void Load();

  static int GetHeight(CGraphFont* font);
  static int GetSpaceWidth(CGraphFont* font);
  static int TextWidth(CGraphFont* font, const char16_t* text, int maxChars);
  static int TextWidthA(CGraphFont* font, const char* text, int maxChars);
  int CharsInWidthA(const char* text, int width);
  void GetGlyphInfo(uint16_t code, int& x, int& y, int& width, int& height, int& left, int& right);

  static void DrawTextAligned(CGraphFont* font, int x, int y, const char16_t* text, int state, int xAlign,
                              int yAlign);
  static void DrawTextColor(sMaterial m, CGraphFont* font, int x, int y, const char16_t* text, uint32_t colour,
                            int state, int xAlign, int yAlign);
  static void DrawText(sMaterial m, CGraphFont* font, int x, int y, float scaleX, float scaleY,
                       const char16_t* text, uint32_t colour, int state, int xAlign, int yAlign);
  static void DrawTextAlignedA(CGraphFont* font, int x, int y, const char* text, int state, int xAlign,
                               int yAlign);
  static void DrawTextColorA(sMaterial m, CGraphFont* font, int x, int y, const char* text, uint32_t colour,
                             int state, int xAlign, int yAlign);
  static void DrawTextA(sMaterial m, CGraphFont* font, int x, int y, float scaleX, float scaleY, const char* text,
                        uint32_t colour, int state, int xAlign, int yAlign);

  // Glyph table: 256 or 65536 entries.
  int glyphCount = 0;
  uint16_t* glyphSource = nullptr;  // x, y pairs
  uint16_t* glyphMetrics = nullptr; // packed W, Lb, Rb

  // Font values kept in sprite fields: clipX2 = space advance, clipY2 = line height,
  // frameTime = number of glyph rows.
};

float FontTextWidth(CGraphFont* font, const char16_t* text);
float FontLineHeight(CGraphFont* font);
