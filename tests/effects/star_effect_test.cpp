// The wandering star and the star stream along a curve.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/flying_star_effect.h"
#include "effects/spline_effect.h"
#include "fx_fixture.h"

namespace {

using FlyingStar = FxTest;
using SplineStars = FxTest;

TEST_F(FlyingStar, TextureAndFirstTurnComeFromTheRuntimeGenerator) {
  // Each seed goes both to the runtime generator and to a local CRandom, which replays the values
  // the effect draws.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    CRandom crt;
    crt.setSeed(seed);
    crtSrand(seed);
    const Point2f pos(100.0f, 50.0f);
    CFlyingStarEffect e("FLY_EFFECT", &pos, nullptr);
    // The first value picks one of the textures 36, 37 and 38.
    EXPECT_EQ(e.texture, 36 + crt.randNext() % 3);
    // Until the first Update the star heads straight down, along (0, 1).
    EXPECT_EQ(e.dirX, 0.0f);
    EXPECT_EQ(e.dirY, 1.0f);
    e.Update(0.025f);
    // The first Update picks a new heading and turn time from the next two values: the turn time
    // lies in 0.1 .. 0.4 s.
    const float angle = float(crt.randNext() % 361) / 180.0f * 2.0f * 3.1415f;
    const float turn = float(crt.randNext() % 31) / 100.0f + 0.1f;
    EXPECT_EQ(e.dirX, std::cos(angle));
    EXPECT_EQ(e.dirY, std::sin(angle));
    EXPECT_EQ(e.turnTimer, turn);
    EXPECT_GE(e.turnTimer, 0.1f);
    EXPECT_LE(e.turnTimer, 0.4f + 1e-6f);
    // The first step moves the star 1.2 pixels along the new heading.
    EXPECT_EQ(e.x, 100.0f + std::cos(angle) * 1.2f);
    EXPECT_EQ(e.y, 50.0f + std::sin(angle) * 1.2f);
  }
}

TEST_F(FlyingStar, StepLengthDoesNotDependOnDt) {
  // Each Update moves 1.2 pixels whatever dt is, so two steps give 2.4 pixels for every dt.
  for (float dt : {0.001f, 0.025f, 0.1f}) {
    SCOPED_TRACE(dt);
    const Point2f pos(400.0f, 300.0f);
    CFlyingStarEffect e("FLY_EFFECT", &pos, nullptr);
    e.turnTimer = 10.0f;  // keeps the first direction (0, 1)
    e.Update(dt);
    e.Update(dt);
    EXPECT_EQ(e.x, 400.0f);
    EXPECT_FLOAT_EQ(e.y, 302.4f);
  }
}

