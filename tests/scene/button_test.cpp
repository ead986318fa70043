// Interface buttons: the type table, hit shapes, hover and press conditions, the hint timing,
// the hint box placement and the HUD reset.
#include <gtest/gtest.h>

#include "button_fixture.h"
#include "scene/hint_box.h"
#include "scene/interface_button.h"

namespace {

using ButtonTest = HudTest;

// The expected build of one button type, with one point that must hit its shape and one that must
// miss.
struct TypeRow {
  int type;
  int circular;
  int visible;
  float fade;
  const char* hintKey;
  const char* hoverSound;
  int inside[2];
  int outside[2];
};

// Types 0 to 15 are checked against their rows. Every type starts enabled and hovered, with no
// press sound. Only types 2 and 14 start hidden, and only type 15 starts with fade 0.0. Types 3
// and 5 to 15 use rectangles, and the rest use circles.
TEST_F(ButtonTest, EachTypeIsBuiltFromItsRow) {
  const TypeRow rows[] = {
      {0, 1, 1, 1.0f, "PLASMATRON_HINT", "plasma_toggle", {725, 200}, {701, 176}},
      {1, 1, 1, 1.0f, "HINT_HINT", nullptr, {673, 169}, {649, 145}},
      {2, 1, 0, 1.0f, "MAP_HINT", nullptr, {774, 169}, {750, 145}},
      {3, 0, 1, 1.0f, "ROTATE_HINT", nullptr, {0, 353}, {67, 353}},
      {4, 1, 1, 1.0f, "DIARY_HINT", "menu_toggle", {774, 169}, {799, 145}},
      {5, 0, 1, 1.0f, "MAP_MENU_HINT", "menu_toggle", {3, 552}, {182, 552}},
      {6, 0, 1, 1.0f, "MAP_PLAY_HINT", "menu_toggle", {796, 597}, {797, 552}},
      {7, 0, 1, 1.0f, "MAP_LEFT_HINT", "menu_toggle", {533, 553}, {533, 596}},
      {8, 0, 1, 1.0f, "MAP_RIGHT_HINT", "menu_toggle", {266, 595}, {267, 595}},
      {9, 0, 1, 1.0f, "MENU_HINT", "menu_toggle", {670, 2}, {780, 2}},
      {10, 0, 1, 1.0f, "ROTATE_HINT", nullptr, {200, 24}, {199, 24}},
      {11, 0, 1, 1.0f, "ROTATE_HINT", nullptr, {446, 584}, {446, 585}},
      {12, 0, 1, 1.0f, "REPLAY_MENU_HINT", "menu_toggle", {779, 25}, {779, 26}},
      {13, 0, 1, 1.0f, "REPLAY_RULE_HINT", "menu_toggle", {671, 187}, {671, 186}},
      {14, 0, 0, 1.0f, "MAP_WIN_GAME_HINT", "menu_toggle", {311, 536}, {490, 536}},
      {15, 0, 1, 0.0f, "REPLAY_RULE_HINT", "menu_toggle", {671, 229}, {781, 229}},
  };
  for (const TypeRow& r : rows) {
    SCOPED_TRACE(r.type);
    // SCOPED_TRACE tags each failure with the type number, since one loop covers all rows.
    CInterfaceButton b(r.type);
    EXPECT_EQ(b.circular, r.circular);
    EXPECT_EQ(b.visible, r.visible);
    EXPECT_EQ(b.fade, r.fade);
    EXPECT_EQ(b.enabled, 1);
    EXPECT_EQ(b.hovered, 1);
    EXPECT_STREQ(b.hintKey, r.hintKey);
    EXPECT_STREQ(b.hoverSound, r.hoverSound);
    EXPECT_EQ(b.pressSound, nullptr);
    EXPECT_EQ(b.HitTest(r.inside[0], r.inside[1]), 1);
    EXPECT_EQ(b.HitTest(r.outside[0], r.outside[1]), 0);
  }
}

// The label text index is looked up in the catalogue when the button is built, so the texts must
// be added first. It stays −1 when the key is missing (type 12) or when the type has no label
// (type 0). The play and menu types differ in font, and only the menu type puts its hint below.
TEST_F(ButtonTest, LabelsAndTheirStyle) {
  AddText("MAP_PLAY_TEXT", u"Play");
  AddText("MENU_TEXT", u"Menu");
  CInterfaceButton play(6);
  EXPECT_EQ(play.labelText, world->FindTextIndex("MAP_PLAY_TEXT"));
  EXPECT_EQ(play.labelFont, 3);
  EXPECT_EQ(play.labelDyNormal, -6);
  EXPECT_EQ(play.labelDyPressed, -3);
  EXPECT_EQ(play.stateGlyphs, 1);
  EXPECT_EQ(play.hintBelow, 0);
  CInterfaceButton menu(9);
  EXPECT_EQ(menu.labelText, world->FindTextIndex("MENU_TEXT"));
  EXPECT_EQ(menu.labelFont, 4);
  EXPECT_EQ(menu.hintBelow, 1);
  CInterfaceButton replay(12);  // its text is not in the catalogue
  EXPECT_EQ(replay.labelText, -1);
  CInterfaceButton plasma(0);
  EXPECT_STREQ(plasma.clickSound, "plasma_click");
  EXPECT_EQ(plasma.labelText, -1);
}

// Any type outside 0 to 15 gives a hidden, disabled button with no hint and sprite −1. Each input
// and drawing call on it returns 0.
TEST_F(ButtonTest, OtherTypeNumbersGiveAnInertButton) {
  for (int type : {-1, 16, 99}) {
    CInterfaceButton b(type);
    EXPECT_EQ(b.visible, 0);
    EXPECT_EQ(b.enabled, 0);
    EXPECT_EQ(b.hintKey, nullptr);
    EXPECT_EQ(b.sprites[0], -1);
    EXPECT_EQ(b.OnMouseMove(0, At(0, 0)), 0);
    EXPECT_EQ(b.OnMouseDown(1, At(0, 0)), 0);
    EXPECT_EQ(b.Draw(), 0);
    EXPECT_EQ(b.DrawHint(), 0);
  }
}

// For the circle, (725, 224) is 23.5 below the centre and hits, while (725, 226) is 25.5 below and
// misses. The rectangle includes its left and top edges and excludes its right edge at 780 and its
// bottom edge at 26.
TEST_F(ButtonTest, CircleAndRectangleEdges) {
  CInterfaceButton plasma(0);  // centre (725.5, 200.5), radius 24.5
  EXPECT_EQ(plasma.HitTest(725, 224), 1);
  EXPECT_EQ(plasma.HitTest(725, 226), 0);
  CInterfaceButton menu(9);  // left 670, right 780, top 2, bottom 26
  EXPECT_EQ(menu.HitTest(670, 10), 1);
  EXPECT_EQ(menu.HitTest(779, 10), 1);
  EXPECT_EQ(menu.HitTest(780, 10), 0);
  EXPECT_EQ(menu.HitTest(700, 25), 1);
  EXPECT_EQ(menu.HitTest(700, 26), 0);
  menu.visible = 0;
  EXPECT_EQ(menu.HitTest(700, 10), 1);  // the hit shape ignores visibility
}

TEST_F(ButtonTest, InputNeedsVisibleEnabledAndFullyFadedIn) {
  // A button reacts only when it is visible, enabled and has a fade of at least 1.0. A fade of
  // 0.99 blocks it, and a fade of 1.5 still reacts, so the check is not for equality with 1.0.
  struct Case {
    int visible, enabled;
    float fade;
    int reacts;
  } cases[] = {{1, 1, 1.0f, 1}, {1, 1, 0.99f, 0}, {0, 1, 1.0f, 0}, {1, 0, 1.0f, 0}, {1, 1, 1.5f, 1}};
  for (const Case& c : cases) {
    CInterfaceButton b(9);
    b.visible = c.visible;
    b.enabled = c.enabled;
    b.fade = c.fade;
    // hovered is cleared first so that only OnMouseMove can set it.
    b.hovered = 0;
    EXPECT_EQ(b.OnMouseMove(0, At(700, 10)), c.reacts);
    EXPECT_EQ(b.hovered, c.reacts);
    EXPECT_EQ(b.OnMouseDown(1, At(700, 10)), c.reacts);
    EXPECT_EQ(b.pressed, c.reacts);
  }
  CInterfaceButton faded(15);  // created faded out: inert until the owner fades it in
  EXPECT_EQ(faded.OnMouseDown(1, At(700, 235)), 0);
  faded.fade = 1.0f;
  EXPECT_EQ(faded.OnMouseDown(1, At(700, 235)), 1);
}

TEST_F(ButtonTest, PressesOnlyTakeTheLeftButtonAndRespectTheLatch) {
  CInterfaceButton b(5);
  // Only mouse button 1 presses. Button 2 returns 0 and leaves pressed at 0.
  EXPECT_EQ(b.OnMouseDown(2, At(10, 560)), 0);
  EXPECT_EQ(b.pressed, 0);
  EXPECT_EQ(b.OnMouseDown(1, At(500, 560)), 0);  // outside
  b.latched = 1;
  // A latched button answers 1 and marks itself hovered in both fields, but does not set pressed.
  EXPECT_EQ(b.OnMouseDown(1, At(10, 560)), 1);
  EXPECT_EQ(b.pressed, 0);
  EXPECT_EQ(b.hoveredNow, 1);
  EXPECT_EQ(b.hoveredBefore, 1);
  b.latched = 0;
  b.pressSound = "press_me";
  // Unlatched, the press sets pressed and plays pressSound once.
  EXPECT_EQ(b.OnMouseDown(1, At(10, 560)), 1);
  EXPECT_EQ(b.pressed, 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"press_me"});
  // A latched button loses its pressed flag at the next step.
  b.latched = 1;
  // With latched set, Update clears pressed.
  b.Update(0.025f);
  EXPECT_EQ(b.pressed, 0);
}

