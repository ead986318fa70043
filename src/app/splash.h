// The first two screens of every run: the splash pictures, then the first screen that loads
// all game data in twelve steps (drawing its progress bar between them) and waits for a key.
#pragma once

#include "app/base_menu.h"

struct CSprite;

class UIMenuSplashScreen : public UIWnd {
 public:
  UIMenuSplashScreen();
  ~UIMenuSplashScreen() override;
  void NextSplash();
  int Update(int ms) override;
  int Draw() override;

  uint8_t done = 0;
  int next = 0;
  int count = 0;
  int time = 0;
  int elapsed = 0;
  CSprite* picture = nullptr;
};

class UIFirstScreen : public UIBaseMenu {
 public:
  UIFirstScreen();
  int OnKeyDown(int key, uint32_t lParam) override;
  int Update(int ms) override;
  int Draw() override;

  // Sets the progress value, draws the whole screen stack and presents the frame.
  void ShowProgress(float p);

  uint8_t finished = 0;
  int sinceFinished = 0;
};

// Fills an empty high-score table from data/menu/scores.ini [dflt_scores].
void SeedDefaultScores();

// Called with each progress value the first screen shows (tests record the steps).
extern void (*g_FirstScreenProgressHook)(float value);
