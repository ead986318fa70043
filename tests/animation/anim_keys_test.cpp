// Key search, interpolation filters, colours, key editing and masks.
#include <gtest/gtest.h>

#include <cmath>

#include "anim_fixture.h"
#include "animation/anim_mask.h"
#include "support/temp_dir.h"

namespace {

// Frees the keys when it goes out of scope, so each table row starts with an empty list.
struct FloatList {
  FloatKeyList list;
  ~FloatList() { animKeysFree(list); }
};

// The eased curve computed independently: solve the time component by bisection.
float referenceCurve(float a, float b, float p, float q, float y0, float y1, float f) {
  // x is a cubic with x(0) = 0 and x(1) = 1, and its slope is a at s = 0 and b at s = 1.
  auto x = [&](double s) { return (a + b - 2.0) * s * s * s + (3.0 - 2.0 * a - b) * s * s + a * s; };
  double lo = 0.0, hi = 1.0;
  // 100 halvings of [0, 1] find the s where x(s) = f; this relies on x increasing over the
  // interval.
  for (int i = 0; i < 100; ++i) {
    double mid = (lo + hi) / 2;
    (x(mid) < f ? lo : hi) = mid;
  }
  double s = (lo + hi) / 2;
  // Hermite basis: the value runs from y0 to y1 with tangents p and q at the two ends.
  double h00 = 2 * s * s * s - 3 * s * s + 1, h01 = 3 * s * s - 2 * s * s * s;
  double h10 = s * s * s - 2 * s * s + s, h11 = s * s * s - s * s;
  return float(h00 * y0 + h01 * y1 + h10 * p + h11 * q);
}

}  // namespace

// The expected result is the index of the last key whose time is at or before t, or -1 on an empty
// list or before the first key. Steps of 0.25 land exactly on each key time, which is a multiple
// of 1.5.
TEST(AnimKeys, FindKeyAgreesWithALinearScanForEveryListLength) {
  for (int n = 0; n <= 9; ++n) {
    FloatList l;
    for (int i = 0; i < n; ++i) addFloat(l.list, float(i) * 1.5f, 0.0f);
    for (float t = -1.0f; t <= float(n) * 1.5f + 1.0f; t += 0.25f) {
      int expected = -1;
      for (int i = 0; i < n; ++i)
        if (l.list[i]->time <= t) expected = i;
      EXPECT_EQ(animFindKey(l.list, t), expected) << "n=" << n << " t=" << t;
    }
  }
}

// Keys are (1, 10) and (3, 20); the second key's filter shapes the span that ends at it. The
// default curve at t = 1.5 has f = 0.25, and 3f² - 2f³ = 0.15625 gives 11.5625. Before the first
// key the result is 0, not 10.
TEST(AnimKeys, FloatEvaluationTable) {
  struct Case {
    const char* what;
    int filter;  // filter of the second key
    float t;
    float expected;
  } cases[] = {
      {"before the first key", 0, 0.5f, 0.0f},
      {"on the first key", 0, 1.0f, 10.0f},
      {"between keys, linear", 0, 2.0f, 15.0f},
      {"on the last key", 0, 3.0f, 20.0f},
      {"after the last key", 0, 9.0f, 20.0f},
      {"between keys, hold", 1, 2.9f, 10.0f},
      {"on the key, hold", 1, 3.0f, 20.0f},
      {"between keys, default curve", 2, 1.5f, 10.0f + 10.0f * (3 * 0.0625f - 2 * 0.015625f)},
      {"on the key, curve", 7, 3.0f, 20.0f},
  };
  for (const Case& c : cases) {
    FloatList l;
    addFloat(l.list, 1.0f, 10.0f);
    addFloat(l.list, 3.0f, 20.0f, c.filter);
    EXPECT_NEAR(animEvalFloat(l.list, c.t), c.expected, 1e-5f) << c.what;
  }
  FloatList empty;
  // An empty list evaluates to 0.
  EXPECT_EQ(animEvalFloat(empty.list, 1.0f), 0.0f);
}

