// The game menu over a running game, through the event queue: what Escape does there, and a
// click on a button that opened under a resting mouse.
#include "app/app_root.h"
#include "app/app_world.h"
#include "e2e_fixture.h"
#include "host/host_window.h"
#include "scene/map.h"
#include "ui/ui_wnd.h"
#include "world/trigger_system.h"

namespace {

class GameMenu : public SamplePlaythrough {
 protected:
  // A new game on the map, its opening comic watched to the end.
  void startOnMap() {
    newPlayer("Ann");
    frames(10);
    clickWidget("start");
    ASSERT_TRUE(framesUntil("Game", 10));
    frames(80);
    watchComics("data\\1-1.anm");
  }

  // Escape on the map: the game menu, faded in.
  void openGameMenu() {
    key("Escape");
    ASSERT_TRUE(framesUntil("MENU_GAME", 10));
    frames(10);
  }

  // The number of game menus on the screen stack.
  int gameMenus() const {
    int n = 0;
    for (int i = 0; appScreenFromTop(i); ++i) n += topKind(i) == "MENU_GAME";
    return n;
  }
};

// The game menu has no Escape of its own: the key leaves it open, opens no second menu and does
// not reach the paused game beneath.
TEST_F(GameMenu, EscapeLeavesTheGameMenuOpen) {
  startOnMap();
  openGameMenu();
  CMap* map = appWorld()->map;
  const int mapState = map->state;
  for (int i = 0; i < 3; ++i) {
    key("Escape");
    frames(10);
    EXPECT_EQ(topKind(), "MENU_GAME");
    EXPECT_EQ(topKind(1), "Game");
    EXPECT_EQ(gameMenus(), 1);
  }
  EXPECT_EQ(map->state, mapState);
  clickWidget("resume");
  EXPECT_TRUE(framesUntil("Game", 10));
}

// The mouse rests where Resume opens: the button is lit at once and the first click resumes,
// without a move in between.
TEST_F(GameMenu, ResumeUnderARestingMouseTakesTheFirstClick) {
  startOnMap();
  // Resume's centre, from the game menu's layout; the mouse gets there on the map.
  const int x = 400, y = 206;
  hostInjectMouseMove(x, y);
  frames(10);
  openGameMenu();
  UIWnd* resume = appScreenFromTop(0)->FindChild("resume");
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(resume->HitTest(x, y));
  EXPECT_EQ(resume->state, UI_STATE_ACTIVE) << "not lit under the mouse";
  hostInjectMouseButton(1, true, x, y);
  frames(1);
  hostInjectMouseButton(1, false, x, y);
  EXPECT_TRUE(framesUntil("Game", 10)) << "the click on Resume did nothing";
}

}  // namespace
