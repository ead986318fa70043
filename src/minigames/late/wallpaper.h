// The wallpaper cut-out: 25 pieces lie scattered in a tray below a 5 x 5 grid of slots; a piece
// dropped into its own slot stays and dims. Every piece home wins.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

class SpriteExtender;

struct WallPaperCell {
  int32_t startX = 0, startY = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  int32_t number = -1;
  int32_t group = -1;
  int32_t link = -1;
  int32_t reserved[2] = {0, 0};
};

class CAnimalWallPaperMinigame : public CMinigame {
 public:
  static constexpr int kPieces = 25;
  // Solved stops the input and draws every piece at full strength.
  enum { kIdle = 0, kPlaying = 2, kSolved = 3 };

  explicit CAnimalWallPaperMinigame(const char* identifier);
  ~CAnimalWallPaperMinigame() override;

  void Solve() override;
  void Start() override;
  void Close() override;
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
  SpriteExtender* pictures[kPieces] = {};
  SpriteExtender* backings[5] = {};
  int32_t state = kIdle;
  float timer = 0.0f;
  int32_t held = -1;
  int32_t mouseX = 0, mouseY = 0;
  int32_t progress = 0;
  WallPaperCell pieces[kPieces];
  WallPaperCell slots[kPieces];
  TArray<int32_t> order;
  uint32_t randState = 125423;

 private:
  void ToTop(int piece);
  void DrawPiece(int p, float alpha);
};
