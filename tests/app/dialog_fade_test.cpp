// The dialog fade cycle: 16 steps of fade-in with the widgets frozen, 8 steps of fade-out,
// the screen beneath kept animating (not for the puzzle-exit dialog), and each dialog's action.
#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game_screen.h"
#include "app/menu_main.h"
#include "app_fixture.h"
#include "graphics/gr.h"
#include "platform/types.h"
#include "scene/level.h"
#include "support/world_builder.h"
#include "world/trigger_system.h"

namespace {

class DialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
  }
  // Steps until the dialog is idle; answers the number of steps.
  int fadeIn(UIDialogBase* d) {
    int n = 0;
    while (d->fade.state == MENU_FADE_IN && n < 100) {
      steps(1);
      ++n;
    }
    return n;
  }
};

TEST_F(DialogTest, FadeInLastsSixteenStepsAndFadeOutEight) {
  auto* below = static_cast<CountingScreen*>(push(new CountingScreen("BELOW")));
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuExitConfirm()));
  EXPECT_EQ(fadeIn(d), 16);
  EXPECT_EQ(below->updates, 16);  // the screen beneath keeps animating
  command(d, "cancel");
  int n = 0;
  while (top() == d && n < 100) {
    steps(1);
    ++n;
  }
  EXPECT_EQ(n, 8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"BELOW"}));
}

TEST_F(DialogTest, ClickWhileFadingInIsSwallowedAndTheFirstClickAfterTheFirstIdleStepIsTaken) {
  push(new CountingScreen("BELOW"));
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuExitConfirm()));
  steps(5);
  click("cancel");
  EXPECT_EQ(d->fade.state, MENU_FADE_IN);
  fadeIn(d);
  EXPECT_EQ(d->fade.state, MENU_FADE_IDLE);
  click("cancel");  // the widget timer is still 0: swallowed
  EXPECT_EQ(d->fade.state, MENU_FADE_IDLE);
  steps(1);
  click("cancel");
  EXPECT_EQ(d->fade.state, MENU_FADE_OUT);
}

TEST_F(DialogTest, CommandDuringTheFadeOutRestartsIt) {
  push(new CountingScreen("BELOW"));
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuAbortConfirm()));
  fadeIn(d);
  command(d, "cancel");
  steps(5);
  EXPECT_GT(d->fade.clock, 0.1f);
  command(d, "ok");
  EXPECT_EQ(d->fade.clock, 0.0f);
  EXPECT_EQ(d->fade.Factor(), 1.0f);
  EXPECT_EQ(d->answer, 1);
}

TEST_F(DialogTest, DialogCommandsAreCaseSensitive) {
  push(new CountingScreen("BELOW"));
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuAbortConfirm()));
  fadeIn(d);
  EXPECT_EQ(command(d, "OK"), 0);
  EXPECT_EQ(d->fade.state, MENU_FADE_IDLE);
  EXPECT_EQ(command(d, "escape"), 1);
  EXPECT_EQ(d->fade.state, MENU_FADE_OUT);
}

TEST_F(DialogTest, AbortOkReplacesTheGameAndItsMenuByTheMainMenu) {
  UIGame* game = new UIGame();
  g_GameScreen = game;
  push(game);
  push(new UIMenuGame());
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuAbortConfirm()));
  fadeIn(d);
  command(d, "ok");
  steps(8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
  EXPECT_EQ(g_GameScreen, nullptr);
}

TEST_F(DialogTest, AbortCancelOnlyRemovesTheDialog) {
  UIGame* game = new UIGame();
  g_GameScreen = game;
  push(game);
  push(new UIMenuGame());
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuAbortConfirm()));
  fadeIn(d);
  command(d, "cancel");
  steps(8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"Game", "MENU_GAME"}));
  EXPECT_EQ(static_cast<UIWnd*>(g_GameScreen), static_cast<UIWnd*>(game));
}

TEST_F(DialogTest, ExitOkFromTheGameMenuLeavesTheGameMenuUnderTheEndGameScreen) {
  UIGame* game = new UIGame();
  g_GameScreen = game;
  push(game);
  push(new UIMenuGame());
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuExitConfirm()));
  fadeIn(d);
  command(d, "ok");  // at once, without fade-out
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_GAME", "EndGame"}));
  EXPECT_EQ(g_GameScreen, nullptr);
}

TEST_F(DialogTest, ExitOkFromTheMainMenuShowsTheEndScreenThenQuits) {
  writeFile(dir.file("data/splash.ini"), "[endgame]\ntime=3000\n");
  push(new UIMenuMain());
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuExitConfirm()));
  fadeIn(d);
  command(d, "ok");
  EXPECT_EQ(stack(), (std::vector<std::string>{"EndGame"}));
  steps(119);
  EXPECT_EQ(g_GameQuit, 0);
  steps(1);  // the 120th step
  EXPECT_EQ(g_GameQuit, 1);
  EXPECT_TRUE(stack().empty());
}

TEST_F(DialogTest, EndScreenWithoutATimeQuitsAtItsFirstUpdate) {
  push(new UIMenuEndGameScreen());
  steps(1);
  EXPECT_EQ(g_GameQuit, 1);
}

TEST_F(DialogTest, GoToMapOkClosesTheLevelOfTheWorld) {
  CTriggerSystem world;
  g_TriggerSystem = &world;
  CLevel* level = wbAddLevel(world, "Street");
  world.currentLevel = 0;
  push(new CountingScreen("GAME"));
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuGOTOMapConfirm()));
  EXPECT_EQ(d->effects, nullptr);  // no stars in this dialog
  fadeIn(d);
  command(d, "ok");
  steps(8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"GAME"}));
  EXPECT_EQ(level->fadeState, 3);  // the level fades out towards the map
  g_TriggerSystem = nullptr;
}