// The hover sound plays once when the cursor enters. Further moves inside never replay it, and
// neither does leaving and coming back before an Update. An Update spent outside re-arms it. Each
// recorded sound is logged as name@pan, and Sounds() strips the pan.
TEST_F(ButtonTest, HoverSoundOnceUntilAStepOutside) {
  CInterfaceButton b(9);
  // Each move clears hovered and hoveredNow first, as the owner does before its hover pass.
  auto move = [&](int x) {
    b.hovered = b.hoveredNow = 0;  // the owner's hover pass
    return b.OnMouseMove(0, At(x, 10));
  };
  EXPECT_EQ(move(700), 1);
  EXPECT_EQ(move(710), 1);
  b.Update(0.025f);
  EXPECT_EQ(move(720), 1);
  EXPECT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(log.sounds[0].substr(0, 12), "menu_toggle@");
  EXPECT_EQ(move(100), 0);
  EXPECT_EQ(move(700), 1);  // back without a step outside: no sound
  EXPECT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(move(100), 0);
  b.Update(0.025f);  // one step spent outside
  EXPECT_EQ(move(700), 1);
  EXPECT_EQ(Sounds().size(), 2u);
  // The pan follows the cursor: x 700 is right of centre.
  EXPECT_EQ(log.sounds[1], "menu_toggle@0.75");
}

