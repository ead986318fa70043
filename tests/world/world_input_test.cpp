// World input and hover: the order in which presses, releases and moves are offered (diary,
// HUD buttons, bubbles, carried item, panel, level, inventory; buttons and map on the map),
// the HUD button actions, the diary buttons, and the draw passes on an empty catalogue.
#include <gtest/gtest.h>

#include "behaviour_fixture.h"
#include "minigames/framework/minigame.h"
#include "platform/cp1251.h"
#include "platform/types.h"
#include "scene/bubble.h"
#include "scene/diary.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

// packPos combines both coordinates into the single position argument that the world's key and
// mouse handlers take.
int at(int x, int y) {
  return int(packPos(x, y));
}

// Every test starts with one shown level from AddShownLevel, so currentLevel 0 is a live level. A
// test sets currentLevel to -1 to work on the map instead.
class InputTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    level = AddShownLevel();
  }
  // A live button of that type covering x0..x0+40, y0..y0+40 in a list.
  CInterfaceButton* AddButton(CArray<CInterfaceButton*>& list, int type, int x0, int y0) {
    // The button is visible, enabled, fully faded in, not circular and silent, so whether a press
    // lands depends on its 40 by 40 hitRect.
    CInterfaceButton* b = new CInterfaceButton(type);
    b->visible = 1;
    b->enabled = 1;
    b->fade = 1.0f;
    b->circular = 0;
    b->hitRect[0] = x0;
    b->hitRect[1] = y0;
    b->hitRect[2] = x0 + 40;
    b->hitRect[3] = y0 + 40;
    b->clickSound = nullptr;
    b->hoverSound = nullptr;
    b->pressSound = nullptr;
    *list.At(list.GetSize()) = b;
    return b;
  }
  // Only the key-down result is returned. The release is sent at the same spot so a pressed button
  // completes its click and runs its action.
  int Click(int key, int x, int y) {
    int down = world->OnKeyDown(key, at(x, y));
    world->OnKeyUp(key, at(x, y));
    return down;
  }
  // The pages are empty descriptions. diaryFade 1 is the fully shown state that the key, move and
  // second-button handlers react to, unlike 0.
  void OpenDiary(int pages) {
    for (int i = 0; i < pages; ++i) world->diaryPages.Add(new CPageDesc());
    world->diaryOpen = 1;
    world->diaryFade = 1.0f;
  }

  CLevel* level = nullptr;
};

TEST_F(InputTest, OpenDiaryTakesEveryKey) {
  CInterfaceButton* b = AddButton(world->hudButtons, 1, 700, 100);
  OpenDiary(3);
  world->gameProgress = 2;
  // The next-page button turns the page and keeps the diary open.
  EXPECT_EQ(world->OnKeyDown(1, at(680, 520)), 1);
  EXPECT_EQ(world->diaryPage, 1);
  EXPECT_EQ(world->diaryOpen, 1);
  // A press elsewhere, or any other key, closes the finished page; no button sees it.
  EXPECT_EQ(world->OnKeyDown(1, at(710, 110)), 1);
  // The HUD button under the press stays unpressed, which shows the open diary is offered the key
  // before the HUD lists.
  EXPECT_EQ(b->pressed, 0);
  EXPECT_EQ(world->diaryOpen, 0);
  // The matching release is also reported as taken, although the diary has just closed.
  EXPECT_EQ(world->OnKeyUp(1, at(710, 110)), 1);
  world->diaryOpen = 1;
  // A different key code with no position closes the diary as well.
  EXPECT_EQ(world->OnKeyDown(32, 0), 1);
  EXPECT_EQ(world->diaryOpen, 0);
}

