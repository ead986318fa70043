// Trigger action execution: each verb of the sections, their parameters and order, for a
// level's trigger, a global trigger and an explicit scene object.
#include "world/action_exec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "behaviour_fixture.h"
#include "minigames/framework/minigame.h"
#include "scene/found_object.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

// Drives worldExecuteAction and worldExecuteActionOnObject with hand-built CTriggerAction records,
// usually one section filled in at a time. The actions run against a world of two levels, L and M,
// set up by the BehaviourTest fixture. A section is chosen by which fields are set: world verb and
// parameter, object, minigame, level, trigger, tip, target, item or carried item. Each test then
// reads back fields of the world, the levels and the objects, or the blog and log records that the
// fixture's service hooks fill. Passing a level runs the action as that level's trigger; passing
// null runs it as a global trigger, which skips the level-only sections. The object form acts on
// the object passed instead of the one named, and takes its centre for scores, pans and effects.
class ActionTest : public BehaviourTest {
 protected:
  // Levels are sorted after both are added, and L is made current through the index it has after
  // the sort.
  void SetUp() override {
    BehaviourTest::SetUp();
    level = wbAddLevel(*world, "L");
    other = wbAddLevel(*world, "M");
    world->SortLevels();
    world->currentLevel = world->FindLevelIndex("L");
  }

  // Runs an action with a world verb and parameter for a level (or a global trigger).
  void RunWorldVerb(const char* verb, const char* param, CLevel* forLevel) {
    CTriggerAction a;
    a.worldVerb = nameDup(verb);
    a.worldParam = nameDup(param);
    // A null forLevel runs the action as a global trigger would.
    worldExecuteAction(world, &a, forLevel);
  }

  // The object "A" with states Idle01 (its click state Idle02), Idle02 and Idle03, placed at
  // (200, 100) with size 50 x 30.
  CObject* AddObjectA() {
    CObject* o = wbAddObject(level, "A", "Idle01");
    wbAddState(o, "Idle02");
    wbAddState(o, "Idle03");
    o->SortStates();
    // The current state is looked up only after SortStates, since sorting reorders the states.
    o->currentState = o->FindState("Idle01");
    // Every state gets the same rectangle, so the object's centre is (225, 115) and its box runs
    // from 200,100 to 250,130, whichever state is current.
    for (CState* s : o->states) {
      s->visible = 1;
      s->pos = Point2f(200.0f, 100.0f);
      s->width = 50.0f;
      s->height = 30.0f;
    }
    // Only Idle01 has a click state; the ON_CLICK verb uses it.
    o->GetCurrentState()->clickState = nameDup("Idle02");
    return o;
  }

  CLevel* level = nullptr;
  CLevel* other = nullptr;
};

const char* stateOf(const CObject* o) {
  // A dash marks an object without a current state.
  return o->GetCurrentState() ? o->GetCurrentState()->name : "-";
}

TEST_F(ActionTest, WorldVerbsChangeTheWorld) {
  struct Case {
    const char* verb;
    const char* param;
    std::function<void(CTriggerSystem*, CLevel*)> check;
  } cases[] = {
      {"SET_WIN_GAME", nullptr, [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->winGame, 1); }},
      {"ADD_COMICS", "data\\2.anm", [](CTriggerSystem* w, CLevel*) { EXPECT_STREQ(w->pendingComics, "data\\2.anm"); }},
      {"ADD_COMICS", nullptr, [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->pendingComics, nullptr); }},
      {"SET_PAGE_PROGRESS_PAGE", "3", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->pageProgressPage, 2); }},
      {"SET_PAGE_PROGRESS_PAGE", nullptr, [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->pageProgressPage, 0); }},
      {"SET_PAGE_PROGRESS_TEXT", "4", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->pageProgressText, 4); }},
      {"SET_GAME_PROGRESS", "5",
       [](CTriggerSystem* w, CLevel*) {
         // The parameter 5 is stored as 4, just as SET_PAGE_PROGRESS_PAGE stores 3 as 2.
         EXPECT_EQ(w->gameProgress, 4);
         EXPECT_EQ(w->highestGameProgress, 27);  // never lowered
       }},
      {"SET_GAME_PROGRESS", nullptr, [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->gameProgress, 0); }},
      {"CHANGE_LEVEL", "M", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->nextLevel, w->FindLevelIndex("M")); }},
      {"CHANGE_LEVEL", "Nowhere", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->nextLevel, -1); }},
      {"SET_LEVEL_ENABLED", "M", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->FindLevel("M")->enabled, 1); }},
      {"SET_LEVEL_DISABLED", "M", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->FindLevel("M")->enabled, 0); }},
      {"SET_LEVEL_IS_DONE", "M", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->FindLevel("M")->done, 1); }},
      {"SET_AMBIENT_SOUND", "wind", [](CTriggerSystem*, CLevel* l) { EXPECT_STREQ(l->ambientSound, "wind"); }},
      {"STOP_AMBIENT_SOUND", nullptr, [](CTriggerSystem*, CLevel* l) { EXPECT_EQ(l->ambientSound, nullptr); }},
      {"set_win_game", nullptr, [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->winGame, 0); }},
      {"NO_SUCH_VERB", "1", [](CTriggerSystem* w, CLevel*) { EXPECT_EQ(w->winGame, 0); }},
  };
  // Every case resets the fields it can touch, so each check sees only its own verb. A null
  // parameter sets the numeric values to 0 and the comics to null. An unknown level name gives
  // nextLevel -1. A lowercase or unknown verb changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " " + (c.param ? c.param : "(none)"));
    world->winGame = 0;
    world->nextLevel = -1;
    world->gameProgress = 0;
    world->highestGameProgress = 27;
    world->pageProgressPage = 7;
    world->SetPendingComics(nullptr);
    world->SetPageProgressText("9");
    // M starts disabled only for SET_LEVEL_ENABLED, so both the enable and the disable cases show
    // a change.
    other->enabled = 1 - (std::string(c.verb) == "SET_LEVEL_ENABLED");
    other->done = 0;
    nameSet(level->ambientSound, "rain");
    RunWorldVerb(c.verb, c.param, level);
    c.check(world, level);
  }
}

