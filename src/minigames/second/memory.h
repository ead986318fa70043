// The memory game: twenty face-down cards in a fixed layout, ten habitats and ten animals with
// two different backs. The player turns two cards; an animal and its habitat stay face up,
// any other pair turns back. All cards face up wins.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

class CMinigameMemory : public CMinigame {
 public:
  static constexpr int kCards = 20;
  // Turning: one or two cards are being turned face up; the pair is judged once both have turned.
  enum { kStart = 0, kFadingIn = 1, kPlaying = 2, kTurning = 3, kWon = 4, kFadingOut = 5 };

  explicit CMinigameMemory(const char* identifier);
  ~CMinigameMemory() override;

  void Solve() override;
  void Start() override {}
  void Close() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 0; }
  int OnChar(uint32_t, uint32_t) override { return 0; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override {}
  int Load() override;
  int ReleaseSprites() override;

  int CardAt(float x, float y) const;
  // Card c when it may be hovered and turned (not face up, not the first card), else -1.
  int Hoverable(int c) const;
  void TurnCard(int c);
  // Face visibility of a turning card (first or second) at the state timer.
  float FaceVisibility(bool second) const;
  CSprite* GetSprite(int i) const;

  float stateTimer = 0.0f;
  float fadeInTime = 0.0f, flipTime = 0.0f, fadeOutTime = 0.0f, wonWait = 0.0f;
  float hoverSoundTimer = 0.0f;
  int32_t cardX[kCards] = {}, cardY[kCards] = {};
  uint8_t faceUp[kCards] = {};
  int32_t partner[kCards] = {};
  // 0 background, 1 rev1, 2 rev2, 3 rev_add, 4.. faces.
  CArray<CSprite*> sprites;
  float mouseX = 0.0f, mouseY = 0.0f;
  int32_t state = kStart;
  int32_t first = 0, second = 0, hoveredCard = 0;
};
