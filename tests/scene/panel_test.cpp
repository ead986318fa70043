// Tasks and the task panel: counting finds, flights into slots, the slide of a task's entry,
// slot fades along the row, hover and press over the slots, activation and closing.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "scene/found_object.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/design_io.h"
#include "world/names.h"

namespace {

using PanelTest = SceneTest;

// Appends a new description to the target's list by writing through At at index GetSize, and hands
// it back so a test can set more fields; later reads of objects[1] depend on this growing the list
// by one.
CTargetObjectToFindDesc* addDesc(CTarget* t, const char* name, int needed) {
  auto* d = new CTargetObjectToFindDesc();
  d->name = nameDup(name);
  d->needed = needed;
  *t->objects.At(t->objects.GetSize()) = d;
  return d;
}

// The bounds passed with every find below; none of these tests checks how they are used.
const int32_t kRect[4] = {0, 0, 10, 10};

// Both descriptions are named "coin" and need one each. The first find fills objects[0], the
// second goes on to objects[1], and a third returns 0 because both are full. Each counted find
// plays foundSound once and logs a score effect of 100.
TEST_F(PanelTest, FindsCountIntoTheFirstIncompleteDescriptionOfThatName) {
  CTarget* t = wbAddTarget(*world, "T", 1, {});
  addDesc(t, "coin", 1);
  addDesc(t, "coin", 1);
  t->foundSound = nameDup("ding");
  EXPECT_EQ(t->CountFoundObject("coin", 10, 20, kRect), 1);
  EXPECT_EQ(t->CountFoundObject("coin", 10, 20, kRect), 1);
  EXPECT_EQ(t->CountFoundObject("coin", 10, 20, kRect), 0);
  EXPECT_EQ(t->objects[0]->found, 1);
  EXPECT_EQ(t->objects[1]->found, 1);
  EXPECT_EQ(log.scoreEffects, (std::vector<int>{100, 100}));
  EXPECT_EQ(SoundCount("ding"), 2);
  // An empty or null name counts nothing and leaves both descriptions as they were.
  EXPECT_EQ(t->CountFoundObject("", 10, 20, kRect), 0);
  EXPECT_EQ(t->CountFoundObject(nullptr, 10, 20, kRect), 0);
  // objects[0] is emptied again, so only the inactive flag can be the reason the next find returns
  // 0.
  t->active = 0;
  t->objects[0]->found = 0;
  EXPECT_EQ(t->CountFoundObject("coin", 10, 20, kRect), 0);
}

// A flying find counts toward IsDoneForTrigger at once and resets the idle timer. IsDone waits
// until the flyer has landed and been added to found.
TEST_F(PanelTest, AFlyerCountsForTriggersAtOnceAndAsFoundWhenItLands) {
  CTarget* t = wbAddTarget(*world, "T", 1, {});
  CTargetObjectToFindDesc* d = addDesc(t, "key", 1);
  d->arrivalEffect = nameDup("PUT_EFFECT");
  world->idleTimer = 5.0f;
  EXPECT_EQ(t->CountFoundObjectFlying("key", nullptr, 300, 200, kRect), 1);
  EXPECT_FLOAT_EQ(world->idleTimer, 0.0f);
  EXPECT_EQ(d->FlyerCount(), 1);
  EXPECT_EQ(t->IsDoneForTrigger(), 1);
  EXPECT_EQ(t->IsDone(), 0);
  // The flyer already holds the single needed place, so a direct find of the same name is refused.
  EXPECT_EQ(t->CountFoundObject("key", 0, 0, kRect), 0);  // the description is full
  int steps = 0;
  // Capped at 400 steps of 0.025 s (10 s), so a flyer that never lands fails the test instead of
  // looping forever.
  while (d->FlyerCount() > 0 && steps < 400) {
    t->Update(0.025f);
    ++steps;
  }
  EXPECT_EQ(d->found, 1);
  EXPECT_EQ(t->IsDone(), 1);
  EXPECT_EQ(SoundCount("object_found_drop"), 1);
}

// With no descriptions there is nothing left to find. IsDisappearing reads 1 only until the first
// Update.
TEST_F(PanelTest, EmptyTaskIsDoneAtOnceAndDisappearedWhileHidden) {
  CTarget* t = wbAddTarget(*world, "T", 1, {});
  EXPECT_EQ(t->IsDone(), 1);
  EXPECT_EQ(t->IsDisappearing(), 1);
  t->Update(0.1f);
  EXPECT_EQ(t->IsDisappearing(), 0);
}

// After Close, 19 steps of 0.025 s (0.475 s) leave the entry at the resting x 678 and not yet
// gone. The 20th and 21st steps pass the half second.
TEST_F(PanelTest, ClosedTaskStopsSlidingAndFadesOutInHalfASecond) {
  CTarget* t = wbAddTarget(*world, "T", 1, {1});
  t->objects[0]->found = 1;
  t->appearance = 1.0f;
  t->slotIndex = 3;
  t->Close();
  for (int i = 0; i < 19; ++i) t->Update(0.025f);
  EXPECT_FLOAT_EQ(t->panelPos[0], 678.0f);
  EXPECT_EQ(t->IsDisappearing(), 0);
  t->Update(0.025f);
  t->Update(0.025f);
  EXPECT_EQ(t->IsDisappearing(), 1);
}

// Slot index 2 ends at x 209, that is 51 + 79 × 2. The first step moves from 678 by 0.025 × 325 =
// 8.125, to 669.875. The appear sound plays once at the start and the drop sound once on landing.
// SlotX(1) is one column of 79 further right: 288.
TEST_F(PanelTest, EntrySlidesIntoItsColumnWithItsSounds) {
  CTarget* t = wbAddTarget(*world, "T", 1, {1, 1});
  t->slotIndex = 2;
  t->Update(0.025f);
  EXPECT_EQ(SoundCount("task_object_appear"), 1);
  EXPECT_NEAR(t->panelPos[0], 678.0f - 0.025f * 325.0f, 1e-3);
  int steps = 1;
  // Stops only once the position equals 209 exactly; the 400-step cap keeps a miss from hanging.
  while (t->panelPos[0] != 209.0f && steps < 400) {
    t->Update(0.025f);
    ++steps;
  }
  EXPECT_FLOAT_EQ(t->panelPos[0], 209.0f);
  EXPECT_EQ(SoundCount("task_object_appear"), 1);
  EXPECT_EQ(SoundCount("task_object_drop"), 1);
  EXPECT_FLOAT_EQ(t->slideSpeed, 300.0f);
  EXPECT_FLOAT_EQ(t->SlotX(1), 288.0f);
  // Deactivated: back to the resting point at once.
  t->active = 0;
  // Once inactive, a single Update puts the entry back at the resting point and gives up its
  // column (slotIndex -1).
  t->Update(0.025f);
  EXPECT_FLOAT_EQ(t->panelPos[0], 678.0f);
  EXPECT_EQ(t->slotIndex, -1);
}

// Each case uses a fresh description at the given x. Opacity is 1 at 604 and 608, 0.5 at 643 and 0
// at 683. Only at 604 does appear grow above zero.
TEST_F(PanelTest, SlotsFadeOutTowardsTheEndOfTheRow) {
  struct Case {
    float x;
    float opacity;
    bool appears;
  } cases[] = {{604, 1.0f, true}, {608, 1.0f, false}, {643, 0.5f, false}, {683, 0.0f, false}};
  for (const Case& c : cases) {
    CTargetObjectToFindDesc d;
    d.UpdateFlying(0.1f, c.x, 557);
    EXPECT_NEAR(d.opacity, c.opacity, 1e-5) << c.x;
    EXPECT_EQ(d.appear > 0.0f, c.appears) << c.x;
  }
}

// Seven steps of 0.025 s (0.175 s) show no text. The eighth reaches 0.2 s: hoverDelay reads 1 and
// textAlpha rises by 0.05 per step, which is 2 per second. Twenty more steps would reach 1.05, and
// the test expects 1. Unhovered, 0.125 s takes off 0.5, a fade of 4 per second, and hoverDelay
// drops back to 0.
TEST_F(PanelTest, HoverTextWaitsThenFadesInAndOut) {
  CTargetObjectToFindDesc d;
  d.hovered = 1;
  for (int i = 0; i < 7; ++i) d.UpdateFlying(0.025f, 100, 557);
  EXPECT_FLOAT_EQ(d.textAlpha, 0.0f);
  d.UpdateFlying(0.025f, 100, 557);  // 0.2 s of rest: the text starts to show
  EXPECT_FLOAT_EQ(d.hoverDelay, 1.0f);
  EXPECT_NEAR(d.textAlpha, 0.05f, 1e-6);
  for (int i = 0; i < 20; ++i) d.UpdateFlying(0.025f, 100, 557);
  EXPECT_NEAR(d.textAlpha, 1.0f, 1e-5);
  d.hovered = 0;
  d.UpdateFlying(0.125f, 100, 557);
  EXPECT_NEAR(d.textAlpha, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(d.hoverDelay, 0.0f);
}

// With singleSlot set, both descriptions sit in the one slot centred at x 51. Pointing there
// hovers both but plays the toggle sound once, and moving within the slot plays nothing more. The
// press at (16, 522) is 35 left of and 35 above the centre (51, 557) and is still taken.
TEST_F(PanelTest, PointingAtASharedSlotHoversAllItsDescriptionsWithOneSound) {
  CTarget* t = wbAddTarget(*world, "T", 1, {2, 3});
  t->singleSlot = 1;
  t->panelPos[0] = 51;
  EXPECT_EQ(t->OnMouseMove(0, packPos(60, 560)), 1);
  EXPECT_EQ(t->objects[0]->hovered, 1);
  EXPECT_EQ(t->objects[1]->hovered, 1);
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 1);
  EXPECT_EQ(t->OnMouseMove(0, packPos(61, 560)), 1);
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 1);
  EXPECT_EQ(t->OnMouseMove(0, packPos(86, 560)), 0);  // x 86 is the next slot's
  EXPECT_EQ(t->objects[0]->hovered, 0);
  EXPECT_EQ(t->OnMouseDown(1, packPos(16, 522)), 1);
  EXPECT_EQ(SoundCount("bottom_panel_toggle"), 2);
  t->active = 0;
  EXPECT_EQ(t->OnMouseDown(1, packPos(51, 557)), 0);
}

