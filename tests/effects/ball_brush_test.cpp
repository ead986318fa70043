// The match-three ball and the brush.
#include <gtest/gtest.h>

#include "effects/brush_effect.h"
#include "effects/match3_effect.h"
#include "fx_fixture.h"

namespace {

using BallEffect = FxTest;
using BrushEffect = FxTest;

// Each case sets the ball number through the position's x. The picture index is the number
// truncated, so 3.5 and 6.9 give ball_3 and ball_6. 0, 7, -1 and 1e20 lie outside 1..6 and load no
// sprite. The flight values below come from params the same way in every case.
TEST_F(BallEffect, ColourNumberChoosesTheBallPicture) {
  const int32_t params[4] = {100, 400, 600, 500};
  struct {
    float number;
    const char* file;
  } cases[] = {{1.0f, "data/l14/minigame1/ball_1.tga"}, {6.9f, "data/l14/minigame1/ball_6.tga"},
               {3.5f, "data/l14/minigame1/ball_3.tga"}, {0.0f, nullptr},
               {7.0f, nullptr},                          {-1.0f, nullptr},
               {1e20f, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const Point2f pos(c.number, 0.0f);
    CMiniGameMatch3Effect e("L14MG1_EFFECT", &pos, params);
    EXPECT_EQ(e.lifetime, 0.7f);
    EXPECT_EQ(e.startX, 100.0f);
    EXPECT_EQ(e.startY, 400.0f);
    EXPECT_EQ(e.controlX, 600.0f);
    // The control point takes the end's x, and its y is 50 here, while the start and end y are 400
    // and 500.
    EXPECT_EQ(e.controlY, 50.0f);
    EXPECT_EQ(e.endX, 600.0f);
    EXPECT_EQ(e.endY, 500.0f);
    if (c.file) {
      ASSERT_NE(e.ball, nullptr);
      EXPECT_STREQ(e.ball->file, c.file);
    } else {
      EXPECT_EQ(e.ball, nullptr);
    }
  }
}

TEST_F(BallEffect, WithoutAPictureNothingIsDrawnAndItStillEnds) {
  const int32_t params[4] = {100, 400, 600, 500};
  for (float number : {0.0f, 7.0f}) {
    const Point2f pos(number, 0.0f);
    CMiniGameMatch3Effect e("L14MG1_EFFECT", &pos, params);
    // This is a mid-flight time, so an empty screen afterwards shows that the missing picture, not
    // the time, stopped the draw.
    e.elapsed = 0.3f;
    ClearScreen(0);
    e.Draw(1.0f);
    int x1, y1, x2, y2;
    EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
    e.elapsed = 0.0f;
    // The count uses the same float steps as the effect, so it must end on the first step where
    // elapsed passes the 0.7 lifetime, ball or not.
    EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 0.7f, true));
  }
}

TEST_F(BallEffect, FliesAlongTheArcShrinkingAndFading) {
  const int32_t params[4] = {100, 400, 600, 500};
  const Point2f pos(2.0f, 0.0f);
  CMiniGameMatch3Effect e("L14MG1_EFFECT", &pos, params);
  int x1, y1, x2, y2;
  // At the start: full size at the start point.
  ClearScreen(0);
  e.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_GE(x1, 100 - FX_BALL_SIZE / 2);
  EXPECT_LE(x2, 100 + FX_BALL_SIZE / 2);
  // The disc's transparent rim is black and adds nothing, so the lit box is a little narrower than
  // the sprite; 4 pixels of slack allow for that.
  EXPECT_GE(x2 - x1, FX_BALL_SIZE - 4);
  const uint16_t startPixel = Pixel(100, 400);
  // At p = 1: at the end point (from the full-size corner), half size, 0.2 opacity.
  e.elapsed = 0.7f;
  ClearScreen(0);
  e.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_GE(x1, 600 - FX_BALL_SIZE / 2);
  // Half size drawn from the full-size corner 600 - FX_BALL_SIZE/2 ends at 600, so the lit box
  // fits the upper-left quarter of the full-size square.
  EXPECT_LE(x2, 600 - FX_BALL_SIZE / 2 + FX_BALL_SIZE / 2);
  EXPECT_GE(y1, 500 - FX_BALL_SIZE / 2);
  EXPECT_LE(y2, 500 - FX_BALL_SIZE / 2 + FX_BALL_SIZE / 2);
  // Sampled 5 pixels into the lit box, away from the soft rim.
  const uint16_t endPixel = Pixel(x1 + 5, y1 + 5);
  // Green ball: the end is dimmer.
  EXPECT_GT((startPixel >> 5) & 63, (endPixel >> 5) & 63);
  EXPECT_GT((endPixel >> 5) & 63, 0);
  // Half-way it rises towards the control point's height.
  e.elapsed = 0.35f;
  ClearScreen(0);
  e.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  // Start and end lie at y 400 and 500, so a top above 300 can only come from the pull toward the
  // control point's y of 50.
  EXPECT_LT(y1, 300);
}