TEST_F(ActionTest, ScoreParameterLists) {
  struct Case {
    const char* param;
    const char* expected;  // "amount@x,y"
  } cases[] = {
      {"250", "250@400,300"},      {"250;;", "250@0,300"},    {"250;100", "250@100,300"},
      {"250;100;", "250@100,300"}, {";100;200", "0@100,200"}, {" 12abc;7;8;9", "12@7,8"},
  };
  // The parameter is amount;x;y, each read as a leading integer, so ' 12abc' gives 12, and fields
  // past y are ignored. Without a position the score appears at (400, 300). The cases show an
  // empty amount or x read as 0, while an empty or missing y keeps 300.
  for (const Case& c : cases) {
    blog.scores.clear();
    RunWorldVerb("ADD_SCORE", c.param, level);
    ASSERT_EQ(blog.scores.size(), 1u) << c.param;
    EXPECT_EQ(blog.scores[0], c.expected) << c.param;
  }
  blog.scores.clear();
  // Without a parameter no score is added.
  RunWorldVerb("ADD_SCORE", nullptr, level);
  EXPECT_TRUE(blog.scores.empty());
}

TEST_F(ActionTest, SoundVerbsPlayWithOrWithoutPan) {
  struct Case {
    const char* verb;
    const char* param;
    const char* expected;
  } cases[] = {
      {"PLAY_SOUND_POS", "bell", "bell@none"},    {"PLAY_SOUND_POS", "bell;800;0", "bell@1.00"},
      {"PLAY_SOUND_POS", "bell;0", "bell@-1.00"}, {"PLAY_SOUND_POS", "bell;600;5", "bell@0.50"},
      {"PLAY_SOUND", "gong", "gong@none"},
  };
  // The parameter is name;x;y, and only x sets the pan, as x / 400 - 1: 800 gives 1.00, 600 gives
  // 0.50 and 0 gives -1.00. A name alone, or PLAY_SOUND, plays without pan.
  for (const Case& c : cases) {
    log.sounds.clear();
    RunWorldVerb(c.verb, c.param, level);
    EXPECT_EQ(log.sounds, std::vector<std::string>{c.expected}) << c.param;
  }
  log.sounds.clear();
  // Without a parameter neither verb plays anything.
  RunWorldVerb("PLAY_SOUND", nullptr, level);
  RunWorldVerb("PLAY_SOUND_POS", nullptr, level);
  EXPECT_TRUE(log.sounds.empty());
}

