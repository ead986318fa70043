// Fixture of the shell's screen tests: a temporary working folder holding game.ini and the
// sample game's menu files, a temporary user folder, a display, an empty screen stack and
// the desktop root, no world (unless a test installs one), and helpers to send commands and
// run steps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_root.h"
#include "app/game.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"

class CTriggerSystem;

// A screen by its name or, without one, its kind ("Game", "Options", ...).
std::string screenKind(const UIWnd* w);

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  void SetUp() override;
  void TearDown() override;

  // Copies a file or folder of the generated sample game into the working folder.
  void copySample(const std::string& relative);
  // Writes game.ini of the working folder ([main] name=App Test plus the lines given).
  void writeGameIni(const std::string& mainExtra = "");
  std::string userFile(const std::string& name) const;

  UIWnd* push(UIWnd* screen);
  UIWnd* top() const;
  // The screens bottom to top, each by its name or, without one, its kind.
  std::vector<std::string> stack() const;
  // Sends the command of a widget named name to the screen (a stand-in sender when the screen
  // has no such child); answers the handler's result.
  int command(UIWnd* screen, const char* name);
  // Runs n steps of 25 ms on the screen stack.
  void steps(int n);
  // Moves the mouse onto the widget's box centre and clicks it (press and release).
  void click(const char* widget);

  static std::string kind(const UIWnd* w);

  TempDir dir{true};
  HostScopedEnv env;
  CTriggerSystem* savedWorld = nullptr;
};

// Counts its own updates, draws and deletion.
class CountingScreen : public UIWnd {
 public:
  explicit CountingScreen(const char* n, int* deleted = nullptr) : deletedCounter(deleted) { SetName(n); }
  ~CountingScreen() override {
    if (deletedCounter) ++*deletedCounter;
  }
  int Update(int ms) override {
    ++updates;
    UIWnd::Update(ms);
    return 1;
  }
  int Draw() override {
    ++draws;
    return 1;
  }
  int OnKeyDown(int, uint32_t) override {
    ++keys;
    return 1;
  }
  int updates = 0, draws = 0, keys = 0;
  int* deletedCounter;
};
