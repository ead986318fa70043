// Condition evaluation: each kind, each leaf option in turn, the keywords, event names,
// nesting, and what a global trigger's condition ignores.
#include <gtest/gtest.h>

#include <functional>

#include "scene/found_object.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "support/world_builder.h"
#include "world/names.h"
#include "world/trigger_condition.h"

namespace {

// A level "L" with a sub-level, objects, targets, held items, a minigame and a tip.
class ConditionTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level = wbAddLevel(*world, "L");
    // Level "L" counts as shown and failed, so the cases expect IS_ACTIVE and IS_FAILED to hold on
    // it while IS_DONE fails.
    level->shown = 1;
    level->failed = 1;
    wbAddSubLevel(level, "Sub", 0);
    // Key's state "Idle01" is visible and highlightable; the cases expect its second state flag to
    // be set and its fourth to be clear.
    key = wbAddObject(level, "Key", "Idle01", /*visible*/ 1, /*objEvent*/ 1, /*hlEvent*/ 0, /*highlightable*/ 1);
    // Hidden's state is invisible and carries no flags. It is the "other object" in the reference,
    // state and event-record cases.
    hidden = wbAddObject(level, "Hidden", "Gone", 0, 0, 0, 0);
    // Ghost is given no state, which the two "no current state" cases rely on.
    wbAddObject(level, "Ghost", nullptr);
    // "Other" is a world level and not a sub-level of L, so naming it passes only in the global
    // evaluation.
    wbAddLevel(*world, "Other", 0);