TEST_F(ActionTest, HintSettings) {
  struct Case {
    const char* verb;
    const char* param;
    int type;
    int cost;
  } cases[] = {
      {"SET_HINT_TYPE", "HINT_OBJECT", 1, 1},     {"SET_HINT_TYPE", "HINT_TARGET", 2, 1},
      {"SET_HINT_TYPE", "HINT_INV_OBJECT", 3, 1}, {"SET_HINT_TYPE", "HINT_SEQ", 4, 1},
      {"SET_HINT_TYPE", "HINT_OBJECT ", 0, 1},    {"SET_HINT_TYPE", "hint_object", 0, 1},
      {"SET_HINT_TYPE", nullptr, 0, 1},           {"SET_HINT_COST", "7", 3, 7},
      {"SET_HINT_COST", nullptr, 3, 1},           {"SET_HINT_COST", "x", 3, 0},
  };
  // Hint type and cost start at 3 and 99, so each verb's effect shows. A type name must match
  // exactly in case and length; anything else, null included, gives 0. A cost is read as an
  // integer, so 'x' gives 0, while a missing cost gives 1. SET_HINT_COST leaves the type at 3.
  for (const Case& c : cases) {
    level->hintType = 3;
    level->hintCost = 99;
    RunWorldVerb(c.verb, c.param, level);
    EXPECT_EQ(level->hintType, c.type) << c.verb << " " << (c.param ? c.param : "(none)");
    if (std::string(c.verb) == "SET_HINT_COST") {
      EXPECT_EQ(level->hintCost, c.cost) << (c.param ? c.param : "(none)");
    }
  }
  // The text hint verbs store their parameters as given.
  RunWorldVerb("SET_HINT_OBJECT", "Cup", level);
  RunWorldVerb("SET_HINT_TARGET", "T1", level);
  RunWorldVerb("SET_HINT_INV_OBJECT", "Key", level);
  RunWorldVerb("SET_HINT_SEQ_TEXT", "SEQ", level);
  RunWorldVerb("SET_HINT_SEQ_TRIGGER", "Trig", level);
  EXPECT_STREQ(level->hintObject, "Cup");
  EXPECT_STREQ(level->hintTarget, "T1");
  EXPECT_STREQ(level->hintInvObject, "Key");
  EXPECT_STREQ(level->hintSeqText, "SEQ");
  EXPECT_STREQ(level->hintSeqTrigger, "Trig");
  RunWorldVerb("SET_HINT_OBJECT", "", level);
  EXPECT_EQ(level->hintObject, nullptr);
  // Without a level the level-only verbs do nothing.
  RunWorldVerb("SET_HINT_TARGET", "Other", nullptr);
  EXPECT_STREQ(level->hintTarget, "T1");
}

TEST_F(ActionTest, BuildingVerbsActOnTheMapsCurrentBuilding) {
  for (const char* n : {"Bank", "Club"}) {
    CMapObject* b = new CMapObject();
    b->name = nameDup(n);
    *world->map->buildings.At(world->map->buildings.GetSize()) = b;
  }
  // The building index is sorted after both are added and before any lookup by name.
  world->map->SortObjectIndex();
  RunWorldVerb("SET_CUR_BUILDING_LOCKED", nullptr, level);  // no current building: nothing
  RunWorldVerb("SET_CURRENT_BUILDING", "Club", level);
  // SET_CURRENT_BUILDING stores the index found by name.
  ASSERT_EQ(world->map->currentBuilding, world->map->FindObjectIndex("Club"));
  RunWorldVerb("SET_CUR_BUILDING_LOCKED", nullptr, level);
  EXPECT_EQ(world->map->GetCurrentObject()->locked, 1);
  RunWorldVerb("SET_CUR_BUILDING_UNLOCKED", nullptr, level);
  EXPECT_EQ(world->map->GetCurrentObject()->locked, 0);
  RunWorldVerb("SET_CUR_BUILDING_LEVEL", "Level09", level);
  EXPECT_STREQ(world->map->GetCurrentObject()->levelName, "Level09");
  RunWorldVerb("SET_CURRENT_BUILDING", "Nowhere", level);
  // An unknown building name leaves no current building.
  EXPECT_EQ(world->map->currentBuilding, -1);
}

TEST_F(ActionTest, CloseLevelAndPuzzleMenu) {
  level->fadeState = 2;
  world->nextLevel = 1;
  RunWorldVerb("CLOSE_LEVEL", nullptr, level);
  // CLOSE_LEVEL moves the fade state from 2 to 3 and cancels a pending level change.
  EXPECT_EQ(level->fadeState, 3);
  EXPECT_EQ(world->nextLevel, -1);
  RunWorldVerb("EXIT_TO_PUZZLE_MENU", nullptr, nullptr);
  // The screen request is made even though the action ran without a level.
  EXPECT_EQ(blog.screens, std::vector<int>{WORLD_SCREEN_RETURN_TO_PUZZLE_MENU});
}

