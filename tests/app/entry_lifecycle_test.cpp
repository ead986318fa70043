// Start-up, frames and exit of the program: the window settings, the nameless start, the
// fixed-step frame, quitting, a second copy and the present of the screen memory.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "app/game.h"
#include "entry_fixture.h"
#include "graphics/gr.h"
#include "host/host_instance.h"
#include "host/host_sys.h"
#include "host/host_video.h"
#include "host/host_window.h"
#include "platform/ini.h"
#include "platform/syswindow.h"
#include "sound/snd.h"

extern char** environ;

namespace {

std::string iniValue(const std::string& file, const char* key) {
  iniCacheFree();
  std::string v = iniGetString(file.c_str(), "main", key, "<missing>");
  iniCacheFree();
  return v;
}

TEST_F(EntryTest, WithoutANameTheGameRunsWithoutWindowAndWritesNothing) {
  std::string ini = gameIni("", "");
  ASSERT_EQ(start(ini), 1);
  EXPECT_FALSE(entryHasWindow());
  EXPECT_FALSE(hostHasWindow());
  EXPECT_EQ(g_hWnd, nullptr);
  EXPECT_EQ(g_GameInitialised, 1);  // the game start-up ran
  EXPECT_TRUE(grIsInited());
  EXPECT_EQ(harnessPump(), false);  // no message loop
  harnessStop();
  started = false;
  EXPECT_FALSE(grIsInited());  // the game shutdown ran
  EXPECT_EQ(g_GameInitialised, 0);
  EXPECT_FALSE(pathExists(dir.file("xdg")));
  EXPECT_EQ(readFile(dir.file("game.ini")), ini);
}

struct PlacementCase {
  int x, y;
  int expectX, expectY;  // -1: centred on the screen
};

TEST_F(EntryTest, ExitWritesTheWindowSettingsToTheUserCopy) {
  int sw = 0, sh = 0;
  hostGetScreenSize(&sw, &sh);
  const PlacementCase cases[] = {
      {-1, -1, -1, -1},
      {sw, sh, -1, -1},
      {0, 0, 0, 0},
      {sw - 1, 7, sw - 1, 7},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    std::filesystem::remove_all(dir.file("xdg"));  // the user copy of the case before
    std::string ini = "[main]\nname=Entry Test\nxs=640\nys=480\nx=" + std::to_string(c.x) + "\ny=" +
                      std::to_string(c.y) + "\nFullScreen=0\n";
    ASSERT_EQ(start(ini), 1);
    int ex = c.expectX < 0 ? (sw - 640) / 2 : c.expectX;
    int ey = c.expectY < 0 ? (sh - 480) / 2 : c.expectY;
    EXPECT_EQ(g_WindowX, ex);
    EXPECT_EQ(g_WindowY, ey);
    harnessFrame();
    stop();
    EXPECT_EQ(iniValue(userGameIni(), "x"), std::to_string(ex));
    EXPECT_EQ(iniValue(userGameIni(), "y"), std::to_string(ey));
    EXPECT_EQ(iniValue(userGameIni(), "xs"), "640");
    EXPECT_EQ(iniValue(userGameIni(), "ys"), "480");
    EXPECT_EQ(iniValue(userGameIni(), "FullScreen"), "0");
    // The working folder's game.ini is left as it was.
    EXPECT_EQ(readFile(dir.file("game.ini")), ini);
  }
}

TEST_F(EntryTest, FullScreenIsWrittenBackAndKeepsTheEarlierPosition) {
  makeDirs(dir.file("xdg/Entry Test"));
  writeFile(dir.file("xdg/Entry Test/game.ini"), "[main]\nx=3\ny=4\n");
  ASSERT_EQ(start(gameIni()), 1);
  // The user copy is read first: the window starts at (3, 4).
  EXPECT_EQ(g_WindowX, 3);
  EXPECT_EQ(g_WindowY, 4);
  // The options switch to full screen through the display.
  grInit(800, 600, 16, 1, nullptr);
  EXPECT_EQ(sysIsFullScreen(), 1);
  harnessFrame();
  stop();
  EXPECT_EQ(iniValue(userGameIni(), "FullScreen"), "1");
  EXPECT_EQ(iniValue(userGameIni(), "x"), "3");
  EXPECT_EQ(iniValue(userGameIni(), "y"), "4");
}

TEST_F(EntryTest, FramesStepFixed25MsWithTheElapsedTimeCappedAt50) {
  ASSERT_EQ(start(gameIni()), 1);
  struct Step {
    uint32_t elapsed;
    float accumulator;
  };
  // 10 -> one step (10 - 25); -15 + 10 stays below 0; 5 -> one step; 200 is capped to 50:
  // two steps; 0 adds nothing; 45 from -20 gives 25: steps at 25 and at 0.
  const Step steps[] = {{10, -15.0f}, {10, -5.0f}, {10, -20.0f}, {200, -20.0f}, {0, -20.0f}, {45, -25.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.elapsed);
    ASSERT_EQ(harnessFrame(s.elapsed), 1);
    EXPECT_EQ(g_FrameAccumulator, s.accumulator);
  }
}

TEST_F(EntryTest, QuitRequestClosesTheWindowAndEndsTheLoop) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(harnessFrame(), 1);
  g_GameQuit = 1;
  harnessFrame();
  EXPECT_FALSE(hostHasWindow());
  EXPECT_EQ(harnessFrame(), -1);
  harnessStop();
  started = false;
  EXPECT_EQ(iniValue(userGameIni(), "xs"), "800");
}

