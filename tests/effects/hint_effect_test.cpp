// The hint ring and the inventory hint.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/hint_effect.h"
#include "effects/spline_effect.h"
#include "fx_fixture.h"

namespace {

using HintRing = FxTest;
using InventoryHint = FxTest;

TEST_F(HintRing, SmallRadiusBecomesThirtyWithNinetyStars) {
  struct {
    float radius, used;
    size_t stars;
  } cases[] = {{10.0f, 30.0f, 90}, {-5.0f, 30.0f, 90}, {30.0f, 30.0f, 90}, {40.5f, 40.5f, 121}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    CHintObjectEffect e("OBJECT_EFFECT", 200.0f, 150.0f, c.radius);
    EXPECT_EQ(e.radius, c.used);
    EXPECT_EQ(e.stars.size(), c.stars);
    EXPECT_EQ(e.lifetime, 5.0f);
    EXPECT_EQ(e.texture, 55);
    EXPECT_EQ(e.finished, 0u);
  }
}

TEST_F(HintRing, StartSpreadsTheStarsAndDrawsTheirRandomValues) {
  crtSrand(11);
  CRandom crt;
  crt.setSeed(11);
  g_EffectRandom.setSeed(222);
  CRandom ref;
  ref.setSeed(222);
  // The constructor already spreads the stars and makes their draws; Start is not called.
  CHintObjectEffect e("OBJECT_EFFECT", 200.0f, 150.0f, 40.0f);
  const size_t n = e.stars.size();
  ASSERT_EQ(n, 120u);
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const auto& st = e.stars[i];
    // Evenly spaced in degrees, 3 degrees apart for 120 stars.
    EXPECT_EQ(st.angle, float(i) * 360.0f / float(n));
    EXPECT_EQ(st.cx, 200.0f);
    EXPECT_EQ(st.cy, 150.0f);
    EXPECT_EQ(st.radius, 40.0f);
    EXPECT_EQ(st.start, 0.0f);
    EXPECT_EQ(st.end, 5.0f);
    EXPECT_EQ(st.texture, 55);
    // Three runtime draws per star in this order: speed (0..1.69)*150, up to 253.5 degrees per
    // second, then a time offset in thousandths of 0..1, then one of two base colours with even
    // chance.
    EXPECT_EQ(st.angularSpeed, float(crt.randNext() % 170) / 100.0f * 150.0f);
    EXPECT_EQ(st.timeOffset, float(crt.randNext() % 1001) / 1000.0f * 1.0f);
    const bool first = crt.randNext() % 4 < 2;
    // One effect-random draw per star blends every channel from the base towards the target,
    // rounded with lrint.
    const float f = float(ref.randNext()) / 32768.0f;
    const float base[3] = {first ? 81.0f : 22.0f, first ? 22.0f : 50.0f, 131.0f};
    const float target[3] = {0.0f, 38.0f, 102.0f};
    const uint32_t want[3] = {uint32_t(std::lrint(base[0] + f * (target[0] - base[0]))),
                              uint32_t(std::lrint(base[1] + f * (target[1] - base[1]))),
                              uint32_t(std::lrint(base[2] + f * (target[2] - base[2])))};
    EXPECT_EQ((st.colour >> 16) & 0xFF, want[0]);
    EXPECT_EQ((st.colour >> 8) & 0xFF, want[1]);
    EXPECT_EQ(st.colour & 0xFF, want[2]);
  }
}

