// The DNA comparison: two columns of 32 coloured balls; the left balls fall into five groups,
// each showing its colours shifted by a random amount. Five toggle buttons advance one group's
// shift each and a check button tests whether every group is back in line. Three successful
// checks win; each success deals a fresh board.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;
class CGraphFont;

struct DnaButton {
  int32_t x = 0, y = 0;
  uint8_t hovered = 0;
};

struct DnaBall {
  int32_t x = 0, y = 0;
  uint8_t highlighted = 0;
  int32_t shift = 0;
  TArray<int32_t> colours;
  // The colour code shown (0 red, 1 blue, 2 green, 3 yellow).
  int Shown() const;
};

class CMinigameDNA : public CMinigame {
 public:
  static constexpr int kLeftBalls = 32;
  static constexpr int kGroups = 5;
  // Match and mismatch show a check's result; done is the end, won and no longer active.
  enum {
    kStart = 0,
    kFadingIn = 1,
    kPlaying = 2,
    kMatch = 3,
    kMismatch = 4,
    kWinEffect = 5,
    kFadingOut = 6,
    kDone = 7,
  };

  explicit CMinigameDNA(const char* identifier);
  ~CMinigameDNA() override;

  void Start() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 0; }
  int OnChar(uint32_t, uint32_t) override { return 0; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  int Load() override;
  int ReleaseSprites() override;

  // First and last left ball of a group.
  static int GroupFirst(int g);
  static int GroupLast(int g);
  // Every left ball at shift 0.
  bool Aligned() const;

  int32_t state = kStart;
  float fadeAlpha = 0.0f;
  // background, toggle, toggle lit, check, glow, red, blue, green, yellow, check animation, white sheet
  CSprite* sprites[11] = {};
  int32_t coloursPerBall = 10;
  uint8_t debugOverlay = 0;
  CGraphFont* font = nullptr;
  char16_t checkLabel[32] = {};
  int32_t checkX = 206, checkY = 495;
  uint8_t checkHovered = 0, checkPending = 0;
  float checkDelay = 0.0f, checkElapsed = 0.0f;
  uint8_t aligned = 0;
  float pulseTimer = 0.0f, pulsePeriod = 1.0f;
  int32_t matchesMade = 0, matchesNeeded = 3;
  float stateTimer = 0.0f, resultTime = 1.0f;
  TArray<DnaButton> buttons;
  TArray<DnaBall*> balls;
  const char* lostTextKey = nullptr;
};
