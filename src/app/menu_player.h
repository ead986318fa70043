// Player profiles: the list (pick, create, delete; at most five players), the delete
// confirmation and the new-player dialog with its name filter.
#pragma once

#include "app/dialogs.h"

constexpr int PLAYER_MAX = 5;
constexpr int PLAYER_NAME_SIZE = 32;

class UIMenuPlayer : public UIDialogBase {
 public:
  UIMenuPlayer();
  ~UIMenuPlayer() override;
  int OnCommand(UIWnd* sender) override;
  int Update(int ms) override;
  int Draw() override;

  // Gives the button of the selected name the four [player] state sprites, takes them from
  // every other player button.
  void MarkSelected();

  int playerCount = 0;
  char names[PLAYER_MAX][PLAYER_NAME_SIZE] = {};
  char selected[PLAYER_NAME_SIZE] = {};
  int vSpace = 0, namesX = 0, namesY = 0;
  CGraphFont* playerFont = nullptr;
  UIWnd* buttons[PLAYER_MAX] = {};
};

class UIMenuPlayerConfirm : public UIBaseMenu {
 public:
  explicit UIMenuPlayerConfirm(const char* name);
  ~UIMenuPlayerConfirm() override;
  int OnCommand(UIWnd* sender) override;
  int Update(int ms) override;
  int Draw() override;

  char player[PLAYER_NAME_SIZE] = {};
  cMenuFxList* effects = nullptr;
};

class UIMenuPlayerCreate : public UIDialogBase {
 public:
  UIMenuPlayerCreate();
  int OnChar(int ch, uint32_t lParam) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int ms) override;
  int Draw() override;
  int FindItemIndex(const char* name);
};