TEST_F(InputTest, DiaryButtons) {
  OpenDiary(3);
  // The previous arrow takes x 139 but not x 140 at y 544, so its right edge is exclusive. The
  // arrows are refused at the ends of the page range and in win mode. A click on close returns 0
  // and leaves the closing to the caller.
  struct Case {
    int page;
    int x, y;
    int winMode;
    int taken;
    int pageAfter;
  } cases[] = {
      {1, 100, 500, 0, 1, 0},                          // previous
      {0, 100, 500, 0, 0, 0},                          // previous is off on the first page
      {1, 670, 540, 0, 1, 2},                          // next
      {2, 670, 540, 0, 0, 2},                          // next is off on the last page
      {1, 139, 544, 0, 1, 0},                          // upper bounds excluded
      {1, 140, 544, 0, 0, 1}, {1, 100, 500, 1, 0, 1},  // win mode: no arrows
      {1, 730, 100, 0, 0, 1},                          // close: the caller closes
  };
  for (const Case& c : cases) {
    world->diaryPage = c.page;
    world->diaryWinMode = c.winMode;
    // All three hover flags are reset before each case, so every click starts from the same hover
    // state.
    world->diaryPrevHover = world->diaryNextHover = world->diaryCloseHover = 0;
    EXPECT_EQ(world->ClickDiaryButtons(c.x, c.y), c.taken) << c.x << "," << c.y << " page " << c.page;
    EXPECT_EQ(world->diaryPage, c.pageAfter) << c.x << "," << c.y;
  }
  world->diaryWinMode = 1;
  // In win mode the close button gets no hover.
  world->HoverDiaryButtons(730, 100);
  EXPECT_EQ(world->diaryCloseHover, 0);
  world->diaryWinMode = 0;
  log.sounds.clear();
  world->HoverDiaryButtons(730, 100);
  // Entering the close button plays one sound; moving within it keeps the hover and plays nothing
  // more.
  world->HoverDiaryButtons(731, 101);  // still hovered: no second sound
  EXPECT_EQ(log.sounds, std::vector<std::string>{"menu_toggle@0.82"});
}

TEST_F(InputTest, SecondHudListComesBeforeTheBubbles) {
  CInterfaceButton* diary = AddButton(world->hudButtons2, 4, 10, 10);
  world->ShowText(u"Hi");
  world->bubbles[0]->state = 2;
  // The second HUD list is offered the press before the bubble. Its button is pressed, the shown
  // bubble stays in state 2, and mouseX records the press position.
  EXPECT_EQ(world->OnKeyDown(1, at(20, 20)), 1);
  EXPECT_EQ(diary->pressed, 1);
  EXPECT_EQ(world->bubbles[0]->state, 2);
  EXPECT_EQ(world->mouseX, 20);
}

TEST_F(InputTest, ShownBubbleOnlyStartsItsFadeOut) {
  CInterfaceButton* hint = AddButton(world->hudButtons, 1, 700, 100);
  wbHoldItem(*world, "Key");
  world->carriedItem = world->inventory->FindObject("Key");
  world->ShowText(u"Hi");
  world->bubbles[0]->state = 1;  // still fading in: nothing changes
  world->mouseX = 5;
  // A right press while the bubble fades in is still taken, yet neither the bubble nor the carried
  // item changes.
  EXPECT_EQ(world->OnKeyDown(2, at(300, 300)), 1);
  EXPECT_EQ(world->bubbles[0]->state, 1);
  world->bubbles[0]->state = 2;
  // Once the bubble is shown, a left press over the hint button only moves it to state 3. The
  // button, the recorded mouse position and the carried item stay as they were.
  EXPECT_EQ(world->OnKeyDown(1, at(710, 110)), 1);
  EXPECT_EQ(world->bubbles[0]->state, 3);
  EXPECT_EQ(hint->pressed, 0);
  EXPECT_EQ(world->mouseX, 5);  // nothing behind the bubble saw the press
  EXPECT_NE(world->carriedItem, nullptr);
}

TEST_F(InputTest, RightButtonDropsTheCarriedItem) {
  wbHoldItem(*world, "Key");
  AddButton(world->hudButtons, 1, 700, 100);
  struct Case {
    int key, x, y;
    // A right press at (300,300) drops the item both in the level and on the map, and over a HUD
    // button too. At (-1000,-1000) nothing drops for either button.
    bool onMap;
    int result;
    bool dropped;
  } cases[] = {
      {2, 300, 300, false, 1, true},
      {2, 710, 110, false, 1, true},       // also over a HUD button
      {1, -1000, -1000, false, 1, false},  // a click covered by a tip keeps it...
      {2, -1000, -1000, false, 1, false},  // ...a right click too
      {2, -1000, -1000, true, 1, false},
      {2, 300, 300, true, 1, true},
  };
  for (const Case& c : cases) {
    world->currentLevel = c.onMap ? -1 : 0;
    // The item is taken up again in each case, because a drop clears carriedItem.
    world->carriedItem = world->inventory->FindObject("Key");
    EXPECT_EQ(world->OnKeyDown(c.key, at(c.x, c.y)), c.result) << c.key << " at " << c.x << " map " << c.onMap;
    EXPECT_EQ(world->carriedItem == nullptr, c.dropped) << c.key << " at " << c.x << " map " << c.onMap;
  }
}

