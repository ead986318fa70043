// Buttons: UIWndButtonPrompt adds an owned prompt widget shown while the button is active;
// UIWndButtonIE draws a left piece, a stretched middle and a right piece per state.
#pragma once

#include "ui/ui_sprite.h"

class UIWndButtonPrompt : public UIWndSprite {
 public:
  ~UIWndButtonPrompt() override;
  void Load(const char* ini, const char* section) override;
  void OnFocusChanged() override;
  int Draw() override;

  UIWnd* prompt = nullptr;  // owned, not a child
};

class UIWndButtonIE : public UIWndButtonPrompt {
 public:
  void Load(const char* ini, const char* section) override;
  int Draw() override;

 protected:
  // The three pieces, label, debug frame and prompt; children are not drawn.
  void DrawPieces();
};
