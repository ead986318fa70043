// A HUD button of the level, the diary bar or the map screen: its type (0 to 15) and the
// state the world reads and writes. Drawing, input and the per-type look come with the HUD.
#pragma once

#include <cstdint>

class CInterfaceButton {
 public:
  explicit CInterfaceButton(int buttonType) : type(buttonType) {}
  virtual ~CInterfaceButton() = default;
  CInterfaceButton(const CInterfaceButton&) = delete;
  CInterfaceButton& operator=(const CInterfaceButton&) = delete;

  int32_t type = 0;
  int32_t visible = 1;
  int32_t enabled = 1;
  float visibleFade = 1.0f;  // input only at 1.0 or more
  int32_t toggle = 0;
  int32_t pressed = 0;
  int32_t hovered = 0;
  int32_t hoveredBefore = 0;
  int32_t clicked = 0;
  const char* clickSound = nullptr;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  int32_t hitShape = 0;
};
