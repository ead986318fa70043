// The pick burst, the drop (the burst backwards) and the rectangle highlight.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/pick_effect.h"
#include "effects/rect_highlight_effect.h"
#include "fx_fixture.h"

namespace {

using PickEffect = FxTest;
using DropEffect = FxTest;
using RectHighlight = FxTest;

// Expected values for one rectangle given to the pick burst. In every case the lifetime is the
// size divided by 100, e.g. 200 gives 2.0 s.
struct PickCase {
  int32_t rect[4];
  float size;
  size_t stars;
  float lifetime;
};

TEST_F(PickEffect, SizeStarCountAndLifetimeFromTheRectangle) {
  // Small, empty and inverted rectangles ({10,10,0,0}) all fall back to size 50 with 51 stars.
  // Larger rectangles take the longer side (200x100 gives 200, 60x10 gives 60).
  const PickCase cases[] = {
      {{0, 0, 20, 20}, 50.0f, 51, 0.5f},     {{100, 100, 300, 200}, 200.0f, 125, 2.0f},
      {{0, 0, 60, 10}, 60.0f, 50, 0.6f},     {{0, 0, 0, 0}, 50.0f, 51, 0.5f},
      {{10, 10, 0, 0}, 50.0f, 51, 0.5f},     {{0, 0, 80, 80}, 80.0f, 50, 0.8f},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.size);
    const Point2f pos(300.0f, 200.0f);
    CPickObjectEffect e("GET_EFFECT", &pos, c.rect);
    EXPECT_EQ(e.size, c.size);
    EXPECT_EQ(e.stars.size(), c.stars);
    EXPECT_FLOAT_EQ(e.lifetime, c.lifetime);
    // The glow always starts at 0.6 of its texture, whatever the rectangle.
    EXPECT_EQ(e.glowScale, 0.6f);
  }
  // No rectangle counts as an empty one.
  CPickObjectEffect none("GET_EFFECT", nullptr, nullptr);
  // With no position the centre stays at 0.
  EXPECT_EQ(none.size, 50.0f);
  EXPECT_EQ(none.cx, 0.0f);
}

TEST_F(PickEffect, StarsFlyFromTheCentreToARingAroundIt) {
  const int32_t rect[4] = {250, 150, 350, 250};
  const Point2f pos(300.0f, 200.0f);
  // The effect draws radii from g_EffectRandom and angles and textures from the C runtime
  // generator. ref and crt are seeded alike so the test can replay both streams.
  g_EffectRandom.setSeed(9);
  crtSrand(4);
  CRandom ref, crt;
  ref.setSeed(9);
  crt.setSeed(4);
  CPickObjectEffect e("GET_EFFECT", &pos, rect);
  for (const auto& st : e.stars) {
    // Radius 100 plus a uniform draw in [0, 25) minus 10, so 90 up to 115. The angle is a whole
    // degree 0..360 turned into radians.
    const float r = 100.0f + float(ref.randNext()) * 25.0f / 32768.0f - 10.0f;
    const float a = float(crt.randNext() % 361) * 0.0174533f;
    EXPECT_EQ(st.fromX, 300.0f);
    EXPECT_EQ(st.fromY, 200.0f);
    EXPECT_EQ(st.toX, 300.0f + r * std::cos(a));
    EXPECT_EQ(st.toY, 200.0f + r * std::sin(a));
    // Every star flies for the whole lifetime.
    EXPECT_EQ(st.end, e.lifetime);
    const float d = std::hypot(st.toX - 300.0f, st.toY - 200.0f);
    EXPECT_GE(d, 90.0f - 0.01f);
    EXPECT_LE(d, 115.0f + 0.01f);
  }
  // The texture picks are read after the loop, so the burst draws all angles first and then one
  // texture (36, 37 or 38) per star.
  for (const auto& st : e.stars) EXPECT_EQ(st.texture, 36 + crt.randNext() % 3);
}

