// The level loading screen: the location's time, place and introduction over a dialog
// picture while the world switches to the chosen level in one blocking pass with a progress
// bar, then a prompt; any key or mouse button then removes the screen and shows the scene.
#pragma once

#include <cstdint>

#include "app/base_menu.h"

constexpr const char* LEVEL_LOADING_LAYOUT = "data/menu/level_loading.ini";
constexpr const char* LEVEL_LOADING_COMICS = "data\\load_comics.ini";

class UILevelLoadingScreen : public UIBaseMenu {
 public:
  UILevelLoadingScreen();
  ~UILevelLoadingScreen() override = default;

  int OnKeyDown(int key, uint32_t lParam) override;
  int Update(int ms) override;
  int Draw() override;
  // Sets the progress bar, draws the screen and presents the frame.
  void SetProgress(float value);

  uint8_t finished = 0;
  int32_t elapsed = 0;
  int32_t stage = 0;

 private:
  UIWnd* Child(const char* section);
  void DrawCentredText(UIWnd* w, uint32_t colour, bool withMaterial);
};

class C_Animation;
class CTriggerSystem;

// The pauses of the loading pass (milliseconds on the millisecond clock); tests replace it.
extern void (*g_LevelLoadingWait)(int ms);
// The world's level switch (by default CTriggerSystem::SetCurrentLevel); tests replace it.
extern void (*g_LevelLoadingSetLevel)(CTriggerSystem* world, int index);
// Gives a loaded comics animation the comics prompt as its draw callback (installed by the
// shell; nothing when empty).
extern void (*g_LevelLoadingComicsPrompt)(C_Animation* comics);
