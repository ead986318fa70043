// The scores menu, the options menu, the replay gallery, the framed field and the menu star.
#include "app/dialogs.h"
#include "app/field_drawer.h"
#include "app/game_screen.h"
#include "app/menu_fx.h"
#include "app/menu_main.h"
#include "app/menu_options.h"
#include "app/menu_puzzles.h"
#include "app/menu_scores.h"
#include "app_fixture.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "platform/types.h"

namespace {

// Fixture for the menu tests: the base application setup, plus the menu and font samples copied
// into the temporary folder before each test.
class MiscTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    copySample("data/menu");
    copySample("data/fonts");
  }
};

// Row i of the table reads the keys name_(i+1) and scores_(i+1). Row 0 gets Ann and 1234. Row 1's
// name has 40 characters and comes back cut to 31. Row 9 has no keys and comes back as an empty
// name with score 0.
TEST_F(MiscTest, ScoresMenuReadsTheTenRowsOfTheUserTable) {
  scoresSetString("default", "name_1", "Ann");
  scoresSetInt("default", "scores_1", 1234);
  scoresSetString("default", "name_2", "A_name_much_longer_than_thirty_one_chars");
  push(new CountingScreen("MAIN"));
  auto* s = static_cast<UIMenuScores*>(push(new UIMenuScores()));
  EXPECT_EQ(s->scores[0], 1234);
  EXPECT_EQ(std::u16string(s->names[0]), u"Ann");
  EXPECT_EQ(std::u16string(s->names[1]).size(), 31u);  // cut to its buffer
  EXPECT_EQ(std::u16string(s->names[9]), u"");          // an empty row
  EXPECT_EQ(s->scores[9], 0);
}

TEST_F(MiscTest, ScoresWrittenDuringTheRunAppearBecauseTheCacheIsReloaded) {
  push(new CountingScreen("MAIN"));
  (void)iniGetString(g_scoresPath, "default", "name_1", "");  // cached before the write below
  // Writes the file on disk directly, not through scoresSet*, as another program would.
  writeFile(g_scoresPath, "[default]\nname_1=Late\nscores_1=77\n");
  auto* s = static_cast<UIMenuScores*>(push(new UIMenuScores()));
  EXPECT_EQ(std::u16string(s->names[0]), u"Late");
  EXPECT_EQ(s->scores[0], 77);
}

// While the scores menu is on top, each step also updates the screen below: 3 steps give 3
// updates. "back" starts an eight-step close.
TEST_F(MiscTest, ScoresMenuUpdatesTheScreenBelowAndBackClosesItInEightSteps) {
  auto* below = static_cast<CountingScreen*>(push(new CountingScreen("MAIN")));
  auto* s = static_cast<UIMenuScores*>(push(new UIMenuScores()));
  steps(3);
  EXPECT_EQ(below->updates, 3);
  EXPECT_EQ(command(s, "back"), 1);  // in any state
  steps(7);
  // Seven steps into the close, the menu is still on top. The eighth step removes it and makes
  // MAIN current.
  EXPECT_EQ(top(), static_cast<UIWnd*>(s));
  steps(1);
  EXPECT_EQ(top(), static_cast<UIWnd*>(below));
}

