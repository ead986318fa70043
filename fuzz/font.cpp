// Font metrics over any bytes, beside a sound glyph picture: every character measured and
// drawn.
#include <string>

#include "fuzz_common.h"
#include "graphics/font.h"
#include "graphics/gr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzGraphics();
  // The glyph picture does not depend on the input, so it is written once per process; each input
  // then overwrites only f.fh, the metrics file that fuzzWriteFont places beside it.
  static bool ready = false;
  if (!ready) {
    fuzzWriteFont("f.tga");
    ready = true;
  }
  fuzzWrite("f.fh", data, size);
  CGraphFont* font = grLoadFont("f.tga");
  if (!font) return 0;
  std::u16string text;
  // The text holds characters 1, 4, ..., 298, then two Cyrillic letters and U+FFFF; the narrow
  // string holds the odd bytes 1 to 255.
  for (char16_t c = 1; c < 300; c += 3) text += c;
  text += u"\u0410\u044F\uFFFF";
  std::string narrow;
  for (int c = 1; c < 256; c += 2) narrow += char(c);
  CGraphFont::TextWidth(font, text.c_str(), -1);
  CGraphFont::TextWidthA(font, narrow.c_str(), -1);
  font->CharsInWidthA(narrow.c_str(), 100);
  FontLineHeight(font);
  // These codes include 0 and codes above the narrow range, up to 0xFFFF.
  for (int code : {0, 65, 255, 256, 0xFFFF}) {
    int x, y, w, h, l, r;
    font->GetGlyphInfo(uint16_t(code), x, y, w, h, l, r);
  }
  CGraphFont::DrawTextAligned(font, 10, 10, text.c_str(), 0, 0, 0);
  CGraphFont::DrawTextAlignedA(font, 700, 590, narrow.c_str(), 1, 1, 1);
  CGraphFont::DrawText(GR_MATERIAL_DEFAULT, font, 400, 300, 2.5f, 0.5f, text.c_str(), 0xFF00FF00u, 0, -1, -1);
  grReleaseFont(font);
  return 0;
}
