// Runs the program in-process in a temporary working folder, with the user folder and the
// runtime folder inside it, and records the events the window procedure hands to the game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry.h"
#include "entry/harness.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"

struct GameEvent {
  uint32_t code, value, extra;
  bool operator==(const GameEvent& o) const { return code == o.code && value == o.value && extra == o.extra; }
};
void PrintTo(const GameEvent& e, std::ostream* os);

constexpr uint32_t packed(int x, int y) { return uint32_t(uint16_t(int16_t(x))) | uint32_t(uint16_t(int16_t(y))) << 16; }

// A game.ini with a window name; extra lines go into [main].
std::string gameIni(const std::string& mainExtra = "", const std::string& name = "Entry Test");

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes game.ini and runs the start-up; returns its result.
  int start(const std::string& ini);
  // Closes the window and runs the exit.
  void stop();
  // Dispatches waiting messages and returns the game events they produced since the last call.
  std::vector<GameEvent> pumpEvents();
  std::string userGameIni() const;

  TempDir dir;
  HostScopedEnv env;
  bool started = false;
  static std::vector<GameEvent> events;
};
