// The flag-code puzzle: ten signal flags stand for the digits; the player puts legend flags on
// the question marks of four written sums until every sum reads right.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

struct FlagTile {
  CSprite* flag = nullptr;
  CSprite* digitPicture = nullptr;
  int32_t homeX = 0, homeY = 0;
  int32_t x = 0, y = 0;
  int32_t digit = 0;
};

struct FlagSlot {
  CSprite* picture = nullptr;
  int32_t x = 0, y = 0;
  int32_t digit = -1;
  int32_t placed = -1;
  int32_t given = 1;
};

class CMinigameFlags : public CStagedMinigame {
 public:
  static constexpr int kTiles = 10;
  static constexpr int kSlots = 32;

  explicit CMinigameFlags(const char* identifier);
  ~CMinigameFlags() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CArray<CSprite*> sprites;
  FlagTile tiles[kTiles];
  FlagSlot slots[kSlots];
  int32_t heldTile = -1;
  int32_t heldDigit = -1;
  CSprite* heldPicture = nullptr;
  int32_t mouseX = 0, mouseY = 0;
};
