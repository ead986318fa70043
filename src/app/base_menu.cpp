/*
 * Base behaviour shared by the menus. Keys are reported as handled and dropped while timer is 0,
 * and the base window gets the first chance at each key. Unhandled arrow, Home and End keys then
 * move the selection among the children. The file also holds the menu fade factor and helpers for
 * menu music, the full-screen veil and the fade colour.
 */
#include "app/base_menu.h"

#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/timer.h"
#include "sound/music_manager.h"
#include "ui/ui_factory.h"

UIBaseMenu::UIBaseMenu() {
  timerSleep(10);
}

int UIBaseMenu::OnKeyDown(int key, uint32_t lParam) {
  // While timer is 0, every key is reported as handled, so nothing below reacts to it.
  if (timer == 0) return 1;
  return UIWndSprite::OnKeyDown(key, lParam);
}

int UIBaseMenu::OnKeyUp(int key, uint32_t lParam) {
  // The key-up of the key that opened the menu is swallowed.
  if (timer == 0) return 1;
  int r = UIWndSprite::OnKeyUp(key, lParam);
  if (r) return r;
  // The child count is needed only for End, which selects the last child.
  int n = CountChildren();
  switch (key) {
    case APP_KEY_UP:
      SelectChild(current - 1, -1);
      return 1;
    case APP_KEY_DOWN:
      SelectChild(current + 1, 1);
      return 1;
    case UI_KEY_HOME:
      SelectChild(0, 1);
      return 1;
    case UI_KEY_END:
      SelectChild(n - 1, -1);
      return 1;
    default:
      // r is 0 here, so keys other than the four navigation keys pass on unhandled.
      return r;
  }
}

int UIBaseMenu::OnMouseMove(uint32_t wParam, uint32_t lParam) {
  HoverChildAt(wParam, lParam);
  if (UIWnd* c = GetCurrentChild()) c->OnMouseMove(wParam, lParam);
  // Answers 0 whatever the hovered child did.
  return 0;
}

int UIBaseMenu::Update(int ms) {
  UIWnd::Update(ms);
  return 1;
}

int UIBaseMenu::Draw() {
  UIWndSprite::Draw();
  return 1;
}

UIWnd* UIBaseMenu::AddLayoutWidget(const char* ini, const char* section, int state) {
  // A section with no "type" gives an empty string here. When UIWndCreate knows no such type, the
  // result is null.
  UIWnd* w = UIWndCreate(iniGetString(ini, section, "type", ""));
  if (!w) return nullptr;
  if (!AddChild(w)) {
    // A widget the menu would not take is deleted here, so nothing is left owning it.
    delete w;
    return nullptr;
  }
  w->Load(ini, section);
  w->SetState(state);
  return w;
}

float MenuFade::Factor() const {
  // The factor is not clamped. Fading in with fadeIn 0.4 and clock 0.1 gives 0.25; fading out with
  // fadeOut 0.2 and clock 0.05 gives 0.75. A fade length of 0 gives 1 when fading in and 0 when
  // fading out.
  if (state == MENU_FADE_IN) return fadeIn > 0.0f ? clock / fadeIn : 1.0f;
  if (state == MENU_FADE_OUT) return fadeOut > 0.0f ? 1.0f - clock / fadeOut : 0.0f;
  return 1.0f;
}

void appMenuMusic() {
  if (!g_MusicManager) return;
  g_MusicManager->SetTrack(nullptr);
  g_MusicManager->SetMusicType(MUSIC_MENU);
}

void appDrawVeil(float k) {
  // The alpha goes in the top byte. For example, k 0.5 gives 98, and k 2 gives 392, which is
  // clamped to 255. A k at or below 0, or small enough to truncate to 0, draws nothing.
  int a = int(k * 196.0f);
  if (a > 255) a = 255;
  if (a > 0) grFillRect(0, 0, 800, 600, uint32_t(a) << 24 | 0x000020u);
}

uint32_t appFadeColour(float k) {
  // k 0.5 gives 127 after truncation, and a negative k is clamped to 0.
  int b = int(k * 255.0f);
  if (b > 255) b = 255;
  if (b < 0) b = 0;
  return uint32_t(b) << 24 | 0x00FFFFFFu;
}