TEST_F(BallEffect, ReleaseDropsTheSpriteOnce) {
  const int32_t params[4] = {100, 400, 600, 500};
  const Point2f pos(4.0f, 0.0f);
  {
    CMiniGameMatch3Effect e("L14MG1_EFFECT", &pos, params);
    ASSERT_NE(grFindSprite("data/l14/minigame1/ball_4.tga"), nullptr);
    // Release answers 1 each time; the second call finds no ball and leaves the sprite alone.
    EXPECT_EQ(e.Release(), 1u);
    EXPECT_EQ(e.ball, nullptr);
    EXPECT_EQ(e.Release(), 1u);
  }
  // Once e has released it, nothing else holds ball_4, so the sprite is gone.
  EXPECT_EQ(grFindSprite("data/l14/minigame1/ball_4.tga"), nullptr);
  {
    CMiniGameMatch3Effect a("L14MG1_EFFECT", &pos, params);
    CMiniGameMatch3Effect b("L14MG1_EFFECT", &pos, params);
    a.Release();
    // b still holds the shared sprite after a lets go; once both leave scope it is gone.
    EXPECT_NE(grFindSprite("data/l14/minigame1/ball_4.tga"), nullptr);
  }
  EXPECT_EQ(grFindSprite("data/l14/minigame1/ball_4.tga"), nullptr);
}

TEST_F(BrushEffect, OpacityCurveAndEndAtPhaseFour) {
  CBrushEffect e(effectBrushName(), nullptr, nullptr);
  struct {
    float phase;
    float opacity;
  } cases[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {3.0f, 1.0f}, {3.5f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    e.phase = c.phase;
    // A zero step recomputes opacity from the phase set above without moving it.
    e.Update(0.0f);
    EXPECT_FLOAT_EQ(e.opacity, c.opacity);
    EXPECT_EQ(e.finished, 0u);
  }
  e.phase = 0.0f;
  const int steps = fxRunUntilFinished(&e, 0.025f, 1000);
  // Phase grows twice as fast as time, so 0.025-second steps count as 0.05 of phase. The end is
  // phase >= 4, not strictly past it.
  EXPECT_EQ(steps, fxStepsToReach(0.0f, 0.05f, 4.0f, false));
  EXPECT_EQ(e.opacity, 0.0f);
  EXPECT_GE(e.phase, 4.0f);
}

TEST_F(BrushEffect, DrawsAtItsPointOrTheCornerWithoutOne) {
  int x1, y1, x2, y2;
  CBrushEffect none(effectBrushName(), nullptr, nullptr);
  none.phase = 1.0f;
  none.Update(0.0f);
  ClearScreen(0);
  none.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 0);
  // With no point the picture is placed at (-67, -71), so the part left on screen starts at the
  // corner, cut by those amounts.
  EXPECT_LE(x2, FX_BRUSH_SIZE - 67);
  EXPECT_LE(y2, FX_BRUSH_SIZE - 71);

  const Point2f pos(300.0f, 200.0f);
  CBrushEffect at(effectBrushName(), &pos, nullptr);
  at.phase = 1.0f;
  at.Update(0.0f);
  ClearScreen(0);
  at.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  // The picture's corner lies 67 left of and 71 above the point.
  EXPECT_GE(x1, 300 - 67);
  EXPECT_GE(y1, 200 - 71);
  EXPECT_LT(x2, 300 - 67 + FX_BRUSH_SIZE);
  EXPECT_LT(y2, 200 - 71 + FX_BRUSH_SIZE);
  // No world, or no texture 57: nothing.
  g_TriggerSystem = nullptr;
  ClearScreen(0);
  at.Draw(1.0f);
  // The world is put back before the check, so TearDown still deletes it.
  g_TriggerSystem = world;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  FxContentOptions o;
  // An empty texture list leaves index 57, the brush picture, unloaded.
  o.textures = false;
  Reload(o);
  ClearScreen(0);
  at.Draw(1.0f);
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

}  // namespace
