// Player profiles in a temporary user folder: the new-player dialog's name filter and the
// profile it creates, the player list's layout and picking, and deletion.
#include "app/menu_main.h"
#include "app/menu_player.h"
#include "app_fixture.h"
#include "platform/ini.h"
#include "platform/settings.h"

namespace {

// Fixture for the player tests, with the menu and font samples copied in. Its helpers register
// players, read cur_player from game.ini, open the new-player dialog and type into it.
class PlayerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
  }
  // Registers the player and stores Tips 1 in its profile.
  void addPlayer(const char* name) {
    profileSetPlayer(name);
    profileSetInt(name, "Tips", 1);
  }
  std::string curPlayer() {
    // The buffer starts zeroed, so the answer is empty when nothing is written into it.
    char name[256] = {};
    gameIniGetString("main", "cur_player", name, sizeof name);
    return name;
  }
  // Pushes the dialog and steps it to idle.
  UIMenuPlayerCreate* openCreate() {
    auto* d = static_cast<UIMenuPlayerCreate*>(push(new UIMenuPlayerCreate()));
    while (d->fade.state != MENU_FADE_IDLE) steps(1);
    steps(1);
    return d;
  }
  std::string typed(UIMenuPlayerCreate* d, const std::string& keys) {
    // Each byte passes through uint8_t, so bytes above 127 arrive positive: 0xE9 arrives as 233,
    // not -23.
    for (char c : keys) g_AppRoot->OnChar(uint8_t(c), 0);
    char name[64] = {};
    d->FindChild("newname")->GetTextA(name, sizeof name);
    return name;
  }
};

// A leading space is dropped, a double inner space becomes one, and eight letters are cut to
// seven. '-', '.' and byte 0xE9 are dropped, while underscore and digits are kept. A trailing
// space stays in the box.
TEST_F(PlayerTest, NameFilterKeepsLatinLettersDigitsUnderscoreAndSingleInnerSpaces) {
  struct Case {
    const char* keys;
    const char* name;
  };
  const Case cases[] = {
      {"Ann Lee", "Ann Lee"}, {" Ann", "Ann"},         {"Ann  Lee", "Ann Lee"}, {"Abcdefgh", "Abcdefg"},
      {"a-b.c", "abc"},       {"Ann ", "Ann "},        {"x_9", "x_9"},          {"\xe9t\xe9", "t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    while (g_AppRoot->children[0]) g_AppRoot->RemoveChild(g_AppRoot->children[0]);
    UIMenuPlayerCreate* d = openCreate();
    EXPECT_EQ(typed(d, c.keys), c.name);
  }
}

// The new profile takes SoundVolume 0.5 from game.ini and gets Tips 1. Enter (13) works like the
// "create" button: the dialog fades out, and after 8 steps only the main menu is left, with Ann as
// the one player and the current player.
TEST_F(PlayerTest, FirstPlayerIsCreatedWithItsSettingsAndTheMainMenuIsOnTopAgain) {
  writeGameIni("SoundVolume=0.5\nMusicVolume=0.25\n");
  push(new UIMenuMain());
  UIMenuPlayerCreate* d = openCreate();
  typed(d, "Ann");
  g_AppRoot->OnChar(13, 0);  // Enter: as if "create" was clicked
  EXPECT_EQ(d->fade.state, MENU_FADE_OUT);
  steps(8);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
  EXPECT_EQ(profileCountPlayers(), 1);
  EXPECT_EQ(curPlayer(), "Ann");
  int tips = 0;
  float sound = 0.0f;
  profileGetInt("Ann", "Tips", &tips, 0, 1, 0);
  profileGetFloat("Ann", "SoundVolume", &sound, 0.0f, 1.0f, 0.0f);
  EXPECT_EQ(tips, 1);
  EXPECT_FLOAT_EQ(sound, 0.5f);
}

// Enter with an empty box fades the dialog out and back in. After 8 steps the dialog is still on
// top, fading in, and no profile exists.
TEST_F(PlayerTest, EnterWithAnEmptyNameFadesOutAndInAgainWithoutAProfile) {
  push(new UIMenuMain());
  UIMenuPlayerCreate* d = openCreate();
  g_AppRoot->OnChar(13, 0);
  steps(8);
  EXPECT_EQ(top(), static_cast<UIWnd*>(d));
  EXPECT_EQ(d->fade.state, MENU_FADE_IN);
  EXPECT_EQ(profileCountPlayers(), 0);
}

// player.ini sets the first button at (300, 200) with 40 pixels between rows, so button i stands
// at y = 200 + 40 * i. Only the current player, Bob at index 1, gets a normal-state sprite.
TEST_F(PlayerTest, ListPlacesOneButtonPerPlayerAndMarksTheCurrentOne) {
  writeFile(dir.file("data/menu/player.ini"),
            "[additional]\nnames_x=300\nnames_y=200\nv_space=40\n[player]\nnormal=data\\menu\\ui\\btn_m_n.tga\n");
  copySample("data/menu/ui");
  iniCacheFree();
  for (const char* n : {"Ann", "Bob", "Cid"}) addPlayer(n);
  writeGameIni("cur_player=Bob\n");
  auto* list = static_cast<UIMenuPlayer*>(push(new UIMenuPlayer()));
  ASSERT_EQ(list->playerCount, 3);
  const int ys[] = {200, 240, 280};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(list->buttons[i], nullptr);
    EXPECT_EQ(list->buttons[i]->y, ys[i]);
    EXPECT_EQ(list->buttons[i]->x, 300);
    EXPECT_EQ(list->buttons[i]->sprites[UI_STATE_NORMAL] != nullptr, i == 1) << i;
  }
}

