// The cursor manager: selection by name, the phase and the arrows' bob distance.
#include <gtest/gtest.h>

#include "app/cursor.h"
#include "platform/types.h"

namespace {

// Names match case-sensitively ("mouse_hand" gives 0), and null, empty or unknown names select
// index 0.
TEST(CursorTest, NamesSelectTheirCursorAndAnythingElseTheDefault) {
  CCursor c;
  struct Case {
    const char* name;
    int index;
  };
  const Case cases[] = {{"MOUSE_HAND", 2},     {"MOUSE_PLASMATRON", 6}, {"NULL", 0},     {"", 0},
                        {nullptr, 0},          {"mouse_hand", 0},       {"UNKNOWN", 0}, {"MOUSE_HAND_MOVING", 5},
                        {"DEFAULT_CURSOR", 0}, {"MOUSE_DOOR", 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name ? k.name : "(null)");
    EXPECT_EQ(c.SetCursor(k.name), k.index);
  }
}

TEST(CursorTest, SelectingTheCurrentCursorKeepsThePhaseAndAChangeRestartsIt) {
  CCursor c;
  c.SetCursor("MOUSE_HAND");
  c.phase = 0.4f;
  c.SetCursor("MOUSE_HAND");
  EXPECT_EQ(c.phase, 0.4f);
  c.SetCursor("MOUSE_DOOR");
  EXPECT_EQ(c.phase, 0.0f);
}

// The distance peaks at 5 at half phase and returns to 0, passing 2.5 at a quarter and three
// quarters.
TEST(CursorTest, ArrowsBobOutAndBackInEachCycle) {
  CCursor c;
  const float phases[] = {0.0f, 0.25f, 0.5f, 0.75f};
  const float distances[] = {0.0f, 2.5f, 5.0f, 2.5f};
  for (int i = 0; i < 4; ++i) {
    c.phase = phases[i];
    EXPECT_FLOAT_EQ(c.BobDistance(), distances[i]);
  }
}

// 20 × 0.025 s = 0.5 s, half the period; 0.99 + 0.025 = 1.015 wraps to 0.015.
TEST(CursorTest, PhaseAdvancesByThePeriodAndWrapsOnce) {
  CCursor c;
  for (int i = 0; i < 20; ++i) c.Update(0.025f);
  EXPECT_NEAR(c.phase, 0.5f, 1e-5f);  // half of the 1 s period
  c.phase = 0.99f;
  c.Update(0.025f);
  EXPECT_NEAR(c.phase, 0.015f, 1e-5f);
}

TEST(CursorTest, HiddenCursorFreezesItsPhase) {
  CCursor c;
  c.phase = 0.3f;
  c.visible = 0;
  c.Update(0.5f);
  EXPECT_EQ(c.phase, 0.3f);
}

// An out-of-range index resets to 0 and leaves the phase as it was.
TEST(CursorTest, AnIndexOutsideTheListFallsBackToTheDefault) {
  CCursor c;
  c.currentIndex = 99;
  c.phase = 0.5f;
  c.Update(0.025f);
  EXPECT_EQ(c.currentIndex, 0);
  EXPECT_EQ(c.phase, 0.5f);
}

// Negative coordinates survive the packing, so the packed values are read as signed.
TEST(CursorTest, PositionIsTheSignedPackedPoint) {
  CCursor c;
  c.SetPosition(0, packPos(-5, 650));
  EXPECT_EQ(c.mouseX, -5.0f);
  EXPECT_EQ(c.mouseY, 650.0f);
  c.SetPosition(0, packPos(700, -20));
  EXPECT_EQ(c.mouseY, -20.0f);
}

// Without a name or an image the add fails with -1. The first added cursor gets index 7, which
// SetCursor then selects by name.
TEST(CursorTest, AddingNeedsANameAndAnImage) {
  CCursor c;
  EXPECT_EQ(c.AddCursor(nullptr, "x.tga", nullptr, nullptr, 1.0f, 1, 0, 0), -1);
  EXPECT_EQ(c.AddCursor("X", nullptr, nullptr, nullptr, 1.0f, 1, 0, 0), -1);
  EXPECT_EQ(c.AddCursor("X", "x.tga", nullptr, nullptr, 1.0f, 1, 0, 0), 7);
  EXPECT_EQ(c.SetCursor("X"), 7);
}

}  // namespace
