/*
 * Builds the rising score text. The constructor writes the sign and the digits and looks up a
 * caption for the two penalty kinds. Start picks a random upward speed, Update moves the text and
 * stops the clock at 3 s, and Draw fades the text during the last second, drawing any caption one
 * font height above the amount.
 */
#include "effects/score_effect.h"

#include <cmath>

#include "effects/effect_util.h"

void effectAppendAmount(char16_t* dst, long long amount) {
  if (amount < 0) amount = 0;
  if (amount > SCORE_EFFECT_MAX) amount = SCORE_EFFECT_MAX;
  int n = fx::textLength(dst);
  bool written = false;
  // Places run from the hundred-thousands down; leading zeros are skipped, but the ones place is
  // always written, so 0 gives "0" and 1500 gives "1500".
  for (int place = 100000; place >= 1; place /= 10) {
    const int digit = int(amount / place % 10);
    if (digit != 0 || written || place == 1) {
      dst[n++] = char16_t(u'0' + digit);
      written = true;
    }
  }
  dst[n] = 0;
}

CScoreEffect::CScoreEffect(int kind, int amount, const Point2f* pos) : CEffect("SCORE_EFFECT") {
  if (pos) {
    x = pos->x;
    y = pos->y;
  }
  // Gains use font 5 and losses font 6.
  font = amount >= 0 ? 5 : 6;
  scoreText[0] = amount >= 0 ? u'+' : u'-';
  scoreText[1] = 0;
  // The negation is done in long long, so even the smallest int negates without overflow.
  effectAppendAmount(scoreText, amount >= 0 ? (long long)amount : -(long long)amount);
  caption = -1;
  if (CTriggerSystem* w = fx::world()) {
    if (kind == 3) caption = w->FindTextIndex("SCORE_PENALTY_HINT_TEXT");
    if (kind == 2) caption = w->FindTextIndex("SCORE_PENALTY_FAST_CLICK_TEXT");
  }
}

uint32_t CScoreEffect::Start() {
  effectReseedFromClock();
  const int v = fx::rnd();
  // The speed is always negative, so y shrinks and the text rises.
  speed = -20.0f - float(v) * 10.0f / 32768.0f;
  return 1;
}

uint32_t CScoreEffect::Update(float dt) {
  y += dt * speed;
  elapsed += dt;
  if (elapsed >= 3.0f) {
    elapsed = 3.0f;
    finished = 1;
  }
  return 1;
}

uint32_t CScoreEffect::Draw(float alpha) {
  float f = 1.0f;
  if (elapsed > 2.0f) {
    // After 2 s the factor falls linearly; at 2.5 s it is 0.5.
    f = 3.0f - elapsed;
    if (f < 0.0f) f = 0.0f;
    if (f > 1.0f) f = 1.0f;
  }
  const float a = f * alpha;
  CTriggerSystem* w = fx::world();
  if (a <= 0.0f || !w) return 1;
  // The alpha byte is rounded rather than truncated.
  long al = std::lrint(a * 255.0f);
  if (al > 255) al = 255;
  const uint32_t colour = fx::argb(uint32_t(al), 255, 255, 255);
  if (caption >= 0) {
    if (const char16_t* text = w->GetText(caption))
      w->DrawText(int(font), text, x, y - w->GetFontHeight(int(font)), 1.0f, fx::MAT_TEXT, colour, 0, 0, 0);
  }
  w->DrawText(int(font), scoreText, x, y, 1.0f, fx::MAT_TEXT, colour, 0, 0, 0);
  return 1;
}
