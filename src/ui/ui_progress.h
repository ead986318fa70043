// UIProgress: a slider or progress bar with a value 0..1. Its items are 0 the empty track,
// 1 the filled track and 2 the thumb. The arrow keys step it by 0.1 (repeating every 200 ms
// while held), a click or a drag sets it from the point; each change is sent to the parent.
#pragma once

#include "ui/ui_switch.h"

class UIProgress : public UISwitch {
 public:
  void Load(const char* ini, const char* section) override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnKeyUp(int key, uint32_t lParam) override;
  int OnMouseMove(uint32_t wParam, uint32_t lParam) override;
  int Update(int ms) override;
  int Draw() override;
  void SetValue(float v) override;
  float GetValue() override;

  float value = 0.0f;
  int32_t repeat = 0;  // widget timer at the last key step, negative for leftward; 0 none
  int32_t vertical = 0;

 private:
  UIWnd* Bar();
  UIWnd* Thumb();
  int TrackStart();
  int TrackLength();
  void SetFromPoint(uint32_t lParam);
};
