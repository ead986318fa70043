// The cheque pile: twenty pairs of tinted cheques; the player marks both cheques of the top
// pair, which then leaves the pile. Clearing all twenty pairs wins.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

struct ChequeRecord {
  int32_t x = 0, y = 0;
  int32_t mask = -1;
  CSprite* sprite = nullptr;
  int32_t mirrored = 0;
  int32_t reserved = 0;
  uint32_t tint = 0xFFFFFFFFu;
  int32_t marked = 0;
};

class CMinigameCheques : public CStagedMinigame {
 public:
  static constexpr int kPairs = 20;

  explicit CMinigameCheques(const char* identifier);
  ~CMinigameCheques() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // rand(n) of one step of the game's own word.
  int Rand(int n);
  int TopPair() const { return kPairs - 1 - removed; }

  CArray<CSprite*> sprites;  // 0 background, 1 .. 9 the cheques
  int32_t masks[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  ChequeRecord bottom;
  ChequeRecord* pairs[kPairs][2] = {};
  int32_t markedCount = 0;
  int32_t removed = 0;
  float pairTimer = 0.0f;
  int32_t mouseX = 0, mouseY = 0;
  uint32_t randState = 125423u;
  const char* mistakeKey = "LEVEL02_4_MINIGAME01_MISTAKE";

 private:
  void SetPicture(ChequeRecord& r, int picture);
  bool Hit(const ChequeRecord& r, int x, int y) const;
  void DrawCheque(const ChequeRecord& r, uint32_t colour, float a) const;
  void FreePairs();
};
