// The screen stack: the top screen alone gets input, update and draw; popping deletes; a
// screen removed from the middle leaves the top current; Alt+Enter toggles the display once.
#include "app_fixture.h"
#include "graphics/gr.h"
#include "platform/settings.h"

namespace {

// One key-down, three steps and one draw all reach B, the top screen. A, below it, receives none
// of them.
TEST_F(AppTest, OnlyTheTopScreenGetsInputUpdateAndDraw) {
  auto* a = static_cast<CountingScreen*>(push(new CountingScreen("A")));
  auto* b = static_cast<CountingScreen*>(push(new CountingScreen("B")));
  g_AppRoot->OnKeyDown(65, 0);
  steps(3);
  g_AppRoot->Draw();
  EXPECT_EQ(a->keys + a->updates + a->draws, 0);
  EXPECT_EQ(b->keys, 1);
  EXPECT_EQ(b->updates, 3);
  EXPECT_EQ(b->draws, 1);
}

// While the dialog is on top, steps do not update the game below it. Popping the dialog deletes it
// (deleted becomes 1), and the same game object becomes top and gets the next update.
TEST_F(AppTest, PoppingTheDialogMakesTheScreenBelowCurrentWithoutRecreatingIt) {
  int deleted = 0;
  auto* game = static_cast<CountingScreen*>(push(new CountingScreen("GAME", &deleted)));
  UIWnd* dialog = push(new CountingScreen("DIALOG", &deleted));
  steps(2);
  EXPECT_EQ(game->updates, 0);  // the game stands still below the dialog
  UIAppRootPopScreen(dialog);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(top(), game);
  steps(1);
  EXPECT_EQ(game->updates, 1);
}

// B is removed from between A and C and deleted. C stays the current child, and B can no longer be
// found by name.
TEST_F(AppTest, ScreenRemovedFromTheMiddleIsDeletedAndTheTopStaysCurrent) {
  int deleted = 0;
  push(new CountingScreen("A", &deleted));
  UIWnd* middle = push(new CountingScreen("B", &deleted));
  UIWnd* c = push(new CountingScreen("C", &deleted));
  UIAppRootPopScreen(middle);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(g_AppRoot->GetCurrentChild(), c);
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(appFindScreen("B"), nullptr);
}

// Deleting the root deletes all three stacked screens, each counted once.
TEST_F(AppTest, DeletingTheRootDeletesEveryStackedScreen) {
  int deleted = 0;
  for (const char* n : {"A", "B", "C"}) push(new CountingScreen(n, &deleted));
  delete g_AppRoot;
  g_AppRoot = nullptr;
  EXPECT_EQ(deleted, 3);
}

TEST_F(AppTest, NullScreenIsNotPushed) {
  UIAppRootPushScreen(nullptr);
  EXPECT_TRUE(stack().empty());
}

// Alt (18) and Enter (13) held through 5 steps switch to fullscreen once and store fullscreen=1 in
// game.ini.
TEST_F(AppTest, AltEnterHeldThroughManyUpdatesTogglesOnce) {
  push(new CountingScreen("A"));
  int w, h, bpp, fs;
  g_AppRoot->OnKeyDown(18, 0);
  g_AppRoot->OnKeyDown(13, 0);
  steps(5);
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(fs, 1);
  int stored = -1;
  gameIniGetInt("main", "fullscreen", &stored);
  EXPECT_EQ(stored, 1);
  // A second toggle needs new key-downs of both keys.
  g_AppRoot->OnKeyDown(13, 0);
  steps(2);
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(fs, 1);
  g_AppRoot->OnKeyDown(18, 0);
  steps(1);
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(fs, 0);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

// Alt is released before Enter goes down, so the pair is never held together and the mode stays
// windowed.
TEST_F(AppTest, ReleasingEitherKeyCancelsTheToggle) {
  push(new CountingScreen("A"));
  g_AppRoot->OnKeyDown(18, 0);
  g_AppRoot->OnKeyUp(18, 0);
  g_AppRoot->OnKeyDown(13, 0);
  steps(1);
  int w, h, bpp, fs;
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(fs, 0);
}

}  // namespace
