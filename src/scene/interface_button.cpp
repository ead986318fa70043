/*
 * Builds each HUD, map or jigsaw button from one row of a fixed table indexed by its type, then
 * runs its hover, press and hint state. OnMouseMove and OnMouseDown set hoveredNow, hovered and
 * pressed. Update copies hoveredNow into hoveredBefore, so the hover sound plays once on entry,
 * and it advances the hint fade. Draw picks the sprite and label look from enabled, pressed or
 * latched, and hoveredNow, in that priority. Every draw and sound call goes through the global
 * world and is skipped without one.
 */
#include "scene/interface_button.h"

#include <cmath>
#include <cstring>

#include "graphics/sprite.h"
#include "platform/types.h"
#include "scene/hint_box.h"
#include "ui/ui_wnd.h"
#include "world/trigger_system.h"

namespace {

// One button type. The sprites and overlay are indexed like the button's sprites (normal,
// disabled, hover, pressed), and -1 means no overlay texture.
struct ButtonRow {
  float x, y, w, h;
  int circular;
  int sprites[4];
  int overlay[4];
  int sounds;  // 0 none, 1 default, 2 plasma
  const char* hintKey;
  const char* label;
  int labelFont;
  int labelStyle;  // 0 none, 1 map buttons (offsets 0, -6, -3), 2 top bar buttons
  int hidden;
  int fadeOut;
};


const ButtonRow kRows[16] = {
    {701, 176, 49, 49, 1, {7, 11, 6, 10}, {12, 13, 12, 12}, 2, "PLASMATRON_HINT", nullptr, -1, 0, 0, 0},
    {649, 145, 49, 49, 1, {7, 11, 6, 10}, {14, 15, 14, 14}, 0, "HINT_HINT", nullptr, -1, 0, 0, 0},
    {750, 145, 49, 49, 1, {7, 11, 6, 10}, {20, 21, 20, 20}, 0, "MAP_HINT", nullptr, -1, 0, 1, 0},
    {0, 353, 67, 67, 0, {40, 40, 41, 40}, {-1, -1, -1, -1}, 0, "ROTATE_HINT", nullptr, -1, 0, 0, 0},
    {750, 145, 49, 49, 1, {7, 11, 6, 10}, {20, 21, 20, 20}, 1, "DIARY_HINT", nullptr, -1, 0, 0, 0},
    {3, 552, 179, 46, 0, {82, 85, 83, 84}, {-1, -1, -1, -1}, 1, "MAP_MENU_HINT", "MAP_MENU_TEXT", 3, 1, 0, 0},
    {618, 552, 179, 46, 0, {82, 85, 83, 84}, {-1, -1, -1, -1}, 1, "MAP_PLAY_HINT", "MAP_PLAY_TEXT", 3, 1, 0, 0},
    {533, 553, 44, 43, 0, {86, 89, 87, 88}, {-1, -1, -1, -1}, 1, "MAP_LEFT_HINT", nullptr, -1, 0, 0, 0},
    {223, 553, 44, 43, 0, {90, 93, 91, 92}, {-1, -1, -1, -1}, 1, "MAP_RIGHT_HINT", nullptr, -1, 0, 0, 0},
    {670, 2, 110, 24, 0, {96, 95, 95, 97}, {-1, -1, -1, -1}, 1, "MENU_HINT", "MENU_TEXT", 4, 2, 0, 0},
    {200, 24, 67, 67, 0, {40, 40, 41, 40}, {-1, -1, -1, -1}, 0, "ROTATE_HINT", nullptr, -1, 0, 0, 0},
    {380, 518, 67, 67, 0, {40, 40, 41, 40}, {-1, -1, -1, -1}, 0, "ROTATE_HINT", nullptr, -1, 0, 0, 0},
    {670, 2, 110, 24, 0, {96, 95, 95, 97}, {-1, -1, -1, -1}, 1, "REPLAY_MENU_HINT", "REPLAY_MENU_TEXT", 4, 2, 0, 0},
    {671, 187, 110, 24, 0, {96, 95, 95, 97}, {-1, -1, -1, -1}, 1, "REPLAY_RULE_HINT", "REPLAY_RULE_TEXT", 4, 2, 0, 0},
    {311, 536, 179, 46, 0, {82, 85, 83, 84}, {-1, -1, -1, -1}, 1, "MAP_WIN_GAME_HINT", "MAP_WIN_GAME_TEXT", 3, 1, 1, 0},
    {671, 229, 110, 24, 0, {96, 95, 95, 97}, {-1, -1, -1, -1}, 1, "REPLAY_RULE_HINT", "REPLAY_RULE_TEXT", 4, 2, 0, 1},
};

constexpr int kHintKeySize = 100;

}  // namespace