TEST_F(ActionTest, ObjectSectionStatesAndVerbs) {
  CObject* o = AddObjectA();
  struct Case {
    const char* state;
    const char* verb;
    const char* expectState;
    bool clicksCleared;
    int investigate;
    int highlight;
  } cases[] = {
      {"Idle03", nullptr, "Idle03", false, 0, 0},    {"Unknown", nullptr, "Idle01", false, 0, 0},
      {nullptr, "ON_CLICK", "Idle02", true, 0, 0},   {"Idle03", "ON_CLICK", "Idle03", false, 0, 0},
      {nullptr, "HIGHLIGHT", "Idle01", false, 1, 0}, {nullptr, "HIGHLIGHT_FOR_PLASMATRON", "Idle01", false, 0, 1},
      {nullptr, "on_click", "Idle01", false, 0, 0},
  };
  // An explicit state is set when it exists and ignored otherwise. It also takes precedence over
  // ON_CLICK, so ON_CLICK acts only when no state is given: it moves the object to its click state
  // Idle02 and clears the recorded click times. HIGHLIGHT sets the investigate request and
  // HIGHLIGHT_FOR_PLASMATRON sets the highlight request. Verbs are case-sensitive.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state ? c.state : "-") + "/" + (c.verb ? c.verb : "-"));
    o->currentState = o->FindState("Idle01");
    o->investigateRequest = o->highlightRequest = 0;
    world->clickTimes.Clear();
    // One click time is recorded before each case, so a clearing shows as a count of 0.
    world->clickTimes.Add(1.0f);
    CTriggerAction a;
    a.objectName = nameDup("A");
    a.objectState = nameDup(c.state);
    a.objectVerb = nameDup(c.verb);
    worldExecuteAction(world, &a, level);
    EXPECT_STREQ(stateOf(o), c.expectState);
    EXPECT_EQ(world->clickTimes.GetCount(), c.clicksCleared ? 0 : 1);
    EXPECT_EQ(o->investigateRequest, c.investigate);
    EXPECT_EQ(o->highlightRequest, c.highlight);
  }
  // A global trigger's action has no object section.
  CTriggerAction a;
  a.objectName = nameDup("A");
  a.objectState = nameDup("Idle03");
  worldExecuteAction(world, &a, nullptr);
  EXPECT_STREQ(stateOf(o), "Idle01");
}

// Counts Start and Close calls and reports its own destruction through a counter owned by the
// test.
struct CountingMinigame : CMinigame {
  explicit CountingMinigame(const char* id, int* deleted) : CMinigame(id), deleted_(deleted) {}
  ~CountingMinigame() override { ++*deleted_; }
  void Start() override { ++starts; }
  void Close() override { ++closes; }
  int starts = 0;
  int closes = 0;
  int* deleted_;
};

TEST_F(ActionTest, MinigameOpenAndClose) {
  int deleted = 0;
  auto* m = new CountingMinigame("Safe", &deleted);
  level->minigame = m;
  auto run = [&](const char* name, const char* verb, CLevel* l) {
    CTriggerAction a;
    a.minigameName = nameDup(name);
    a.minigameVerb = nameDup(verb);
    worldExecuteAction(world, &a, l);
  };
  // OPEN with the current minigame's identifier starts it and keeps the same object.
  run("Safe", "OPEN", level);
  EXPECT_EQ(level->minigame, m);
  EXPECT_EQ(m->starts, 1);
  // CLOSE for another identifier leaves the current minigame alone.
  run("Other", "CLOSE", level);
  EXPECT_EQ(m->closes, 0);
  run("Safe", "CLOSE", level);
  EXPECT_EQ(m->closes, 1);
  run("Safe", "OPEN", nullptr);  // global trigger: no minigame section
  EXPECT_EQ(m->starts, 1);
  // Another identifier replaces the minigame (the factory knows none here, so none stays).
  run("NoSuchGame", "OPEN", level);
  // The old minigame was deleted exactly once, and none was put in its place.
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(level->minigame, nullptr);
  // A current minigame without identifier is left alone.
  auto* anonymous = new CountingMinigame(nullptr, &deleted);
  level->minigame = anonymous;
  // OPEN on a minigame without identifier neither starts, replaces nor deletes it.
  run("Safe", "OPEN", level);
  EXPECT_EQ(level->minigame, anonymous);
  EXPECT_EQ(anonymous->starts, 0);
  EXPECT_EQ(deleted, 1);
  // The level's pointer is cleared first, so it is not left pointing at the deleted object.
  level->minigame = nullptr;
  delete anonymous;
}