TEST_F(InputTest, PressWhileAnotherButtonIsPressedIsRefused) {
  CInterfaceButton* other = AddButton(world->mapButtons, 5, 0, 0);
  CInterfaceButton* hint = AddButton(world->hudButtons, 1, 700, 100);
  // Any pressed button, here one in the map list, makes OnKeyDown refuse a new press with 0, even
  // over a button in another list.
  other->pressed = 1;
  EXPECT_EQ(world->OnKeyDown(1, at(710, 110)), 0);
  EXPECT_EQ(hint->pressed, 0);
}

TEST_F(InputTest, PlasmatronButtonToggles) {
  wbAddItemDesc(*world, "Plasmatron");
  // After the Plasmatron description is added, syncing sets plasmatronItem, which the type 0
  // button then picks up and puts back.
  world->SyncPlasmatronItem();
  AddButton(world->hudButtons, 0, 650, 100);
  // The first click makes the plasmatron the carried item; the second clears it again.
  Click(1, 660, 110);
  EXPECT_EQ(world->carriedItem, world->plasmatronItem);
  Click(1, 660, 110);
  EXPECT_EQ(world->carriedItem, nullptr);
}

TEST_F(InputTest, ButtonActionsByType) {
  struct Case {
    // Each listed type opens its one screen when clicked in its own list. A type 3 HUD button
    // opens none.
    int type;
    bool mapList;
    std::vector<int> screens;
  } cases[] = {
      {2, false, {WORLD_SCREEN_GOTO_MAP_CONFIRM}},
      {9, true, {WORLD_SCREEN_GAME_MENU}},
      {12, false, {WORLD_SCREEN_PUZZLE_ASK_EXIT}},
      {14, true, {WORLD_SCREEN_MAIN_MENU_AFTER_GAME}},
      {3, false, {}},
  };
  for (const Case& c : cases) {
    // The world is cleared and a new level added for each case, so no button or level from an
    // earlier case remains.
    world->Clear();
    level = wbAddLevel(*world, "L");
    world->currentLevel = c.mapList ? -1 : 0;
    world->map->state = 2;
    blog.screens.clear();
    AddButton(c.mapList ? world->mapButtons : world->hudButtons, c.type, 100, 100);
    Click(1, 110, 110);
    EXPECT_EQ(blog.screens, c.screens) << c.type;
  }
}

TEST_F(InputTest, ToggleButtonOnlyCompletesTheClick) {
  CInterfaceButton* b = AddButton(world->hudButtons, 2, 100, 100);
  // With latched set, the release over the button only ends the press: no screen opens, pressed is
  // cleared and hoveredNow is set.
  b->pressed = 1;
  b->latched = 1;
  EXPECT_EQ(b->OnMouseUp(1, at(110, 110)), 1);
  EXPECT_TRUE(blog.screens.empty());
  EXPECT_EQ(b->hoveredNow, 1);
  EXPECT_EQ(b->pressed, 0);
}

TEST_F(InputTest, ReleaseReachesButtonsOnlyForTheLeftButton) {
  CInterfaceButton* b = AddButton(world->hudButtons, 2, 100, 100);
  b->pressed = 1;
  // Releases of keys 4 and 65 are refused and leave the pressed button as it was, so only the left
  // button's release reaches the buttons.
  EXPECT_EQ(world->OnKeyUp(4, at(110, 110)), 0);
  EXPECT_EQ(world->OnKeyUp(65, at(110, 110)), 0);
  EXPECT_TRUE(blog.screens.empty());
  EXPECT_EQ(b->pressed, 1);
}

TEST_F(InputTest, InventoryGetsTheLeftPressTheLevelLeaves) {
  CInventoryObject* item = wbHoldItem(*world, "Key");
  item->slot = 0;  // centred at (691, 287)
  // Replay mode bars the inventory and key 3 is not the left button, so only the plain left press
  // in the last step picks the item from slot 0.
  world->puzzleReplay = 1;
  world->OnKeyDown(1, at(691, 287));
  EXPECT_EQ(world->carriedItem, nullptr);  // replays have no inventory
  world->puzzleReplay = 0;
  world->OnKeyDown(3, at(691, 287));
  EXPECT_EQ(world->carriedItem, nullptr);  // only the left button
  EXPECT_NE(world->OnKeyDown(1, at(691, 287)), 0);
  EXPECT_EQ(world->carriedItem, item);
}

