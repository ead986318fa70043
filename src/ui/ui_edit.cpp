/*
 * A one-line editor over the widget's char16_t text buffer. Key-down moves the cursor and deletes,
 * OnChar inserts printable characters once the glyph, length and width checks pass, releasing
 * Enter sends the command, and Draw adds a blinking cursor bar over the button. The cursor is held
 * within the text length in SetValue, OnKeyDown, OnChar and Draw, because the text can change
 * without the cursor moving.
 */
#include "ui/ui_edit.h"

#include <cmath>

#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/strings.h"
#include "ui/ui_layout.h"

namespace {
// A character count large enough that TextWidth measures the whole string.
constexpr int kNoLimit = 0xFFFFFFF;
}

void UIEditIE::Load(const char* ini, const char* section) {
  UIWndButtonIE::Load(ini, section);
  uint32_t r = uint8_t(uiReadInt(ini, section, "CursorR", 255));
  uint32_t g = uint8_t(uiReadInt(ini, section, "CursorG", 255));
  uint32_t b = uint8_t(uiReadInt(ini, section, "CursorB", 255));
  uint32_t a = uint8_t(uiReadInt(ini, section, "CursorA", 255));
  // Packed as ARGB. The uint8_t cast keeps only the low 8 bits of each channel, so a value of 300
  // becomes 44.
  cursorColour = a << 24 | r << 16 | g << 8 | b;
}

void UIEditIE::SetValue(float v) {
  float r = std::round(v);
  // Rounded, held to 0..1024 and then to the text length. With v 3.6 and text "ab", the cursor
  // becomes 4 and then 2.
  int c = r > 1024.0f ? 1024 : (r > 0.0f ? int(r) : 0);
  // Deviation: the cursor never stands beyond the end of the text, so typing cannot write past it.
  int len = wstrLen(text);
  cursor = uint16_t(c < len ? c : len);
}

int UIEditIE::OnKeyDown(int key, uint32_t) {
  int len = wstrLen(text);
  // The text may have shrunk since the cursor was last set.
  if (cursor > len) cursor = uint16_t(len);
  switch (key) {
    case UI_KEY_LEFT:
      if (cursor > 0) --cursor;
      return 1;
    case UI_KEY_RIGHT:
      if (cursor < len) ++cursor;
      return 1;
    case UI_KEY_HOME:
      cursor = 0;
      return 1;
    case UI_KEY_END:
      cursor = uint16_t(len);
      return 1;
    case UI_KEY_BACKSPACE:
      if (cursor == 0) return 0;
      // Shifts the tail left, terminator at text[len] included. For "abc" with the cursor at 2,
      // this gives "ac" with the cursor at 1.
      for (int i = cursor - 1; i < len; ++i) text[i] = text[i + 1];
      --cursor;
      return 1;
    case UI_KEY_DELETE:
      // Returns 0 (not handled) when nothing stands after the cursor.
      if (cursor >= len) return 0;
      for (int i = cursor; i < len; ++i) text[i] = text[i + 1];
      return 1;
    default:
      return 0;
  }
}

int UIEditIE::OnKeyUp(int key, uint32_t) {
  if (key == UI_KEY_ENTER) return OnCommand(this);
  return 0;
}

int UIEditIE::OnChar(int ch, uint32_t) {
  // Only codes 32 to 255 are accepted; control characters and anything past Latin-1 are ignored.
  if (ch < 32 || ch > 255) return 0;
  const char16_t one[2] = {char16_t(ch), 0};
  // A character the font draws with no width is refused.
  if (CGraphFont::TextWidth(font, one, kNoLimit) <= 0) return 0;
  int len = wstrLen(text);
  // Deviation: a maximum length larger than the UI_TEXT_SIZE-unit buffer is held to it.
  int limit = maxLength < UI_TEXT_SIZE ? maxLength : UI_TEXT_SIZE;
  // With a limit of 16, text of 14 characters can take one more and text of 15 cannot.
  if (len >= limit - 1) return 0;
  int at = cursor < len ? cursor : len;
  // The result is built in a copy so that its width can be checked before the text changes.
  char16_t trial[UI_TEXT_SIZE];
  for (int i = 0; i < at; ++i) trial[i] = text[i];
  trial[at] = char16_t(ch);
  for (int i = at; i <= len; ++i) trial[i + 1] = text[i];
  // Refused when the new text would be as wide as the box or wider.
  if (CGraphFont::TextWidth(font, trial, kNoLimit) >= xs) return 0;
  for (int i = 0; i <= len + 1; ++i) text[i] = trial[i];
  cursor = uint16_t(at + 1);
  return 1;
}

int UIEditIE::Draw() {
  if (disabled) return 0;
  UIWndButtonIE::Draw();
  // Shown only while active or pressed, and only when bit 0x200 of the timer is set, so it blinks
  // on and off every 512 timer units.
  if ((state == UI_STATE_ACTIVE || state == UI_STATE_PRESS) && (timer & 0x200)) {
    int len = wstrLen(text);
    int n = cursor < len ? cursor : len;
    int cx = x + CGraphFont::TextWidth(font, text, n);
    // xalign 0 centres the text, so the cursor moves by half the free width: a box 100 wide with
    // text 40 wide adds 30.
    if (xalign == 0) cx += (xs - CGraphFont::TextWidth(font, text, kNoLimit)) / 2;
    int h = CGraphFont::GetHeight(font);
    // A bar 3 pixels wide with the font's height, centred vertically in the box.
    grFillRect(cx, y + (ys - h) / 2, cx + 3, y + (ys + h) / 2, cursorColour);
  }
  return 0;
}
