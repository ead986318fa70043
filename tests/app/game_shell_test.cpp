// The game shell: input routing keeps the signed mouse position, frames run only between
// start-up and shutdown, and the start-up sets up graphics at the configured size.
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
