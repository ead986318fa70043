// UIEditIE: a one-line edit field. Characters are inserted at the cursor while the text stays
// shorter than the maximum length and narrower than the box; Backspace, Delete, Home, End
// and the arrows arrive as key-down events; Enter released sends the command.
#pragma once

#include "ui/ui_button.h"

class UIEditIE : public UIWndButtonIE {
 public:
  void Load(const char* ini, const char* section) override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int OnChar(int ch, uint32_t lParam) override;
  int Draw() override;
  void SetValue(float value) override;

  uint16_t cursor = 0;                // index into the text
  uint16_t maxLength = UI_TEXT_SIZE;  // the text stays below maxLength - 1 characters
  uint32_t cursorColour = 0xFFFFFFFFu;
};
