// The high-score table: ten rows of name and score from [default] of the user's scores.ini,
// shown over the screen that opened it, which keeps animating below.
#pragma once

#include "app/dialogs.h"

class UIMenuScores : public UIBaseMenu {
 public:
  UIMenuScores();
  ~UIMenuScores() override;
  int OnCommand(UIWnd* sender) override;
  int Update(int ms) override;
  int Draw() override;
  void ReadRows();

  char section[64] = "default";
  int namesX = 0, namesY = 0, scoresX = 0, vSpace = 0;
  CGraphFont* rowFont = nullptr;
  int scores[10] = {};
  char16_t names[10][32] = {};
  cFieldDrawer frame;
  cMenuFxList* effects = nullptr;
  MenuFade fade;
};