// Each control writes the current player's profile as soon as its command runs, not when OK is
// pressed. Ann must both have a profile and be cur_player in game.ini.
TEST_F(MiscTest, OptionsWriteEachChangeAtOnce) {
  profileSetPlayer("Ann");
  writeGameIni("cur_player=Ann\n");
  push(new CountingScreen("MAIN"));
  auto* o = static_cast<UIMenuOptions*>(push(new UIMenuOptions()));
  UIWnd* sound = o->FindChild("sound");
  ASSERT_NE(sound, nullptr);
  // Setting the slider value and then sending its command stands in for a drag. Reading
  // SoundVolume back in the range 0..1 must give 0.3.
  sound->SetValue(0.3f);
  EXPECT_EQ(o->OnCommand(sound), 1);
  float v = 0.0f;
  profileGetFloat("Ann", "SoundVolume", &v, 0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(v, 0.3f, 1e-5f);
  // Toggling the tips twice leaves them as they were.
  int before = -1, after = -1;
  // Tips is read in the range 0..1 with default 1. Whatever its starting value, one "tips" command
  // flips it and a second restores it.
  profileGetInt("Ann", "Tips", &before, 0, 1, 1);
  command(o, "tips");
  int mid = -1;
  profileGetInt("Ann", "Tips", &mid, 0, 1, 1);
  EXPECT_EQ(mid, before ? 0 : 1);
  command(o, "tips");
  profileGetInt("Ann", "Tips", &after, 0, 1, 1);
  EXPECT_EQ(after, before);
  // The screen mode toggles relative to the present display mode.
  command(o, "screenmode");
  int w, h, bpp, fs;
  grGetMode(w, h, bpp, fs);
  EXPECT_EQ(fs, 1);
  // OK is accepted and starts the fade-out rather than closing the menu at once.
  EXPECT_EQ(command(o, "OK"), 1);
  EXPECT_EQ(o->fade.state, MENU_FADE_OUT);
}

// The first menu is built and deleted only to fill the cache with profile.ini. The direct write
// then changes the file behind the cache. The second menu's music slider shows 0.75 only if it
// rereads the file.
TEST_F(MiscTest, OptionsShowTheValuesStoredByAnotherProgram) {
  profileSetPlayer("Ann");
  writeGameIni("cur_player=Ann\n");
  push(new CountingScreen("MAIN"));
  delete new UIMenuOptions();  // caches profile.ini
  // Keys in a player's section carry the player's name as a prefix, as in Ann_MusicVolume.
  writeFile(g_profilePath, "[Ann]\nAnn_MusicVolume=0.750000\n");
  auto* o = static_cast<UIMenuOptions*>(push(new UIMenuOptions()));
  EXPECT_NEAR(o->FindChild("music")->GetValue(), 0.75f, 1e-5f);
}

// Writes n consecutive sections puzzle_0 .. puzzle_(n-1), each named gameI. It then frees the ini
// cache so that the next gallery reads the new list.
class GalleryTest : public MiscTest {
 protected:
  void writeList(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "[puzzle_" + std::to_string(i) + "]\nname=game" + std::to_string(i) + "\n";
    writeFile(dir.file("data/puzzles_list.ini"), s);
    iniCacheFree();
  }
};

// Thirteen entries make two pages. On page 0 only the right arrow is active. On page 1, the last
// page, only the left arrow is active, and a further arrow_r leaves the page at 1.
TEST_F(GalleryTest, ThirteenEntriesGiveTwoPagesAndTheRightArrowStopsOnTheLast) {
  writeList(13);
  auto* g = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles(nullptr)));
  EXPECT_EQ(g->entries.count, 13);
  EXPECT_EQ(g->pageCount, 2);
  EXPECT_EQ(g->FindChild("arrow_l")->state, UI_STATE_IGNORE);
  EXPECT_EQ(g->FindChild("arrow_r")->state, UI_STATE_NORMAL);
  // Sets the fade to idle directly, so the arrow commands are sent without stepping through the
  // fade-in.
  g->fade.Start(MENU_FADE_IDLE);
  command(g, "arrow_r");
  EXPECT_EQ(g->page, 1);
  EXPECT_EQ(g->FindChild("arrow_r")->state, UI_STATE_IGNORE);
  EXPECT_EQ(g->FindChild("arrow_l")->state, UI_STATE_NORMAL);
  command(g, "arrow_r");
  EXPECT_EQ(g->page, 1);
}

