/*
 * Writes game.ini, starts and stops the program in-process, and collects the input events it hands
 * to the game. SetUp points the user and runtime folders into the temporary folder and installs an
 * observer that appends each event to the shared static list. start discards whatever the start-up
 * produced, and pumpEvents hands over and empties the list. TearDown stops a program still running
 * before it removes the observer.
 */
#include "entry_fixture.h"

#include <ostream>

#include "platform/ini.h"
#include "platform/settings.h"

// Static so that the observer lambda, which captures nothing, can append to it.
std::vector<GameEvent> EntryTest::events;

void PrintTo(const GameEvent& e, std::ostream* os) {
  *os << "{" << e.code << ", " << e.value << ", 0x" << std::hex << e.extra << std::dec << "}";
}

std::string gameIni(const std::string& mainExtra, const std::string& name) {
  std::string s = "[main]\n";
  if (!name.empty()) s += "name=" + name + "\n";
  // mainExtra comes after these lines and before [test], so its lines land in [main].
  s += "xs=800\nys=600\nx=0\ny=0\nFullScreen=0\n";
  s += mainExtra;
  s += "[test]\ncrash=0\n";
  return s;
}

void EntryTest::SetUp() {
  env.set("XDG_DATA_HOME", dir.file("xdg"));
  makeDirs(dir.file("run"));
  env.set("XDG_RUNTIME_DIR", dir.file("run"));
  events.clear();
  entrySetInputObserver([](uint32_t code, uint32_t value, uint32_t extra) { events.push_back({code, value, extra}); });
}

void EntryTest::TearDown() {
  if (started) stop();
  entrySetInputObserver(nullptr);
  // A test that read game.ini without the program's exit leaves no cached copy to the next.
  iniCacheFree();
}

int EntryTest::start(const std::string& ini) {
  writeFile(dir.file("game.ini"), ini);
  int r = harnessStart(dir.path().c_str());
  started = true;
  harnessPump();
  // Cleared after the first pump, so events made by the start-up itself never reach a test.
  events.clear();
  return r;
}

void EntryTest::stop() {
  harnessClose();
  harnessStop();
  started = false;
}

std::vector<GameEvent> EntryTest::pumpEvents() {
  harnessPump();
  std::vector<GameEvent> out;
  // The swap hands over the recorded events and leaves the list empty for the next call.
  out.swap(events);
  return out;
}

std::string EntryTest::userGameIni() const {
  return dir.file("xdg") + "/Entry Test/game.ini";
}
