// The replay gallery ("MENU_PUZZLES"): pages of 12 minigame icons (4 x 3) with page arrows.
// An icon is open when its index is below the player's "MinigameCount"; choosing one fades to
// black and starts a replay screen for that minigame.
#pragma once

#include "app/base_menu.h"
#include "platform/array.h"

struct CSprite;
class CGraphFont;
class cMenuFxList;

struct PuzzleEntry {
  char name[256] = {};
  CSprite* icon = nullptr;
  char16_t description[256] = {};
  char16_t title[256] = {};
};

class UIMenuPuzzles : public UIBaseMenu {
 public:
  explicit UIMenuPuzzles(const char* identifier);
  ~UIMenuPuzzles() override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnMouseMove(uint32_t wParam, uint32_t lParam) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int ms) override;
  int Draw() override;

  void BuildList(const char* identifier);
  void UpdatePageButtons();
  static bool IsUnlocked(int index);
  void GetCellCentre(int cell, int* x, int* y) const;
  // The description box's centre x for a cell, kept inside 40 .. 760.
  int DescriptionBoxX(int cell, int width) const;
  void DrawEntries(int cell);
  void LaunchSelected();
  void OpenPuzzleScreen(const char* name);

  MenuFade fade;
  cMenuFxList* effects = nullptr;
  TArray<PuzzleEntry*> entries;
  CSprite* frameSprite = nullptr;
  CSprite* activeFrame = nullptr;
  CSprite* lock = nullptr;
  CSprite* box[3] = {};
  CGraphFont* textFont = nullptr;
  int hovered = -1;
  int pageCount = 0;
  int page = 0;
  int selectedEntry = -1;
  int hoverTime = 0;

};