TEST_F(InputTest, HintButtonInAMinigameAsksToSkip) {
  // A local minigame, active from construction, is attached to the enabled level. With it in
  // place, clicking the type 1 HUD button opens the skip confirm screen.
  struct Game : CMinigame {
    Game() : CMinigame("G") { active = 1; }
  } game;
  level->minigame = &game;
  level->enabled = 1;
  AddButton(world->hudButtons, 1, 700, 100);
  Click(1, 710, 110);
  EXPECT_EQ(blog.screens, std::vector<int>{WORLD_SCREEN_SKIP_MINIGAME_CONFIRM});
  // game is a local that goes away at the end of the test, so the level must not keep pointing at
  // it.
  level->minigame = nullptr;
}

TEST_F(InputTest, PageButtonsApplyTheNeighbouringSteps) {
  world->currentLevel = -1;
  world->map->state = 2;
  world->highestGameProgress = 3;
  world->gameProgress = 1;
  world->CreateControlPoint();
  AddButton(world->mapButtons, 7, 100, 100);
  AddButton(world->mapButtons, 8, 200, 100);
  // Type 7 moves gameProgress one step forward, from 1 to 2. Type 8 moves one step back, so two
  // clicks on it go from 2 to 0.
  Click(1, 110, 110);
  EXPECT_EQ(world->gameProgress, 2);
  Click(1, 210, 110);
  Click(1, 210, 110);
  EXPECT_EQ(world->gameProgress, 0);
  // The map takes no button presses while busy.
  world->map->busy = 1;
  Click(1, 110, 110);
  EXPECT_EQ(world->gameProgress, 0);
}

TEST_F(InputTest, MoveWhileTheDiaryIsOpenHidesTheMouse) {
  CInterfaceButton* b = AddButton(world->hudButtons2, 4, 10, 10);
  OpenDiary(1);
  // With the diary fully faded in, a move hides the mouse at -1000 and no HUD button is hovered.
  // At diaryFade 0 the same move hovers the button.
  world->OnMouseMove(0, at(20, 20));
  EXPECT_EQ(world->mouseX, -1000);
  EXPECT_EQ(world->mouseY, -1000);
  EXPECT_EQ(b->hovered, 0);
  world->diaryFade = 0.0f;
  world->OnMouseMove(0, at(20, 20));
  EXPECT_EQ(b->hovered, 1);
}

TEST_F(InputTest, HoverReturnsWhenTheLastBubbleGoes) {
  CInterfaceButton* b = AddButton(world->hudButtons, 1, 700, 100);
  world->ShowText(u"Hi");
  world->OnMouseMove(0, at(710, 110));
  EXPECT_EQ(b->hovered, 0);  // the bubble queue stops the HUD hover
  // Marking the bubble done and updating removes it. The held-back hover is then applied without
  // another mouse move.
  world->bubbles[0]->done = 1;
  world->UpdateBubbles(0.025f);
  EXPECT_EQ(world->bubbles.GetSize(), 0);
  EXPECT_EQ(b->hovered, 1);
}

TEST_F(InputTest, MoveOnTheMapDropsTheCarriedItem) {
  wbHoldItem(*world, "Key");
  world->carriedItem = world->inventory->FindObject("Key");
  world->currentLevel = -1;
  // Any move while currentLevel is -1 clears carriedItem.
  world->OnMouseMove(0, at(10, 10));
  EXPECT_EQ(world->carriedItem, nullptr);
}

TEST_F(InputTest, SecondButtonClosesTheFinishedDiaryOrGoesToTheLevel) {
  OpenDiary(1);
  // The second mouse button closes the open diary and returns 1. With diaryFade 0 it returns 0,
  // both on the level and on the map.
  EXPECT_EQ(world->OnMouseButton2(5, 5), 1);
  EXPECT_EQ(world->diaryOpen, 0);
  world->diaryFade = 0.0f;
  EXPECT_EQ(world->OnMouseButton2(5, 5), 0);
  world->currentLevel = -1;
  EXPECT_EQ(world->OnMouseButton2(5, 5), 0);
}

