// UIAnimWnd: a sprite widget moved along key frames read from a key-frame ini (sections "0"
// to "31"); it loops through its path every last-key time.
#pragma once

#include "ui/ui_sprite.h"

constexpr int UI_ANIM_MAX_KEYS = 32;

struct UIAnimKey {
  int16_t x = 0, y = 0;
  int32_t time = 0;  // milliseconds
  uint8_t visible = 0;
};

class UIAnimWnd : public UIWndSprite {
 public:
  void Load(const char* ini, const char* section) override;
  int Update(int ms) override;
  // Reads the key frames of a key-frame ini (replacing the current ones).
  void LoadKeys(const char* keyIni);

  int32_t keyCount = 0;
  UIAnimKey keys[UI_ANIM_MAX_KEYS];
};