// Picking Bob's button writes cur_player at once and moves the normal sprite from button 0 to
// button 1. OK then fades the list out and makes Bob the loaded player.
TEST_F(PlayerTest, PickingWritesTheCurrentPlayerAtOnceAndOkMakesItTheProfile) {
  for (const char* n : {"Ann", "Bob"}) addPlayer(n);
  writeGameIni("cur_player=Ann\n");
  auto* list = static_cast<UIMenuPlayer*>(push(new UIMenuPlayer()));
  list->OnCommand(list->buttons[1]);
  EXPECT_EQ(curPlayer(), "Bob");
  EXPECT_STREQ(list->selected, "Bob");
  EXPECT_EQ(list->buttons[0]->sprites[UI_STATE_NORMAL], nullptr);
  EXPECT_NE(list->buttons[1]->sprites[UI_STATE_NORMAL], nullptr);
  EXPECT_EQ(command(list, "OK"), 1);  // any case in the list
  EXPECT_EQ(list->fade.state, MENU_FADE_OUT);
  EXPECT_STREQ(g_currentPlayer, "Bob");
}

TEST_F(PlayerTest, FivePlayersRemoveTheCreateButton) {
  // Six players are registered, but the list takes five. With five players the create button is
  // removed.
  for (const char* n : {"A1", "B2", "C3", "D4", "E5", "F6"}) addPlayer(n);
  auto* list = static_cast<UIMenuPlayer*>(push(new UIMenuPlayer()));
  EXPECT_EQ(list->playerCount, 5);
  EXPECT_EQ(list->FindChild("create"), nullptr);
}

// "delete" opens the PLAYER_DELETE confirmation, which matches command names exactly: "OK" is
// refused and "ok" deletes. Bob, the current player, goes. Ann, the first player left, becomes
// current, and a new list of two replaces the old one above the main menu.
TEST_F(PlayerTest, DeletingTheCurrentPlayerMakesTheFirstRemainingCurrentAndRebuildsTheList) {
  for (const char* n : {"Ann", "Bob", "Cid"}) addPlayer(n);
  writeGameIni("cur_player=Bob\n");
  push(new UIMenuMain());
  UIWnd* list = push(new UIMenuPlayer());
  command(list, "delete");
  UIWnd* confirm = top();
  EXPECT_EQ(kind(confirm), "PLAYER_DELETE");
  EXPECT_EQ(command(confirm, "OK"), 0);  // exact names only
  EXPECT_EQ(command(confirm, "ok"), 1);
  EXPECT_EQ(profileCountPlayers(), 2);
  EXPECT_EQ(curPlayer(), "Ann");
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN", "MENU_PLAYER"}));
  // A fresh list of the two players left (it may be built where the old one was freed).
  auto* fresh = dynamic_cast<UIMenuPlayer*>(top());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->playerCount, 2);
}

// After the only player is deleted, cur_player is empty and the new-player dialog opens above the
// old list. That list still holds "Ann" in names[0].
TEST_F(PlayerTest, DeletingTheLastPlayerOpensTheNewPlayerDialogAboveTheStaleList) {
  addPlayer("Ann");
  writeGameIni("cur_player=Ann\n");
  push(new UIMenuMain());
  auto* list = static_cast<UIMenuPlayer*>(push(new UIMenuPlayer()));
  command(list, "delete");
  command(top(), "ok");
  EXPECT_EQ(profileCountPlayers(), 0);
  EXPECT_EQ(curPlayer(), "");
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN", "MENU_PLAYER", "MENU_PLAYER_CRE"}));
  EXPECT_STREQ(list->names[0], "Ann");  // still the stale list
}

// Cancel deletes nothing and closes the confirmation, leaving the list on top.
TEST_F(PlayerTest, CancelInTheConfirmationDeletesNothing) {
  addPlayer("Ann");
  push(new UIMenuMain());
  UIWnd* list = push(new UIMenuPlayer());
  command(list, "delete");
  command(top(), "cancel");
  EXPECT_EQ(profileCountPlayers(), 1);
  EXPECT_EQ(top(), list);
}

TEST_F(PlayerTest, TheConfirmationTakesTheMouseOverItsFrame) {
  // The frame is the dialog's first child and covers the buttons: hovering passes it over.
  addPlayer("Ann");
  addPlayer("Bob");
  writeGameIni("cur_player=Bob\n");
  push(new UIMenuMain());
  UIWnd* list = push(new UIMenuPlayer());
  command(list, "delete");
  steps(1);
  // A mouse click on cancel keeps both players and returns to the list. A mouse click on ok
  // deletes Bob, the current player, and rebuilds the list above the main menu.
  click("cancel");
  EXPECT_EQ(top(), list);
  EXPECT_EQ(profileCountPlayers(), 2);
  command(list, "delete");
  steps(1);
  click("ok");
  EXPECT_EQ(profileCountPlayers(), 1);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN", "MENU_PLAYER"}));
}

}  // namespace
