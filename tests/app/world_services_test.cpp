// What the shell offers the world: the screens it pushes on request, and the tips and the
// cursor behind the world's services.
#include "app/app_services.h"
#include "app/cursor.h"
#include "app/game_screen.h"
#include "app/tips.h"
#include "app_fixture.h"
#include "world/world_services.h"

namespace {

// Fixture: copies the menu and font samples, saves the global world services table, then installs
// the app's own services; TearDown restores the saved table so later tests see the earlier
// services.
class WorldServicesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
    // Saving must happen before appInstallWorldServices overwrites g_WorldServices, or TearDown
    // would restore the app's table.
    saved = g_WorldServices;
    appInstallWorldServices();
  }
  void TearDown() override {
    g_WorldServices = saved;
    AppTest::TearDown();
  }
  WorldServices saved;
};

TEST_F(WorldServicesTest, EachRequestedScreenIsPushedOverTheGame) {
  struct Case {
    int screen;
    std::vector<std::string> stack;
  };
  // Each case pairs a screen request with the expected stack names from bottom to top; the unknown
  // id 99 leaves the game alone on the stack.
  const Case cases[] = {
      {WORLD_SCREEN_SKIP_MINIGAME_CONFIRM, {"Game", "SkipConfirm"}},
      {WORLD_SCREEN_GOTO_MAP_CONFIRM, {"Game", "GoToMapConfirm"}},
      {WORLD_SCREEN_GAME_MENU, {"Game", "MENU_GAME"}},
      {WORLD_SCREEN_MAIN_MENU_AFTER_GAME, {"MENU_MAIN"}},
      {WORLD_SCREEN_PUZZLE_ASK_EXIT, {"Game"}},           // no replay screen registered
      {WORLD_SCREEN_RETURN_TO_PUZZLE_MENU, {"Game"}},     // likewise
      {99, {"Game"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    while (g_AppRoot->children[0]) g_AppRoot->RemoveChild(g_AppRoot->children[0]);
    // Every case starts from an empty root and a fresh UIGame set as g_GameScreen, so the
    // main-menu case can check that the request cleared that pointer.
    UIGame* game = new UIGame();
    g_GameScreen = game;
    push(game);
    g_WorldServices.pushScreen(c.screen);
    EXPECT_EQ(stack(), c.stack);
    if (c.screen == WORLD_SCREEN_MAIN_MENU_AFTER_GAME) {
      EXPECT_EQ(g_GameScreen, nullptr);
    }
  }
}

// Over a puzzle screen, the ask-exit and return-to-gallery requests push screens, while over a
// plain game the previous test shows they push nothing.
TEST_F(WorldServicesTest, ReplayRequestsAskToLeaveAndReturnToTheGallery) {
  push(new UIGamePuzzle("Gears"));
  g_WorldServices.pushScreen(WORLD_SCREEN_PUZZLE_ASK_EXIT);
  EXPECT_EQ(stack(), (std::vector<std::string>{"GamePuzzle", "PuzzleExitConfirm"}));
  g_WorldServices.pushScreen(WORLD_SCREEN_RETURN_TO_PUZZLE_MENU);
  EXPECT_EQ(stack(), (std::vector<std::string>{"GamePuzzle", "PuzzleExitConfirm", "MENU_MAIN", "MENU_PUZZLES"}));
  EXPECT_EQ(appFindScreen("MENU_MAIN")->colour, 0x00FFFFFFu);
}

TEST_F(WorldServicesTest, CursorAndTipsAreReachedThroughTheServices) {
  // hasCursor reports 0 until cursorCreate runs and 1 after it.
  EXPECT_EQ(g_WorldServices.hasCursor(), 0);
  cursorCreate();
  EXPECT_EQ(g_WorldServices.hasCursor(), 1);
  g_WorldServices.setCursor("MOUSE_PLASMATRON");
  EXPECT_EQ(g_Cursor->currentIndex, 6);
  g_WorldServices.setCursorMarks("MOUSE_HAND_MOVING", 0, 1, 1, 0);
  const CCursorDesc* moving = g_Cursor->FindByName("MOUSE_HAND_MOVING");
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ((std::vector<int>{moving->drawLeft, moving->drawTop, moving->drawRight, moving->drawBottom}),
            (std::vector<int>{0, 1, 1, 0}));
  g_WorldServices.setCursorMarks("NO_SUCH_CURSOR", 0, 0, 0, 0);  // nothing to mark
  cursorDestroy();
  g_Tips.Load();
  EXPECT_EQ(g_WorldServices.tipShown(), 0);
  // A tip name absent from the loaded tip file is still reported as shown, and its name is kept as
  // given.
  g_WorldServices.showTip("TIP_NOT_IN_THE_FILE");
  EXPECT_EQ(g_WorldServices.tipShown(), 1);
  EXPECT_STREQ(g_WorldServices.tipName(), "TIP_NOT_IN_THE_FILE");
  g_WorldServices.hideTip();
  EXPECT_EQ(g_WorldServices.tipShown(), 0);
  g_Tips.Free();
}

}  // namespace
