// The options menu: sound and music volume sliders, a full-screen switch and a tips switch.
// Each change is applied and stored at once; "ok" only closes the menu.
#pragma once

#include "app/dialogs.h"

class UIMenuOptions : public UIDialogBase {
 public:
  UIMenuOptions();
  int OnCommand(UIWnd* sender) override;
  int Update(int ms) override;

 private:
  // The full-screen switch shows the display's mode (Alt+Enter changes it behind the menu).
  void ShowScreenMode();
};