TEST_F(EntryTest, ExitWarningsDoNotBlockAHeadlessRun) {
  // Graphics and sound still set up when the exit checks them: two warnings, answered at once.
  grInit(800, 600, 16, 0, nullptr);
  sndInit(nullptr);
  int before = hostMessageBoxCount();
  entryWarnStillInited();
  EXPECT_EQ(hostMessageBoxCount(), before + (sndIsAvailable() ? 2 : 1));
  sndDone();
  grDone();
  before = hostMessageBoxCount();
  entryWarnStillInited();
  EXPECT_EQ(hostMessageBoxCount(), before);
}

TEST_F(EntryTest, ScreenMemoryIsWhatThePresentShows) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(harnessFrame(), 1);
  int w = 0, h = 0, pitch = 0;
  const uint16_t* screen = harnessScreen(&w, &h, &pitch);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  std::vector<uint16_t> shown(size_t(w) * h);
  ASSERT_TRUE(hostReadPresented(shown.data(), w, h));
  // The first frame (the splash screen of an empty data folder) is presented as drawn.
  for (int y = 0; y < h; ++y)
    ASSERT_EQ(0, std::memcmp(&shown[size_t(y) * w], reinterpret_cast<const uint8_t*>(screen) + size_t(y) * pitch,
                             size_t(w) * 2))
        << "row " << y;

  // Drawn memory is presented as it is.
  grFillRect(10, 20, 30, 40, 0xFFFF8040u);
  grFlip();
  ASSERT_TRUE(hostReadPresented(shown.data(), w, h));
  for (int y = 0; y < h; ++y)
    ASSERT_EQ(0, std::memcmp(&shown[size_t(y) * w], reinterpret_cast<const uint8_t*>(screen) + size_t(y) * pitch,
                             size_t(w) * 2))
        << "row " << y;
  EXPECT_NE(shown[size_t(25) * w + 15], 0);
}

#ifdef GAME_BINARY
// Runs the program as another process in the same working folder; its exit status.
int runSecondCopy(const std::string& workDir) {
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  char* argv[] = {const_cast<char*>(GAME_BINARY), nullptr};
  int rc = posix_spawn(&pid, GAME_BINARY, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  // A copy that does not stop by itself is ended after 60 seconds.
  for (int i = 0; i < 6000; ++i) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    timespec ts{0, 10 * 1000 * 1000};
    nanosleep(&ts, nullptr);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -2;
}

TEST_F(EntryTest, SecondCopyRaisesTheFirstAndExitsWithZero) {
  ASSERT_EQ(start(gameIni()), 1);
  EXPECT_FALSE(hostInstanceRaiseRequested());
  EXPECT_EQ(runSecondCopy(dir.path()), 0);
  EXPECT_TRUE(hostInstanceRaiseRequested());
  // The second copy wrote nothing.
  EXPECT_FALSE(pathExists(userGameIni()));
  EXPECT_EQ(harnessFrame(), 1);  // the first copy runs on
}
#endif

}  // namespace
