// The coffee panel code: ten buttons in five pairs; a hidden recipe picks one button of every
// pair and a hidden order to press them. Lamps show right (green) and wrong (red) presses; five
// right presses brew a cup and win. No factory identifier builds this class.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

struct CoffeePanelButton {
  int32_t x = 0, y = 0;
  int32_t pressed = 0;
  CSprite* normal = nullptr;
  CSprite* pressedSprite = nullptr;
  int32_t caption = -1;
  uint32_t normalColour = 0xFF2D4F7Fu;
  uint32_t pressedColour = 0xFF9B1414u;

  bool Hit(int px, int py) const;
};

struct CoffeeCode {
  int32_t numbers[5] = {-1, -1, -1, -1, -1};
  int32_t reserved[5] = {};

  void Clear();
  bool operator==(const CoffeeCode& o) const;
  int Entry(int k) const { return (k >= 0 && k < 5) ? numbers[k] : -1; }
};

class CMinigameCoffeeMachineNew : public CStagedMinigame {
 public:
  static constexpr int kButtons = 11;  // 0 .. 9 the pairs, 10 the OK button
  static constexpr int kOk = 10;

  explicit CMinigameCoffeeMachineNew(const char* identifier);
  ~CMinigameCoffeeMachineNew() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  int Rand();
  // The button that step i must press.
  int Expected(int i) const { return recipe.Entry(order[i]); }

  CArray<CSprite*> sprites;
  CoffeePanelButton buttons[kButtons];
  int32_t lampX[10] = {}, lampY[10] = {};
  CoffeeCode recipe;
  CoffeeCode entered;
  int32_t order[5] = {-1, -1, -1, -1, -1};
  int32_t pressCount = 0;
  float errorTimer = 0.0f;
  float brewTimer = 0.0f;
  int32_t mouseX = 0, mouseY = 0;
  uint32_t randState = 125423u;

 private:
  void ClearPanel();
  void ReleaseButtons();
};