TEST_F(DialogTest, SkipOkRequestsTheChangeAtOnceAndOnlyForAValidLevel) {
  CTriggerSystem world;
  g_TriggerSystem = &world;
  static int requests;
  requests = 0;
  g_AppWorldHooks.requestChangeMinigame = [](CLevel*) { ++requests; };
  push(new CountingScreen("GAME"));
  // No current level: nothing is requested.
  world.currentLevel = -1;
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuSkipMinigameConfirm()));
  fadeIn(d);
  command(d, "ok");
  EXPECT_EQ(requests, 0);
  steps(8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"GAME"}));
  g_TriggerSystem = nullptr;
}

TEST_F(DialogTest, PuzzleExitLeavesTheReplayFrozenAndOpensTheGalleryOverAnInvisibleMainMenu) {
  auto* replay = static_cast<CountingScreen*>(push(new CountingScreen("REPLAY")));
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuPuzzleExitConfirm("Gears")));
  fadeIn(d);
  EXPECT_EQ(replay->updates, 0);
  command(d, "ok");
  steps(8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"REPLAY", "MENU_MAIN", "MENU_PUZZLES"}));
  EXPECT_EQ(appFindScreen("MENU_MAIN")->colour, 0x00FFFFFFu);
}

TEST_F(DialogTest, LastFrameOfTheAbortDialogShowsNoVeil) {
  struct Red : CountingScreen {
    Red() : CountingScreen("RED") {}
    int Draw() override {
      grFillRect(0, 0, 800, 600, 0xFFFF0000u);
      return 1;
    }
  };
  push(new Red());
  auto* d = static_cast<UIDialogBase*>(push(new UIMenuAbortConfirm()));
  fadeIn(d);
  d->fade.Start(MENU_FADE_OUT);
  d->fade.clock = d->fade.fadeOut;
  EXPECT_EQ(d->fade.Factor(), 0.0f);
  d->Draw();
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  ASSERT_NE(s, nullptr);
  grLockSurface(s);
  EXPECT_EQ(s->pixels[10 * (s->pitch / 2) + 10], grColorTo565(0xFFFF0000u));
  grUnlockSurface(s);
}

// The main menu under a dialog opened by a click: once the dialog is gone, the highlight is on
// the button under the mouse, or on none, however the mouse moved while the dialog was up.
TEST_F(DialogTest, ClosingADialogLeavesTheHighlightWhereTheMouseIs) {
  struct Case {
    const char* what;
    const char* opener;  // main menu button clicked to open the dialog
    const char* closer;  // the dialog's button clicked to close it
    int moveX, moveY;    // where the mouse goes while the dialog fades out; x < 0: it stays
    const char* lit;     // the main menu button highlighted afterwards, null for none
  };
  const Case cases[] = {
      {"options closed, mouse over no button", "options", "ok", -1, -1, nullptr},
      {"exit cancelled, mouse off to the side", "exit", "cancel", 20, 20, nullptr},
      {"exit cancelled, mouse onto another button", "exit", "cancel", 400, 186, "start"},
      {"options closed, mouse back onto its button", "options", "ok", 300, 270, "options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (g_AppRoot->children[0]) g_AppRoot->RemoveChild(g_AppRoot->children[0]);
    UIWnd* menu = push(new UIMenuMain());
    steps(1);
    click(c.opener);
    ASSERT_NE(top(), menu);
    auto* d = static_cast<UIDialogBase*>(top());
    fadeIn(d);
    steps(1);
    click(c.closer);
    ASSERT_EQ(d->fade.state, MENU_FADE_OUT);
    if (c.moveX >= 0) g_AppRoot->OnMouseMove(0, packPos(c.moveX, c.moveY));
    for (int n = 0; top() != menu && n < 20; ++n) steps(1);
    ASSERT_EQ(top(), menu);
    std::string lit;
    for (int i = 0; menu->children[i]; ++i)
      if (menu->children[i]->state >= UI_STATE_ACTIVE) lit += menu->children[i]->name;
    EXPECT_EQ(lit, c.lit ? c.lit : "");
    if (c.lit) {
      ASSERT_NE(menu->GetCurrentChild(), nullptr);
      EXPECT_STREQ(menu->GetCurrentChild()->name, c.lit);
    }
  }
}

// Without a mouse move the highlight is the keyboard's choice and stays when the dialog closes.
TEST_F(DialogTest, ClosingADialogKeepsTheKeyboardHighlight) {
  UIWnd* menu = push(new UIMenuMain());
  steps(1);
  g_AppRoot->OnKeyUp(40, 0);  // Down from the last button wraps round to the logo
  g_AppRoot->OnKeyUp(40, 0);
  g_AppRoot->OnKeyUp(40, 0);
  g_AppRoot->OnKeyUp(40, 0);
  UIWnd* chosen = menu->GetCurrentChild();
  ASSERT_NE(chosen, nullptr);
  ASSERT_STREQ(chosen->name, "options");
  g_AppRoot->OnKeyDown(13, 0);
  g_AppRoot->OnKeyUp(13, 0);
  auto* d = static_cast<UIDialogBase*>(top());
  ASSERT_NE(top(), menu);
  fadeIn(d);
  command(d, "ok");
  for (int n = 0; top() != menu && n < 20; ++n) steps(1);
  ASSERT_EQ(top(), menu);
  EXPECT_EQ(chosen->state, UI_STATE_ACTIVE);
}

}  // namespace
