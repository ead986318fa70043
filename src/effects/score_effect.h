// The rising score text: a signed amount (with a caption for penalties) that floats up from
// where points were won or lost, fully visible for 2 s and fading out over the third.
#pragma once

#include "effects/effect.h"

class CScoreEffect : public CEffect {
 public:
  // kind 2: fast-click penalty caption, kind 3: hint penalty caption; pos null: (400, 300).
  CScoreEffect(int kind, int amount, const Point2f* pos);

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  uint32_t Start() override;

  int32_t caption = -1;
  char16_t scoreText[256] = {};
  float x = 400.0f, y = 300.0f;
  float speed = -20.0f;
  float elapsed = 0.0f;
  uint32_t font = 5;
};

// The largest amount shown; larger ones show this.
constexpr int SCORE_EFFECT_MAX = 999999;
// Writes the decimal digits of an amount clamped to 0 .. 999999, without leading zeros,
// after what dst already holds.
void effectAppendAmount(char16_t* dst, long long amount);