TEST(AnimKeys, CurveWithTangentsMatchesTheSolvedTimeComponent) {
  struct Case {
    float a, b, p, q;
  } cases[] = {{0.2f, 0.3f, 0.0f, 0.0f}, {2.0f, 0.5f, 5.0f, -3.0f}, {0.5f, 2.5f, 0.0f, 10.0f}, {3.0f, 3.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    for (float f : {0.1f, 0.37f, 0.5f, 0.8f, 0.95f}) {
      C_FilterDesc d;
      d.type = 2;
      d.startTimeTangent = c.a;
      d.endTimeTangent = c.b;
      d.startValueTangent = c.p;
      d.endValueTangent = c.q;
      EXPECT_NEAR(animCurve(d, 2.0f, 12.0f, f), referenceCurve(c.a, c.b, c.p, c.q, 2.0f, 12.0f, f), 1e-3f)
          << c.a << "," << c.b << " f=" << f;
    }
  }
  // A default descriptor clamps f to [0, 1] and returns the end values.
  C_FilterDesc d;
  EXPECT_EQ(animCurve(d, 2.0f, 12.0f, -0.5f), 2.0f);
  EXPECT_EQ(animCurve(d, 2.0f, 12.0f, 1.5f), 12.0f);
}

// Scale is clamped only below (-1 becomes 0, while 3 stays 3). Alpha is clamped to [0, 1], and
// linear at 0.375 gives -1 + 4 × 0.375 = 0.5 before clamping.
TEST(AnimKeys, ClampedListsTable) {
  FloatList l;
  addFloat(l.list, 0.0f, -1.0f);
  addFloat(l.list, 1.0f, 3.0f);
  EXPECT_EQ(animEvalScale(l.list, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(animEvalScale(l.list, 1.0f), 3.0f);
  EXPECT_EQ(animEvalAlpha(l.list, 0.0f), 0.0f);
  EXPECT_EQ(animEvalAlpha(l.list, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(animEvalAlpha(l.list, 0.375f), 0.5f);

  C_AnimationObject n;
  addVec(&n, n.size, 0.0f, -5.0f, 4.0f);
  Point2f s = animEvalSize(n.size, 0.0f);
  EXPECT_EQ(s.x, 0.0f);
  EXPECT_EQ(s.y, 4.0f);
  // Position reads the same list without clamping, so x stays -5.
  Point2f p = animEvalPosition(n.size, 0.0f);
  EXPECT_EQ(p.x, -5.0f);
}

// At t = 1, x is linear and gives 5, while y is held at 0 by its own hold filter.
TEST(AnimKeys, VectorComponentsUseTheirOwnFilters) {
  C_AnimationObject n;
  addVec(&n, n.position, 0.0f, 0.0f, 0.0f);
  C_VectorKey* k = addVec(&n, n.position, 2.0f, 10.0f, 10.0f);
  k->filterY.type = 1;
  Point2f p = animEvalPosition(n.position, 1.0f);
  EXPECT_FLOAT_EQ(p.x, 5.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

// Each channel is interpolated and truncated, and the low byte is blue. Half way from 0 to 255
// gives 127.5, which becomes 0x7F. In "bytes apart", red 255 × 0.75 = 191.25 gives 0xBF and blue
// 63.75 gives 0x3F. The default curve half way gives 0xF0 + 7.5 = 247.5, which becomes 0xF7. The
// alpha byte is 0 between keys but kept exactly on a key.
TEST(AnimKeys, ColourEvaluationTable) {
  struct Case {
    const char* what;
    uint32_t c0, c1;
    int filterB, filterG, filterR;
    float t;
    uint32_t expected;
  } cases[] = {
      {"black to white, half way", 0x00000000u, 0x00FFFFFFu, 0, 0, 0, 0.5f, 0x007F7F7Fu},
      {"bytes apart", 0x00FF0000u, 0x000000FFu, 0, 0, 0, 0.25f, 0x00BF003Fu},
      {"blue held, green and red linear", 0x00000010u, 0x00FF80F0u, 1, 0, 0, 0.5f, 0x007F4010u},
      {"alpha bytes dropped when interpolating", 0xFF000000u, 0xFF000000u, 0, 0, 0, 0.5f, 0x00000000u},
      {"on the first key the stored word stays", 0xAB102030u, 0x00FFFFFFu, 0, 0, 0, 0.0f, 0xAB102030u},
      {"after the last key the stored word stays", 0x00000000u, 0xCC0000FFu, 0, 0, 0, 3.0f, 0xCC0000FFu},
      {"default curve half way", 0x000000F0u, 0x000000FFu, 2, 0, 0, 0.5f, 0x000000F7u},
  };
  for (const Case& c : cases) {
    ColorKeyList list;
    addColour(list, 0.0f, c.c0);
    C_ColorKey* k1 = addColour(list, 1.0f, c.c1);
    k1->filterB.type = c.filterB;
    k1->filterG.type = c.filterG;
    k1->filterR.type = c.filterR;
    EXPECT_EQ(animEvalColor(list, c.t), c.expected) << c.what;
    animKeysFree(list);
  }
  ColorKeyList empty;
  // An empty list gives white with alpha byte 0.
  EXPECT_EQ(animEvalColor(empty, 1.0f), 0x00FFFFFFu);
}

// The value tangents push blue past 255 and green below 0 half way; the result shows each channel
// clamped to [0, 255].
TEST(AnimKeys, CurveValueTangentsCanPassTheEndAndColoursClamp) {
  ColorKeyList list;
  addColour(list, 0.0f, 0x000000F0u);
  C_ColorKey* k1 = addColour(list, 1.0f, 0x000000FFu, 2);
  k1->filterB.startValueTangent = 2000.0f;  // overshoots well above 255
  k1->filterG.endValueTangent = 2000.0f;    // dips below 0
  EXPECT_EQ(animEvalColor(list, 0.5f), 0x000000FFu);
  animKeysFree(list);
}

// animKeyAdd returns the sorted insertion index: 2 gives 0, then 1 gives 0 (moving 2 to index 1),
// 3 gives 2, and 1.5 gives 1. A duplicate or negative time returns -1 and adds nothing.
TEST(AnimKeys, AddAndRemoveKeys) {
  FloatList l;
  EXPECT_EQ(animKeyAdd(l.list, 2.0f), 0);
  EXPECT_EQ(animKeyAdd(l.list, 1.0f), 0);
  EXPECT_EQ(animKeyAdd(l.list, 3.0f), 2);
  EXPECT_EQ(animKeyAdd(l.list, 1.5f), 1);
  EXPECT_EQ(animKeyAdd(l.list, 2.0f), -1);  // already present
  EXPECT_EQ(animKeyAdd(l.list, -0.5f), -1);
  ASSERT_EQ(l.list.count, 4);
  float times[] = {1.0f, 1.5f, 2.0f, 3.0f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l.list[i]->time, times[i]);

  EXPECT_EQ(animKeySetValue(l.list, 2, 7.0f), S_OK);
  EXPECT_EQ(l.list[2]->value, 7.0f);
  // Index 4 is one past the end of a four-key list.
  EXPECT_EQ(animKeySetValue(l.list, 4, 7.0f), E_FAIL);
  EXPECT_EQ(animKeyAt(l.list, -1), nullptr);

  // Index 0 is refused because it is the first key, and 4 is out of range. By time, 2.5 has no key
  // and 1.0 is the first key.
  EXPECT_EQ(animKeyRemoveAt(l.list, 0), E_FAIL);
  EXPECT_EQ(animKeyRemoveAt(l.list, 4), E_FAIL);
  EXPECT_EQ(animKeyRemoveAtTime(l.list, 2.5f), E_FAIL);
  EXPECT_EQ(animKeyRemoveAtTime(l.list, 1.0f), E_FAIL);  // the first key is never removed
  EXPECT_EQ(animKeyRemoveAtTime(l.list, 2.0f), S_OK);
  EXPECT_EQ(l.list.count, 3);
  EXPECT_EQ(l.list[2]->time, 3.0f);
}

TEST(AnimKeys, NodeAddsAndRemovesKeysInAllSevenLists) {
  C_AnimationObject n;
  // AddKeysAt puts one key into each of the seven lists; the test reads the new colour key as
  // 0x00FFFFFF.
  n.AddKeysAt(0.0f);
  n.AddKeysAt(1.0f);
  addFloat(n.alpha, 2.0f, 1.0f);
  EXPECT_EQ(n.RemoveKeysAt(1.0f), S_OK);
  // A time with no keys still returns S_OK.
  EXPECT_EQ(n.RemoveKeysAt(5.0f), S_OK);
  EXPECT_EQ(n.position.count, 1);
  EXPECT_EQ(n.size.count, 1);
  EXPECT_EQ(n.scale.count, 1);
  // Alpha keeps its keys at 0 and 2; every other list is back to the key at 0.
  EXPECT_EQ(n.alpha.count, 2);
  EXPECT_EQ(n.rotation.count, 1);
  EXPECT_EQ(n.framePhase.count, 1);
  EXPECT_EQ(n.colorKeys.count, 1);
  EXPECT_EQ(n.colorKeys[0]->colour, 0x00FFFFFFu);
}

TEST(AnimKeys, MaskHitTestTable) {
  // Width 4, height 2, 3 frames over 900 time units, so 6 rows and 300 units per frame. Row index
  // is frame × 2 + y.
  C_MaskDesc m("none.msk", 4, 2, 3, 900);
  m.Load();  // missing file: zeros
  ASSERT_NE(m.buffer, nullptr);
  EXPECT_EQ(m.rows, 6);
  m.buffer[0 * 4 + 1] = 10;  // frame 0, row 0
  m.buffer[0 * 4 + 2] = 11;
  m.buffer[3 * 4 + 3] = 255;  // frame 1, row 1
  struct Case {
    int x, y, time;
    bool hit;
  } cases[] = {{1, 0, 0, false}, {2, 0, 0, true},   {2, 0, 299, true},  {2, 0, 300, false}, {3, 1, 300, true},
               {3, 1, 1200, true}, {3, 1, 0, false}, {-1, 0, 0, false},  {4, 0, 0, false},   {0, 2, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(m.HitTest(c.x, c.y, c.time), c.hit) << c.x << "," << c.y << "@" << c.time;
  m.Free();
  // After Free nothing hits.
  EXPECT_FALSE(m.HitTest(2, 0, 0));
}

TEST(AnimKeys, MaskReadsItsFileOnce) {
  TempDir dir;
  std::string path = dir.file("m.msk");
  // The fifth byte starts row 2, and the missing sixth byte stays 0, so (1, 2) misses.
  writeFile(path, std::string("\x00\x0b\x00\x0b\x0b", 5));  // shorter than 2 x 3: rest stays 0
  C_MaskDesc m(path.c_str(), 2, 3, 1, 1000);
  m.Load();
  EXPECT_TRUE(m.HitTest(1, 0, 0));
  EXPECT_TRUE(m.HitTest(1, 1, 0));
  EXPECT_TRUE(m.HitTest(0, 2, 0));
  EXPECT_FALSE(m.HitTest(1, 2, 0));
}
