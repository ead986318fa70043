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
  // The full-screen switch shows the display's mode, its label in the switch's own look (lit
  // only under the mouse).
  void ShowScreenMode();
  // Makes the item current in a two-position switch, its label in the switch's own look.
  static void ShowItem(UIWnd* sw, int item);

  // The Alt+Enter toggles the switch has followed. Only they move it: after a click it keeps
  // the position the player gave it, whatever mode the display ends up in.
  uint32_t togglesShown = 0;
};