TEST_F(FlyingStar, LivesSevenTenthsOfASecondAndIsNeverDrawnAtItsEnd) {
  const Point2f pos(400.0f, 300.0f);
  CFlyingStarEffect e("FLY_EFFECT", &pos, nullptr);
  // The star lives 0.7 s; fxRunUntilFinished counts the Update calls until it is finished.
  const int steps = fxRunUntilFinished(&e, 0.025f, 1000);
  EXPECT_EQ(steps, fxStepsToReach(0.0f, 0.025f, 0.7f, true));
  // The step that finishes moves nothing.
  CFlyingStarEffect f("FLY_EFFECT", &pos, nullptr);
  // 0.69 + 0.02 passes 0.7, so this single Update finishes the star without moving it.
  f.elapsed = 0.69f;
  f.turnTimer = 10.0f;
  f.Update(0.02f);
  EXPECT_EQ(f.finished, 1u);
  EXPECT_EQ(f.y, 300.0f);

  CFlyingStarEffect g("FLY_EFFECT", &pos, nullptr);
  int x1, y1, x2, y2;
  ClearScreen(0);
  g.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  // A fresh star is drawn inside a square of FX_STAR_SIZE centred on its position.
  EXPECT_GE(x1, 400 - FX_STAR_SIZE / 2);
  EXPECT_LE(x2, 400 + FX_STAR_SIZE / 2);
  g.elapsed = 0.7f;  // p reaches 1 before the flag is set
  ClearScreen(0);
  g.Draw(1.0f);
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(FlyingStar, MissingStartPointStartsAtTheCorner) {
  // With no point the star starts at (0, 0), and an effect made by name with no point or
  // parameters can still be updated.
  CFlyingStarEffect e("FLY_EFFECT", nullptr, nullptr);
  EXPECT_EQ(e.x, 0.0f);
  EXPECT_EQ(e.y, 0.0f);
  CEffect* made = effectCreate("FLY_EFFECT", nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  made->Update(0.025f);
  delete made;
}

TEST_F(SplineStars, CurveOfAStraightLineBendsToOneSide) {
  const int32_t params[4] = {60, 0, 0, 0};  // from (c, b) = (0, 0) to (a, d) = (60, 0)
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  EXPECT_EQ(e.p0.x, 0.0f);
  EXPECT_EQ(e.p0.y, 0.0f);
  EXPECT_EQ(e.p2.x, 60.0f);
  // The middle point m lies half-way between the ends; c1 and c2 sit at the quarter points, pushed
  // a quarter of the span (60 / 4 = 15) off the line to opposite sides.
  EXPECT_EQ(e.m.x, 30.0f);
  EXPECT_EQ(e.m.y, 0.0f);
  EXPECT_FLOAT_EQ(e.c1.x, 15.0f);
  EXPECT_FLOAT_EQ(e.c1.y, 15.0f);
  EXPECT_FLOAT_EQ(e.c2.x, 45.0f);
  EXPECT_FLOAT_EQ(e.c2.y, -15.0f);
  // The curve is about 176.4 pixels long and carries 88 stars, about one per two pixels.
  EXPECT_NEAR(splineEffectLength(e), 176.4f, 0.1f);
  EXPECT_EQ(e.stars.size(), 88u);
  // Places on the curve: the ends, the middle, the two humps.
  EXPECT_EQ(e.PointAt(0.0f).x, 0.0f);
  EXPECT_FLOAT_EQ(e.PointAt(0.5f).x, 30.0f);
  EXPECT_FLOAT_EQ(e.PointAt(1.0f).x, 60.0f);
  // The curve passes 7.5 above the line at s = 0.25 and 7.5 below it at s = 0.75.
  EXPECT_FLOAT_EQ(e.PointAt(0.25f).y, 7.5f);
  EXPECT_FLOAT_EQ(e.PointAt(0.75f).y, -7.5f);
}

TEST_F(SplineStars, StartQueuesTheStarsWithOffsetsAndSpeeds) {
  const int32_t params[4] = {300, 100, 100, 300};
  // The runtime generator and the replay copy share seed 5, so each star's values can be checked
  // in the order they are drawn.
  crtSrand(5);
  CRandom crt;
  crt.setSeed(5);
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  const int n = int(e.stars.size());
  ASSERT_GT(n, 10);
  EXPECT_EQ(e.texture, 55);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const auto& st = e.stars[size_t(i)];
    // Each star first takes a time offset of 0 .. FX_HINT_FRAME_MS milliseconds, in seconds.
    EXPECT_EQ(st.timeOffset, float(crt.randNext() % (FX_HINT_FRAME_MS + 1)) / 1000.0f);
    // Stars start behind the curve, star i at -5i / n, so the last one enters nearly five curve
    // lengths late.
    EXPECT_EQ(st.s, -float(i) * 5.0f / float(n));
    // Then a speed in 0.7 .. 1.3 curve lengths per second.
    EXPECT_EQ(st.speed, float(crt.randNext() % 61) / 100.0f + 0.7f);
    EXPECT_GE(st.speed, 0.7f);
    EXPECT_LE(st.speed, 1.3f + 1e-6f);
  }
  // Colours set before a second Start reach the stars.
  e.colour1 = 0xFF102030u;
  e.Start();
  EXPECT_EQ(e.stars[0].colour, 0xFF102030u);
  EXPECT_EQ(e.elapsed, 0.0f);
}

TEST_F(SplineStars, StarsMoveUntilTheEffectEndsAfter1666Ms) {
  const int32_t params[4] = {300, 100, 100, 300};
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  const float s0 = e.stars[3].s, v = e.stars[3].speed;
  e.Update(0.025f);
  // A star's place advances by speed * dt on each Update.
  EXPECT_EQ(e.stars[3].s, s0 + v * 0.025f);
  e.elapsed = 0.0f;
  // The clock is reset and the stars are queued again before the whole life of 1.666 s is timed.
  e.Start();
  const int steps = fxRunUntilFinished(&e, 0.025f, 1000);
  EXPECT_EQ(steps, fxStepsToReach(0.0f, 0.025f, 1.666f, true));
  // The finishing step does not move the stars.
  CStarsAlongSplineEffect f("TEST_EFFECT", nullptr, params);
  // 1.66 + 0.025 passes 1.666, so this Update finishes the effect and leaves the stars where they
  // were.
  f.elapsed = 1.66f;
  const float before = f.stars[0].s;
  f.Update(0.025f);
  EXPECT_EQ(f.finished, 1u);
  EXPECT_EQ(f.stars[0].s, before);
}

TEST_F(SplineStars, EqualEndPointsGiveNoStarsAndStillEnd) {
  // Equal end points give a curve of length 0 and no stars, yet the effect still runs its full
  // 1.666 s; no parameters give no stars either.
  const int32_t params[4] = {50, 50, 50, 50};
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  EXPECT_LT(splineEffectLength(e), 0.001f);
  EXPECT_TRUE(e.stars.empty());
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 1.666f, true));
  CStarsAlongSplineEffect none("TEST_EFFECT", nullptr, nullptr);
  EXPECT_TRUE(none.stars.empty());
}

