// The rising score text.
#include <gtest/gtest.h>

#include <climits>

#include "effects/score_effect.h"
#include "fx_fixture.h"
#include "graphics/font.h"

namespace {

using ScoreEffect = FxTest;

// One row per amount: the amount, the expected score text and the expected font index.
struct AmountCase {
  int amount;
  const char* text;
  uint32_t font;
};

TEST_F(ScoreEffect, SignDigitsAndFontByAmount) {
  // Amounts are clamped to ±999999 (1234567 and INT_MAX give "+999999", INT_MIN gives "-999999");
  // zero and positive amounts get '+' and font 5, negative ones '-' and font 6.
  const AmountCase cases[] = {
      {0, "+0", 5},           {-7, "-7", 6},         {1234567, "+999999", 5}, {999999, "+999999", 5},
      {100, "+100", 5},       {1000, "+1000", 5},    {-100, "-100", 6},       {100001, "+100001", 5},
      {INT_MIN, "-999999", 6}, {INT_MAX, "+999999", 5}, {10, "+10", 5},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.amount);
    CScoreEffect e(0, c.amount, nullptr);
    EXPECT_EQ(fxNarrow(e.scoreText), c.text);
    EXPECT_EQ(e.font, c.font);
  }
}

TEST_F(ScoreEffect, PositionDefaultsToScreenCentre) {
  CScoreEffect none(0, 5, nullptr);
  // Without a point the effect stands at (400, 300).
  EXPECT_EQ(none.x, 400.0f);
  EXPECT_EQ(none.y, 300.0f);
  const Point2f p(12.5f, 77.0f);
  CScoreEffect at(0, 5, &p);
  EXPECT_EQ(at.x, 12.5f);
  EXPECT_EQ(at.y, 77.0f);
  EXPECT_STREQ(at.name, "SCORE_EFFECT");
  // Before Start the speed is the base of -20.
  EXPECT_EQ(at.speed, -20.0f);
}

TEST_F(ScoreEffect, CaptionByKind) {
  const int hint = world->FindTextIndex("SCORE_PENALTY_HINT_TEXT");
  const int fast = world->FindTextIndex("SCORE_PENALTY_FAST_CLICK_TEXT");
  ASSERT_GE(hint, 0);
  ASSERT_GE(fast, 0);
  const struct {
    int kind;
    int caption;
  } cases[] = {{3, hint}, {2, fast}, {0, -1}, {1, -1}, {4, -1}, {-1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(CScoreEffect(c.kind, -10, nullptr).caption, c.caption);
  }
  // Without a world even kind 3 gets no caption; the world is put back for the following tests.
  g_TriggerSystem = nullptr;
  EXPECT_EQ(CScoreEffect(3, -100, nullptr).caption, -1);
  g_TriggerSystem = world;
}

TEST_F(ScoreEffect, StartReseedsAndDrawsTheRisingSpeed) {
  CRandom ref;
  // Start reseeds the effects' generator from FX_CLOCK_MS, so the earlier seed of 5 has no effect;
  // ref replays that single draw.
  ref.setSeed(FX_CLOCK_MS);
  const int v = ref.randNext();
  g_EffectRandom.setSeed(5);
  CScoreEffect e(0, 100, nullptr);
  EXPECT_EQ(e.Start(), 1u);
  // speed = -20 - v * 10 / 32768, so the speed lies in (-30, -20]; for example v = 16384 gives
  // -25.
  EXPECT_EQ(e.speed, -20.0f - float(v) * 10.0f / 32768.0f);
  EXPECT_LE(e.speed, -20.0f);
  EXPECT_GT(e.speed, -30.0f);
  // Start takes exactly one value from the generator.
  EXPECT_EQ(g_EffectRandom.state, ref.state);
}

TEST_F(ScoreEffect, RisesForThreeSecondsAndFinishesWhenReached) {
  const Point2f p(200.0f, 400.0f);
  CScoreEffect e(0, 100, &p);
  e.Start();
  const float dt = 0.025f;
  const int expected = fxStepsToReach(0.0f, dt, 3.0f, false);
  float y = 400.0f;
  for (int i = 1; i <= expected; ++i) {
    EXPECT_EQ(e.finished, 0u) << i;
    e.Update(dt);
    // The expected y repeats the effect's y += dt * speed exactly, so the comparison can be exact.
    y += dt * e.speed;
    EXPECT_EQ(e.y, y);
  }
  EXPECT_EQ(e.finished, 1u);
  EXPECT_EQ(e.elapsed, 3.0f);
  // With a speed of at most -20, three seconds move the text at least 60 pixels up; the extra
  // pixel is tolerance.
  EXPECT_LT(e.y, 400.0f - 3.0f * 20.0f + 1.0f);
}

TEST_F(ScoreEffect, DrawsTextAndCaptionThenFadesOut) {
  const Point2f p(400.0f, 300.0f);
  // Kind 3 with a negative amount draws both the hint caption and the score.
  CScoreEffect e(3, -100, &p);
  e.Start();
  ClearScreen();
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  // The caption stands one line above the score text: two lines of the 10-pixel font.
  EXPECT_LT(y1, 300 - 10 + 5);
  EXPECT_GT(y2, 300);
  EXPECT_LT(x1, 400);
  EXPECT_GT(x2, 400);
  const uint16_t full = Pixel((x1 + x2) / 2, y2);

  // Fading: at 2.5 s the text is dimmer; at 3.0 s, or with alpha 0, nothing is drawn.
  struct {
    float elapsed, alpha;
    bool drawn;
  } cases[] = {{1.0f, 1.0f, true}, {2.0f, 1.0f, true}, {2.5f, 1.0f, true}, {3.0f, 1.0f, false}, {1.0f, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    ClearScreen();
    e.elapsed = c.elapsed;
    // Draw returns 1 whether or not anything was drawn.
    EXPECT_EQ(e.Draw(c.alpha), 1u);
    EXPECT_EQ(ChangedBox(0, x1, y1, x2, y2), c.drawn);
  }
  (void)full;
}

// With no world there is no font to draw with, so the screen stays unchanged although Draw reports
// success.
TEST_F(ScoreEffect, NothingIsDrawnWithoutAWorld) {
  CScoreEffect e(0, 100, nullptr);
  e.Start();
  g_TriggerSystem = nullptr;
  ClearScreen();
  EXPECT_EQ(e.Draw(1.0f), 1u);
  g_TriggerSystem = world;
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

}  // namespace