// objects[0] sits at 130 and objects[1] one column on, at 209. A point 34 right of 209 hovers only
// objects[1]; 35 right hovers nothing.
TEST_F(PanelTest, EachSlotOfATaskIsTestedAtItsColumn) {
  CTarget* t = wbAddTarget(*world, "T", 1, {1, 1});
  t->panelPos[0] = 130;
  EXPECT_EQ(t->OnMouseMove(0, packPos(209 + 34, 557)), 1);
  EXPECT_EQ(t->objects[0]->hovered, 0);
  EXPECT_EQ(t->objects[1]->hovered, 1);
  EXPECT_EQ(t->OnMouseMove(0, packPos(209 + 35, 557)), 0);
}

// A slot takes the mouse while any of it is drawn: at the resting point beyond the row's end,
// where a new entry waits before it slides in, it is not drawn and takes neither.
TEST_F(PanelTest, OnlyASlotLeftOfTheRowsEndTakesHoverAndPress) {
  const struct {
    float x;
    int takes;
  } cases[] = {{604, 1}, {677, 1}, {678, 0}, {700, 0}};
  CTarget* t = wbAddTarget(*world, "T", 1, {1});
  // The mouse is put on the slot's own centre in every case, so only the slot's x decides whether
  // it is taken.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    t->panelPos[0] = c.x;
    EXPECT_EQ(t->OnMouseMove(0, packPos(int(c.x), 557)), c.takes);
    EXPECT_EQ(t->objects[0]->hovered, c.takes);
    EXPECT_EQ(t->OnMouseDown(1, packPos(int(c.x), 557)), c.takes);
  }
}