// The identifier game14 is entry 14, and it opens the gallery on page 1. In the second list,
// puzzle_1 is missing, so reading stops after puzzle_0: the count is 1 and puzzle_2 is never read.
// The unknown identifier "zzz" leaves the gallery on page 0.
TEST_F(GalleryTest, ListEndsAtTheFirstMissingNameAndAnIdentifierOpensItsPage) {
  writeList(15);
  auto* g = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles("game14")));
  EXPECT_EQ(g->page, 1);
  writeFile(dir.file("data/puzzles_list.ini"), "[puzzle_0]\nname=a\n[puzzle_2]\nname=c\n");
  iniCacheFree();
  auto* h = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles("zzz")));
  EXPECT_EQ(h->entries.count, 1);
  EXPECT_EQ(h->page, 0);
}

// MinigameCount 5 unlocks entries 0..4. Moving the mouse to cell 4's centre sets hovered to 4.
// Moving it to cell 5's centre, a locked entry, sets hovered to -1.
TEST_F(GalleryTest, OnlyEntriesBelowTheMinigameCountCanBeHovered) {
  writeList(8);
  profileSetPlayer("Ann");
  profileSetInt("Ann", "MinigameCount", 5);
  writeGameIni("cur_player=Ann\n");
  auto* g = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles(nullptr)));
  EXPECT_TRUE(UIMenuPuzzles::IsUnlocked(4));
  EXPECT_FALSE(UIMenuPuzzles::IsUnlocked(5));
  int x, y;
  g->GetCellCentre(4, &x, &y);
  g->OnMouseMove(0, packPos(x, y));
  EXPECT_EQ(g->hovered, 4);
  g->GetCellCentre(5, &x, &y);
  g->OnMouseMove(0, packPos(x, y));
  EXPECT_EQ(g->hovered, -1);
}

// The box is placed around the cell's centre. Cell 3's centre plus half of a 300-wide box passes
// 760, so the box is moved left until its right edge is exactly 760. For cell 0, a 400-wide box
// has its left edge (x - 200) at 40.
TEST_F(GalleryTest, DescriptionBoxOfARightCellIsShiftedToEndAt760) {
  writeList(4);
  auto* g = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles(nullptr)));
  int x, y;
  g->GetCellCentre(3, &x, &y);
  int w = 300;
  ASSERT_GT(x + w / 2, 760);
  EXPECT_EQ(g->DescriptionBoxX(3, w) + w / 2, 760);
  g->GetCellCentre(0, &x, &y);
  EXPECT_EQ(g->DescriptionBoxX(0, 400) - 200, 40);
}

// 17 steps bring the fade-in to idle. A hover and then a key-down of code 1 at cell 1's centre
// choose entry 1 and start the ACTION fade. After 20 more steps the main menu is gone, the gallery
// sits below the puzzle screen, and the puzzle screen plays "game1".
TEST_F(GalleryTest, ChoosingAnEntryFadesToBlackThenReplacesEveryOtherScreenByTheReplay) {
  writeList(3);
  profileSetPlayer("Ann");
  profileSetInt("Ann", "MinigameCount", 3);
  writeGameIni("cur_player=Ann\n");
  push(new UIMenuMain());
  auto* g = static_cast<UIMenuPuzzles*>(push(new UIMenuPuzzles(nullptr)));
  steps(17);
  ASSERT_EQ(g->fade.state, MENU_FADE_IDLE);
  int x, y;
  g->GetCellCentre(1, &x, &y);
  g_AppRoot->OnMouseMove(0, packPos(x, y));
  g_AppRoot->OnKeyDown(1, packPos(x, y));
  EXPECT_EQ(g->fade.state, MENU_FADE_ACTION);
  EXPECT_EQ(g->selectedEntry, 1);
  steps(20);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_PUZZLES", "GamePuzzle"}));
  ASSERT_NE(g_PuzzleScreen, nullptr);
  EXPECT_STREQ(g_PuzzleScreen->identifier, "game1");
}