// hoverDelay rises by 0.125 per 25 ms step, so 7 steps give 0.875 and the 8th gives 1.0. On the
// step where it reaches 1.0, hintAlpha already gains 2.0 × 0.025 = 0.05. Nineteen more steps bring
// it to about 1.0, and the next step holds it clamped at 1.0.
TEST_F(ButtonTest, HintShowsAfterARestAndFades) {
  CInterfaceButton b(9);
  b.hovered = 1;
  // 0.2 s rest (8 steps of 25 ms), then 2.0 per second.
  for (int i = 0; i < 7; ++i) b.Update(0.025f);
  EXPECT_NEAR(b.hoverDelay, 0.875f, 1e-5f);
  EXPECT_EQ(b.hintAlpha, 0.0f);
  b.Update(0.025f);
  EXPECT_EQ(b.hoverDelay, 1.0f);
  EXPECT_NEAR(b.hintAlpha, 0.05f, 1e-6f);
  for (int i = 0; i < 19; ++i) b.Update(0.025f);
  EXPECT_NEAR(b.hintAlpha, 1.0f, 1e-5f);
  b.Update(0.025f);
  EXPECT_EQ(b.hintAlpha, 1.0f);
  // Out at 4.0 per second: gone in 0.25 s, and the rest starts again.
  b.hovered = 0;
  // When unhovered, the delay drops straight to 0.0. The alpha falls 4.0 × 0.1 = 0.4 to 0.6, and a
  // further 0.15 s takes it to exactly 0.0, where it stays.
  b.Update(0.1f);
  EXPECT_EQ(b.hoverDelay, 0.0f);
  EXPECT_NEAR(b.hintAlpha, 0.6f, 1e-6f);
  b.Update(0.15f);
  EXPECT_EQ(b.hintAlpha, 0.0f);
  // Hovered again: below the rest the alpha keeps falling.
  b.hintAlpha = 0.5f;
  b.hovered = 1;
  // The delay was reset to 0.0, so although the button is hovered the alpha falls at 4.0 per
  // second: 0.5 − 0.1 = 0.4.
  b.Update(0.025f);
  EXPECT_NEAR(b.hintAlpha, 0.4f, 1e-6f);
}