// The target starts inactive at x 300. Activate gives it slot 0, moves it to the resting x 678 and
// lists it in shownTargets. Close starts closeEffect at each of its two slots, 678 and 678 + 79 =
// 757, at y 557, and plays closeSound once.
TEST_F(PanelTest, ActivationShowsTheTaskAndClosingStartsItsEffects) {
  CTarget* t = wbAddTarget(*world, "T", 0, {1, 1});
  t->panelPos[0] = 300;
  t->Activate();
  EXPECT_EQ(t->active, 1);
  EXPECT_EQ(t->slotIndex, 0);
  EXPECT_FLOAT_EQ(t->panelPos[0], 678.0f);
  ASSERT_EQ(world->shownTargets.GetSize(), 1);
  t->closeEffect = nameDup("GET_EFFECT");
  t->closeSound = nameDup("close");
  t->Close();
  EXPECT_EQ(t->closed, 1);
  EXPECT_EQ(effects, (std::vector<std::string>{"GET_EFFECT@678,557", "GET_EFFECT@757,557"}));
  EXPECT_EQ(SoundCount("close"), 1);
}

// The coin description needs 2, so only Coin01 and Coin02 switch to Idle02. Ring's description is
// already complete, so Ring keeps its state.
TEST_F(PanelTest, ActivateObjectsSwitchesIdleObjectsOfIncompleteDescriptions) {
  CLevel* l = addShownLevel(*world, "L");
  world->currentLevel = 0;
  for (const char* n : {"Coin01", "Coin02", "Coin03", "Ring"}) {
    CObject* o = wbAddObject(l, n, "Idle01");
    wbAddState(o, "Idle02");
    o->SortStates();
    o->currentState = o->FindState("Idle01");
  }
  CTarget* t = wbAddTarget(*world, "T", 1, {});
  CTargetObjectToFindDesc* coins = addDesc(t, "coin", 2);
  coins->sceneObjectName = nameDup("Coin");
  CTargetObjectToFindDesc* ring = addDesc(t, "ring", 1);
  ring->sceneObjectName = nameDup("Ring");
  ring->found = 1;
  t->ActivateObjects();
  auto stateOf = [&](const char* n) { return std::string(l->FindObjectByEvent(n)->GetCurrentState()->name); };
  EXPECT_EQ(stateOf("Coin01"), "Idle02");
  EXPECT_EQ(stateOf("Coin02"), "Idle02");
  EXPECT_EQ(stateOf("Coin03"), "Idle01");  // beyond the count needed
  EXPECT_EQ(stateOf("Ring"), "Idle01");    // already complete
}

