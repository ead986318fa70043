// UIBaseMenu: the base of every full screen except the splash screen. Keys are ignored until
// the menu has been updated once, Up/Down/Home/End move the selection among its buttons, and
// update and draw report "handled" so the screens below stay still. Also the shared menu fade.
#pragma once

#include "ui/ui_sprite.h"

class cMenuFxList;

constexpr int APP_KEY_UP = 38;
constexpr int APP_KEY_DOWN = 40;

class UIBaseMenu : public UIWndSprite {
 public:
  // Pauses the calling thread for 10 ms, as every menu construction does.
  UIBaseMenu();

  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int OnMouseMove(uint32_t wParam, uint32_t lParam) override;
  int Update(int ms) override;
  int Draw() override;

  // Creates the widget of a layout section (by its "type"), adds it, gives it the menu's font
  // when it has none, loads it and sets its state; null when the section names no known type.
  UIWnd* AddLayoutWidget(const char* ini, const char* section, int state);
};

// Menu fade states.
enum : int { MENU_FADE_IN = 0, MENU_FADE_IDLE = 1, MENU_FADE_OUT = 2, MENU_FADE_ACTION = 3 };

// The fade fields every fading menu keeps.
struct MenuFade {
  int state = MENU_FADE_IN;
  float fadeIn = 0.4f;
  float fadeOut = 0.2f;
  float actionTime = 0.5f;
  float clock = 0.0f;

  // The fade factor: clock / fade-in while fading in, 1 - clock / fade-out while fading out,
  // else 1.
  float Factor() const;
  void Start(int s) {
    state = s;
    clock = 0.0f;
  }
};

// Requests the menu music (type 1, no custom track) when a music manager exists.
void appMenuMusic();
// The dark-blue veil over the whole screen with alpha min(255, k x 196); nothing at alpha 0.
void appDrawVeil(float k);
// White with alpha min(255, k x 255), truncated.
uint32_t appFadeColour(float k);