// Update copies hoveredNow into hoveredBefore, which is what re-arms the hover sound, and returns
// 1 here.
TEST_F(ButtonTest, UpdateCopiesTheHoverOfThePass) {
  CInterfaceButton b(9);
  b.hoveredNow = 1;
  b.hoveredBefore = 0;
  EXPECT_EQ(b.Update(0.025f), 1);
  EXPECT_EQ(b.hoveredBefore, 1);
  b.hoveredNow = 0;
  b.Update(0.025f);
  EXPECT_EQ(b.hoveredBefore, 0);
}

// The results fit a box of width textW + 2 × capW, centred on cx and then kept within 0 to limit.
// In the first case 400 − 120 / 2 gives 340. In the second, 760 − 60 would end at 820, so the box
// is moved to 800 − 120 = 680. In the third, −40 becomes 0. In the fourth, the box is 76 wide, so
// 602 would end at 678, past 653, and is moved to 653 − 76 = 577.
TEST_F(ButtonTest, HintBoxStaysOnTheScreen) {
  struct Case {
    float cx, textW;
    int capW;
    float limit;
    float left;
  } cases[] = {
      {400.0f, 100.0f, 10, 800.0f, 340.0f},  // centred
      {760.0f, 100.0f, 10, 800.0f, 680.0f},  // near the right edge: ends at 800
      {20.0f, 100.0f, 10, 800.0f, 0.0f},     // left edge: starts at 0
      {640.0f, 60.0f, 8, 653.0f, 577.0f},    // the task panel's limit
  };
  // The << c.cx names the failing case.
  for (const Case& c : cases) EXPECT_EQ(HintBoxLeft(c.cx, c.textW, c.capW, c.limit), c.left) << c.cx;
}

// Draw returns 0 at fade 0.0. DrawGlow returns 0 for 1.5 and for −0.1 and 1 for 0.5. DrawHint
// needs a hint alpha above zero and a visible button.
TEST_F(ButtonTest, DrawingNeedsAWorldVisibilityAndFade) {
  CInterfaceButton b(9);
  EXPECT_EQ(b.Draw(), 1);
  b.fade = 0.0f;
  EXPECT_EQ(b.Draw(), 0);
  b.fade = 1.0f;
  EXPECT_EQ(b.DrawGlow(1.5f), 0);
  EXPECT_EQ(b.DrawGlow(-0.1f), 0);
  EXPECT_EQ(b.DrawGlow(0.5f), 1);
  EXPECT_EQ(b.DrawHint(), 0);  // no hint alpha
  b.hintAlpha = 0.5f;
  EXPECT_EQ(b.DrawHint(), 1);  // no text or frame: nothing drawn, but answered
  b.visible = 0;
  EXPECT_EQ(b.DrawHint(), 0);
}

// The first list gets five buttons and the second three. The test gives them mixed visibility
// first, and after the reset only the first two of each list are visible.
TEST_F(ButtonTest, ResetHudButtonsShowsThePlayButtons) {
  for (int t : {0, 1, 2, 13, 15}) *world->hudButtons.At(world->hudButtons.GetSize()) = new CInterfaceButton(t);
  for (int t : {4, 9, 12}) *world->hudButtons2.At(world->hudButtons2.GetSize()) = new CInterfaceButton(t);
  for (CInterfaceButton* b : world->hudButtons) b->visible = 1;
  world->hudButtons[0]->visible = 0;
  world->hudButtons2[2]->visible = 1;
  world->hudButtons[4]->visible = 0;
  world->ResetHudButtons();
  const int hud[] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world->hudButtons[i]->visible, hud[i]) << i;
  const int second[] = {1, 1, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(world->hudButtons2[i]->visible, second[i]) << i;
  // A short list is left alone.
  delete world->hudButtons2[2];
  // The test deletes the third button itself before shrinking the second list to two. With only
  // two entries that list is not reset, so the hidden first button stays hidden.
  world->hudButtons2.SetSize(2);
  world->hudButtons2[0]->visible = 0;
  world->ResetHudButtons();
  EXPECT_EQ(world->hudButtons2[0]->visible, 0);
}

}  // namespace
