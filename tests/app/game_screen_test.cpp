// The game screens: the order of the world's draw passes, the routing of input, Escape on the
// map's comics and in its end-of-game mode, and the replay screen's registration.
#include <utility>

#include "app/app_world.h"
#include "app/game_screen.h"
#include "app/tips.h"
#include "app_fixture.h"
#include "platform/syswindow.h"
#include "platform/types.h"
#include "scene/map.h"
#include "world/trigger_system.h"

namespace {

// Holds the passes in the order the draw hook receives them, and is cleared in SetUp and before
// each case.
std::vector<int> g_passes;

class GameScreenTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
    g_TriggerSystem = &world;
    g_passes.clear();
    // The hook records each pass instead of drawing, so the tests compare only the order of the
    // passes.
    g_AppWorldHooks.draw = [](CTriggerSystem*, AppDrawPass p) { g_passes.push_back(p); };
  }
  void TearDown() override {
    // Comics is cleared before the world is destroyed, because one test points it at an object
    // that is not an animation. The global pointer is reset so that later tests do not reach this
    // fixture's world.
    if (world.map) world.map->comics = nullptr;
    g_TriggerSystem = nullptr;
    AppTest::TearDown();
  }
  // The world the screens act on, made current through g_TriggerSystem for the length of each
  // test.
  CTriggerSystem world;
};

TEST_F(GameScreenTest, DrawPassesFollowTheLevelTheMinigameAndTheMap) {
  // This is static so that the lambda, which captures nothing and must convert to a plain hook,
  // can read each case's value.
  static int minigame;
  g_AppWorldHooks.isMinigameActive = [](CTriggerSystem*) { return minigame; };
  struct Case {
    int level, minigame;
    std::vector<int> passes;
  };
  // At level 0 without a minigame, the minigame pass comes before the targets and the HUD corner
  // is added. With a minigame active, the targets come first and there is no corner. Level -1 uses
  // the map's shorter list.
  const Case cases[] = {
      {0, 0, {APP_DRAW_SCENE, APP_DRAW_HUD_BACKGROUND, APP_DRAW_MINIGAME, APP_DRAW_TARGETS, APP_DRAW_HUD_CORNER,
              APP_DRAW_HUD_PANEL, APP_DRAW_HUD_BUTTONS, APP_DRAW_INVENTORY, APP_DRAW_OVERLAY, APP_DRAW_EFFECTS,
              APP_DRAW_LEVEL_EFFECT, APP_DRAW_BUBBLES, APP_DRAW_FADE, APP_DRAW_HUD, APP_DRAW_CARRIED_OBJECT}},
      {0, 1, {APP_DRAW_SCENE, APP_DRAW_HUD_BACKGROUND, APP_DRAW_TARGETS, APP_DRAW_MINIGAME, APP_DRAW_HUD_PANEL,
              APP_DRAW_HUD_BUTTONS, APP_DRAW_INVENTORY, APP_DRAW_OVERLAY, APP_DRAW_EFFECTS, APP_DRAW_LEVEL_EFFECT,
              APP_DRAW_BUBBLES, APP_DRAW_FADE, APP_DRAW_HUD, APP_DRAW_CARRIED_OBJECT}},
      {-1, 0, {APP_DRAW_SCENE, APP_DRAW_MAP_HUD, APP_DRAW_OVERLAY, APP_DRAW_EFFECTS, APP_DRAW_LEVEL_EFFECT,
               APP_DRAW_BUBBLES, APP_DRAW_FADE, APP_DRAW_HUD, APP_DRAW_CARRIED_OBJECT}},
  };
  // One game screen serves all cases, because only the level and the hook's answer change between
  // them.
  UIGame* game = new UIGame();
  push(game);
  for (const Case& c : cases) {
    world.currentLevel = c.level;
    minigame = c.minigame;
    g_passes.clear();
    game->Draw();
    EXPECT_EQ(g_passes, c.passes) << "level " << c.level << " minigame " << c.minigame;
  }
}

TEST_F(GameScreenTest, ReplayScreenDrawsNoTasksHudOrInventory) {
  world.currentLevel = 0;
  UIWnd* replay = push(new UIGamePuzzle("Gears"));
  replay->Draw();
  // Compared with level 0, the replay screen leaves out the HUD background, the targets, the HUD
  // corner, the inventory and the HUD pass.
  EXPECT_EQ(g_passes, (std::vector<int>{APP_DRAW_SCENE, APP_DRAW_MINIGAME, APP_DRAW_HUD_PANEL, APP_DRAW_HUD_BUTTONS,
                                        APP_DRAW_OVERLAY, APP_DRAW_EFFECTS, APP_DRAW_LEVEL_EFFECT, APP_DRAW_BUBBLES,
                                        APP_DRAW_FADE, APP_DRAW_CARRIED_OBJECT}));
  // Registering the replay screen sets puzzleReplay on the world.
  EXPECT_EQ(world.puzzleReplay, 1);
}

TEST_F(GameScreenTest, ASecondReplayScreenDoesNotReplaceTheRegistration) {
  auto* first = static_cast<UIGamePuzzle*>(push(new UIGamePuzzle("A")));
  auto* second = static_cast<UIGamePuzzle*>(push(new UIGamePuzzle("B")));
  // Only the first replay screen pushed is registered. Popping the second leaves that
  // registration, and popping the first sets it to null.
  EXPECT_EQ(g_PuzzleScreen, first);
  UIAppRootPopScreen(second);
  EXPECT_EQ(g_PuzzleScreen, first);
  UIAppRootPopScreen(first);
  EXPECT_EQ(g_PuzzleScreen, nullptr);
}

