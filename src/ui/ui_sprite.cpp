/*
 * A picture or button widget. Load adds the drawn sprite size and its alignment to the base keys.
 * The two key handlers turn a press and a later release on the widget into a command sent up to
 * the parent. Draw places the current state's sprite in the box, then draws the label, the bounds
 * and the children.
 */
#include "ui/ui_sprite.h"

#include "graphics/gr.h"
#include "platform/types.h"
#include "ui/ui_layout.h"

void UIWndSprite::Load(const char* ini, const char* section) {
  UIWnd::Load(ini, section);
  xsSpr = int16_t(uiReadInt(ini, section, "xsSpr", 0));
  ysSpr = int16_t(uiReadInt(ini, section, "ysSpr", 0));
  xalignSpr = int8_t(uiReadInt(ini, section, "xalignSpr", -1));
  yalignSpr = int8_t(uiReadInt(ini, section, "yalignSpr", -1));
}

int UIWndSprite::OnKeyDown(int key, uint32_t lParam) {
  // The current child gets the key first. Only an active widget becomes pressed, and a mouse press
  // counts only inside the box.
  if (state == UI_STATE_IGNORE) return 0;
  if (UIWnd::OnKeyDown(key, lParam)) return 1;
  if (state == UI_STATE_ACTIVE &&
      (key == UI_KEY_ENTER || (key == UI_KEY_LBUTTON && HitTest(packedX(lParam), packedY(lParam))))) {
    SetState(UI_STATE_PRESS);
    return 1;
  }
  return 0;
}

int UIWndSprite::OnKeyUp(int key, uint32_t lParam) {
  if (state == UI_STATE_IGNORE) return 0;
  if (UIWnd::OnKeyUp(key, lParam)) return 1;
  // A release only counts while pressed. A mouse release outside the box returns 0 and leaves the
  // widget pressed.
  if (state == UI_STATE_PRESS &&
      (key == UI_KEY_ENTER || (key == UI_KEY_LBUTTON && HitTest(packedX(lParam), packedY(lParam))))) {
    SetState(UI_STATE_ACTIVE);
    return OnCommand(this);
  }
  return 0;
}

int UIWndSprite::Draw() {
  if (disabled) return 0;
  CSprite* s = state < 4 ? sprites[state] : nullptr;
  if (s) {
    int w = xsSpr;
    // An explicit size is mirrored when its flip bit is set. The sprite's own size is never
    // negated here.
    if (w == 0)
      w = s->width;
    else if (flip & (1 << state))
      w = -w;
    int h = ysSpr;
    if (h == 0)
      h = s->height;
    else if (flip & (1 << (state + 4)))
      h = -h;
    int aw = w < 0 ? -w : w, ah = h < 0 ? -h : h;
    // Below 0 keeps the left edge, 0 centres and above 0 aligns right, using the unsigned size.
    // For example, xs 100, width 40 and align 0 give left = x + 30.
    int left = xalignSpr < 0 ? x : (xalignSpr == 0 ? x + (xs - aw) / 2 : x + xs - aw);
    int top = yalignSpr < 0 ? y : (yalignSpr == 0 ? y + (ys - ah) / 2 : y + ys - ah);
    grDrawRegion(uiMaterial(colour), left, top, w, h, s, 0, 0, s->width, s->height, colour, 0);
  }
  DrawLabel();
  DrawBounds();
  for (int i = 0; i < UI_MAX_CHILDREN && children[i]; ++i) children[i]->Draw();
  return 0;
}
