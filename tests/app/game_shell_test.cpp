// The game shell: input routing keeps the signed mouse position, frames run only between
// start-up and shutdown, and the start-up sets up graphics at the configured size.
#include "app/app_root.h"
#include "app/cursor.h"
#include "app/game.h"
#include "entry_fixture.h"
#include "graphics/gr.h"
#include "host/host_video.h"
#include "host/host_window.h"

namespace {

TEST_F(EntryTest, MouseMovesKeepTheSignedPosition) {
  ASSERT_EQ(start(gameIni()), 1);
  struct Case {
    int x, y;
  };
  const Case cases[] = {{0, 0}, {799, 599}, {-5, 650}, {400, -1}};
  for (const Case& c : cases) {
    hostInjectMouseMove(c.x, c.y);
    harnessPump();
    ASSERT_NE(g_Cursor, nullptr);
    EXPECT_EQ(g_Cursor->mouseX, float(c.x));
    EXPECT_EQ(g_Cursor->mouseY, float(c.y));
  }
}

TEST_F(EntryTest, StartUpSetsUpGraphicsAtTheConfiguredSize) {
  ASSERT_EQ(start("[main]\nname=Entry Test\nxs=640\nys=480\nx=0\ny=0\nFullScreen=0\n"), 1);
  int w = 0, h = 0, bpp = 0, fs = -1;
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(bpp, 16);
  EXPECT_EQ(fs, 0);
  int cw = 0, ch = 0;
  hostGetClientSize(&cw, &ch);
  EXPECT_EQ(cw, 640);
  EXPECT_EQ(ch, 480);
}

TEST_F(EntryTest, FramesRunOnlyWhileTheGameIsInitialised) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(harnessFrame(10), 1);
  EXPECT_EQ(g_FrameAccumulator, -15.0f);
  g_GameInitialised = 0;
  harnessAdvance(10);
  EXPECT_EQ(gameFrame(), 0);
  EXPECT_EQ(g_FrameAccumulator, -15.0f);  // no step, no time taken
  g_GameInitialised = 1;
}

// Logic steps run so far: the screen stack's timer counts the milliseconds stepped.
int stepsRun() { return g_AppRoot->timer / int(GAME_STEP_MS); }

TEST_F(EntryTest, AnIdleLoopWaitsForTheNextStepAndDrawsOncePerStep) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(harnessFrame(), 1);
  const int steps = stepsRun();
  const uint32_t presents = hostPresentCount();
  // One second of an untouched game: every step runs, each drawn once, and between steps
  // the loop waits instead of drawing the same picture again.
  const int passes = harnessRunFor(1000);
  EXPECT_EQ(stepsRun() - steps, 40);
  EXPECT_EQ(hostPresentCount() - presents, 40u);
  EXPECT_LE(passes, 41);
}

TEST_F(EntryTest, FramesDrawWhenAStepRanOrAnEventArrived) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(harnessFrame(), 1);  // leaves the accumulator at -25
  enum Event { NONE, MOUSE_MOVE, WINDOW_EVENT };
  struct Case {
    const char* name;
    uint32_t ms;
    Event event;
    bool drawn;
    int waitMs;  // the loop's wait for the next step afterwards
  };
  const Case cases[] = {
      {"nothing new", 10, NONE, false, 15},
      {"nothing new, again", 0, NONE, false, 15},
      {"a mouse move", 4, MOUSE_MOVE, true, 11},
      {"the step comes due", 11, NONE, true, 25},
      {"a window event", 3, WINDOW_EVENT, true, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.event == MOUSE_MOVE) hostInjectMouseMove(100, 100);
    if (c.event == WINDOW_EVENT) hostInjectFocus(true);
    const uint32_t presents = hostPresentCount();
    ASSERT_EQ(harnessFrame(c.ms), 1);
    EXPECT_EQ(hostPresentCount() - presents, c.drawn ? 1u : 0u);
    EXPECT_EQ(entryIdleWaitMs(), c.waitMs);
  }
}

TEST_F(EntryTest, TheCursorAnimatesByLogicStepsNotByDrawnFrames) {
  ASSERT_EQ(start(gameIni()), 1);
  ASSERT_EQ(harnessFrame(), 1);
  ASSERT_NE(g_Cursor, nullptr);
  const float phase = g_Cursor->phase;
  // Many frames drawn for mouse moves without a step leave the animation where it was.
  for (int i = 0; i < 10; ++i) {
    hostInjectMouseMove(10 + i, 10);
    ASSERT_EQ(harnessFrame(0), 1);
  }
  EXPECT_EQ(g_Cursor->phase, phase);
  // Eight steps advance it by 8 x 25 ms of its 1 s period.
  harnessRunFor(200);
  EXPECT_FLOAT_EQ(g_Cursor->phase, phase + 0.2f);
}

}  // namespace

namespace {

TEST_F(EntryTest, NameWithoutWindowSettingsStillRunsAndCloses) {
  // The sizes and the position read as 0 when game.ini lacks them.
  ASSERT_EQ(start("[main]\nname=Entry Test\n"), 1);
  EXPECT_TRUE(entryHasWindow());
  EXPECT_GE(harnessFrame(), 0);
  stop();
  EXPECT_EQ(readFile(userGameIni()).find("xs=0") != std::string::npos, true);
}

}  // namespace