TEST_F(SplineStars, OnlyStarsOnTheCurveAreDrawnWithTheFade) {
  const int32_t params[4] = {600, 300, 200, 300};
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  // At 0.8 s the fade is well above zero, so a star on the curve is visible.
  e.elapsed = 0.8f;
  int x1, y1, x2, y2;
  struct {
    float s;
    bool drawn;
  } cases[] = {{-0.01f, false}, {1.01f, false}, {0.0f, true}, {0.5f, true}, {1.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    // Every star is moved off the curve so that star 0 alone can draw.
    for (auto& st : e.stars) st.s = -1.0f;
    e.stars[0].s = c.s;
    ClearScreen(0);
    e.Draw(1.0f);
    ASSERT_EQ(ChangedBox(0, x1, y1, x2, y2), c.drawn);
    if (!c.drawn) continue;
    const Point2f p = e.PointAt(c.s);
    // Drawn at 0.8 of its size from the full-size corner.
    EXPECT_GE(x1, int(p.x) - FX_HINT_SIZE / 2);
    EXPECT_LE(x2, int(p.x) - FX_HINT_SIZE / 2 + FX_HINT_SIZE * 8 / 10);
    EXPECT_GE(y1, int(p.y) - FX_HINT_SIZE / 2);
    EXPECT_LE(y2, int(p.y) - FX_HINT_SIZE / 2 + FX_HINT_SIZE * 8 / 10);
  }
  // Fade: nothing at elapsed 0 (k = 0), nothing once finished.
  e.stars[0].s = 0.5f;
  e.elapsed = 0.0f;
  ClearScreen(0);
  e.Draw(1.0f);
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  e.elapsed = 0.8f;
  e.finished = 1;
  ClearScreen(0);
  e.Draw(1.0f);
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(SplineStars, TintRunsFromTheFirstColourToTheSecond) {
  const int32_t params[4] = {600, 300, 200, 300};
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  e.colour1 = 0xFFFF0000u;  // red at the start
  e.colour2 = 0xFF0000FFu;  // blue at the end
  e.elapsed = 0.8f;
  for (auto& st : e.stars) st.s = -1.0f;
  auto sample = [&](float s) {
    e.stars[0].s = s;
    ClearScreen(0);
    e.Draw(1.0f);
    const Point2f p = e.PointAt(s);
    // The pixel is sampled 5 and 6 pixels inside the star's corner, where the sprite is drawn.
    return Pixel(int(p.x) - FX_HINT_SIZE / 2 + 5, int(p.y) - FX_HINT_SIZE / 2 + 6);
  };
  const uint16_t start = sample(0.0f), end = sample(1.0f);
  // In 16-bit 5-6-5 colour the top five bits are red and the bottom five blue: the start is red
  // without blue, the end blue without red.
  EXPECT_GT(start >> 11, 0);
  EXPECT_EQ(start & 31, 0);
  EXPECT_EQ(end >> 11, 0);
  EXPECT_GT(end & 31, 0);
}

TEST_F(SplineStars, MissingTextureDrawsNothingAndEndsOnTime) {
  FxContentOptions o;
  // The content is reloaded without textures, so the effect has no sprite.
  o.textures = false;
  Reload(o);
  const int32_t params[4] = {600, 300, 200, 300};
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  // Without a sprite the frame time counts as 0: every offset is 0.
  for (const auto& st : e.stars) EXPECT_EQ(st.timeOffset, 0.0f);
  e.elapsed = 0.8f;
  for (auto& st : e.stars) st.s = 0.5f;
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  // Without a sprite nothing is drawn, even with stars on the curve.
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  e.elapsed = 0.0f;
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 1.666f, true));
}

TEST_F(SplineStars, ReleaseDeletesTheStars) {
  const int32_t params[4] = {600, 300, 200, 300};
  CStarsAlongSplineEffect e("TEST_EFFECT", nullptr, params);
  // Release empties the stars; Stop reports success but leaves the effect unfinished.
  EXPECT_EQ(e.Release(), 1u);
  EXPECT_TRUE(e.stars.empty());
  EXPECT_EQ(e.Stop(), 1u);
  EXPECT_EQ(e.finished, 0u);
}

}  // namespace
