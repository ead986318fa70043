// Found-object flights: duration, glow, bend, trail and landing effects.
#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"
#include "scene/found_object.h"

namespace {

using FlightTest = SceneTest;

int countPrefix(const std::vector<std::string>& v, const std::string& p) {
  int n = 0;
  for (const std::string& s : v) n += s.compare(0, p.size(), p) == 0 ? 1 : 0;
  return n;
}

TEST_F(FlightTest, GlowsOnceThenFliesForItsDistance) {
  const float d = 700.0f / std::sqrt(1.64f);  // one second of flight
  CFoundObject f(nullptr, 0, 0, d, 0, 0);
  EXPECT_NEAR(f.rate, 1.0f, 1e-5);
  const float dt = 1.0f / 48.0f;  // two steps per trail effect
  int steps = 0;
  while (f.glowPulses > 0 && steps < 1000) {
    f.Update(dt, d, 0);
    ++steps;
  }
  EXPECT_EQ(steps, 32);  // up and down at 3 per second: 2/3 s
  EXPECT_EQ(countPrefix(effects, "FLY_EFFECT"), 0);  // no trail while glowing
  EXPECT_FLOAT_EQ(f.progress, 0.0f);
  steps = 0;
  while (!f.arrived && steps < 1000) {
    f.Update(dt, d, 0);
    ++steps;
  }
  EXPECT_NEAR(steps * dt, 1.0f, 0.03f);
  EXPECT_FLOAT_EQ(f.pos.x, d);
  EXPECT_NEAR(countPrefix(effects, "FLY_EFFECT"), 24, 1);
  EXPECT_EQ(countPrefix(effects, "PUT_EFFECT"), 1);
}

TEST_F(FlightTest, StartEqualToTargetArrivesInTheFirstStepAfterTheGlow) {
  CFoundObject f(nullptr, 100, 100, 100, 100, 0);
  EXPECT_FLOAT_EQ(f.rate, 1.0f / 0.00001f);
  f.glowPulses = 0;
  f.Update(0.025f, 100, 100);
  EXPECT_EQ(f.arrived, 1);
  EXPECT_EQ(countPrefix(effects, "PUT_EFFECT@100,100"), 1);
}

TEST_F(FlightTest, DownwardAndUpwardFlightsBendToOppositeSides) {
  struct Case {
    float toX, toY;
    int horizontal;
    float bend;
  } cases[] = {{0, 300, 0, -1.0f}, {0, -300, 0, 1.0f}, {-300, 0, 1, -1.0f}, {300, 0, 1, 1.0f}};
  float sides[4];
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    CFoundObject f(nullptr, 0, 0, c.toX, c.toY, c.horizontal);
    EXPECT_FLOAT_EQ(f.bend, c.bend);
    f.glowPulses = 0;
    f.Update(0.5f / f.rate, c.toX, c.toY);  // half way
    sides[i] = c.horizontal ? f.pos.y : f.pos.x;
  }
  // Opposite bends relative to the direction of travel: both curves swing to the same screen
  // side, a flight without the bend flip would swing to the other.
  EXPECT_GT(sides[0] * sides[1], 0.0f);
  EXPECT_NE(sides[0], 0.0f);
  // The curve follows a moving target.
  CFoundObject g(nullptr, 0, 0, 100, 0, 0);
  g.glowPulses = 0;
  for (int i = 0; i < 200 && !g.arrived; ++i) g.Update(0.025f, 300, 50);
  EXPECT_FLOAT_EQ(g.pos.x, 300.0f);
  EXPECT_FLOAT_EQ(g.pos.y, 50.0f);
}

}  // namespace
