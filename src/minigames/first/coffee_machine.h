// A coffee machine with labelled option buttons, two sugar buttons, an OK button and 13 lamps.
// Each button moves the lit lamp of its group one link along a fixed chain; any other press
// switches the group off. The machine pours once the lamps show the required combination.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

class CCoffeeButton {
 public:
  virtual ~CCoffeeButton() = default;

  int32_t latched = 0;  // shows pressed and cannot be clicked
  int32_t x = 0, y = 0;
  int32_t kind = -1;       // sprite that draws it, -1 a plain label
  int32_t textIndex = -1;  // label key in the world's text catalogue
  int32_t hover = 0;
  int32_t visible = 1;
  int32_t id = -1;  // 0..10 buttons, -1 labels
  int32_t width = 0, height = 0;
  int32_t centred = 1;
  uint32_t textColour = 0xFF2D4F7Fu;
  uint32_t hoverTextColour = 0xFF2D4F7Fu;
};

class CMinigameCoffeeMachine : public CStagedMinigame {
 public:
  static constexpr int kLamps = 13;

  explicit CMinigameCoffeeMachine(const char* identifier);
  ~CMinigameCoffeeMachine() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void Restart() override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  void Latch(int button);
  void Unlatch(int button);
  // The first visible, unlatched element under the point, -1 none.
  int ElementAt(int px, int py) const;
  bool AnySwitching() const;
  bool AtTarget() const;

  const char* clickSound = "mg04_1_click";
  const char* pourSound = "mg04_1_coffee";
  int32_t busy = 0;
  int32_t target[kLamps] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
  int32_t lamps[kLamps] = {};
  float lampPos[kLamps][2] = {{101, 177}, {101, 224}, {101, 275}, {101, 326}, {518, 177}, {518, 224}, {518, 275},
                              {518, 326}, {240, 116}, {273, 116}, {306, 116}, {340, 116}, {373, 116}};
  float switchTimer[kLamps] = {};
  int32_t switchRequest[kLamps] = {};
  CArray<CCoffeeButton*> elements;
  CArray<CSprite*> sprites;

 private:
  void Switch(int a, int b = -1);
  // Switches the lit lamps of lamps first..last off and unlatches buttons from..to.
  void ResetGroup(int first, int last, int from, int to);
  void Press(const CCoffeeButton& e);
};
