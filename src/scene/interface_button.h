// A button of the level HUD, the diary bar, the map screen or a jigsaw minigame. Its type
// (0 to 15) fixes position, size, hit shape, sprites, sounds, hint key and label; the owner
// decides what a press means and sets visibility, enabling, fade and latching.
#pragma once

#include <cstdint>

class CInterfaceButton {
 public:
  explicit CInterfaceButton(int buttonType);
  virtual ~CInterfaceButton();
  CInterfaceButton(const CInterfaceButton&) = delete;
  CInterfaceButton& operator=(const CInterfaceButton&) = delete;

  // 1 when the point lies in the hit shape (visibility and fade are not tested).
  int HitTest(int px, int py) const;
  // Input reaches a button only while it is visible, enabled and fully faded in.
  int OnMouseMove(int key, int packedPos);
  int OnMouseDown(int key, int packedPos);
  // The hint timing step; dt in seconds. Returns 1.
  int Update(float dt);
  int Draw();
  // The glow texture over the button at progress t (0..1).
  int DrawGlow(float t);
  int DrawHint();
  // Release of a pressed button: defined with the world's HUD handling.
  int OnMouseUp(int key, int packedPos);

  int32_t hoveredBefore = 0;
  const char* hoverSound = "menu_toggle";
  const char* pressSound = nullptr;
  const char* clickSound = "menu_click";
  int32_t labelDx = 0;
  int32_t labelDyNormal = 0;
  int32_t labelDyPressed = 0;
  int32_t stateGlyphs = 0;
  int32_t type = 0;
  float hintAlpha = 0.0f;
  float hoverDelay = 0.0f;
  int32_t hovered = 0;
  int32_t labelText = -1;
  int32_t labelFont = -1;
  float labelScale = 1.0f;
  uint32_t labelColors[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  int32_t hintBelow = 0;
  char* hintKey = nullptr;  // 100-byte buffer
  int32_t circular = 0;     // circular hit shape
  int32_t hitRect[4] = {0, 0, 0, 0};
  float center[2] = {0.0f, 0.0f};
  float radius = 0.0f;
  int32_t blendAlpha = 1;
  uint32_t color = 0xFFFFFFFFu;
  float x = 0.0f;  // the drawn box
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float fade = 0.0f;  // input only at 1.0 or more, drawn above 0
  int32_t visible = 0;
  int32_t enabled = 0;
  int32_t latched = 0;  // shows the pressed look permanently; a press does not set pressed
  int32_t pressed = 0;
  int32_t hoveredNow = 0;                 // hovered since the owner last cleared it
  int32_t sprites[4] = {-1, -1, -1, -1};  // normal, disabled, hover, pressed
  int32_t overlaySprites[4] = {-1, -1, -1, -1};
};