    // T_done's single object is already found, which makes IS_DONE hold; the cases also expect
    // IS_DISAPPEAR to hold at appearance 0.
    CTarget* done = wbAddTarget(*world, "T_done", 1, {1});
    done->objects[0]->found = 1;
    // T_open has nothing found, so it exists but never reaches IS_DONE.
    wbAddTarget(*world, "T_open", 1, {2});
    // T_flying is inactive, and its object has a flyer in slot 0. The flyer counts for
    // IS_DONE_FOR_TRIGGER but not for IS_DONE.
    CTarget* flying = wbAddTarget(*world, "T_flying", 0, {1});
    *flying->objects[0]->flyers.At(0) = new CFoundObject(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // T_empty has no objects at all; the cases expect IS_DONE_FOR_TRIGGER to hold for it.
    wbAddTarget(*world, "T_empty", 1, {});

    wbAddItemDesc(*world, "Knife");
    // Knife is both described and held, so a plain held-item test on it passes.
    wbHoldItem(*world, "Knife");
    // Rope is held but has a flyer in flight, and the cases expect that to make the held-item test
    // fail.
    CInventoryObject* rope = wbHoldItem(*world, "Rope");
    *rope->flyers.At(0) = new CFoundObject(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // The flyers above are made with new, so the world's release hook must free them with delete
    // to match.
    g_WorldServices.deleteFoundObject = [](CFoundObject* f) { delete f; };

    game.identifier = "Game1";
    // The minigame counts as won, so IS_DONE holds and IS_DISAPPEAR does not.
    game.won = 1;
    level->minigame = asMinigame(&game);
    log.tipName = "Tip1";
    // The tip is still shown, so IS_ACTIVE holds and IS_DONE fails; a separate test clears this
    // flag.
    log.tipShown = 1;
    // The plasmatron condition needs both the fill flag and a readiness of at least 1.0 (0.99
    // fails, see the test further down).
    world->plasmatronFilled = 1;
    world->plasmatronReady = 1.0f;
  }

  CLevel* level = nullptr;
  CObject* key = nullptr;
  CObject* hidden = nullptr;
  FakeMinigame game;
};

using Build = std::function<void(CTriggerCondition&)>;

// Each case is built on a fresh condition and evaluated twice: once on level "L" and once with no
// level.
struct Case {
  const char* name;
  Build build;
  int expectWithLevel;
  int expectGlobal;  // the same condition without a level
};

// Assigns a condition's name field through nameSet rather than storing the literal pointer.
void set(char*& field, const char* v) { nameSet(field, v); }

// The table is a function-local static, built on first use and shared by the evaluation test and
// the clone test.
const std::vector<Case>& cases() {
  static const std::vector<Case> k = {
      // Kinds.
      {"empty leaf holds", [](CTriggerCondition&) {}, 1, 1},
      {"negated empty leaf fails", [](CTriggerCondition& c) { c.kind = COND_NOT; }, 0, 0},
      {"any without children fails", [](CTriggerCondition& c) { c.kind = COND_ANY; }, 0, 0},
      {"all without children holds", [](CTriggerCondition& c) { c.kind = COND_ALL; }, 1, 1},
      {"unknown kind fails", [](CTriggerCondition& c) { c.kind = 7; }, 0, 0},
      // 1. Object reference.
      {"object reference found", [](CTriggerCondition& c) { set(c.objectRef, "Key"); }, 1, 1},
      {"object reference missing", [](CTriggerCondition& c) { set(c.objectRef, "Nope"); }, 0, 1},
      {"negated missing reference", [](CTriggerCondition& c) { c.kind = COND_NOT; set(c.objectRef, "Nope"); }, 1, 0},
      {"object names are case sensitive", [](CTriggerCondition& c) { set(c.objectRef, "key"); }, 0, 1},
      // 2. Object name and state tests.
      {"object and state name", [](CTriggerCondition& c) { set(c.objectName, "Key"); set(c.stateName, "Idle01"); }, 1, 1},
      {"wrong state name", [](CTriggerCondition& c) { set(c.objectName, "Key"); set(c.stateName, "Idle02"); }, 0, 1},
      {"state visible", [](CTriggerCondition& c) { set(c.objectName, "Key"); c.needsStateVisible = 1; }, 1, 1},
      {"state not visible", [](CTriggerCondition& c) { set(c.objectName, "Hidden"); c.needsStateVisible = 1; }, 0, 1},
      {"second state flag set", [](CTriggerCondition& c) { set(c.objectName, "Key"); c.needsSecondStateFlag = 1; }, 1, 1},
      {"fourth state flag clear", [](CTriggerCondition& c) { set(c.objectName, "Key"); c.needsFourthStateFlag = 1; }, 0, 1},
      {"state highlightable", [](CTriggerCondition& c) { set(c.objectName, "Key"); c.needsStateHighlightable = 1; }, 1, 1},
      {"reference names another object", [](CTriggerCondition& c) { set(c.objectRef, "Key"); set(c.objectName, "Hidden"); }, 0, 1},
      {"no current state without reference", [](CTriggerCondition& c) { set(c.objectName, "Ghost"); set(c.stateName, "X"); }, 0, 1},
      {"no current state with reference goes on", [](CTriggerCondition& c) { set(c.objectRef, "Ghost"); set(c.objectName, "Ghost"); set(c.stateName, "X"); }, 1, 1},
      // 3. Tip.
      {"current tip", [](CTriggerCondition& c) { set(c.tipName, "Tip1"); }, 1, 1},
      {"other tip", [](CTriggerCondition& c) { set(c.tipName, "Tip2"); }, 0, 1},
      {"tip IS_ACTIVE while shown", [](CTriggerCondition& c) { set(c.tipName, "Tip1"); set(c.tipState, "IS_ACTIVE"); }, 1, 1},
      {"tip IS_DONE while shown", [](CTriggerCondition& c) { set(c.tipName, "Tip1"); set(c.tipState, "IS_DONE"); }, 0, 1},
      {"tip unknown keyword", [](CTriggerCondition& c) { set(c.tipName, "Tip1"); set(c.tipState, "IS_SHOWN"); }, 0, 1},
      // 4. Minigame.
      {"current minigame", [](CTriggerCondition& c) { set(c.minigameName, "Game1"); }, 1, 1},
      {"other minigame", [](CTriggerCondition& c) { set(c.minigameName, "Game2"); }, 0, 1},
      {"minigame IS_DONE when won", [](CTriggerCondition& c) { set(c.minigameName, "Game1"); set(c.minigameState, "IS_DONE"); }, 1, 1},
      {"minigame IS_DISAPPEAR when open", [](CTriggerCondition& c) { set(c.minigameName, "Game1"); set(c.minigameState, "IS_DISAPPEAR"); }, 0, 1},
      {"minigame IS_ACTIVE", [](CTriggerCondition& c) { set(c.minigameName, "Game1"); set(c.minigameState, "IS_ACTIVE"); }, 1, 1},
      {"minigame longer keyword", [](CTriggerCondition& c) { set(c.minigameName, "Game1"); set(c.minigameState, "IS_DONE_FOR_TRIGGER"); }, 0, 1},
      // 5. and 10. Level.
      {"level itself", [](CTriggerCondition& c) { set(c.levelName, "L"); }, 1, 1},
      {"direct sub-level, not a world level", [](CTriggerCondition& c) { set(c.levelName, "Sub"); }, 1, 0},
      {"world level, not a sub-level", [](CTriggerCondition& c) { set(c.levelName, "Other"); }, 0, 1},
      {"sub-level IS_ENABLED", [](CTriggerCondition& c) { set(c.levelName, "Sub"); set(c.levelState, "IS_ENABLED"); }, 0, 0},
      {"level IS_ENABLED", [](CTriggerCondition& c) { set(c.levelName, "L"); set(c.levelState, "IS_ENABLED"); }, 1, 1},
      {"level IS_ACTIVE (shown)", [](CTriggerCondition& c) { set(c.levelName, "L"); set(c.levelState, "IS_ACTIVE"); }, 1, 1},
      {"level IS_FAILED", [](CTriggerCondition& c) { set(c.levelName, "L"); set(c.levelState, "IS_FAILED"); }, 1, 1},
      {"level IS_DONE", [](CTriggerCondition& c) { set(c.levelName, "L"); set(c.levelState, "IS_DONE"); }, 0, 0},
      {"level keyword with a longer word", [](CTriggerCondition& c) { set(c.levelName, "L"); set(c.levelState, "IS_DONE_X"); }, 0, 0},
      // 6. Plasmatron.
      {"plasmatron ready", [](CTriggerCondition& c) { c.needsPlasmatronReady = 1; }, 1, 1},
      // 7. Target.
      {"target exists", [](CTriggerCondition& c) { set(c.targetName, "T_open"); }, 1, 1},
      {"target missing", [](CTriggerCondition& c) { set(c.targetName, "T_none"); }, 0, 0},
      {"target IS_DONE", [](CTriggerCondition& c) { set(c.targetName, "T_done"); set(c.targetState, "IS_DONE"); }, 1, 1},
      {"target not IS_DONE", [](CTriggerCondition& c) { set(c.targetName, "T_open"); set(c.targetState, "IS_DONE"); }, 0, 0},
      {"target IS_DISAPPEAR at appearance 0", [](CTriggerCondition& c) { set(c.targetName, "T_done"); set(c.targetState, "IS_DISAPPEAR"); }, 1, 1},
      {"inactive target IS_ACTIVE", [](CTriggerCondition& c) { set(c.targetName, "T_flying"); set(c.targetState, "IS_ACTIVE"); }, 0, 0},
      {"flyer counts for IS_DONE_FOR_TRIGGER", [](CTriggerCondition& c) { set(c.targetName, "T_flying"); set(c.targetState, "IS_DONE_FOR_TRIGGER"); }, 1, 1},
      {"flyer does not count for IS_DONE", [](CTriggerCondition& c) { set(c.targetName, "T_flying"); set(c.targetState, "IS_DONE"); }, 0, 0},
      {"empty target IS_DONE_FOR_TRIGGER", [](CTriggerCondition& c) { set(c.targetName, "T_empty"); set(c.targetState, "IS_DONE_FOR_TRIGGER"); }, 1, 1},
      {"target unknown keyword", [](CTriggerCondition& c) { set(c.targetName, "T_done"); set(c.targetState, "IS_FINISHED"); }, 0, 0},
      // 8. Carried item.
      {"nothing carried", [](CTriggerCondition& c) { set(c.carriedItem, "NULL"); }, 1, 1},
      {"item not carried", [](CTriggerCondition& c) { set(c.carriedItem, "Knife"); }, 0, 0},
      // 9. Held item.
      {"held item", [](CTriggerCondition& c) { set(c.heldItem, "Knife"); }, 1, 1},
      {"held item with a flyer", [](CTriggerCondition& c) { set(c.heldItem, "Rope"); }, 0, 0},
      {"missing item alone", [](CTriggerCondition& c) { set(c.heldItem, "Axe"); }, 0, 0},
      {"missing item keeps an earlier pass", [](CTriggerCondition& c) { set(c.targetName, "T_open"); set(c.heldItem, "Axe"); }, 1, 1},
      {"later failing option still fails", [](CTriggerCondition& c) { set(c.heldItem, "Knife"); set(c.carriedItem, "Knife"); }, 0, 0},
      // Nesting.
      {"all(any(not missing, missing), leaf)",
       [](CTriggerCondition& c) {
         // Worked example: in the inner ANY, NOT(T_none) passes because T_none is missing while
         // the bare T_none leaf fails, so ANY holds. The Knife leaf holds too, so ALL gives 1 in
         // both modes.
         c.kind = COND_ALL;
         CTriggerCondition* any = c.AddChild(new CTriggerCondition());
         any->kind = COND_ANY;
         CTriggerCondition* neg = any->AddChild(new CTriggerCondition());
         neg->kind = COND_NOT;
         set(neg->targetName, "T_none");
         set(any->AddChild(new CTriggerCondition())->targetName, "T_none");
         set(c.AddChild(new CTriggerCondition())->heldItem, "Knife");
       },
       1, 1},
      {"all fails on one failing child",
       [](CTriggerCondition& c) {
         // With a level, the "Nope" reference fails and drags the whole ALL down to 0. Without a
         // level the object reference is not checked, so the result is 1.
         c.kind = COND_ALL;
         set(c.AddChild(new CTriggerCondition())->heldItem, "Knife");
         set(c.AddChild(new CTriggerCondition())->objectRef, "Nope");
       },
       0, 1},
      {"any skips null children",
       [](CTriggerCondition& c) {
         // Child slot 0 is set to null before a real child is added. The case expects ANY to pass
         // over the null entry and take its result from the Knife child.
         c.kind = COND_ANY;
         *c.children.At(0) = nullptr;
         set(c.AddChild(new CTriggerCondition())->heldItem, "Knife");
       },
       1, 1},
  };
  return k;
}

// Every difference between the two columns shows an option that only a level can check. For
// example, "object reference missing" gives 0 with the level but 1 globally, where the reference
// is ignored.
TEST_F(ConditionTest, EvaluatesEachOptionWithAndWithoutALevel) {
  for (const Case& c : cases()) {
    CTriggerCondition cond;
    c.build(cond);
    EXPECT_EQ(cond.Evaluate(level), c.expectWithLevel) << c.name << " (level)";
    EXPECT_EQ(cond.Evaluate(nullptr), c.expectGlobal) << c.name << " (global)";
  }
}

TEST_F(ConditionTest, CarriedItemByName) {
  // The carried item is the inventory's own Knife object, so the name test compares against that
  // object's name.
  world->carriedItem = world->inventory->FindObject("Knife");
  CTriggerCondition knife;
  set(knife.carriedItem, "Knife");
  CTriggerCondition none;
  set(none.carriedItem, "NULL");
  EXPECT_EQ(knife.Evaluate(level), 1);
  // While something is carried, the "NULL" keyword fails; this is the reverse of the table case
  // where nothing is carried.
  EXPECT_EQ(none.Evaluate(level), 0);
  // Carrying is cleared again so the fixture's teardown sees the world as it was built.
  world->carriedItem = nullptr;
}

TEST_F(ConditionTest, PlasmatronNeedsFilledAndReady) {
  CTriggerCondition c;
  c.needsPlasmatronReady = 1;
  // 0.99 falls short of ready even though the fill flag is still set.
  world->plasmatronReady = 0.99f;
  EXPECT_EQ(c.Evaluate(level), 0);
  world->plasmatronReady = 1.0f;
  // Full readiness without the fill flag also fails, so both values are needed.
  world->plasmatronFilled = 0;
  EXPECT_EQ(c.Evaluate(level), 0);
}

TEST_F(ConditionTest, TipIsDoneOnceItIsNoLongerShown) {
  CTriggerCondition c;
  set(c.tipName, "Tip1");
  set(c.tipState, "IS_DONE");
  // Once the tip is no longer shown, IS_DONE holds; in the table, the same condition gives 0 while
  // the tip is shown.
  log.tipShown = 0;
  EXPECT_EQ(c.Evaluate(level), 1);
}

// Each event keyword in the object reference resolves to one of the level's press or hover
// records, and the named object must be the one recorded there.
TEST_F(ConditionTest, EventNamesResolveThePressRecords) {
  struct Event {
    const char* name;
    // A pointer to a CLevel member lets one loop set and clear each record in turn.
    CObject* CLevel::*record;
  } events[] = {{"MDOWN_OBJ", &CLevel::pressObj},   {"MDOWN_OBJ_HL", &CLevel::pressHl},
                {"MDOWN_OBJ_HLFP", &CLevel::pressHlfp}, {"MMOVE_OBJ", &CLevel::hoverObj},
                {"MMOVE_OBJ_HL", &CLevel::hoverHl}, {"MMOVE_OBJ_HLFP", &CLevel::hoverHlfp}};
  for (const Event& e : events) {
    CTriggerCondition c;
    set(c.objectRef, e.name);
    set(c.objectName, "Key");
    EXPECT_EQ(c.Evaluate(level), 0) << e.name << " with nothing recorded";
    // Recording Key is what makes the condition pass, because objectName asks for Key.
    level->*e.record = key;
    EXPECT_EQ(c.Evaluate(level), 1) << e.name;
    level->*e.record = hidden;
    EXPECT_EQ(c.Evaluate(level), 0) << e.name << " on another object";
    // The record is reset so the next keyword starts with nothing recorded on the level.
    level->*e.record = nullptr;
  }
}

TEST_F(ConditionTest, CloneCopiesTheWholeTree) {
  for (const Case& c : cases()) {
    CTriggerCondition cond;
    c.build(cond);
    // Deleting the copy while the original is still alive relies on the copy owning a separate
    // tree of children.
    CTriggerCondition* copy = cond.Clone();
    EXPECT_EQ(copy->Evaluate(level), c.expectWithLevel) << c.name;
    delete copy;
  }
}

}  // namespace