CInterfaceButton::CInterfaceButton(int buttonType) : type(buttonType) {
  // An out-of-range type keeps the member defaults: no hint key, no sprites, invisible.
  if (buttonType < 0 || buttonType > 15) return;
  const ButtonRow& row = kRows[buttonType];
  // The buffer is value-initialised to zeros, so copying at most 99 bytes always leaves a
  // terminator.
  hintKey = new char[kHintKeySize]();
  std::strncpy(hintKey, row.hintKey, kHintKeySize - 1);
  x = row.x;
  y = row.y;
  width = row.w;
  height = row.h;
  circular = row.circular;
  if (row.circular) {
    // Every circular row is 49 pixels square, so the circle is centred in the box with a radius of
    // half its width.
    center[0] = row.x + 24.5f;
    center[1] = row.y + 24.5f;
    radius = 24.5f;
  } else {
    // Right and bottom are exclusive in HitTest. Row 7 (x 533, width 44) accepts px 533 to 576.
    hitRect[0] = int(row.x);
    hitRect[1] = int(row.y);
    hitRect[2] = int(row.x + row.w);
    hitRect[3] = int(row.y + row.h);
  }
  std::memcpy(sprites, row.sprites, sizeof(sprites));
  std::memcpy(overlaySprites, row.overlay, sizeof(overlaySprites));
  // Sound kind 1 keeps the default menu_toggle and menu_click names.
  if (row.sounds == 0) {
    hoverSound = nullptr;
    clickSound = nullptr;
  } else if (row.sounds == 2) {
    hoverSound = "plasma_toggle";
    clickSound = "plasma_click";
  }
  if (row.label) {
    labelText = g_TriggerSystem ? g_TriggerSystem->FindTextIndex(row.label) : -1;
    labelFont = row.labelFont;
  }
  if (row.labelStyle == 1) {
    labelDx = 0;
    labelDyNormal = -6;
    labelDyPressed = -3;
    stateGlyphs = 1;
  } else if (row.labelStyle == 2) {
    stateGlyphs = 1;
    hintBelow = 1;
  }
  // Rows marked fadeOut start at fade 0, so they take no input and are not drawn until the owner
  // raises the fade. Hidden rows start invisible.
  fade = row.fadeOut ? 0.0f : 1.0f;
  visible = row.hidden ? 0 : 1;
  enabled = 1;
  hovered = 1;
}

CInterfaceButton::~CInterfaceButton() { delete[] hintKey; }

int CInterfaceButton::HitTest(int px, int py) const {
  if (circular) {
    float dx = float(px) - center[0];
    float dy = float(py) - center[1];
    return std::sqrt(dx * dx + dy * dy) <= radius ? 1 : 0;
  }
  return (px >= hitRect[0] && px < hitRect[2] && py >= hitRect[1] && py < hitRect[3]) ? 1 : 0;
}

int CInterfaceButton::OnMouseMove(int /*key*/, int packedPos) {
  if (!visible || !enabled || fade < 1.0f) return 0;
  int px = packedX(uint32_t(packedPos));
  int py = packedY(uint32_t(packedPos));
  if (!HitTest(px, py)) return 0;
  hoveredNow = 1;
  hovered = 1;
  // The sound plays only when the pointer was not over the button at the previous Update, because
  // hoveredBefore is refreshed there from hoveredNow.
  if (!hoveredBefore && hoverSound && g_TriggerSystem) g_TriggerSystem->PlaySoundPos(hoverSound, float(px), float(py));
  hoveredBefore = 1;
  return 1;
}

int CInterfaceButton::OnMouseDown(int key, int packedPos) {
  if (key != UI_KEY_MOUSE_LEFT) return 0;
  if (!visible || !enabled || fade < 1.0f) return 0;
  int px = packedX(uint32_t(packedPos));
  int py = packedY(uint32_t(packedPos));
  if (!HitTest(px, py)) return 0;
  hoveredBefore = 1;
  hoveredNow = 1;
  hovered = 1;
  // A latched button already looks pressed, so a press on it does not set pressed. pressSound is
  // null unless the owner sets one.
  pressed = latched ? 0 : 1;
  if (pressSound && g_TriggerSystem) g_TriggerSystem->PlaySoundPos(pressSound, float(px), float(py));
  return 1;
}

