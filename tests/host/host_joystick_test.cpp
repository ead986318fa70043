// Joystick readings from an SDL device: axes scaled to unsigned 0..65535, buttons as bits.
#include <gtest/gtest.h>

#include "host/host_joystick.h"

namespace {

// Each test attaches a fresh virtual device and shuts joystick support down afterwards, so the
// next test starts with a new attach. Where no virtual device can be made, the test is skipped.
class HostJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    index = hostJoystickAttachVirtual();
    if (index < 0) GTEST_SKIP() << "no virtual joystick support";
  }
  void TearDown() override { hostJoystickShutdown(); }
  int index = -1;
};

TEST_F(HostJoystickTest, ReadingsAreScaledToUnsignedAxesAndButtonBits) {
  EXPECT_GE(hostJoystickCount(), 1);
  struct Case {
    int16_t x, y, z;
    uint32_t buttons;
    HostJoyReading expected;
  };
  // Each signed axis is shifted by 32768 into 0..65535: -32768 becomes 0, 32767 becomes 65535, -1
  // becomes 32767, and 100 becomes 32868. The button word passes through unchanged as a bit mask.
  const Case cases[] = {
      {0, 0, 0, 0, {32768, 32768, 32768, 0}},
      {-32768, 32767, -1, 0x1, {0, 65535, 32767, 0x1}},
      {100, -100, 0, 0xA, {32868, 32668, 32768, 0xA}},
      {0, 0, 0, 0xF, {32768, 32768, 32768, 0xF}},
  };
  for (const Case& c : cases) {
    hostJoystickSetVirtual(c.x, c.y, c.z, c.buttons);
    HostJoyReading r;
    ASSERT_TRUE(hostJoystickRead(index, &r));
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.z, c.expected.z);
    EXPECT_EQ(r.buttons, c.expected.buttons);
  }
}

// An index one past the count and a negative index are both refused. This needs no attached
// device.
TEST(HostJoystickNone, MissingDeviceDoesNotAnswer) {
  HostJoyReading r;
  EXPECT_FALSE(hostJoystickRead(hostJoystickCount() + 1, &r));
  EXPECT_FALSE(hostJoystickRead(-1, &r));
  hostJoystickShutdown();
}

}  // namespace

namespace {

TEST_F(HostJoystickTest, UnpluggedDeviceStopsAnsweringAndComesBack) {
  hostJoystickSetVirtual(0, 0, 0, 0);
  HostJoyReading r;
  ASSERT_TRUE(hostJoystickRead(index, &r));
  // After detaching, the old index stops answering. Re-attaching returns an index that is stored
  // again, because it need not be the same.
  hostJoystickDetachVirtual();
  EXPECT_FALSE(hostJoystickRead(index, &r));
  index = hostJoystickAttachVirtual();
  ASSERT_GE(index, 0);
  hostJoystickSetVirtual(-32768, 0, 0, 2);
  ASSERT_TRUE(hostJoystickRead(index, &r));
  EXPECT_EQ(r.x, 0u);
  EXPECT_EQ(r.buttons, 2u);
}

}  // namespace