TEST_F(ActionTest, LevelSectionForLevelAndGlobalTriggers) {
  CLevel* sub = wbAddSubLevel(level, "Sub");
  struct Case {
    const char* name;
    const char* verb;
    bool global;
    std::function<void()> arrange;
    std::function<void()> check;
  } cases[] = {
      {"Sub", "OPEN", false, [&] { sub->fadeState = 0; }, [&] { EXPECT_EQ(sub->fadeState, 1); }},
      {"Sub", "OPEN", false, [&] { sub->fadeState = 0, sub->done = 1; }, [&] { EXPECT_EQ(sub->fadeState, 0); }},
      {"Sub", "OPEN", false, [&] { sub->fadeState = 0, sub->failed = 1; }, [&] { EXPECT_EQ(sub->fadeState, 0); }},
      {"Sub", "OPEN", false, [&] { sub->fadeState = 0, sub->enabled = 0; }, [&] { EXPECT_EQ(sub->fadeState, 0); }},
      {"Sub", "OPEN", false, [&] { sub->fadeState = 2; }, [&] { EXPECT_EQ(sub->fadeState, 2); }},
      {"Sub", "CLOSE", false, [&] { sub->fadeState = 2; },
       [&] {
         EXPECT_EQ(sub->fadeState, 3);
         EXPECT_FLOAT_EQ(sub->opacity, 1.0f);
       }},
      {"Sub", "CLOSE", false, [&] { sub->fadeState = 1; }, [&] { EXPECT_EQ(sub->fadeState, 1); }},
      {"L", "DISABLE", false, [] {}, [&] { EXPECT_EQ(level->enabled, 0); }},
      {"Sub", "SET_IS_DONE", false, [] {}, [&] { EXPECT_EQ(sub->done, 1); }},
      {"Sub", "SET_IS_FAILED", false, [] {}, [&] { EXPECT_EQ(sub->failed, 0); }},
      {"M", "ENABLE", false, [&] { other->enabled = 0; }, [&] { EXPECT_EQ(other->enabled, 0); }},  // not a sub-level
      {"M", "ENABLE", true, [&] { other->enabled = 0; }, [&] { EXPECT_EQ(other->enabled, 1); }},
      {"M", "SET_IS_FAILED", true, [] {}, [&] { EXPECT_EQ(other->failed, 1); }},
      {"Sub", "ENABLE", true, [&] { sub->enabled = 0; }, [&] { EXPECT_EQ(sub->enabled, 0); }},
      {"M", "CREATE_CONTROL_POINT", false, [] {}, [&] { EXPECT_EQ(world->snapshot, nullptr); }},
  };
  // OPEN moves a sub-level's fade state from 0 to 1 only when the sub-level is enabled and neither
  // done nor failed. CLOSE moves 2 to 3 with full opacity; other fade states stay. A level trigger
  // reaches its own level and its sub-levels but not M, and a global trigger reaches M but not the
  // sub-level. SET_IS_FAILED from the level trigger leaves the sub-level's failed flag at 0, and
  // CREATE_CONTROL_POINT from a level trigger takes no snapshot.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.verb + (c.global ? " global" : ""));
    // Flags are reset before each arrange step, so one case's changes never reach the next.
    level->enabled = other->enabled = sub->enabled = 1;
    sub->done = sub->failed = other->failed = 0;
    c.arrange();
    CTriggerAction a;
    a.levelName = nameDup(c.name);
    a.levelVerb = nameDup(c.verb);
    worldExecuteAction(world, &a, c.global ? nullptr : level);
    c.check();
  }
}

TEST_F(ActionTest, ControlPointVerbsOfGlobalTriggers) {
  CTriggerAction create;
  create.levelName = nameDup("M");
  create.levelVerb = nameDup("CREATE_CONTROL_POINT");
  // A global CREATE_CONTROL_POINT copies the world's levels into a snapshot, here both of them.
  worldExecuteAction(world, &create, nullptr);
  ASSERT_NE(world->snapshot, nullptr);
  EXPECT_EQ(world->snapshot->levels.GetSize(), 2);
  other->done = 1;
  level->done = 1;
  CTriggerAction restore;
  restore.levelName = nameDup("M");
  restore.levelVerb = nameDup("SET_CONTROL_POINT");
  // SET_CONTROL_POINT copies back only the named level, so M loses its done flag while L keeps its
  // own.
  worldExecuteAction(world, &restore, nullptr);
  EXPECT_EQ(world->FindLevel("M")->done, 0);  // replaced by the copy
  EXPECT_EQ(world->FindLevel("L")->done, 1);  // only the named level
}

