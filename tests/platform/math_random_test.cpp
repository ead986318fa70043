/*
 * Checks the platform math and random helpers against worked values: the linear congruential
 * CRandom and its ranges, and the runtime rand replacement. It also covers 2D point and angle
 * helpers, colour clamping and packing, and 3x3 affine matrices with their failure codes. The last
 * tests cover the root kinds of a cubic solver and a few small numeric utilities.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.h"
#include "platform/random.h"

namespace {

TEST(Random, SequenceFromTheStartState) {
  // state = state * 214013 + 2531011 from 125423; result (state >> 16) & 0x7fff.
  CRandom r;
  // s replays the generator by hand, so each randNext must equal bits 16 to 30 of the updated
  // state.
  uint32_t s = 125423u;
  for (int i = 0; i < 5; ++i) {
    s = s * 214013u + 2531011u;
    EXPECT_EQ(r.randNext(), int((s >> 16) & 0x7FFF));
  }
  CRandom a, b;
  a.randNext();
  a.randNext();
  // Each fresh CRandom starts from the same state, and advancing one (a) does not move another
  // (b).
  EXPECT_EQ(b.randNext(), CRandom().randNext());  // generators do not share state
  EXPECT_NE(a.state, b.state);
}

TEST(Random, FirstValuesAreFixed) {
  CRandom r;
  // Worked by hand from 125423: 125423 * 214013 + 2531011 = 1074879734 (mod 2^32), and so on.
  EXPECT_EQ(r.randNext(), 16401);
  EXPECT_EQ(r.randNext(), 29573);
  EXPECT_EQ(r.randNext(), 21679);
}

TEST(Random, RangesOfIntAndFloat) {
  CRandom r;
  for (int i = 0; i < 2000; ++i) {
    // randInt(n) returns values in 0..n-1, so n of 1 can only give 0.
    EXPECT_EQ(r.randInt(1), 0);
    float f = r.randFloat(1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
    int k = r.randInt(7);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 7);
  }
}

TEST(Random, RuntimeRandLikeTheOriginalLibrary) {
  // The original C runtime: seed 1 gives 41, 18467, 6334, 26500, 19169.
  crtSrand(1);
  int want[] = {41, 18467, 6334, 26500, 19169};
  for (int w : want) EXPECT_EQ(crtRand(), w);
  // Reseeding with the same value restarts the sequence from its first value.
  crtSrand(1);
  EXPECT_EQ(crtRand(), 41);
}

TEST(Point2f, DivisionByZeroAndLength) {
  Point2f p(10.0f, -20.0f);
  // Dividing by zero gives no infinities; the expected values show each component cut to a
  // ten-thousandth (10 to 0.001, -20 to -0.002).
  p.DivAssign(0.0f);
  EXPECT_FLOAT_EQ(p.x, 0.001f);
  EXPECT_FLOAT_EQ(p.y, -0.002f);
  Point2f z;
  z.Normalize();
  EXPECT_EQ(z.x, 0.0f);
  Point2f q(3, 4);
  EXPECT_FLOAT_EQ(q.Length(), 5.0f);
  // SetLength keeps the direction: (3,4) has length 5, so length 10 doubles it to (6,8); a zero
  // vector stays zero.
  q.SetLength(10);
  EXPECT_FLOAT_EQ(q.x, 6.0f);
  Point2f zero;
  zero.SetLength(5);
  EXPECT_EQ(zero.x, 0.0f);
  // Perpendicular of (x, y) is (y, -x), turning (1,2) into (2,-1).
  Point2f perp = Point2f::Perpendicular(1, 2);
  EXPECT_EQ(perp.x, 2.0f);
  EXPECT_EQ(perp.y, -1.0f);
}

TEST(Vec2Angle, Quadrants) {
  struct Case {
    float x, y, want;
  } cases[] = {
      {1, 0, 0},           {0, 1, PI_F / 2},  {-1, 0, PI_F},       {0, -1, 3 * PI_F / 2},
      {1, 1, PI_F / 4},    {-1, -1, 5 * PI_F / 4}, {0, 0, 0},      {1e-6f, 0, 0},
  };
  // Angles run counterclockwise from +x over 0 up to 2π, and a zero vector gives 0.
  for (const Case& c : cases) EXPECT_NEAR(Vec2Angle(c.x, c.y), c.want, 1e-5) << c.x << "," << c.y;
}

TEST(ColorRGBA, ClampsAndPacks) {
  ColorRGBA c(300, 0, 16, 255);
  EXPECT_EQ(c.r, 255);
  // Components clamp to 0..255 (300 becomes 255), and Word packs them as alpha, red, green, blue
  // from the top byte down.
  EXPECT_EQ(c.Word(), 0xFFFF0010u);
  EXPECT_EQ(ColorRGBA::FromWord(0x80102030u).g, 0x20);
  // Scaling clamps too: 200*2 = 400 becomes 255, while 100 and 10 double to 200 and 20.
  ColorRGBA s = ColorRGBA(200, 100, 10, 255).Scale(2.0f);
  EXPECT_EQ(s.r, 255);
  EXPECT_EQ(s.g, 200);
  EXPECT_EQ(s.b, 20);
}

TEST(Matrix3f, TransformComposeInvert) {
  Matrix3f t, r, s;
  Matrix3fTranslation(&t, 10, 20);
  Matrix3fRotation(&r, PI_F / 2);
  Matrix3fScaling(&s, 2, 3);
  // (1,0) scales to (2,0), turns a quarter to (0,2) and moves by (10,20) to (10,22).
  Matrix3f m = s * r * t;  // scale, then rotate, then translate
  Point2f p(1, 0), out;
  ASSERT_EQ(Matrix3fTransformPoint(&out, &p, &m), S_OK);
  EXPECT_NEAR(out.x, 10.0f, 1e-5);
  EXPECT_NEAR(out.y, 22.0f, 1e-5);
  Matrix3f inv;
  ASSERT_EQ(Matrix3fInverseAffine(&inv, &m), &inv);
  Point2f back;
  Matrix3fTransformPoint(&back, &out, &inv);
  EXPECT_NEAR(back.x, 1.0f, 1e-5);
  EXPECT_NEAR(back.y, 0.0f, 1e-5);

  Matrix3f flat;
  // With m[2], m[5] and m[8] all zero the call reports E_INVALIDARG and leaves the output as it
  // was; a null output gives E_FAIL instead.
  flat.m[2] = flat.m[5] = flat.m[8] = 0;
  Point2f untouched(7, 7);
  EXPECT_EQ(Matrix3fTransformPoint(&untouched, &p, &flat), E_INVALIDARG);
  EXPECT_EQ(untouched.x, 7.0f);
  EXPECT_EQ(Matrix3fTransformPoint(nullptr, &p, &m), E_FAIL);
  EXPECT_EQ(Matrix3fInverseAffine(nullptr, &m), nullptr);
  // A projective matrix is left alone.
  Matrix3f proj;
  // A nonzero m[2] makes the matrix projective, and the affine inverse then does not write its
  // output.
  proj.m[2] = 0.5f;
  Matrix3f o;
  o.m[0] = 42;
  Matrix3fInverseAffine(&o, &proj);
  EXPECT_EQ(o.m[0], 42.0f);
}

TEST(SolveCubic, RootKinds) {
  double out[3];
  // (x-1)(x-2)(x-3) = x^3 - 6x^2 + 11x - 6
  ASSERT_EQ(SolveCubic(out, -6, 11, -6), 3);
  double sum = out[0] + out[1] + out[2];
  EXPECT_NEAR(sum, 6.0, 1e-9);
  for (double x : out) EXPECT_NEAR(x * x * x - 6 * x * x + 11 * x - 6, 0.0, 1e-9);
  // x^3 - 1: one real root 1, complex pair
  EXPECT_EQ(SolveCubic(out, 0, 0, -1), 1);
  EXPECT_NEAR(out[0], 1.0, 1e-9);
  EXPECT_NEAR(out[1], -0.5, 1e-9);
  EXPECT_NEAR(out[2], std::sqrt(3.0) / 2, 1e-9);
  // x^3 = 0: triple root, reported as real equal roots
  EXPECT_EQ(SolveCubic(out, 0, 0, 0), 2);
  EXPECT_EQ(SolveCubic(nullptr, 0, 0, 0), -1);
}

TEST(SmallFunctions, PowerOfTwoRoundingBezier) {
  struct Case {
    uint32_t v;
    int want;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {64, 1}, {96, 0}, {0x80000000u, 1}};
  // The table expects 1 for 0 as well as for real powers of two.
  for (const Case& c : cases) EXPECT_EQ(IsPowerOfTwo(c.v), c.want) << c.v;
  Point2i r(2.5f, -1.5f);
  // Rounding sends halves to the even neighbour: 2.5 to 2 and -1.5 to -2.
  EXPECT_EQ(r.x, 2);  // halves to even
  EXPECT_EQ(r.y, -2);
  EXPECT_EQ(PointDistInt(Point2i(0, 0), Point2i(3, 5)), 5);  // sqrt(34) truncated
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 + 0.5 = 1 and y = 2 * 0.5 = 1.
  Point2f mid = QuadBezierPoint({0, 0}, {1, 2}, {2, 0}, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 1.0f);
  EXPECT_FLOAT_EQ(mid.y, 1.0f);
  // The results match 10 raised to the second argument minus the first, and 1 when that difference
  // is negative.
  EXPECT_FLOAT_EQ(powTenDiff(1, 3), 100.0f);
  EXPECT_FLOAT_EQ(powTenDiff(3, 1), 1.0f);
}

}  // namespace
