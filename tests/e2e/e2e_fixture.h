// Runs the whole program in-process on the sample game: a temporary working folder with the
// sample's game.ini and a view of its data folder (one link per entry, so files the game
// writes stay in the temporary folder), the user and runtime folders inside it, a stepped
// clock of 25 ms frames, injected input, and golden screen hashes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/host_fixture.h"
#include "support/temp_dir.h"

class UIWnd;

// What kind of screen a window of the screen stack is ("(none)" for null).
std::string e2eScreenKind(const UIWnd* w);

class SamplePlaythrough : public ::testing::Test {
 public:
  // Moves the mouse there, then presses and releases the left button.
  void clickAt(int x, int y) { click(x, y); }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes game.ini (the sample's with the given lines added to [main]) and starts the program.
  int start(const std::string& mainExtra = "");
  // The kind of the screen n places below the top.
  std::string topKind(int n = 0) const;
  // Runs 25 ms frames until the top screen is of that kind; false after limit frames.
  bool framesUntil(const std::string& kind, int limit);
  // Runs frames until the predicate holds; false after limit frames.
  template <class F>
  bool framesUntilTrue(F pred, int limit);
  void frames(int n);
  void key(const char* name);
  // Moves the mouse there, then presses and releases the left button.
  void click(int x, int y);
  // Starts the program: splash, first screen, the new player's name, the main menu.
  void newPlayer(const char* name);
  // From the start: the splash pictures, then the first screen, which loads the game in its
  // first step.
  void toFirstScreen();
  // From the first screen: a key leads to the main menu. With a name, no player exists yet and
  // the new-player dialog comes first and takes it.
  void toMainMenu(const char* newPlayerName);
  // Clicks the centre of the top screen's widget of that name.
  void clickWidget(const char* widget);

  // The map's comic of that file (a new game's, or the one a location leaves behind) starts,
  // advances on the screen and runs to its end, a key taking it past each of its stops. Fails
  // when no comic, or another one, starts.
  void watchComics(const char* file);
  // From the game screen: the game menu, its exit, the question and the end picture, until the
  // program quits.
  void quitThroughGameMenu();
  // Closes the quit program so that start() can run it again in the same folders.
  void stop();

  uint64_t screenHash() const;
  // On a mismatch writes the screen as <name>_actual.tga beside the test program and fails.
  void expectGolden(uint64_t want, const char* name);
  // A moment the test passes, checked as a player would see it: the screen shows a picture
  // (not a fill with the pointer on it) that differs from the one at the test's previous
  // shot (a screen on top that draws nothing leaves the old picture frozen). With
  // GAME_E2E_SHOTS naming a folder, the screen is also written there as <name>.tga.
  void shot(const char* name);
  // The log lines the run wrote (gerr.log in the working folder).
  std::string gameLog() const;

  TempDir dir;
  HostScopedEnv env;
  bool started = false;
  int boxesAtStart = 0;
  // The screen hash and the name of the last shot.
  uint64_t lastShotHash = 0;
  std::string lastShotName;
};

template <class F>
bool SamplePlaythrough::framesUntilTrue(F pred, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (pred()) return true;
    frames(1);
  }
  return pred();
}