TEST_F(ActionTest, TriggerSections) {
  CTrigger* checked = wbAddTrigger(level, "Check", new CTriggerCondition());
  wbAddAction(checked, "SET_WIN_GAME");
  CTrigger* event = wbAddTrigger(level, "Event", new CTriggerCondition(), true);
  CTriggerAction* fired = wbAddAction(event, "ADD_COMICS");
  fired->worldParam = nameDup("fired.anm");
  CTrigger* global = wbAddGlobalTrigger(*world, "Global", new CTriggerCondition());
  // Object A exists so the event actions have an object to name.
  AddObjectA();
  // The conditional picks which pair of fields, event list or plain list, receives the trigger
  // name and verb; event actions also name object A.
  auto run = [&](const char* trigger, const char* verb, bool eventList, CLevel* l) {
    CTriggerAction a;
    (eventList ? a.eventTriggerName : a.triggerName) = nameDup(trigger);
    (eventList ? a.eventTriggerVerb : a.triggerVerb) = nameDup(verb);
    if (eventList) a.eventObjectName = nameDup("A");
    worldExecuteAction(world, &a, l);
  };
  checked->enabled = 0;
  // ENABLE does not enable the trigger at once; it marks it pending.
  run("Check", "ENABLE", false, level);
  EXPECT_EQ(checked->enabled, 0);
  EXPECT_EQ(checked->pendingEnable, 1);
  checked->enabled = 1;
  // ACTIVATE runs the trigger's actions, here SET_WIN_GAME.
  run("Check", "ACTIVATE", false, level);
  EXPECT_EQ(world->winGame, 1);
  run("Check", "DISABLE", false, level);
  EXPECT_EQ(checked->enabled, 0);

  event->enabled = 0;
  run("Event", "ACTIVATE", true, level);  // Fire needs it enabled
  EXPECT_EQ(world->pendingComics, nullptr);
  event->enabled = 1;
  run("Event", "ACTIVATE", true, level);
  EXPECT_STREQ(world->pendingComics, "fired.anm");
  run("Event", "ENABLE", true, nullptr);  // no event triggers without a level
  EXPECT_EQ(event->pendingEnable, 0);
  run("Event", "ENABLE", true, level);
  EXPECT_EQ(event->pendingEnable, 1);

  // A global action reaches global triggers, and DISABLE takes effect at once.
  run("Global", "DISABLE", false, nullptr);
  EXPECT_EQ(global->enabled, 0);
  run("Global", "ENABLE", false, level);  // a level's action looks at the level's triggers only
  EXPECT_EQ(global->pendingEnable, 0);
  run("Global", "ENABLE", false, nullptr);
  EXPECT_EQ(global->pendingEnable, 1);
}

TEST_F(ActionTest, TipSection) {
  // log.tipName names the tip taken as current, which CLOSE must match.
  log.tipName = "Tip1";
  struct Case {
    const char* tip;
    const char* verb;
    CLevel* l;
    std::vector<std::string> shown;
    int hidden;
  } cases[] = {
      {"Tip1", "OPEN", level, {"Tip1:0:L"}, 0},
      {"Tip1", "OPEN_DELAY_500", nullptr, {"Tip1:500:-"}, 0},
      {"Tip1", "OPEN_DELAY_1000", level, {"Tip1:1000:L"}, 0},
      {"Tip1", "OPEN_DELAY_2000", level, {"Tip1:2000:L"}, 0},
      {"Tip1", "OPEN_DELAY_3000", level, {}, 0},
      {"Tip1", "CLOSE", level, {}, 1},
      {"Tip2", "CLOSE", level, {}, 0},
  };
  // Shown tips read name:delay:level, with a dash when there is no level. Only the delays 500,
  // 1000 and 2000 are recognised, so OPEN_DELAY_3000 shows nothing. The tip section also runs for
  // a global trigger.
  for (const Case& c : cases) {
    blog.tips.clear();
    blog.tipsHidden = 0;
    CTriggerAction a;
    a.tipName = nameDup(c.tip);
    a.tipVerb = nameDup(c.verb);
    worldExecuteAction(world, &a, c.l);
    EXPECT_EQ(blog.tips, c.shown) << c.verb;
    EXPECT_EQ(blog.tipsHidden, c.hidden) << c.tip << " " << c.verb;
  }
}

TEST_F(ActionTest, TargetVerbsAndFoundObjectWithoutObject) {
  CTarget* t = wbAddTarget(*world, "T", 0, {1, 1});
  CTriggerAction a;
  a.targetName = nameDup("T");
  a.targetVerb = nameDup("DEACTIVATE");
  t->active = 1;
  // DEACTIVATE clears the target's active flag.
  worldExecuteAction(world, &a, level);
  EXPECT_EQ(t->active, 0);

  // An object name that finds nothing counts at (x, y) with a 0 x 0 rectangle.
  CTriggerAction found;
  found.x = 120.0f;
  found.y = 80.0f;
  found.targetName = nameDup("T");
  found.objectName = nameDup("Missing");
  found.foundObjectName = nameDup("T_obj0");
  log.sounds.clear();
  worldExecuteAction(world, &found, level);
  auto effects = EffectsNamed("GET_EFFECT");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0]->x, 120.0f);
  EXPECT_FLOAT_EQ(effects[0]->y, 80.0f);
  // With no object, the effect's rectangle collapses to the point (120, 80).
  EXPECT_EQ(std::vector<int>(effects[0]->rect, effects[0]->rect + 4), (std::vector<int>{120, 80, 120, 80}));
  EXPECT_EQ(effects[0]->started, 1);
  // The found sound pans by x as x / 400 - 1, so 120 gives -0.70.
  EXPECT_EQ(log.sounds, std::vector<std::string>{"object_found@-0.70"});

  // An unknown target runs nothing of the section, the count included.
  found.targetName[0] = 'X';
  // The target was renamed to start with X, so it is now unknown, and no second effect starts.
  worldExecuteAction(world, &found, level);
  EXPECT_EQ(EffectsNamed("GET_EFFECT").size(), 1u);
}