TEST_F(PickEffect, FinishesPastItsLifetimeAndDrawsTheBurstUntilThen) {
  const int32_t rect[4] = {390, 290, 410, 310};
  const Point2f pos(400.0f, 300.0f);
  CPickObjectEffect e("GET_EFFECT", &pos, rect);
  EXPECT_EQ(e.Start(), 1u);
  int x1, y1, x2, y2;
  ClearScreen(0);
  e.Draw(1.0f);
  // At elapsed 0 the stars sit on the centre, so nothing reaches further left than one glow width.
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));  // stars at the centre and the glow
  EXPECT_GE(x1, 400 - FX_GLOW_SIZE);
  // Set directly to 0.45 of the 0.5 s lifetime, so the stars lie near their 90..115 px ring.
  e.elapsed = 0.45f;  // stars near the ring, the glow large and faint
  ClearScreen(0);
  e.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_LT(x1, 400 - 30);
  EXPECT_GT(x2, 400 + 30);
  e.elapsed = 0.0f;
  // Finishing needs the float clock to pass 0.5 strictly. Reaching it exactly is not enough.
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 0.5f, true));
  ClearScreen(0);
  e.Draw(1.0f);
  // A finished burst draws nothing.
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_EQ(e.Stop(), 1u);
  EXPECT_EQ(e.Release(), 1u);
  // Release empties the stars. Stop and Release both report 1.
  EXPECT_TRUE(e.stars.empty());
}

