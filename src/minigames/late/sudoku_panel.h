// The control panel: eleven buttons of four kinds are carried into eleven sockets, each
// needing one kind. A full panel is judged: wrong buttons glide home, a fully right panel wins.
#pragma once

#include "minigames/framework/minigame.h"

class SpriteExtender;

// A place that can glide back home over a travel time.
struct PointMover {
  int32_t homeX = 0, homeY = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  int32_t kind = -1;
  int32_t link = -1;
  float hoverTime = 0.0f;
  float travel = 0.0f;

  void Restart();
  bool Hit(int px, int py) const { return px > x && px < x + width && py > y && py < y + height; }
  // One glide step; 0 once home.
  int Step(float dt);
};

class CSudokuPultMinigame : public CMinigame {
 public:
  static constexpr int kCount = 11;
  // Two seconds after the win the won text is shown, two more and the game closes, solved.
  enum { kIdle = 0, kPlaying = 2, kSolved = 3, kWonTextShown = 4 };

  explicit CSudokuPultMinigame(const char* identifier);
  ~CSudokuPultMinigame() override;

  void Solve() override;
  void Start() override;
  void Close() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 1; }
  int OnChar(uint32_t, uint32_t) override { return 1; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  SpriteExtender* background = nullptr;
  SpriteExtender* tray = nullptr;
  SpriteExtender* kinds[4] = {};
  PointMover buttons[kCount];
  PointMover sockets[kCount];
  const char* lostKey = "LEVEL11_1_MINIGAME01_LOST";
  int32_t state = kIdle;
  float winTimer = 0.0f;
  int32_t held = -1;
  int32_t hover = -1;
  int32_t mouseX = 0, mouseY = 0;
  int32_t progress = 0;
  int32_t returning = 0;
  float pulse = 0.0f;

 private:
  void DrawButton(int b, float alpha);
};