TEST_F(ActionTest, FoundObjectUsesTheObjectCentreAndSize) {
  wbAddTarget(*world, "T", 1, {1});
  AddObjectA();
  CTriggerAction found;
  found.targetName = nameDup("T");
  found.objectName = nameDup("A");
  found.foundObjectName = nameDup("T_obj0");
  worldExecuteAction(world, &found, level);
  auto effects = EffectsNamed("GET_EFFECT");
  ASSERT_EQ(effects.size(), 1u);
  // The effect starts at A's centre, 200 + 50 / 2 and 100 + 30 / 2, and its rectangle is A's box.
  EXPECT_FLOAT_EQ(effects[0]->x, 225.0f);
  EXPECT_FLOAT_EQ(effects[0]->y, 115.0f);
  EXPECT_EQ(std::vector<int>(effects[0]->rect, effects[0]->rect + 4), (std::vector<int>{200, 100, 250, 130}));
}

TEST_F(ActionTest, InventoryRemoveUsesTheOldItemName) {
  wbHoldItem(*world, "Key");
  CTriggerAction onlyNew;
  onlyNew.itemVerb = nameDup("REMOVE");
  onlyNew.itemName = nameDup("Key");
  // REMOVE reads oldItemName, so with only itemName set the key stays.
  worldExecuteAction(world, &onlyNew, level);
  EXPECT_NE(world->inventory->FindObject("Key"), nullptr);
  CTriggerAction remove;
  remove.itemVerb = nameDup("REMOVE");
  remove.oldItemName = nameDup("Key");
  world->mouseX = 800;
  log.sounds.clear();
  worldExecuteAction(world, &remove, level);
  EXPECT_EQ(world->inventory->FindObject("Key"), nullptr);
  // The sound pans from the mouse x, so 800 gives 1.00.
  EXPECT_EQ(log.sounds, std::vector<std::string>{"inventory_success@1.00"});
}

TEST_F(ActionTest, InventoryAddWithoutTargetStartsTheFlyerEffect) {
  wbAddItemDesc(*world, "Key");
  CTriggerAction add;
  add.itemVerb = nameDup("ADD");
  add.itemName = nameDup("Key");
  add.x = 300.0f;
  add.y = 200.0f;
  log.sounds.clear();
  worldExecuteAction(world, &add, level);
  EXPECT_NE(world->inventory->FindObject("Key"), nullptr);
  auto effects = EffectsNamed("GET_EFFECT");
  ASSERT_EQ(effects.size(), 1u);
  // Without an object, the box is 50 by 50 and centred on (300, 200), and the sound pans by 300 /
  // 400 - 1 = -0.25.
  EXPECT_EQ(std::vector<int>(effects[0]->rect, effects[0]->rect + 4), (std::vector<int>{275, 175, 325, 225}));
  EXPECT_EQ(log.sounds, std::vector<std::string>{"object_taken@-0.25"});
  // A target name that names no target does nothing.
  CTriggerAction withTarget;
  withTarget.itemVerb = nameDup("ADD");
  withTarget.itemName = nameDup("Key2");
  withTarget.itemTargetName = nameDup("NoTarget");
  worldExecuteAction(world, &withTarget, level);
  // An unknown item target starts no second effect.
  EXPECT_EQ(EffectsNamed("GET_EFFECT").size(), 1u);
}

TEST_F(ActionTest, PlasmatronVerbFillsThePlasmatron) {
  CTriggerAction a;
  a.itemVerb = nameDup("ADD_PLASMATRON");
  worldExecuteAction(world, &a, level);  // needs the item name
  EXPECT_EQ(world->plasmatronFilled, 0);
  a.itemName = nameDup("any");
  worldExecuteAction(world, &a, level);
  EXPECT_EQ(world->plasmatronFilled, 1);
}

TEST_F(ActionTest, CarriedItemSection) {
  wbHoldItem(*world, "Key");
  CTriggerAction carry;
  carry.carriedItem = nameDup("Key");
  worldExecuteAction(world, &carry, level);
  ASSERT_NE(world->carriedItem, nullptr);
  EXPECT_STREQ(world->carriedItem->name, "Key");
  CTriggerAction drop;
  drop.carriedItem = nameDup("NULL");
  // The name NULL drops the carried item.
  worldExecuteAction(world, &drop, level);
  EXPECT_EQ(world->carriedItem, nullptr);
}

// The object form of the executor.

TEST_F(ActionTest, OnObjectActsOnTheGivenObjectEvenWithoutALevel) {
  CObject* a = AddObjectA();
  CObject* b = wbAddObject(level, "B", "Idle01");
  wbAddState(b, "Idle03");
  b->SortStates();
  b->currentState = b->FindState("Idle01");
  CTriggerAction act;
  act.objectName = nameDup("A");
  act.objectState = nameDup("Idle03");
  // The passed object replaces the one named, and no level is needed, so B changes while A keeps
  // Idle01.
  worldExecuteActionOnObject(world, &act, b, nullptr);
  EXPECT_STREQ(stateOf(b), "Idle03");
  EXPECT_STREQ(stateOf(a), "Idle01");
}

