// The confirmation dialogs and the dialog fade cycle they share with the options menu, the
// player list and the new-player dialog: the dialog keeps updating and drawing the screen
// beneath it under a dark veil, fades in, waits for "ok" or "cancel", fades out, acts and
// removes itself.
#pragma once

#include "app/base_menu.h"
#include "app/field_drawer.h"

class cMenuFxList;

// How a dialog ends its fade-out.
enum : int {
  DIALOG_CLOSE_WITH_LAST_FRAME = 0,  // draw once more at k = 0, present, act, pop
  DIALOG_CLOSE_AT_ONCE = 1,          // act and pop
};

class UIDialogBase : public UIBaseMenu {
 public:
  ~UIDialogBase() override;
  int Update(int ms) override;
  int Draw() override;

  cFieldDrawer frame;
  cMenuFxList* effects = nullptr;
  MenuFade fade;
  uint8_t answer = 0;

 protected:
  UIDialogBase();
  // Builds the named widgets (state 1), the frame from "table" and the stars (when given).
  void Build(const char* ini, const char* const* sections, int n, bool clearSelect, const int (*stars)[8]);
  // The action after the fade-out (before the dialog removes itself).
  virtual void OnClosed() {}

  int closeMode = DIALOG_CLOSE_AT_ONCE;
  bool updateBelow = true;  // update the screen beneath every step
  bool veil = true;         // draw the dark veil
};

// The dialogs that ask "ok" / "cancel".
class UIConfirmDialog : public UIDialogBase {
 public:
  int OnCommand(UIWnd* sender) override;

 protected:
  void BuildConfirm(const char* ini, bool clearSelect, const int (*stars)[8]);
  // "ok": by default the answer and the fade-out.
  virtual void OnOk();
};

class UIMenuAbortConfirm : public UIConfirmDialog {
 public:
  UIMenuAbortConfirm();

 protected:
  void OnClosed() override;
};

class UIMenuExitConfirm : public UIConfirmDialog {
 public:
  UIMenuExitConfirm();

 protected:
  void OnOk() override;
};

class UIMenuGOTOMapConfirm : public UIConfirmDialog {
 public:
  UIMenuGOTOMapConfirm();

 protected:
  void OnClosed() override;
};

class UIMenuPuzzleExitConfirm : public UIConfirmDialog {
 public:
  explicit UIMenuPuzzleExitConfirm(const char* puzzleName);
  char puzzle[256] = {};

 protected:
  void OnClosed() override;
};

class UIMenuSkipMinigameConfirm : public UIConfirmDialog {
 public:
  UIMenuSkipMinigameConfirm();

 protected:
  void OnOk() override;
};

// The end-game screen: the picture of data/splash.ini [endgame] for "time" ms, then quit.
class UIMenuEndGameScreen : public UIBaseMenu {
 public:
  UIMenuEndGameScreen();
  ~UIMenuEndGameScreen() override;
  int Update(int ms) override;
  int Draw() override;

  int duration = 0;
  int elapsed = 0;
  CSprite* picture = nullptr;
};
