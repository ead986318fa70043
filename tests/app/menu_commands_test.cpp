// The commands of the main menu and the game menu: each command name leads to the screen it
// opens (names compared ignoring case), and a click on a sample button sends its command.
#include "app/app_services.h"
#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game_screen.h"
#include "app/menu_main.h"
#include "app_fixture.h"
#include "platform/settings.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

class MenuTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
  }
};

struct CommandCase {
  const char* command;
  std::vector<std::string> stack;  // bottom to top afterwards
};

TEST_F(MenuTest, MainMenuCommandsOpenTheirScreens) {
  const CommandCase cases[] = {
      {"start", {"Game"}},
      {"START", {"Game"}},
      {"Player", {"MENU_MAIN", "MENU_PLAYER"}},
      {"options", {"MENU_MAIN", "Options"}},
      {"scores", {"MENU_MAIN", "Scores"}},
      {"puzzles", {"MENU_MAIN", "MENU_PUZZLES"}},
      {"exit", {"MENU_MAIN", "ExitConfirm"}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.command);
    while (g_AppRoot->children[0]) g_AppRoot->RemoveChild(g_AppRoot->children[0]);
    g_GameScreen = nullptr;
    UIWnd* menu = push(new UIMenuMain());
    EXPECT_EQ(command(menu, c.command), 1);
    EXPECT_EQ(stack(), c.stack);
    if (c.stack.back() == "Game") {
      EXPECT_EQ(static_cast<UIWnd*>(g_GameScreen), top());
    }
  }
}

// A player whose stored progress says the game is complete (27 to 30) gets the main menu back
// at once when starting, with no game screen left on the stack.
TEST_F(MenuTest, StartingACompleteGameGoesBackToTheMainMenu) {
  const WorldServices savedServices = g_WorldServices;
  worldInstallAppHooks();
  appInstallWorldServices();
  CTriggerSystem world;
  g_TriggerSystem = &world;
  writeGameIni("cur_player=Anna\n");
  ASSERT_EQ(profileSetPlayer("Anna"), 1);
  profileSetInt("Anna", "GameProgress", 28);
  UIWnd* menu = push(new UIMenuMain());
  EXPECT_EQ(command(menu, "start"), 1);
  EXPECT_EQ(world.highestGameProgress, 26);  // the progress was applied
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
  EXPECT_EQ(g_GameScreen, nullptr);
  g_TriggerSystem = nullptr;
  g_WorldServices = savedServices;
}

TEST_F(MenuTest, GameMenuCommandsOpenTheirScreens) {
  const CommandCase cases[] = {
      {"resume", {"Game"}},
      {"Abort", {"Game", "MENU_GAME", "AbortConfirm"}},
      {"player", {"Game", "MENU_GAME", "MENU_PLAYER"}},
      {"OPTIONS", {"Game", "MENU_GAME", "Options"}},
      {"scores", {"Game", "MENU_GAME", "Scores"}},
      {"exit", {"Game", "MENU_GAME", "ExitConfirm"}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.command);
    while (g_AppRoot->children[0]) g_AppRoot->RemoveChild(g_AppRoot->children[0]);
    UIGame* game = new UIGame();
    g_GameScreen = game;
    push(game);
    UIWnd* menu = push(new UIMenuGame());
    EXPECT_EQ(command(menu, c.command), 1);
    EXPECT_EQ(stack(), c.stack);
  }
}

TEST_F(MenuTest, UnknownCommandGoesUpToTheParent) {
  UIWnd* menu = push(new UIMenuMain());
  EXPECT_EQ(command(menu, "logo"), 0);  // the root has no command handler
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
}

TEST_F(MenuTest, ClickOnTheStartButtonStartsTheGameAfterTheFirstUpdate) {
  push(new UIMenuMain());
  click("start");  // swallowed: the menu has not been updated yet
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
  steps(1);
  click("start");
  EXPECT_EQ(stack(), (std::vector<std::string>{"Game"}));
}

TEST_F(MenuTest, EscapeInTheGamePushesTheGameMenuAndResumeReturnsWithTheGameUnchanged) {
  UIGame* game = new UIGame();
  g_GameScreen = game;
  push(game);
  int worldSteps = 0;
  static int* counter;
  counter = &worldSteps;
  g_AppWorldHooks.update = [](CTriggerSystem*, int) { ++*counter; };
  CTriggerSystem* world = savedWorld;
  g_TriggerSystem = world;
  steps(2);
  EXPECT_EQ(worldSteps, 2);
  g_AppRoot->OnKeyDown(27, 0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"Game", "MENU_GAME"}));
  steps(5);
  EXPECT_EQ(worldSteps, 2);  // the world stands still below the menu
  command(top(), "resume");
  EXPECT_EQ(top(), static_cast<UIWnd*>(game));
  steps(1);
  EXPECT_EQ(worldSteps, 3);
}

TEST_F(MenuTest, BackdropScrollsAQuarterPixelAStepAndWrapsTheHairTimers) {
  auto* menu = static_cast<UIMenuMain*>(push(new UIMenuMain()));
  UIWnd* b0 = menu->FindChild("back_0");
  UIWnd* b1 = menu->FindChild("back_0_1");
  ASSERT_NE(b0, nullptr);
  ASSERT_NE(b1, nullptr);
  std::vector<int> xs;
  for (int i = 0; i < 5; ++i) {
    steps(1);
    xs.push_back(b0->x);
  }
  EXPECT_EQ(xs, (std::vector<int>{0, 0, 0, -1, -1}));
  EXPECT_EQ(b1->x, b0->x + 800);
  menu->hairTimer[0] = 990;
  int before1 = menu->hairTimer[1];
  steps(1);
  EXPECT_EQ(menu->hairTimer[0], 15);
  EXPECT_EQ(menu->hairTimer[1], before1 + 25);
}

TEST_F(MenuTest, StripWrapsWhenTheOffsetReachesItsWidth) {
  auto* menu = static_cast<UIMenuMain*>(push(new UIMenuMain()));
  menu->scroll = -799.9f;
  steps(1);  // -800.15: drawn at -800, then raised by 800
  EXPECT_EQ(menu->FindChild("back_0")->x, -800);
  EXPECT_EQ(menu->FindChild("back_0_1")->x, 0);
  EXPECT_NEAR(menu->scroll, -0.15f, 0.001f);
}

}  // namespace
