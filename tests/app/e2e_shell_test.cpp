// The whole program headless on the sample game: splash, first screen, the new-player
// dialog, the main menu, the game, Escape to the game menu, and exit through the end screen.
// Two moments are compared with golden screen hashes; a mismatch writes the picture.
#include <unistd.h>

#include <cstdlib>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app_fixture.h"
#include "common/content_picture.h"
#include "entry_fixture.h"
#include "graphics/image.h"
#include "host/host_window.h"
#include "platform/settings.h"
#include "support/golden_screen.h"

namespace {

constexpr uint64_t kMainMenuHash = 0x6c0e689bf68e7687ull;
constexpr uint64_t kGameMenuHash = 0xac2634dcd93c7dc3ull;

uint64_t screenHash() {
  int w = 0, h = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &h, &pitch);
  return goldenScreenHash(s, w, h, pitch);
}

void writeScreenTga(const std::string& path) {
  int w = 0, h = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &h, &pitch);
  contentSaveRgb565Tga(path, s, w, h, pitch);
}

void expectGolden(uint64_t want, const char* name) {
  uint64_t h = screenHash();
  if (h != want) {
    std::string out = besideTheProgram((std::string(name) + "_actual.tga").c_str());
    writeScreenTga(out);
    ADD_FAILURE() << name << ": screen hash 0x" << std::hex << h << " differs from 0x" << want
                  << "; actual picture written to " << out;
  }
}

class ShellEndToEnd : public EntryTest {
 protected:
  std::string topKind() const { return screenKind(appScreenFromTop(0)); }
  // Runs frames until the top screen is of that kind; false after limit frames.
  bool framesUntil(const std::string& kind, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (topKind() == kind) return true;
      if (harnessFrame() < 0) return false;
    }
    return topKind() == kind;
  }
  void clickAt(const char* widget) {
    UIWnd* w = appScreenFromTop(0)->FindChild(widget);
    ASSERT_NE(w, nullptr) << widget;
    int x = w->x + w->xs / 2, y = w->y + w->ys / 2;
    hostInjectMouseMove(x, y);
    harnessFrame();
    hostInjectMouseButton(1, true, x, y);
    hostInjectMouseButton(1, false, x, y);
    harnessPump();
  }
};

TEST_F(ShellEndToEnd, StartPlayEscapeAndExit) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  ASSERT_NE(sample, nullptr);
  ASSERT_EQ(symlink((std::string(sample) + "/data").c_str(), dir.file("data").c_str()), 0);
  ASSERT_EQ(start(gameIni("", "Shell Test")), 1);

  // Two splash pictures of 1 s each, then the first screen loads in one step.
  ASSERT_TRUE(framesUntil("FirstScreen", 200));
  harnessFrame();
  // No player yet: a key opens the main menu with the new-player dialog on top.
  hostInjectKey("Space", true);
  hostInjectKey("Space", false);
  ASSERT_TRUE(framesUntil("MENU_PLAYER_CRE", 10));
  for (int i = 0; i < 20; ++i) harnessFrame();  // fade-in and the first idle step
  hostInjectText("Ann");
  hostInjectKey("Return", true);
  hostInjectKey("Return", false);
  ASSERT_TRUE(framesUntil("MENU_MAIN", 30));
  EXPECT_EQ(profileCountPlayers(), 1);
  for (int i = 0; i < 8; ++i) harnessFrame();
  hostInjectMouseMove(10, 10);
  harnessFrame();
  expectGolden(kMainMenuHash, "shell_main_menu");

  clickAt("start");
  ASSERT_TRUE(framesUntil("Game", 5));
  EXPECT_NE(g_GameScreen, nullptr);
  for (int i = 0; i < 4; ++i) harnessFrame();
  // A new game opens on the map with its comic, which takes no menu: a key takes it past
  // each of its stops to its end.
  ASSERT_TRUE(appWorldMapComicsPlaying());
  for (int n = 0; n < 100 && appWorldMapComicsPlaying(); ++n) {
    hostInjectKey("Space", true);
    hostInjectKey("Space", false);
    for (int i = 0; i < 20; ++i) harnessFrame();
  }
  ASSERT_FALSE(appWorldMapComicsPlaying());
  hostInjectKey("Escape", true);
  hostInjectKey("Escape", false);
  ASSERT_TRUE(framesUntil("MENU_GAME", 5));
  for (int i = 0; i < 8; ++i) harnessFrame();
  hostInjectMouseMove(10, 10);
  harnessFrame();
  expectGolden(kGameMenuHash, "shell_game_menu");

  clickAt("exit");
  ASSERT_TRUE(framesUntil("ExitConfirm", 5));
  for (int i = 0; i < 20; ++i) harnessFrame();
  clickAt("ok");
  ASSERT_TRUE(framesUntil("EndGame", 5));
  // The end picture stays 1.5 s, then the program quits and the loop ends.
  int frames = 0;
  while (harnessFrame() >= 0 && frames < 200) ++frames;
  EXPECT_GT(frames, 50);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(g_GameQuit, 1);
}

}  // namespace
