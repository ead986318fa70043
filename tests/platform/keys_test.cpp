/*
 * Tests the key-binding layer. keyMapInputCode turns an input number plus a message lParam into a
 * binding code and an extra value. The global g_keyBindings table is edited through keyBindingSet,
 * written to and read back from ini files, and given display names from a [key] section. The table
 * lives for the whole process, so each binding test frees it before and after use.
 */
#include <gtest/gtest.h>

#include "platform/ini.h"
#include "platform/keys.h"
#include "support/temp_dir.h"

namespace {

TEST(KeyMapInputCode, Table) {
  struct Case {
    uint32_t lParam;
    int input;
    int code;
    int extra;
  } cases[] = {
      {0, 1, 129, 15},          {0, 2, 130, 15},          {0, 4, 131, 15},
      {0, 10, 132, 15},         {0, 11, 133, 15},         {0, 14, 134, 15},
      {0, 15, 135, 15},         {0x12345, 59, 136, 0x2345}, {0x8001, 58, 137, 1},
      {7, 60, 138, 7},          {9, 61, 139, 9},          {1, 19, 255, 13},
      {0x001E0001, 65, 0x1E, 13}, {0x001E0005, 65, 0x1E, 15}, {0x00FF0000, 0x70, 0xFF, 12},
  };
  for (const Case& c : cases) {
    // Starting extra at -1 makes a case fail if the call never writes it, since no expected extra
    // is negative.
    int extra = -1;
    EXPECT_EQ(keyMapInputCode(c.lParam, c.input, &extra), c.code) << c.input;
    EXPECT_EQ(extra, c.extra) << c.input;
  }
}

TEST(KeyBindings, SetMovesCodesAndKeepsTheLastTwo) {
  g_keyBindings.Free();
  // Mouse buttons bind to fixed codes: 1 -> 129, 2 -> 130, 4 -> 131.
  EXPECT_EQ(keyBindingSet("fire", 1, 0), 0);
  EXPECT_EQ(keyBindingSet("jump", 2, 0), 0);
  // Lookup by action ignores case: "FIRE" finds the binding stored as "fire".
  EXPECT_EQ(keyBindingFindByCode(129), keyBindingFind("FIRE"));
  // The same code given to another action leaves the first one without it.
  EXPECT_EQ(keyBindingSet("jump", 1, 0), 0);
  EXPECT_EQ(g_keyBindings[keyBindingFind("fire")].key1, 0);
  const KeyBinding& jump = g_keyBindings[keyBindingFind("jump")];
  EXPECT_EQ(jump.key1, 129);
  EXPECT_EQ(jump.key2, 130);
  // A third code keeps only the newest two.
  EXPECT_EQ(keyBindingSet("jump", 4, 0), 0);
  // The new code goes into key1, the previous key1 (129) moves to key2, and 130 is dropped.
  EXPECT_EQ(g_keyBindings[keyBindingFind("jump")].key1, 131);
  EXPECT_EQ(g_keyBindings[keyBindingFind("jump")].key2, 129);
  // Re-binding a code the action already holds changes nothing.
  EXPECT_EQ(keyBindingSet("jump", 1, 0), 0);
  EXPECT_EQ(g_keyBindings[keyBindingFind("jump")].key1, 131);
  EXPECT_EQ(keyBindingFind("none"), -1);
  g_keyBindings.Free();
}

TEST(KeyBindings, SaveLoadRoundTripAndNames) {
  TempDir dir(true);
  iniCacheFree();
  g_keyBindings.Free();
  keyBindingAdd("walk_forward_long", 0x11, 0x48);  // name cut to 15 characters
  keyBindingAdd("use", 129, 0);
  keyBindingsSave("keys.ini");
  // Clearing the ini cache and the table before loading makes the load read the saved file rather
  // than cached or leftover data.
  iniCacheFree();
  g_keyBindings.Free();
  keyBindingsLoad("keys.ini");
  ASSERT_EQ(g_keyBindings.size, 2);
  EXPECT_STREQ(g_keyBindings[0].action, "walk_forward_lo");
  EXPECT_EQ(g_keyBindings[0].key1, 0x11);
  EXPECT_EQ(g_keyBindings[0].key2, 0x48);
  EXPECT_EQ(g_keyBindings[1].key1, 129);

  writeFile("names.ini", "[key]\r\n129=Left mouse\r\n");
  char n1[2048] = "", n2[2048] = "unset";
  // Each bound code is looked up in the [key] section to get its name; an unknown action returns
  // 1.
  EXPECT_EQ(keyBindingGetNames("names.ini", "use", n1, n2), 0);
  EXPECT_STREQ(n1, "Left mouse");
  EXPECT_STREQ(n2, "unset");  // no second key: left alone
  EXPECT_EQ(keyBindingGetNames("names.ini", "nothing", n1, n2), 1);
  g_keyBindings.Free();
  iniCacheFree();
}

}  // namespace
