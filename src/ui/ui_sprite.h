// UIWndSprite: a picture or button widget. Draws its state sprite placed in its box, its
// label and then its children in the order they were added. A press of Enter or of the left
// button inside it while active, released in the same way, is a click: the widget sends
// OnCommand (itself) to its parent.
#pragma once

#include "ui/ui_wnd.h"

class UIWndSprite : public UIWnd {
 public:
  void Load(const char* ini, const char* section) override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int Draw() override;

  int16_t xsSpr = 0, ysSpr = 0;           // drawn sprite size; 0 = the sprite's own
  int8_t xalignSpr = -1, yalignSpr = -1;  // sprite placement in the box
};

// Keys that press and release widgets, and the escape key.
constexpr int UI_KEY_LBUTTON = 1;
constexpr int UI_KEY_BACKSPACE = 8;
constexpr int UI_KEY_ENTER = 13;
constexpr int UI_KEY_ESCAPE = 27;
constexpr int UI_KEY_END = 35;
constexpr int UI_KEY_HOME = 36;
constexpr int UI_KEY_LEFT = 37;
constexpr int UI_KEY_RIGHT = 39;
constexpr int UI_KEY_DELETE = 46;