TEST_F(GameScreenTest, EscapeOnTheMapOpensNoMenuDuringComicsAndTheMainMenuAtTheEndOfTheGame) {
  ASSERT_NE(world.map, nullptr);
  CMap& map = *world.map;
  UIGame* game = new UIGame();
  g_GameScreen = game;
  push(game);
  map.comics = reinterpret_cast<C_Animation*>(&map);  // any non-null animation: comics play
  // Key 27 is sent as Escape. While comics play, the stack stays at the game screen alone.
  g_AppRoot->OnKeyDown(27, 0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"Game"}));
  map.comics = nullptr;
  map.endOfGame = 1;
  // Once the game has ended, Escape replaces the whole stack with the main menu and clears
  // g_GameScreen.
  g_AppRoot->OnKeyDown(27, 0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
  EXPECT_EQ(g_GameScreen, nullptr);
}

TEST_F(GameScreenTest, EscapeInTheReplayAsksToLeave) {
  push(new UIGamePuzzle("Gears"));
  g_AppRoot->OnKeyDown(27, 0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"GamePuzzle", "PuzzleExitConfirm"}));
}

TEST_F(GameScreenTest, InputGoesToTheDesktopFirstAndOtherwiseToTheWorldAtItsPosition) {
  static std::vector<std::string> seen;
  seen.clear();
  // Each hook records one part of what it receives and returns 1, which reports the event as
  // taken.
  g_AppWorldHooks.onKeyDown = [](CTriggerSystem*, int key, uint32_t pos) {
    seen.push_back("down " + std::to_string(key) + " " + std::to_string(packedX(pos)));
    return 1;
  };
  g_AppWorldHooks.onKeyUp = [](CTriggerSystem*, int key, uint32_t) {
    seen.push_back("up " + std::to_string(key));
    return 1;
  };
  g_AppWorldHooks.onMouseMove = [](CTriggerSystem*, uint32_t flags, uint32_t pos) {
    seen.push_back("move " + std::to_string(flags) + " " + std::to_string(packedY(pos)));
    return 1;
  };
  push(new UIGame());
  g_AppRoot->OnKeyDown(1, packPos(40, 50));
  g_AppRoot->OnKeyUp(1, packPos(40, 50));
  g_AppRoot->OnMouseMove(7, packPos(40, 50));
  // The world receives the key position as it was sent (X 40). The move arrives with flags 7, but
  // the world sees flags 0 at Y 50.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1 40", "up 1", "move 0 50"}));
  // A desktop window that takes the event keeps it from the world.
  struct Taker : UIWnd {
    int OnKeyDown(int, uint32_t) override { return 1; }
  };
  // The desktop is asked before the world, so this window takes the key.
  g_Desktop->AddChild(new Taker());
  seen.clear();
  g_AppRoot->OnKeyDown(1, packPos(40, 50));
  EXPECT_TRUE(seen.empty());
}

// The world's buttons keep the hover of the last move that reached them (their construction,
// or the click that opened a dialog), and with it their hint box: a game screen that comes on
// top hands the world the mouse where it is now.
TEST_F(GameScreenTest, AGameScreenComingOnTopGivesTheWorldTheMouseWhereItIs) {
  static std::vector<std::pair<int, int>> moves;
  moves.clear();
  g_AppWorldHooks.onMouseMove = [](CTriggerSystem*, uint32_t, uint32_t pos) {
    moves.push_back({packedX(pos), packedY(pos)});
    return 1;
  };
  // No move has arrived yet: nothing to hand on.
  UIWnd* first = push(new UIGamePuzzle("x"));
  EXPECT_TRUE(moves.empty());
  UIAppRootPopScreen(first);
  g_AppRoot->OnMouseMove(0, packPos(120, 80));
  moves.clear();
  // As soon as it is pushed, the game screen hands the world the last move the root received,
  // (120, 80).
  push(new UIGame());
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{120, 80}}));
  // A dialog over it takes the moves; closing it hands the world the last one.
  UIWnd* dialog = push(new CountingScreen("Dialog"));
  // This move goes to the dialog, not the world. Popping the dialog then passes (300, 410) on.
  g_AppRoot->OnMouseMove(0, packPos(300, 410));
  EXPECT_EQ(moves.size(), 1u);
  UIAppRootPopScreen(dialog);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{120, 80}, {300, 410}}));
  // Other screens coming on top give the world nothing.
  push(new CountingScreen("Menu"));
  EXPECT_EQ(moves.size(), 2u);
}

TEST_F(GameScreenTest, UpdateStepsTheTipsTheDesktopAndTheWorldBy25WhateverTheDt) {
  static int worldMs;
  worldMs = 0;
  g_AppWorldHooks.update = [](CTriggerSystem*, int ms) { worldMs += ms; };
  UIWnd* game = push(new UIGame());
  // Even with 1000 ms given, the world and the desktop timer advance by exactly one 25 ms step.
  game->Update(1000);
  EXPECT_EQ(worldMs, 25);
  EXPECT_EQ(g_Desktop->timer, 25);
}

TEST_F(GameScreenTest, DeveloperWordCompletesTheLevel) {
  static int cheats;
  cheats = 0;
  g_AppWorldHooks.cheatLevelUp = [](CTriggerSystem*) { ++cheats; };
  push(new UIGame());
  // The typed buffer is reset before and after, so the word is matched once and nothing is left
  // over for later tests. Each character goes both into that buffer and through OnChar.
  sysTypedReset();
  for (const char* p = APP_DEVELOPER_WORD; *p; ++p) {
    sysTypedCharPush(*p);
    g_AppRoot->OnChar(*p, 0);
  }
  EXPECT_EQ(cheats, 1);
  sysTypedReset();
}

}  // namespace
