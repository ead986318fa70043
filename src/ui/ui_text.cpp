#include "ui/ui_text.h"

#include "graphics/font.h"

namespace {
int absText(int v) {
  return v < 0 ? -v : v;
}
}  // namespace

int UITextStatic::Draw() {
  if (disabled) return 0;
  DrawStateSprite();
  if (text[0] && font) {
    int ay = yalign > 0 ? y + absText(ys) : (yalign == 0 ? y + absText(ys) / 2 : y);
    int ax = xalign > 0 ? x + absText(xs) : (xalign == 0 ? x + absText(xs) / 2 : x);
    sMaterial m = uiMaterial(colour);
    int row = (select + state) % 4;
    int lineHeight = CGraphFont::GetHeight(font);
    char16_t line[UI_TEXT_SIZE];
    const char16_t* p = text;
    while (*p) {
      // A line ends at "<>", at the end of the text, or at a space where the text so far
      // (its last word included) is wider than the box.
      int n = 0;
      for (;;) {
        if (!*p) break;
        if (p[0] == u'<' && p[1] == u'>') {
          p += 2;
          break;
        }
        if (*p == u' ') {
          line[n] = 0;
          if (CGraphFont::TextWidth(font, line, 0xFFFFFFF) > xs) {
            ++p;
            break;
          }
        }
        line[n++] = *p++;
      }
      line[n] = 0;
      CGraphFont::DrawTextColor(m, font, ax, ay, line, colour, row, xalign, yalign);
      ay += lineHeight;
    }
  }
  for (int i = 0; i < UI_MAX_CHILDREN && children[i]; ++i) children[i]->Draw();
  return 0;
}