TEST_F(PanelTest, ActivateObjectsVisitsOnlyNamesTheLevelHasWhateverTheCount) {
  // Needed counts from the file may be as large as an int32: the names "Coin%02i" that exist
  // are switched (sub-levels too), and no time goes to the numbers no object carries.
  CLevel* l = addShownLevel(*world, "L");
  CLevel* sub = wbAddSubLevel(l, "Sub");
  world->currentLevel = 0;
  // Each object gets states Idle01 and Idle02 and starts in Idle01.
  auto add = [](CLevel* level, const char* n) {
    CObject* o = wbAddObject(level, n, "Idle01");
    wbAddState(o, "Idle02");
    o->SortStates();
    o->currentState = o->FindState("Idle01");
  };
  const char* names[] = {"Coin01", "Coin7", "Coin001", "Coin00", "Coin150", "Coin151", "Coin2147483647", "Coinage"};
  for (const char* n : names) add(l, n);
  add(sub, "Coin05");
  struct Case {
    int needed;
    std::vector<std::string> switched;
  };
  // The switched names follow the "Coin%02i" form for 1 up to needed. Coin7 is passed over because
  // the form gives "Coin07", and Coin001 and Coin00 are never produced. With needed 150, Coin151
  // and Coin2147483647 lie beyond the count.
  const Case cases[] = {
      {2147483647, {"Coin01", "Coin150", "Coin151", "Coin2147483647", "Coin05"}},
      {150, {"Coin01", "Coin150", "Coin05"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.needed);
    for (CLevel* level : {l, sub}) {
      // Every object is put back to Idle01 before each case, so switches from the earlier case do
      // not carry over.
      for (CObject* o : level->objects) o->currentState = o->FindState("Idle01");
    }
    CTarget* t = wbAddTarget(*world, "T", 1, {});
    addDesc(t, "coin", c.needed)->sceneObjectName = nameDup("Coin");
    t->ActivateObjects();
    std::vector<std::string> switched;
    for (CLevel* level : {l, sub}) {
      for (CObject* o : level->objects) {
        if (std::string(o->GetCurrentState()->name) == "Idle02") switched.push_back(o->name);
      }
    }
    EXPECT_EQ(switched, c.switched);
  }
}

// b knows only "x". Loading must still use every byte, skipping the record for "gone", and must
// keep both target sounds and x's arrivalSound.
TEST_F(PanelTest, ProgressRecordKeepsTheSoundsAndSkipsUnknownNames) {
  CTarget a;
  a.foundSound = nameDup("f");
  a.closeSound = nameDup("c");
  addDesc(&a, "x", 1)->arrivalSound = nameDup("ax");
  addDesc(&a, "gone", 1)->arrivalSound = nameDup("ag");
  CDesignWriter w;
  a.SaveState(w);
  CTarget b;
  addDesc(&b, "x", 1);
  CDesignReader r(w.Bytes().data(), int(w.Bytes().size()), "progress");
  b.LoadState(r);
  EXPECT_EQ(r.Left(), 0);
  EXPECT_STREQ(b.foundSound, "f");
  EXPECT_STREQ(b.closeSound, "c");
  EXPECT_STREQ(b.objects[0]->arrivalSound, "ax");
}

}  // namespace