TEST_F(HintRing, UpdateTurnsPulsesAndEndsAfterFiveSeconds) {
  CHintObjectEffect e("OBJECT_EFFECT", 200.0f, 150.0f, 40.0f);
  e.stars[0].angle = 359.0f;
  e.stars[0].angularSpeed = 100.0f;
  e.Update(0.025f);
  // The angle wraps: 359 + 100*0.025 = 361.5 becomes 1.5.
  EXPECT_FLOAT_EQ(e.stars[0].angle, 359.0f + 2.5f - 360.0f);
  // The radius pulses by 20% of the base at 0.7 cycles per second.
  EXPECT_FLOAT_EQ(e.radius, 40.0f + 40.0f * 0.2f * std::sin(0.025f * 6.283f * 0.7f));
  // One step was already taken above, hence the added one.
  const int steps = fxRunUntilFinished(&e, 0.025f, 1000) + 1;
  EXPECT_EQ(steps, fxStepsToReach(0.0f, 0.025f, 5.0f, true));
  // In the finishing step no star is active any more.
  EXPECT_EQ(e.radius, -1.0f);
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(HintRing, DrawsARingThatFadesInOverTheFirstSecond) {
  CHintObjectEffect e("OBJECT_EFFECT", 400.0f, 300.0f, 50.0f);
  int x1, y1, x2, y2;
  ClearScreen(0);
  e.Draw(1.0f);  // elapsed 0: brightness 0
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  e.elapsed = 2.0f;
  ClearScreen(0);
  e.Draw(1.0f);
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  const float r = 50.0f + 50.0f * 0.2f * std::sin(2.0f * 6.283f * 0.7f);
  // The ring's box is the pulsed radius plus half a star texture on each side, with 4 px tolerance
  // for faded edges.
  EXPECT_NEAR(x1, 400.0f - r - FX_HINT_SIZE / 2, 4.0f);
  EXPECT_NEAR(x2, 400.0f + r + FX_HINT_SIZE / 2, 4.0f);
  EXPECT_NEAR(y1, 300.0f - r - FX_HINT_SIZE / 2, 4.0f);
  // The centre stays dark.
  EXPECT_EQ(Pixel(400, 300), 0);
  // Fade-in: other (dimmer) pixels at 0.1 s than at 2 s.
  uint64_t bright = ScreenHash();
  e.elapsed = 0.1f;
  ClearScreen(0);
  e.Draw(1.0f);
  EXPECT_NE(ScreenHash(), bright);
}

TEST_F(HintRing, CloneCopiesClockAnglesAndRadii) {
  CHintObjectEffect e("OBJECT_EFFECT", 120.0f, 80.0f, 35.0f);
  // 30 steps of 25 ms advance the clock to 0.75 s, so the clone copies moved angles.
  for (int i = 0; i < 30; ++i) e.Update(0.025f);
  CEffect* c = e.Clone();
  auto* h = dynamic_cast<CHintObjectEffect*>(c);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(h->name, "OBJECT_EFFECT");
  EXPECT_EQ(h->cx, 120.0f);
  EXPECT_EQ(h->cy, 80.0f);
  EXPECT_EQ(h->elapsed, e.elapsed);
  // The lists are compared up to the shorter one.
  const size_t n = std::min(h->stars.size(), e.stars.size());
  ASSERT_GT(n, 0u);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(h->stars[i].angle, e.stars[i].angle);
    EXPECT_EQ(h->stars[i].radius, e.stars[i].radius);
  }
  // Clone returns a new object that the caller deletes.
  delete c;
}

TEST_F(HintRing, ReleaseDeletesTheStars) {
  CHintObjectEffect e("OBJECT_EFFECT", 120.0f, 80.0f, 35.0f);
  EXPECT_EQ(e.Release(), 1u);
  EXPECT_TRUE(e.stars.empty());
  e.Update(0.025f);
  // With no stars left, Update marks the ring finished with radius -1.
  EXPECT_EQ(e.radius, -1.0f);
}

TEST_F(InventoryHint, RingsAndLinkAreBuiltFromBothPoints) {
  // The first ring is at 200,250 with size 40, the second at 700,320 with size 20.
  CHintInvObjectEffect e("HINT", 200.0f, 250.0f, 40.0f, 700.0f, 320.0f, 20.0f);
  ASSERT_NE(e.first, nullptr);
  ASSERT_NE(e.second, nullptr);
  ASSERT_NE(e.link, nullptr);
  EXPECT_STREQ(e.first->name, "bla-bla-1");
  EXPECT_STREQ(e.second->name, "bla-bla-2");
  EXPECT_STREQ(e.link->name, "bla-bla-3");
  // The first ring turns the other way.
  CHintObjectEffect plain("x", 0.0f, 0.0f, 40.0f);
  // Every speed of the first ring is zero or negative.
  for (const auto& st : e.first->stars) EXPECT_LE(st.angularSpeed, 0.0f);
  EXPECT_EQ(e.second->finished, 1u);
  // The second ring starts dormant, with size 20 raised to the minimum 30.
  EXPECT_EQ(e.second->radius, 30.0f);
  EXPECT_EQ(e.second->colour & 0xFFFFFFu, 0x003C66u);
  // The link runs from the top of the first ring to the bottom of the second.
  EXPECT_EQ(e.link->p0.x, 200.0f);
  // 250 - 40 = 210, the top of the first ring. 637: 320 + 30 = 350, the bottom of the second.
  EXPECT_EQ(e.link->p0.y, 210.0f);
  EXPECT_EQ(e.link->p2.x, 700.0f);
  EXPECT_EQ(e.link->p2.y, 350.0f);
  EXPECT_EQ(e.link->colour1, e.first->colour);
  EXPECT_EQ(e.link->colour2, e.second->colour);
  EXPECT_EQ(e.link->stars[0].colour & 0xFFFFFFu, e.first->colour & 0xFFFFFFu);
}