// When the gallery is the only screen, popping it leaves a new main menu in its place.
TEST_F(GalleryTest, LeavingTheGalleryAlwaysLeavesAMainMenu) {
  writeList(1);
  UIWnd* g = push(new UIMenuPuzzles(nullptr));
  UIAppRootPopScreen(g);
  EXPECT_EQ(stack(), (std::vector<std::string>{"MENU_MAIN"}));
}

// The colour is packed as 0xAARRGGBB. Red 300 is clamped to 255 (FF), green and blue 20 become 14,
// and alpha 128 becomes 80. x comes from pos and ys from the second value of size.
TEST_F(MiscTest, FieldColourClampsEachValueAndStoresAlphaFirst) {
  writeFile(dir.file("field.ini"), "[table]\npos=10,20\nsize=300,200\ncolor=300,20,20,128\n");
  iniCacheFree();
  cFieldDrawer f;
  f.LoadField("field.ini", "table");
  EXPECT_EQ(f.fieldColour, 0x80FF1414u);
  EXPECT_EQ(f.x, 10);
  EXPECT_EQ(f.ys, 200);
  EXPECT_EQ(f.loaded, 1);
}

// The frame has all eight border pieces but no spr_center, and Draw leaves the 200 x 100 field
// black. Adding spr_center makes the same field draw, so the pixel at (100, 50) is no longer zero.
TEST_F(MiscTest, FieldWithOnlyEightPiecesDrawsNothing) {
  copySample("data/menu/frame");
  std::string ini = "[table]\npos=0,0\nsize=200,100\ncolor=255,255,255,255\n";
  const char* keys[] = {"spr_top", "spr_bottom", "spr_left", "spr_right", "spr_top_left", "spr_top_right",
                        "spr_bottom_left", "spr_bottom_right"};
  const char* files[] = {"t", "b", "l", "r", "tl", "tr", "bl", "br"};
  for (int i = 0; i < 8; ++i) ini += std::string(keys[i]) + "=data\\menu\\frame\\" + files[i] + ".tga\n";
  writeFile(dir.file("field.ini"), ini);
  iniCacheFree();
  cFieldDrawer f;
  f.LoadField("field.ini", "table");
  // The render target is filled black first, so any pixel the frame draws shows up as non-zero.
  grFillRect(0, 0, 800, 600, 0xFF000000u);
  f.Draw();
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  bool allBlack = true;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) allBlack = allBlack && s->pixels[size_t(y) * (s->pitch / 2) + x] == 0;
  grUnlockSurface(s);
  EXPECT_TRUE(allBlack);
  // With the centre too the frame is drawn.
  writeFile(dir.file("field.ini"), ini + "spr_center=data\\menu\\frame\\c.tga\n");
  iniCacheFree();
  // Calling LoadField again on the same object picks up the edited file.
  f.LoadField("field.ini", "table");
  f.Draw();
  grLockSurface(s);
  EXPECT_NE(s->pixels[size_t(50) * (s->pitch / 2) + 100], 0);
  grUnlockSurface(s);
}

// A new star starts with time 1000, which is hidden. With wait 500, a cycle ends at 500 + 1000 =
// 1500. At 1400 the star is still waiting; at 1501 it starts a new cycle with time 0, a wait
// between 2000 and 6000, and a scale between 0.6 and 1.0.
TEST_F(MiscTest, NewStarStaysHiddenUntilItsWaitHasPassedThenShowsForOneSecond) {
  copySample("data/fx");
  cMenuFx_Star star(100, 100);
  EXPECT_EQ(star.time, 1000);  // starts hidden
  star.wait = 500;
  star.Update(400);  // 1400: still waiting
  EXPECT_EQ(star.time, 1400);
  star.Update(101);  // 1501 > 500 + 1000: a new cycle
  EXPECT_EQ(star.time, 0);
  EXPECT_GE(star.wait, 2000);
  EXPECT_LE(star.wait, 6000);
  EXPECT_GE(star.scale, 0.6f);
  EXPECT_LE(star.scale, 1.0f);
}

}  // namespace