TEST_F(ActionTest, OnObjectScoreAndSoundAtTheObjectCentre) {
  CObject* a = AddObjectA();
  CTriggerAction score;
  score.worldVerb = nameDup("ADD_SCORE");
  score.worldParam = nameDup("100");
  // The score appears at A's centre (225, 115), at the default (400, 300) without an object, and
  // at an explicit position in preference to the object's centre.
  worldExecuteActionOnObject(world, &score, a, level);
  worldExecuteActionOnObject(world, &score, nullptr, level);
  nameSet(score.worldParam, "100;10;20");
  worldExecuteActionOnObject(world, &score, a, level);
  EXPECT_EQ(blog.scores, (std::vector<std::string>{"100@225,115", "100@400,300", "100@10,20"}));

  CTriggerAction sound;
  sound.worldVerb = nameDup("PLAY_SOUND_POS");
  sound.worldParam = nameDup("bell");
  log.sounds.clear();
  // With an object, the pan comes from its centre x: 225 / 400 - 1 rounds to -0.44. Without an
  // object the sound has no pan.
  worldExecuteActionOnObject(world, &sound, a, level);
  worldExecuteActionOnObject(world, &sound, nullptr, level);
  EXPECT_EQ(log.sounds, (std::vector<std::string>{"bell@-0.44", "bell@none"}));
}

TEST_F(ActionTest, OnObjectPageProgressNeedsItsParameter) {
  world->pageProgressPage = 5;
  world->pageProgressText = 6;
  for (const char* verb : {"SET_PAGE_PROGRESS_PAGE", "SET_PAGE_PROGRESS_TEXT"}) {
    CTriggerAction a;
    a.worldVerb = nameDup(verb);
    // Unlike the level form, which sets 0 for a missing parameter, the object form leaves both
    // values unchanged.
    worldExecuteActionOnObject(world, &a, nullptr, level);
  }
  EXPECT_EQ(world->pageProgressPage, 5);
  EXPECT_EQ(world->pageProgressText, 6);
}

TEST_F(ActionTest, OnObjectAddFliesTheStateFlyerFromTheObjectCentre) {
  wbAddItemDesc(*world, "Key");
  CObject* o = wbAddObject(level, "Vase", "Idle01");
  CState* s = o->GetCurrentState();
  s->visible = 1;
  s->pos = Point2f(260.0f, 180.0f);
  s->width = 80.0f;
  s->height = 40.0f;
  s->flyerSprite = nameDup("vase_fly.tga");
  CTriggerAction add;
  add.itemVerb = nameDup("ADD");
  add.itemName = nameDup("Key");
  // The effect starts at the state's centre, (260 + 80 / 2, 180 + 40 / 2), and its box is the
  // state's rectangle. The new item gets the state's flyer sprite.
  worldExecuteActionOnObject(world, &add, o, level);
  auto effects = EffectsNamed("GET_EFFECT");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0]->x, 300.0f);
  EXPECT_FLOAT_EQ(effects[0]->y, 200.0f);
  EXPECT_EQ(std::vector<int>(effects[0]->rect, effects[0]->rect + 4), (std::vector<int>{260, 180, 340, 220}));
  CInventoryObject* item = world->inventory->FindObject("Key");
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->FlyerCount(), 1);
  EXPECT_STREQ(item->flyers[0]->spriteFile, "vase_fly.tga");
}

TEST_F(ActionTest, OnObjectRunsTipBeforeTheLevelSections) {
  // The tip section of the object form runs before the trigger section: an ACTIVATEd trigger
  // whose action reads the tip list sees the tip already requested.
  CTrigger* t = wbAddTrigger(level, "After", new CTriggerCondition());
  wbAddAction(t, "SET_WIN_GAME");
  CTriggerAction a;
  a.tipName = nameDup("Tip");
  a.tipVerb = nameDup("OPEN");
  a.triggerName = nameDup("After");
  a.triggerVerb = nameDup("ACTIVATE");
  // The replaced hook records whether SET_WIN_GAME had already run when the tip was requested.
  g_WorldServices.showTipDelayed = [](const char*, int, const char*) {
    g_behaviourLog->tips.push_back(g_TriggerSystem && g_TriggerSystem->winGame ? "after" : "before");
  };
  worldExecuteActionOnObject(world, &a, nullptr, level);
  // winGame is reset so the level form starts from the same state; it runs the trigger section
  // before the tip, which gives "after".
  world->winGame = 0;
  worldExecuteAction(world, &a, level);
  EXPECT_EQ(blog.tips, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
