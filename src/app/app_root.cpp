#include "app/app_root.h"

#include "app/game.h"
#include "app/game_screen.h"
#include "app/splash.h"
#include "graphics/gr.h"
#include "platform/settings.h"

UIAppRoot::UIAppRoot() {
  UIWnd* splash = new UIMenuSplashScreen();
  AddChild(splash);
  splash->SetName("SplashScreen");
  altHeld = 0;
  enterHeld = 0;
}

int UIAppRoot::OnKeyDown(int key, uint32_t lParam) {
  if (key == APP_KEY_ENTER) enterHeld = 1;
  if (key == APP_KEY_ALT) altHeld = 1;
  // Deviation: Alt+Enter toggles on the key press, not at the next step: a quick tap is often released before it.
  if (altHeld && enterHeld) {
    ToggleFullScreen();
    // Deviation: the toggling press is not passed on to the top screen, where its Enter pressed the lit widget.
    // (The options' own screen-mode switch toggled the mode straight back.)
    enterToggled = 1;
    return 1;
  }
  // The Enter that toggled stays the toggle's until it is released: its repeats, passed on,
  // pressed the lit widget too (the same departure as above).
  if (key == APP_KEY_ENTER && enterToggled) return 1;
  return UIWnd::OnKeyDown(key, lParam);
}

void UIAppRoot::ToggleFullScreen() {
  // Both keys are taken: one press toggles once, even if both stay down.
  altHeld = 0;
  enterHeld = 0;
  int w = 0, h = 0, bpp = 0, fs = 0;
  grGetMode(w, h, bpp, fs);
  int newFs = fs ? 0 : 1;
  grInit(w, h, bpp, newFs, nullptr);
  gameIniSetInt("main", "fullscreen", newFs);
  ++fullScreenToggles;
}

int UIAppRoot::OnKeyUp(int key, uint32_t lParam) {
  if (key == APP_KEY_ENTER) enterHeld = 0;
  if (key == APP_KEY_ENTER && enterToggled) {
    enterToggled = 0;
    return 1;
  }
  if (key == APP_KEY_ALT) altHeld = 0;
  return UIWnd::OnKeyUp(key, lParam);
}

int UIAppRoot::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  mousePos = lParam;
  mouseSeen = 1;
  UIWnd* c = GetCurrentChild();
  return c ? c->OnMouseMove(wParam, lParam) : 0;
}

void UIAppRoot::RemoveChild(UIWnd* child) {
  UIWnd* before = GetCurrentChild();
  UIWnd::RemoveChild(child);
  // Deviation: the uncovered screen takes the hover at the mouse, not the one the click that opened the dialog left.
  // Without this it keeps that highlight until the next mouse move, wherever the mouse is now.
  UIWnd* top = GetCurrentChild();
  if (top && top != before && mouseSeen) {
    top->RefreshHoverAt(mousePos);
    RefreshWorldHover(top);
  }
}

void UIAppRoot::RefreshWorldHover(UIWnd* screen) {
  // Deviation: a game screen coming on top hands the world the mouse where it is now, so no stale hover stays.
  // The world's buttons keep the hover (and so the hint box) they had when the moves last
  // reached them: from their construction, or from the click that opened a dialog.
  if (mouseSeen && dynamic_cast<UIGameScreenBase*>(screen) && screen == GetCurrentChild())
    screen->OnMouseMove(0, mousePos);
}

void UIAppRootPushScreen(UIWnd* screen) {
  if (!g_AppRoot || !screen) return;
  g_AppRoot->AddChild(screen);
  // Deviation: a screen opened under a resting mouse lights what is under it, so its first click acts without a move.
  if (g_AppRoot->mouseSeen && screen == g_AppRoot->GetCurrentChild()) screen->RefreshHoverAt(g_AppRoot->mousePos);
  g_AppRoot->RefreshWorldHover(screen);
}

void UIAppRootPopScreen(UIWnd* screen) {
  if (g_AppRoot && screen) g_AppRoot->RemoveChild(screen);
}

UIWnd* appScreenBelow(const UIWnd* screen) {
  if (!g_AppRoot || !screen) return nullptr;
  for (int i = 1; g_AppRoot->children[i]; ++i)
    if (g_AppRoot->children[i] == screen) return g_AppRoot->children[i - 1];
  return nullptr;
}

UIWnd* appScreenFromTop(int n) {
  if (!g_AppRoot) return nullptr;
  int i = g_AppRoot->CountChildren() - 1 - n;
  return i >= 0 ? g_AppRoot->children[i] : nullptr;
}

UIWnd* appFindScreen(const char* name) {
  return g_AppRoot ? g_AppRoot->FindChild(name) : nullptr;
}
