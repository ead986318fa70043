// The title screen (UIMenuMain, "MENU_MAIN") and the pause menu over a running game
// (UIMenuGame, "MENU_GAME"): the same animated backdrop (a scrolling strip, four looping hair
// animations, a translucent tail) under the logo and the buttons.
#pragma once

#include "app/base_menu.h"

struct CSprite;

class UIMenuBackdrop : public UIBaseMenu {
 public:
  ~UIMenuBackdrop() override;
  // Scroll, hair timers, widgets; requests the menu music. Returns 1.
  int Update(int ms) override;

  CSprite* tail = nullptr;
  CSprite* hair[4] = {};
  int32_t hairTimer[4] = {};
  float scroll = 0.0f;

 protected:
  void BuildBackdrop(const char* ini, const char* firstHair, const char* const* sections, const int* states, int n);
  // The named widget through its own Draw, when it exists.
  void DrawWidget(const char* name);
  void DrawHair(int i, bool menuColour);
  void DrawTail(uint32_t colour);
};

class UIMenuMain : public UIMenuBackdrop {
 public:
  UIMenuMain();
  int OnCommand(UIWnd* sender) override;
  int OnMouseMove(uint32_t wParam, uint32_t lParam) override;
  int Draw() override;
};

class UIMenuGame : public UIMenuBackdrop {
 public:
  UIMenuGame();
  int OnCommand(UIWnd* sender) override;
  int Draw() override;
};

constexpr int HAIR_X[4] = {29, 623, 612, 492};
constexpr int HAIR_Y[4] = {140, 119, 164, 99};
