// UIAppRoot: the screen stack. Its children are the screens; the one added last is on top,
// current, and alone gets input, update and draw. Owns the Alt+Enter full-screen toggle.
#pragma once

#include "ui/ui_wnd.h"

constexpr int APP_KEY_ENTER = 13;
constexpr int APP_KEY_ALT = 18;
constexpr int APP_KEY_ESCAPE = 27;

class UIAppRoot : public UIWnd {
 public:
  // Pushes the splash screen, named "SplashScreen".
  UIAppRoot();

  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int OnMouseMove(uint32_t wParam, uint32_t lParam) override;
  // Alt+Enter: the other of full screen and window, stored in game.ini [main] "fullscreen".
  void ToggleFullScreen();
  // Removes and deletes the screen; a screen that comes back on top takes the hover at the
  // last mouse position.
  void RemoveChild(UIWnd* child) override;
  // When the screen is a game screen on top, the world takes the hover at the last mouse
  // position (run when a game screen is pushed or uncovered).
  void RefreshWorldHover(UIWnd* screen);

  // Full-screen toggles made by Alt+Enter so far (screens showing the mode follow them).
  uint32_t fullScreenToggles = 0;
  uint8_t altHeld = 0;
  uint8_t enterHeld = 0;
  // The Enter key that toggled the mode is still down (its repeats and release go nowhere).
  uint8_t enterToggled = 0;
  // The position of the last mouse move, once one has arrived.
  uint32_t mousePos = 0;
  uint8_t mouseSeen = 0;
};

// The screen becomes the top of g_AppRoot's stack (null ignored).
void UIAppRootPushScreen(UIWnd* screen);
// Removes the screen from g_AppRoot's stack and deletes it.
void UIAppRootPopScreen(UIWnd* screen);
// The screen directly below the given one on the stack, null when none.
UIWnd* appScreenBelow(const UIWnd* screen);
// The screen n places below the top of the stack (0 = the top), null when none.
UIWnd* appScreenFromTop(int n);
// The screen of that name on the stack, null when none.
UIWnd* appFindScreen(const char* name);
