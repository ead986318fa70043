// The screens that host the game world: UIGame (the story) and UIGamePuzzle (one minigame
// replayed from the gallery). They pass every event to the tips, the desktop root and the
// world in a fixed order and draw the world's layers in a fixed order.
#pragma once

#include "app/base_menu.h"

// The developer word: typed in the game, it completes the current level.
constexpr const char* APP_DEVELOPER_WORD = "levelskip";
// The packed position (-1000, -1000) that hits nothing.
constexpr uint32_t APP_NO_POSITION = 0xFC18FC18u;

// What both game screens share: key-up, mouse-move and update routing. Every handler does
// nothing while the screen has a child window, and every handler consumes the event.
class UIGameScreenBase : public UIBaseMenu {
 public:
  int OnKeyUp(int key, uint32_t lParam) override;
  int OnMouseMove(uint32_t wParam, uint32_t lParam) override;
  int Update(int ms) override;

 protected:
  // Tips first, then the desktop root, then the world (mouse buttons reach the world at the
  // no-hit position while a tip holds them).
  static void RouteKeyDown(int key, uint32_t lParam);
};

class UIGame : public UIGameScreenBase {
 public:
  UIGame();
  // Pushes a new game screen as the registered one and starts the game (the player's
  // profile) on it.
  static void Open();
  ~UIGame() override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnChar(int ch, uint32_t lParam) override;
  int Draw() override;
};

class UIGamePuzzle : public UIGameScreenBase {
 public:
  explicit UIGamePuzzle(const char* identifier);
  ~UIGamePuzzle() override;
  int OnKeyDown(int key, uint32_t lParam) override;
  int OnChar(int ch, uint32_t lParam) override;
  int Draw() override;

  static void AskExit();
  static void ReturnToPuzzleMenu();

  char identifier[256] = {};
};