TEST_F(PickEffect, GlowGrowsFromSixTenthsToAlmostTwiceAndFades) {
  FxContentOptions o;
  Reload(o);
  const int32_t rect[4] = {390, 290, 410, 310};
  const Point2f pos(400.0f, 300.0f);
  CPickObjectEffect e("GET_EFFECT", &pos, rect);
  // Without stars only the glow is drawn, so the changed box is the glow's.
  e.stars.clear();  // the glow only
  int x1, y1, x2, y2;
  struct {
    float elapsed;
    float scale;
  } cases[] = {{0.0f, 0.6f}, {0.25f, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    e.elapsed = c.elapsed;
    ClearScreen(0);
    e.Draw(1.0f);
    ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
    // Worked numbers: scale 0.6 gives int(32*0.6) = 19 and a width from 13 to 19. Scale 1.2 gives
    // 38 and 32..38. The 6 px slack allows for faint texture edges.
    const int size = int(float(FX_GLOW_SIZE) * c.scale);
    EXPECT_GE(x1, int(400.0f - float(FX_GLOW_SIZE / 2) * c.scale));
    EXPECT_LE(x2 - x1 + 1, size);
    EXPECT_GE(x2 - x1 + 1, size - 6);
  }
}

TEST_F(DropEffect, PlaysTheHalvedBurstBackwardsAndFinishesAtZero) {
  const int32_t rect[4] = {390, 290, 410, 310};
  const Point2f pos(400.0f, 300.0f);
  // The drop holds an inner pick burst with half the lifetime (0.25 s for this 20x20 rectangle).
  // It starts 0.01 s before the end and runs backwards.
  CDropObjectEffect e("PUT_EFFECT", &pos, rect);
  ASSERT_NE(e.inner, nullptr);
  EXPECT_FLOAT_EQ(e.inner->lifetime, 0.25f);
  EXPECT_EQ(e.inner->elapsed, e.inner->lifetime - 0.01f);
  for (const auto& st : e.inner->stars) EXPECT_EQ(st.end, e.inner->lifetime);
  EXPECT_EQ(e.Start(), 1u);  // the owner's Start changes nothing
  EXPECT_EQ(e.inner->elapsed, e.inner->lifetime - 0.01f);
  int x1, y1, x2, y2;
  ClearScreen(0);
  e.Draw(1.0f);
  EXPECT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  // Mirrors the inner clock with the same float subtractions. Elapsed must match exactly, and the
  // drop must be finished exactly when the clock is <= 0.
  float clock = e.inner->elapsed;
  int steps = 0;
  while (!e.finished && steps < 100) {
    e.Update(0.025f);
    clock -= 0.025f;
    ++steps;
    EXPECT_EQ(e.inner->elapsed, clock);
    EXPECT_EQ(e.finished != 0, clock <= 0.0f);
  }
  EXPECT_EQ(e.finished, 1u);
  EXPECT_EQ(e.inner->finished, 1u);
  // Counting down from 0.24 to zero is expected to take as many steps as adding dt until 0.24 is
  // reached.
  EXPECT_EQ(steps, fxStepsToReach(0.0f, 0.025f, 0.24f, false));
  ClearScreen(0);
  e.Draw(1.0f);
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(DropEffect, ReleaseDeletesTheInnerBurst) {
  // After Release there is no inner burst. Update and Draw still return 1, and the drop never
  // becomes finished.
  CDropObjectEffect e("PUT_EFFECT", nullptr, nullptr);
  EXPECT_EQ(e.Release(), 1u);
  EXPECT_EQ(e.inner, nullptr);
  EXPECT_EQ(e.Update(0.025f), 1u);
  EXPECT_EQ(e.Draw(1.0f), 1u);
  EXPECT_EQ(e.finished, 0u);
}

TEST_F(RectHighlight, SparkleCountFromTheArea) {
  struct {
    int32_t rect[4];
    size_t count;
  } cases[] = {{{0, 0, 20, 20}, 4},   {{0, 0, 9, 11}, 0},    {{0, 0, 10, 10}, 1}, {{100, 100, 300, 150}, 100},
               {{0, 0, 0, 0}, 0},     {{20, 20, 0, 0}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CRectHighLightEffect e("RECT_HL", nullptr, c.rect);
    // Sparkles are only made by Start, which returns 0 here, unlike the pick burst.
    EXPECT_TRUE(e.sparkles.empty());
    EXPECT_EQ(e.Start(), 0u);
    EXPECT_EQ(e.sparkles.size(), c.count);
    EXPECT_EQ(e.lifetime, 2.0f);
  }
}

TEST_F(RectHighlight, SparklesInsideTheEllipseWithYellowToOrangeColours) {
  const int32_t rect[4] = {100, 200, 300, 260};
  const Point2f pos(1.0f, 2.0f);
  CRectHighLightEffect e("RECT_HL", &pos, rect);
  // The position is only stored. The sparkles are placed from the rectangle, an ellipse with
  // centre 200,230 and semi-axes 100 and 30; 12000 / 100 gives 120 sparkles.
  EXPECT_EQ(e.x, 1.0f);
  EXPECT_EQ(e.y, 2.0f);
  g_EffectRandom.setSeed(77);
  CRandom ref;
  ref.setSeed(77);
  e.Start();
  ASSERT_EQ(e.sparkles.size(), 120u);
  for (size_t i = 0; i < e.sparkles.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& sp = e.sparkles[i];
    // Each sparkle first draws its start in [0, 2) s, then one draw for each of red, green and
    // blue.
    EXPECT_EQ(sp.start, 2.0f * float(ref.randNext()) / 32768.0f);
    ref.randNext();  // red: 255 to 255
    // Green runs from 255 down to 102, so the colour goes from yellow towards orange with alpha
    // FF.
    const uint32_t g = uint32_t(255.0f + float(ref.randNext()) / 32768.0f * (102.0f - 255.0f));
    ref.randNext();  // blue: 0 to 0
    EXPECT_EQ(sp.colour, 0xFFFF0000u | g << 8);
    // Sparkles 0, 3, 6 and so on get no point. They keep 0,0 and take no position draws.
    if (i % 3 == 0) {
      EXPECT_EQ(sp.x, 0);
      EXPECT_EQ(sp.y, 0);
      continue;
    }
    const float dx = float(sp.x) - 200.0f, dy = float(sp.y) - 230.0f;
    EXPECT_LT(dx * dx / (100.0f * 100.0f) + dy * dy / (30.0f * 30.0f), 1.0f);
    // Replay the draws until the point lies inside.
    for (;;) {
      const int x = int(100.0f + float(ref.randNext()) / 32768.0f * 200.0f);
      const int y = int(200.0f + float(ref.randNext()) / 32768.0f * 60.0f);
      const float ex = float(x) - 200.0f, ey = float(y) - 230.0f;
      if (ex * ex / 10000.0f + ey * ey / 900.0f < 1.0f) {
        EXPECT_EQ(sp.x, x);
        EXPECT_EQ(sp.y, y);
        break;
      }
    }
  }
  // Equal states prove the effect made no draws beyond the replayed ones.
  EXPECT_EQ(g_EffectRandom.state, ref.state);
}

TEST_F(RectHighlight, ThinRectangleDoesNotHang) {
  // A rectangle one pixel wide leaves almost no integer point inside the ellipse, yet Start must
  // return. Sparkle 1 is expected at 50,200, the centre truncated.
  const int32_t rect[4] = {50, 0, 51, 400};
  CRectHighLightEffect e("RECT_HL", nullptr, rect);
  e.Start();
  ASSERT_EQ(e.sparkles.size(), 4u);
  EXPECT_EQ(e.sparkles[1].x, 50);
  EXPECT_EQ(e.sparkles[1].y, 200);
}

TEST_F(RectHighlight, EachSparkleShowsForOneCycleAndTheEffectEndsAfterTwoSeconds) {
  const int32_t rect[4] = {390, 290, 410, 310};
  CRectHighLightEffect e("RECT_HL", nullptr, rect);
  e.Start();
  ASSERT_EQ(e.sparkles.size(), 4u);
  // Starts of 5 s lie beyond the 2 s lifetime, so only sparkle 1 can show.
  for (auto& sp : e.sparkles) sp.start = 5.0f;
  e.sparkles[1].start = 0.5f;
  int x1, y1, x2, y2;
  struct {
    float elapsed;
    bool drawn;
  } cases[] = {{0.49f, false}, {0.5f, true}, {0.79f, true}, {0.81f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    e.elapsed = c.elapsed;
    ClearScreen(0);
    EXPECT_EQ(e.Draw(1.0f), 0u);
    ASSERT_EQ(ChangedBox(0, x1, y1, x2, y2), c.drawn);
    if (c.drawn) {
      // The drawn pixels stay within the sparkle texture centred on its point.
      EXPECT_GE(x1, e.sparkles[1].x - FX_SPARKLE_SIZE / 2);
      EXPECT_LT(x2, e.sparkles[1].x + FX_SPARKLE_SIZE / 2);
    }
  }
  e.elapsed = 0.0f;
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 2.0f, true));
}

TEST_F(RectHighlight, EveryThirdSparkleHasNoPointAndIsNotDrawnAtTheCorner) {
  const int32_t rect[4] = {390, 290, 410, 310};
  CRectHighLightEffect e("RECT_HL", nullptr, rect);
  e.Start();
  ASSERT_EQ(e.sparkles.size(), 4u);
  for (size_t i = 0; i < e.sparkles.size(); ++i) {
    e.sparkles[i].start = 5.0f;
    // placed is false exactly for every third sparkle.
    EXPECT_EQ(e.sparkles[i].placed, i % 3 != 0) << i;
  }
  int x1, y1, x2, y2;
  for (size_t shown : {0u, 3u}) {
    SCOPED_TRACE(shown);
    e.sparkles[shown].start = 0.5f;
    e.elapsed = 0.6f;
    ClearScreen(0);
    EXPECT_EQ(e.Draw(1.0f), 0u);
    // A sparkle without a point is skipped rather than drawn at 0,0.
    EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
    e.sparkles[shown].start = 5.0f;
  }
}

TEST_F(RectHighlight, StopRemovesTheSparklesAndTheClockRunsOut) {
  const int32_t rect[4] = {300, 300, 400, 400};
  CRectHighLightEffect e("RECT_HL", nullptr, rect);
  e.Start();
  EXPECT_EQ(e.sparkles.size(), 100u);
  // Stop clears the sparkles but does not finish the effect. Start refills them, and Release
  // clears them again.
  EXPECT_EQ(e.Stop(), 0u);
  EXPECT_TRUE(e.sparkles.empty());
  EXPECT_EQ(e.finished, 0u);
  e.Start();
  EXPECT_EQ(e.Release(), 0u);
  EXPECT_TRUE(e.sparkles.empty());
  // The 2 s clock still runs out with no sparkles left.
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 2.0f, true));
}

TEST_F(RectHighlight, WithoutTheTextureNothingIsDrawn) {
  FxContentOptions o;
  o.textures = false;
  Reload(o);
  const int32_t rect[4] = {300, 300, 400, 400};
  CRectHighLightEffect e("RECT_HL", nullptr, rect);
  e.Start();
  // Without textures there is no sprite, yet Start still makes the sparkles; Draw just leaves the
  // screen alone.
  EXPECT_EQ(e.sprite, nullptr);
  EXPECT_EQ(e.sparkles.size(), 100u);
  for (auto& sp : e.sparkles) sp.start = 0.0f;
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

}  // namespace