int CInterfaceButton::Update(float dt) {
  hoveredBefore = hoveredNow;
  // Keeps a latched button from holding a stale press that would change its label offset after
  // unlatching.
  if (latched) pressed = 0;
  if (hovered) {
    // The hint waits for hoverDelay to reach 1, which takes 0.2 s at 5 per second. It then fades
    // in at 2 per second (0.5 s to full) and fades out at 4 per second (0.25 s).
    hoverDelay += 5.0f * dt;
    if (hoverDelay >= 1.0f) {
      hoverDelay = 1.0f;
      hintAlpha += 2.0f * dt;
      if (hintAlpha > 1.0f) hintAlpha = 1.0f;
    } else {
      hintAlpha -= 4.0f * dt;
      if (hintAlpha < 0.0f) hintAlpha = 0.0f;
    }
  } else {
    hoverDelay = 0.0f;
    hintAlpha -= 4.0f * dt;
    if (hintAlpha < 0.0f) hintAlpha = 0.0f;
  }
  return 1;
}

namespace {

// The material and colour of both sprite layers at the button's fade.
void fadedLook(const CInterfaceButton& b, uint32_t colour, sMaterial* m, uint32_t* c) {
  // With alpha blending only the alpha is scaled by the fade. The additive material expects
  // pre-multiplied colour, so all four channels are scaled.
  if (b.blendAlpha) {
    *m = HUD_MATERIAL_ALPHA;
    *c = hudScaleAlpha(colour, b.fade);
  } else {
    *m = HUD_MATERIAL_ADD;
    *c = hudScaleAll(colour, b.fade);
  }
}

}  // namespace

int CInterfaceButton::Draw() {
  if (!visible || fade <= 0.0f) return 0;
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return 1;
  // Sprite slot, label colour slot and glyph row of the state.
  int slot, colourSlot, row;
  // Disabled wins over pressed, which wins over hover. The sprite slot follows the sprites order
  // normal, disabled, hover, pressed.
  if (!enabled) {
    slot = 1, colourSlot = 3, row = 0;
  } else if (pressed || latched) {
    slot = 3, colourSlot = 2, row = 3;
  } else if (hoveredNow) {
    slot = 2, colourSlot = 1, row = 2;
  } else {
    slot = 0, colourSlot = 0, row = 1;
  }
  sMaterial m;
  uint32_t c;
  fadedLook(*this, color, &m, &c);
  hudDrawTexture(sprites[slot], int(x), int(y), int(width), int(height), m, c);
  hudDrawTexture(overlaySprites[slot], int(x), int(y), int(width), int(height), m, c);
  if (labelText >= 0) {
    const char16_t* text = world->GetText(labelText);
    if (text) {
      uint32_t lc;
      sMaterial lm;
      // Buttons with state glyphs always use the first label colour and show the state through the
      // glyph row instead.
      fadedLook(*this, stateGlyphs ? labelColors[0] : labelColors[colourSlot], &lm, &lc);
      float lx = x + width / 2.0f + float(labelDx);
      float ly = y + height / 2.0f + float((pressed || latched) ? labelDyPressed : labelDyNormal);
      world->DrawText(labelFont, text, lx, ly, labelScale, lm, lc, stateGlyphs ? row : 0, 0, 0);
    }
  }
  return 1;
}

int CInterfaceButton::DrawGlow(float t) {
  // t outside 0..1 draws nothing. Inside it, the time passed to the texture draw is trunc(t ×
  // 949), so t 0.5 gives 474.
  if (!visible || t < 0.0f || t > 1.0f || fade <= 0.0f) return 0;
  sMaterial m;
  uint32_t c;
  fadedLook(*this, color, &m, &c);
  if (g_TriggerSystem) hudDrawTexture(94, int(x), int(y), int(width), int(height), m, c, int(t * 949.0f));
  return 1;
}

int CInterfaceButton::DrawHint() {
  if (!visible || hintAlpha <= 0.0f) return 0;
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return 1;
  const char16_t* text = world->GetTextByName(hintKey);
  int h1 = HintBoxCapHeight();
  float cy = y + height / 2.0f;
  // Below the button when hintBelow is set, otherwise ending at the button's top edge, one cap
  // height above it.
  float top = hintBelow ? cy + height / 2.0f : cy - height / 2.0f - float(h1);
  DrawHintBox(text, x + width / 2.0f, top, 800.0f, hintAlpha);
  return 1;
}

void CTriggerSystem::ResetHudButtons() {
  if (hudButtons.GetSize() >= 4) {
    for (int i = 0; i < 4; ++i) {
      // Only the first two buttons of each list stay visible, and a list shorter than expected is
      // left untouched.
      if (hudButtons[i]) hudButtons[i]->visible = i < 2 ? 1 : 0;
    }
  }
  if (hudButtons2.GetSize() >= 3) {
    for (int i = 0; i < 3; ++i) {
      if (hudButtons2[i]) hudButtons2[i]->visible = i < 2 ? 1 : 0;
    }
  }
}
