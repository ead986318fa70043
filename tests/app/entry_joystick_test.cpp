// The joystick poll: button and stick changes become key events of the game.
#include "entry_fixture.h"
#include "host/host_joystick.h"
#include "entry/joystick.h"
#include "platform/syswindow.h"

namespace {

// The cases below probe the band around this value: C - 1 already counts as low, C + 31 still
// counts as centred and C + 32 counts as high.
constexpr uint32_t C = 32767;  // the centre of a 0..65535 axis

// Z is held at the centre, so only X, Y and the button bits vary between cases.
JoyInfo reading(uint32_t x, uint32_t y, uint32_t buttons) {
  JoyInfo r;
  r.wXpos = x;
  r.wYpos = y;
  r.wZpos = C;
  r.wButtons = buttons;
  return r;
}

// One poll: the state last recorded, the reading handed to ProcessReading, and the events it must
// post in that order, where an empty list means nothing is posted.
struct PollCase {
  const char* name;
  JoyInfo before, now;
  std::vector<GameEvent> expected;
};

TEST_F(EntryTest, JoystickChangesBecomeKeyEvents) {
  // The game must start first, because the joystick below takes g_hWnd as the window its events go
  // to.
  ASSERT_EQ(start(gameIni()), 1);
  const std::vector<PollCase> cases = {
      {"button pressed", reading(C, C, 0), reading(C, C, 1), {{256, 10, 15}}},
      {"button held", reading(C, C, 1), reading(C, C, 1), {}},
      {"button released", reading(C, C, 1), reading(C, C, 0), {{257, 10, 15}}},
      {"four buttons in order", reading(C, C, 0), reading(C, C, 0xF),
       {{256, 10, 15}, {256, 11, 15}, {256, 14, 15}, {256, 15, 15}}},
      {"buttons above the fourth are ignored", reading(C, C, 0), reading(C, C, 0x30), {}},
      {"stick left", reading(C, C, 0), reading(0, C, 0), {{256, 59, 15}}},
      {"stick right", reading(C, C, 0), reading(65535, C, 0), {{256, 58, 15}}},
      {"full left to full right in one poll", reading(0, C, 0), reading(65535, C, 0), {{257, 59, 0}, {256, 58, 15}}},
      {"full right to full left", reading(65535, C, 0), reading(0, C, 0), {{257, 58, 0}, {256, 59, 15}}},
      {"back to the centre", reading(65535, C, 0), reading(C, C, 0), {{257, 58, 0}}},
      {"held left", reading(0, C, 0), reading(100, C, 0), {}},
      {"stick up and down", reading(C, C, 0), reading(C, 0, 0), {{256, 60, 15}}},
      {"down", reading(C, 0, 0), reading(C, 65535, 0), {{257, 60, 0}, {256, 61, 15}}},
      {"one unit below the centre is low", reading(C, C, 0), reading(C - 1, C, 0), {{256, 59, 15}}},
      {"31 above the centre is still the centre", reading(C, C, 0), reading(C + 31, C, 0), {}},
      {"32 above the centre is high", reading(C, C, 0), reading(C + 32, C, 0), {{256, 58, 15}}},
      {"buttons before axes, X before Y", reading(C, C, 0), reading(0, 65535, 2),
       {{256, 11, 15}, {256, 59, 15}, {256, 61, 15}}},
  };
  // The object is set up by hand instead of through Init, so no device is needed, and its X range
  // of 0..65535 matches the readings built above.
  CJoystick joy;
  joy.m_window = g_hWnd;
  joy.m_caps.wXmin = 0;
  joy.m_caps.wXmax = 65535;
  for (const PollCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own recorded state, so the cases do not depend on one another.
    joy.m_info = c.before;
    events.clear();
    joy.ProcessReading(c.now);
    EXPECT_EQ(events, c.expected);
    // The new reading becomes the recorded state, which is why "button held" and "held left" post
    // nothing when polled again.
    EXPECT_EQ(joy.m_info.wXpos, c.now.wXpos);
    EXPECT_EQ(joy.m_info.wButtons, c.now.wButtons);
  }
}

TEST_F(EntryTest, JoystickDevicePollSendsKeys) {
  ASSERT_EQ(start(gameIni()), 1);
  // The device is set centred with no button before Init, as the first Poll expects.
  if (hostJoystickAttachVirtual() < 0) GTEST_SKIP() << "no virtual joystick support";
  hostJoystickSetVirtual(0, 0, 0, 0);
  CJoystick joy;
  ASSERT_EQ(joy.Init(g_hWnd), 1);
  EXPECT_EQ(joy.IsPresent(), 1);
  events.clear();
  joy.Poll();  // a centred stick, as it was when opened: nothing to send
  EXPECT_TRUE(events.empty());
  // Setting the last value to 1 posts the same event as the "button pressed" case.
  hostJoystickSetVirtual(0, 0, 0, 1);
  joy.Poll();
  EXPECT_EQ(events, (std::vector<GameEvent>{{256, 10, 15}}));
  events.clear();
  // A value of -32768 on the first argument posts the same event as "stick left", and the held
  // button adds nothing new.
  hostJoystickSetVirtual(-32768, 0, 0, 1);
  joy.Poll();
  EXPECT_EQ(events, (std::vector<GameEvent>{{256, 59, 15}}));
  hostJoystickDetachVirtual();
}

TEST_F(EntryTest, WithoutAJoystickNothingIsPolled) {
  ASSERT_EQ(start(gameIni()), 1);
  // A real joystick would be found by Init, so the test only runs without one.
  if (hostJoystickCount() > 0) GTEST_SKIP() << "a joystick is attached to this machine";
  CJoystick joy;
  EXPECT_EQ(joy.Init(g_hWnd), 0);
  EXPECT_EQ(joy.IsPresent(), 0);
  events.clear();
  joy.Poll();
  EXPECT_TRUE(events.empty());
}

}  // namespace