TEST_F(InventoryHint, SecondRingWakesAfterSevenTenthsAndBothEndTogether) {
  CHintInvObjectEffect e("HINT", 200.0f, 250.0f, 40.0f, 700.0f, 320.0f, 20.0f);
  const float dt = 0.025f;
  int step = 0;
  int woke = -1, firstEnd = -1, secondEnd = -1, linkRestarts = 0;
  float lastLinkElapsed = 0.0f;
  // 400 steps cover 10 s.
  while (step < 400) {
    e.Update(dt);
    ++step;
    if (woke < 0 && !e.second->finished) woke = step;
    if (firstEnd < 0 && e.first->finished) firstEnd = step;
    if (woke >= 0 && secondEnd < 0 && e.second->finished) secondEnd = step;
    // A drop in the link's clock marks a restart of the stream.
    if (e.link->elapsed < lastLinkElapsed) ++linkRestarts;
    lastLinkElapsed = e.link->elapsed;
    EXPECT_EQ(e.finished, 0u);
  }
  EXPECT_EQ(woke, fxStepsToReach(0.0f, dt, 0.7f, true));
  // On waking the second ring's lifetime becomes 4.3 s, so it ends within a step of the first.
  EXPECT_EQ(e.second->lifetime, 5.0f - 0.7f);
  EXPECT_EQ(e.second->stars[0].end, 5.0f - 0.7f);
  EXPECT_EQ(firstEnd, fxStepsToReach(0.0f, dt, 5.0f, true));
  EXPECT_NEAR(secondEnd, firstEnd, 1);
  // The stream starts again each time it ends (every 1.666 s over the 10 s).
  EXPECT_GE(linkRestarts, 5);
  // The second ring does not wake again.
  EXPECT_EQ(e.second->finished, 1u);
  EXPECT_EQ(e.second->lifetime, 5.0f - 0.7f);
}

TEST_F(InventoryHint, LinkFollowsTheRingRadii) {
  CHintInvObjectEffect e("HINT", 200.0f, 250.0f, 40.0f, 700.0f, 320.0f, 20.0f);
  e.Update(0.025f);
  // The link's start follows the first ring's pulsing radius.
  EXPECT_EQ(e.link->p0.y, 250.0f - e.first->radius);
  EXPECT_EQ(e.link->p2.y, 350.0f);  // the dormant ring keeps the end
  for (int i = 0; i < 40; ++i) e.Update(0.025f);
  ASSERT_EQ(e.second->finished, 0u);
  // The link takes the awake ring's radius before the ring's own step.
  const float r = e.second->radius;
  e.Update(0.025f);
  EXPECT_EQ(e.link->p2.y, r + 320.0f);
}

TEST_F(InventoryHint, DrawShowsOnlyTheRunningParts) {
  CHintInvObjectEffect e("HINT", 200.0f, 250.0f, 40.0f, 700.0f, 320.0f, 20.0f);
  for (int i = 0; i < 60; ++i) e.Update(0.025f);
  ClearScreen(0);
  // At 1.5 s both rings and the link run, so the drawn box reaches past both centres.
  EXPECT_EQ(e.Draw(1.0f), 1u);
  int x1, y1, x2, y2;
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_LT(x1, 200);
  EXPECT_GT(x2, 700);
}

TEST_F(InventoryHint, CloneAndRelease) {
  CHintInvObjectEffect e("HINT", 200.0f, 250.0f, 40.0f, 700.0f, 320.0f, 20.0f);
  CEffect* c = e.Clone();
  auto* h = dynamic_cast<CHintInvObjectEffect*>(c);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(h->name, "HINT");
  EXPECT_EQ(h->x1, 200.0f);
  EXPECT_EQ(h->y1, 250.0f);
  EXPECT_EQ(h->size1, 40.0f);
  EXPECT_EQ(h->x2, 700.0f);
  EXPECT_EQ(h->y2, 320.0f);
  EXPECT_EQ(h->size2, 20.0f);
  delete c;
  // Release deletes all three parts and nulls them. Update and Draw still return 1 afterwards.
  EXPECT_EQ(e.Release(), 1u);
  EXPECT_EQ(e.first, nullptr);
  EXPECT_EQ(e.second, nullptr);
  EXPECT_EQ(e.link, nullptr);
  EXPECT_EQ(e.Update(0.025f), 1u);
  EXPECT_EQ(e.Draw(1.0f), 1u);
}

}  // namespace