TEST_F(InputTest, ReplaySetsUpTheReplayLevel) {
  CLevel* replay = wbAddLevel(*world, "MinigameReplayLevel01", 0);
  world->SortLevels();
  CTrigger* t1 = wbAddTrigger(replay, "MinigameReplayTrigger01", new CTriggerCondition());
  // wbAddAction returns the action, and its minigameName is set to Old so the replay can be seen
  // replacing it with the requested name.
  wbAddAction(t1, nullptr)->minigameName = nameDup("Old");
  t1->fireCount = 2;
  CTrigger* t3 = wbAddTrigger(replay, "MinigameReplayTrigger03", new CTriggerCondition());
  t3->fireCount = 1;
  // The object starts in its Lit state; after the replay it must be in Idle01.
  CObject* dark = wbAddObject(replay, CP1251("Темнота"), "Lit");
  wbAddState(dark, "Idle01");
  dark->SortStates();
  dark->currentState = dark->FindState("Lit");
  // Four HUD buttons of types 0 to 3 are added; after the replay only the last one stays visible.
  for (int i = 0; i < 4; ++i) AddButton(world->hudButtons, i, 0, 0);
  world->ReplayMinigame("Safe");  // not in replay mode: nothing
  EXPECT_EQ(world->currentLevel, 0);
  world->puzzleReplay = 1;
  // A bubble is shown first so the replay can be seen removing every bubble.
  world->ShowText(u"x");
  world->ReplayMinigame("Safe");
  EXPECT_EQ(world->GetCurrentLevel(), replay);
  EXPECT_EQ(replay->enabled, 1);
  EXPECT_EQ(replay->shown, 1);
  EXPECT_EQ(t1->enabled, 0);
  EXPECT_EQ(t1->fireCount, 0);
  EXPECT_STREQ(t1->thenActions[0]->minigameName, "Safe");
  EXPECT_EQ(t3->fireCount, 0);
  EXPECT_STREQ(dark->GetCurrentState()->name, "Idle01");
  EXPECT_EQ(world->bubbles.GetSize(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(world->hudButtons[i]->visible, i == 3 ? 1 : 0) << i;
  // The replay level fades in and stays current: the world does not leave it for the map.
  EXPECT_EQ(replay->fadeState, 1);
  // One 25-unit update keeps the replay level current.
  world->Update(25);
  EXPECT_EQ(world->GetCurrentLevel(), replay);
}

TEST_F(InputTest, DrawPassesWithoutCatalogueDrawNothingAndDoNotFail) {
  // Every draw pass returns 1 in all four combinations of replay mode with the level or the map.
  // DrawDiary runs at diaryFade 0.5 without a checked result, and the fade is reset before the
  // carried object is drawn.
  for (int replay : {0, 1}) {
    world->puzzleReplay = replay;
    for (int current : {0, -1}) {
      world->currentLevel = current;
      EXPECT_EQ(world->DrawScene(), 1);
      EXPECT_EQ(world->DrawHudBackground(), 1);
      EXPECT_EQ(world->DrawTargets(), 1);
      EXPECT_EQ(world->DrawMinigame(), 1);
      EXPECT_EQ(world->DrawHudCorner(), 1);
      EXPECT_EQ(world->DrawHudPanel(), 1);
      EXPECT_EQ(world->DrawHudButtons(), 1);
      EXPECT_EQ(world->DrawInventory(), 1);
      EXPECT_EQ(world->DrawMapHud(), 1);
      EXPECT_EQ(world->DrawOverlay(), 1);
      EXPECT_EQ(world->DrawEffects(), 1);
      EXPECT_EQ(world->DrawLevelEffect(), 1);
      EXPECT_EQ(world->DrawBubbles(), 1);
      EXPECT_EQ(world->DrawFade(), 1);
      world->diaryFade = 0.5f;
      world->DrawDiary();
      world->diaryFade = 0.0f;
      EXPECT_EQ(world->DrawCarriedObject(), 1);
    }
  }
}

TEST_F(InputTest, HudButtonsFollowTheBubbleTimer) {
  for (int i = 0; i < 5; ++i) AddButton(world->hudButtons, i, 0, 0);
  // DrawHudButtons sets the fifth button's fade to bubbleTimer, 0.4 here, and to 0 in replay mode.
  world->bubbleTimer = 0.4f;
  world->DrawHudButtons();
  EXPECT_FLOAT_EQ(world->hudButtons[4]->fade, 0.4f);
  world->puzzleReplay = 1;
  world->DrawHudButtons();
  EXPECT_FLOAT_EQ(world->hudButtons[4]->fade, 0.0f);
}

TEST_F(InputTest, MapHudSlidesTheBarButtons) {
  world->currentLevel = -1;
  for (int i = 0; i < 5; ++i) AddButton(world->mapButtons, 5 + i, 0, 0);
  world->map->barOffset = 0.5f;
  // The fifth bar button's y is recorded first. With barOffset 0.5, DrawMapHud puts the first four
  // buttons at y 581 and leaves the fifth where it was.
  float fifth = world->mapButtons[4]->y;
  world->DrawMapHud();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(world->mapButtons[i]->y, 581.0f) << i;
  EXPECT_FLOAT_EQ(world->mapButtons[4]->y, fifth);
}

}  // namespace
