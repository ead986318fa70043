// UISwitch: cycles through item widgets (its children; the current child is the chosen item)
// on a click, Enter or the arrow keys, and sends the command on each change.
// UISwitchSelect: a switch framed by a left and a right arrow button.
#pragma once

#include "ui/ui_button.h"

class UISwitch : public UIWndButtonIE {
 public:
  void Load(const char* ini, const char* section) override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int Update(int ms) override;
  int Draw() override;

 protected:
  // Reads the item sections named by the keys "0" ... "9" until the first empty one.
  void LoadItems(const char* ini, const char* section);
  // Chooses the next (dir 1) or previous (dir -1) item, activates it and sends the command.
  int ChooseItem(int dir);
};

class UISwitchSelect : public UISwitch {
 public:
  UISwitchSelect();
  void Load(const char* ini, const char* section) override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int Move(int dx, int dy) override;
  int Draw() override;
  UIWnd* AddChild(UIWnd* child) override;
  void SetState(int s) override;

  UIWndSprite left, right;  // the arrows, held by value
};
