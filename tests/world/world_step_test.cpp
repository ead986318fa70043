// The world step and the level step: music choice, what freezes behind the diary and the
// bubbles, effects, the idle hint timer, the bubble timer, the switch of levels, and the
// level's fades, minigame change, busy objects and trigger pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "behaviour_fixture.h"
#include "minigames/framework/minigame.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "platform/types.h"
#include "scene/bubble.h"
#include "scene/diary.h"
#include "scene/interface_button.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "sound/music_manager.h"
#include "world/catalogue_records.h"
#include "world/catalogues.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

// Fixture for the world and level step. Each test runs against a local music manager, so it can
// read which music type and track the step requested.
class StepTest : public BehaviourTest {
 protected:
  // The base fixture is set up before the global music manager is swapped. TearDown restores the
  // saved pointer before the base tears down, in the reverse order.
  void SetUp() override {
    BehaviourTest::SetUp();
    savedMusic_ = g_MusicManager;
    g_MusicManager = &music;
  }
  void TearDown() override {
    g_MusicManager = savedMusic_;
    BehaviourTest::TearDown();
  }
  // Adds a level, sorts, and only then looks up its index, because sorting can move it. It leaves
  // the level fully faded in: fadeState 2, shown 1, opacity 1, the same values FadeTimes checks at
  // the end of a fade-in.
  CLevel* ShownLevel(const char* name) {
    CLevel* l = wbAddLevel(*world, name);
    world->SortLevels();
    world->currentLevel = world->FindLevelIndex(name);
    l->fadeState = 2;
    l->shown = 1;
    l->opacity = 1.0f;
    return l;
  }
  // A trigger of the level whose then-action adds 1 to the score each time it runs.
  CTrigger* CountingTrigger(CLevel* l) {
    // The condition is default-constructed. Tests use world->score as a counter of level trigger
    // passes: each pass adds 1.
    CTrigger* t = wbAddTrigger(l, "Count", new CTriggerCondition());
    CTriggerAction* a = wbAddAction(t, "ADD_SCORE");
    a->worldParam = nameDup("1");
    return t;
  }

  // g_MusicManager points at this member only between SetUp and TearDown.
  CMusicManager music;

 private:
  CMusicManager* savedMusic_ = nullptr;
};

// Only exact names match. "level05" in lower case and "Level05_5" fall back to type 2, while
// "Level05_4" gets 4, like "Level05".
TEST_F(StepTest, MusicTypeByLevelName) {
  struct Case {
    const char* name;
    int type;
  } cases[] = {{"Level05", 4}, {"Level05_4", 4}, {"Level14", 4}, {"Level09_2", 4}, {"Level07", 3},
               {"Level08", 3}, {"Level01", 2},   {"level05", 2}, {"Level05_5", 2}};
  for (const Case& c : cases) {
    // Clearing the world leaves one level per case, so a level from an earlier case cannot be the
    // one that is shown.
    world->Clear();
    CLevel* l = ShownLevel(c.name);
    nameSet(l->ambientSound, "track.ogg");
    // The -1 sentinel makes sure each case reads a request from its own step, not one left by the
    // case before.
    music.requestedType = -1;
    // The tests treat each Update(25) as 0.025 seconds when they turn step counts into times.
    world->Update(25);
    EXPECT_EQ(music.requestedType, c.type) << c.name;
    EXPECT_STREQ(music.customTrack, "track.ogg") << c.name;
  }
}

// A level whose name is freed requests no music type, so the -1 sentinel survives, but its ambient
// track is still handed on.
TEST_F(StepTest, LevelWithoutNameGetsOnlyItsTrack) {
  CLevel* l = ShownLevel("X");
  nameFree(l->name);
  nameSet(l->ambientSound, "t.ogg");
  music.requestedType = -1;
  world->Update(25);
  EXPECT_EQ(music.requestedType, -1);
  EXPECT_STREQ(music.customTrack, "t.ogg");
}

// With this game active, its play type 5 replaces the level's type 2. Once won is set, the win
// type 8 is requested instead.
struct MusicGame : CMinigame {
  MusicGame() : CMinigame("M") {
    active = 1;
    helpEnabled = 1;
    playMusicType = 5;
    wonMusicType = 8;
  }
};

TEST_F(StepTest, ActiveMinigameOverridesTheLevelMusic) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  MusicGame game;
  l->minigame = &game;
  world->Update(25);
  EXPECT_EQ(music.requestedType, 5);
  game.won = 1;
  world->Update(25);
  EXPECT_EQ(music.requestedType, 8);
  // Detached before the local game goes out of scope, since the level outlives it.
  l->minigame = nullptr;
}

// With finishNewEffectsAfter = 1, GET_EFFECT is done in its first update and is deleted in that
// same step. PUT_EFFECT, at 3, survives the first step and is gone after the third.
TEST_F(StepTest, EffectFinishedInItsFirstUpdateIsDeletedInThatStep) {
  blog.finishNewEffectsAfter = 1;
  float pos[2] = {1.0f, 2.0f};
  EXPECT_EQ(world->AddEffect("GET_EFFECT", pos, nullptr), 1u);  // the answer of its first Start
  blog.finishNewEffectsAfter = 3;
  world->AddEffect("PUT_EFFECT", pos, nullptr);
  ASSERT_EQ(world->effects.GetSize(), 2);
  world->Update(25);
  EXPECT_EQ(blog.deletedEffects, std::vector<std::string>{"GET_EFFECT"});
  ASSERT_EQ(world->effects.GetSize(), 1);
  world->Update(25);
  world->Update(25);
  EXPECT_EQ(world->effects.GetSize(), 0);
  // A null name creates nothing and returns 0.
  EXPECT_EQ(world->AddEffect(nullptr, pos, nullptr), 0u);
  // Replaces the effect factory with one that always fails, so AddEffect returns 0 and the effect
  // list stays empty.
  g_WorldServices.createEffect = [](const char*, const float*, const void*) -> CEffect* { return nullptr; };
  EXPECT_EQ(world->AddEffect("UNKNOWN", pos, nullptr), 0u);
  EXPECT_EQ(world->effects.GetSize(), 0);
}

// An open bubble stops the HUD, the hint recharge and the level's trigger pass. Effects, the score
// counter and the bubble itself keep running.
TEST_F(StepTest, DiaryOrBubbleFreezesHudTargetsAndLevel) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CTrigger* t = CountingTrigger(l);
  (void)t;
  *world->hudButtons.At(0) = new CInterfaceButton(0);
  *world->hudButtons.At(1) = new CInterfaceButton(1);
  // Button 1 is enabled and a hint is showing, so any change to either during the frozen steps
  // would show.
  world->hudButtons[1]->enabled = 1;
  world->hintShowing = 1;
  blog.finishNewEffectsAfter = 1;
  float pos[2] = {0, 0};
  world->AddEffect("GET_EFFECT", pos, nullptr);
  world->ShowText(u"Hello there");
  world->score = 100.0f;
  world->referenceScore = 0.0f;
  world->levelScore = 100.0f;
  // Four steps of 25 move referenceScore from 0 to 10 on its way towards 100, while score stays at
  // 100.
  for (int i = 0; i < 4; ++i) world->Update(25);
  EXPECT_FLOAT_EQ(world->score, 100.0f);             // the level's trigger pass did not run
  EXPECT_FLOAT_EQ(world->hintTimer, 0.0f);           // the hint button did not recharge
  EXPECT_EQ(world->hudButtons[1]->enabled, 1);       // nor was it touched
  EXPECT_EQ(world->effects.GetSize(), 0);            // effects still ran
  EXPECT_NEAR(world->referenceScore, 10.0f, 1e-3f);  // the counter still counts
  ASSERT_EQ(world->bubbles.GetSize(), 1);
  EXPECT_GT(world->bubbles[0]->alpha, 0.0f);  // the bubble advances
  world->ClearBubbles();
  world->Update(25);
  // One step after the bubbles are cleared, the trigger pass runs again and adds 1.
  EXPECT_FLOAT_EQ(world->score, 101.0f);
}

// A click on a scene object can open a bubble a step after the mouse left a task slot whose
// label was up: that label fades out behind the bubble. A slot the mouse still rests on keeps
// its label.
TEST_F(StepTest, BehindABubbleOnlyTheLabelOfASlotTheMouseLeftFadesOut) {
  ShownLevel("Level01")->enabled = 1;
  CTarget* task = wbAddTarget(*world, "T", 1, {2});
  // 200 steps (5 s) let the task panel slide to panelDest before the slot's screen position is
  // read.
  for (int i = 0; i < 200; ++i) world->Update(25);
  ASSERT_EQ(task->panelPos[0], task->panelDest[0]) << "the task never came to rest";
  CTargetObjectToFindDesc* slot = task->objects[0];
  const int sx = int(task->SlotX(0)), sy = int(task->SlotY(0));
  const struct {
    const char* what;
    bool leave;
    float label;
  } cases[] = {{"the mouse left the slot", true, 0.0f}, {"the mouse rests on the slot", false, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Positions are packed into one int by packPos, as OnMouseMove expects.
    world->OnMouseMove(0, int(packPos(sx, sy)));
    // 40 steps (1 s) are given for the label to fade fully in.
    for (int i = 0; i < 40; ++i) world->Update(25);
    ASSERT_EQ(slot->textAlpha, 1.0f) << "the label never came up";
    // The point (400, 200) lies off the slot.
    if (c.leave) world->OnMouseMove(0, int(packPos(400, 200)));
    // One step runs between the mouse leaving and the bubble opening, matching a click whose
    // bubble comes a step later.
    world->Update(25);
    world->ShowText(u"Hello there");
    for (int i = 0; i < 40; ++i) world->Update(25);
    ASSERT_EQ(world->bubbles.GetSize(), 1);
    EXPECT_EQ(slot->textAlpha, c.label);
    // Clears the bubble and moves the mouse off, then steps 1 s, so the next case starts from the
    // same settled state.
    world->ClearBubbles();
    world->OnMouseMove(0, int(packPos(400, 200)));
    for (int i = 0; i < 40; ++i) world->Update(25);
  }
}

TEST_F(StepTest, IdleTimerOffersTheHintTutorialOnce) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  // The trigger is found by this exact CP1251 name, so the literal is converted rather than
  // written as UTF-8.
  CTrigger* tutorial = wbAddTrigger(l, CP1251("ВключитьПодсказкуПроХинты"), nullptr);
  tutorial->enabled = 0;
  CTarget* target = wbAddTarget(*world, "T", 1, {1});
  int steps = 0;
  // The cap of 2000 steps (50 s) stops the loop if the tutorial never fires. It is expected after
  // about 800 steps (20 s).
  while (!tutorial->enabled && steps < 2000) {
    world->Update(25);
    ++steps;
  }
  EXPECT_EQ(tutorial->enabled, 1);
  // A tolerance of 0.05 s allows two steps either way.
  EXPECT_NEAR(float(steps) * 0.025f, 20.0f, 0.05f);
  EXPECT_EQ(world->trackGoodMove, 0);
  // Without an unfinished active target the timer stays at 0.
  target->objects[0]->found = 1;
  // A good move resets the timer to 0 first. The same step then adds its 0.025.
  world->trackGoodMove = 1;
  world->Update(25);
  EXPECT_FLOAT_EQ(world->idleTimer, 0.025f);  // reset, then counted once
  world->trackGoodMove = 0;
  world->idleTimer = 0.0f;
  // Setting found back to 0 does not restart the count: ten more steps leave the timer at 0.
  target->objects[0]->found = 0;
  for (int i = 0; i < 10; ++i) world->Update(25);
  EXPECT_FLOAT_EQ(world->idleTimer, 0.0f);
}

// With an active minigame, bubbleTimer climbs from 0 to 1 in 20 steps (0.5 s). Once the game is
// inactive, it drops back in 8 steps (0.2 s).
TEST_F(StepTest, BubbleTimerRisesWithAnActiveMinigame) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  MusicGame game;
  l->minigame = &game;
  int up = 0;
  while (world->bubbleTimer < 1.0f && up < 100) {
    world->Update(25);
    ++up;
  }
  EXPECT_EQ(up, 20);
  game.active = 0;
  int down = 0;
  while (world->bubbleTimer > 0.0f && down < 100) {
    world->Update(25);
    ++down;
  }
  EXPECT_EQ(down, 8);
  l->minigame = nullptr;
}

// fadeState 0 means the old level has fully faded out, so the switch happens in this step. Index 7
// is still stored, GetCurrentLevel finds nothing, and the map is reset to state 1: idle, bar at 0,
// no building clicked.
TEST_F(StepTest, MissingNextLevelReturnsToTheMapAndReappliesProgress) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  world->CreateControlPoint();
  world->highestGameProgress = 0;
  world->gameProgress = 0;
  world->map->state = 0;
  world->map->busy = 1;
  world->map->barOffset = 0.5f;
  l->fadeState = 0;      // fully faded out
  world->nextLevel = 7;  // names no level
  world->Update(25);
  EXPECT_EQ(world->currentLevel, 7);
  EXPECT_EQ(world->GetCurrentLevel(), nullptr);
  EXPECT_EQ(world->nextLevel, -1);
  EXPECT_EQ(world->map->state, 1);
  EXPECT_EQ(world->map->busy, 0);
  EXPECT_FLOAT_EQ(world->map->barOffset, 0.0f);
  EXPECT_EQ(world->map->clickedBuilding, -1);
}

// From the map (currentLevel -1), the next level starts fading in (fadeState 1) in the same step.
// The global triggers also run once in that step.
TEST_F(StepTest, NextLevelFadesInFromTheMap) {
  CLevel* l = wbAddLevel(*world, "Level02");
  world->currentLevel = -1;
  world->nextLevel = 0;
  CTrigger* global = wbAddGlobalTrigger(*world, "G", new CTriggerCondition());
  global->onceOnly = 1;
  world->Update(25);
  EXPECT_EQ(world->currentLevel, 0);
  EXPECT_EQ(l->fadeState, 1);
  EXPECT_EQ(world->nextLevel, -1);
  EXPECT_EQ(global->fireCount, 1);  // the global triggers run in that step
}

TEST_F(StepTest, PlasmatronReminderAfterSixtySeconds) {
  // The reminder text is looked up by this key, so it is stored in slot 0 and the index is rebuilt
  // before any step runs.
  CGlobalText* text = new CGlobalText("PLASMATRON_REMINDER");
  text->text = wideDup(u"Use the Plasmatron");
  *world->texts.At(0) = text;
  world->RebuildTextIndex();
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  int steps = 0;
  while (world->bubbles.GetSize() == 0 && steps < 3000) {
    world->Update(25);
    ++steps;
  }
  // 60 s is 2400 steps of 0.025. The loop stops at the step that opens the bubble.
  EXPECT_NEAR(float(steps) * 0.025f, 60.0f, 0.05f);
  world->ClearBubbles();
  for (int i = 0; i < 100; ++i) world->Update(25);
  EXPECT_EQ(world->bubbles.GetSize(), 0);  // once per visit
  // Overwriting characters 5 and 6 turns "Level01" into "Level12". The levels are re-sorted and
  // the level timer is reset, so 2500 steps (62.5 s) pass the 60 s mark with no reminder.
  world->levels[0]->name[5] = '1';         // "Level12": no reminder there
  world->levels[0]->name[6] = '2';
  world->SortLevels();
  world->currentLevel = 0;
  world->levelTimer = 0.0f;
  for (int i = 0; i < 2500; ++i) world->Update(25);
  EXPECT_EQ(world->bubbles.GetSize(), 0);
}

TEST_F(StepTest, DropSoundWhenTheStepPutsTheItemBack) {
  CInventoryObject* item = wbHoldItem(*world, "Key");
  world->carriedItem = item;
  // The delayed tip service is switched off, so dropping the item calls nothing through it.
  g_WorldServices.showTipDelayed = nullptr;
  // A global trigger drops the carried item while the step runs.
  CTrigger* t = wbAddGlobalTrigger(*world, "Drop", new CTriggerCondition());
  t->onceOnly = 1;
  CTriggerAction* a = wbAddAction(t, nullptr);
  // The name "NULL" makes the action clear the carried item.
  a->carriedItem = nameDup("NULL");
  world->mouseX = 0;
  log.sounds.clear();
  world->Update(25);
  EXPECT_EQ(world->carriedItem, nullptr);
  EXPECT_EQ(log.sounds, std::vector<std::string>{"inventory_drop@-1.00"});
  // The inUpdate flag is back at 0 once the step returns.
  EXPECT_EQ(world->inUpdate, 0);
}

// The level step.

// A slow fade moves the scene's opacity step by step (up when fading in, down when fading
// out); a quick one keeps the scene opaque under its black cover.
TEST_F(StepTest, FadeTimes) {
  struct Case {
    int quick;
    int state;
    int steps;            // steps of 25 ms until the fade ends
    float quarterOpacity;  // the opacity after a quarter of a second
  } cases[] = {{0, 1, 40, 0.25f}, {1, 1, 14, 1.0f}, {0, 3, 40, 0.75f}, {1, 3, 20, 1.0f}};
  for (const Case& c : cases) {
    // A level not added to the world, so only CLevel::Update runs.
    CLevel l("F");
    l.enabled = 1;
    l.quickFade = c.quick;
    l.fadeState = c.state;
    int target = c.state == 1 ? 2 : 0;
    int n = 0;
    float last = c.state == 1 ? 0.0f : 1.0f;
    while (l.fadeState != target && n < 100) {
      l.Update(0.025f);
      ++n;
      // Opacity must move strictly in one direction on every step that is still inside the fade.
      if (!c.quick && l.fadeState == c.state) {
        EXPECT_TRUE(c.state == 1 ? l.opacity > last : l.opacity < last) << "step " << n << ": " << l.opacity;
        last = l.opacity;
      }
      if (n == 10) {
        EXPECT_NEAR(l.opacity, c.quarterOpacity, 0.01f) << c.quick << " " << c.state;
      }
    }
    // Allows one step either way on the length of the fade.
    EXPECT_NEAR(n, c.steps, 1) << c.quick << " " << c.state;
    EXPECT_FLOAT_EQ(l.opacity, target == 2 ? 1.0f : 0.0f);
    EXPECT_EQ(l.shown, target == 2 ? 1 : 0);
  }
}

TEST_F(StepTest, DisabledLevelDoesNothing) {
  CLevel l("D");
  l.enabled = 0;
  l.fadeState = 1;
  // A disabled level returns 1 without touching its fade state or progress.
  EXPECT_EQ(l.Update(0.025f), 1);
  EXPECT_EQ(l.fadeState, 1);
  EXPECT_FLOAT_EQ(l.fadeProgress, 0.0f);
}

TEST_F(StepTest, MinigameChangeHappensOnceAtHalfASecond) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  l->changePending = 1;
  for (int i = 0; i < 20; ++i) l->Update(0.025f);
  EXPECT_EQ(l->changePending, 1);
  EXPECT_NEAR(l->changeTimer, 0.5f, 1e-4f);
  // Cleared in the step in which the summed steps reach 1.0.
  int end = 0;
  // Counts the float additions of 0.025 until the sum reaches 1.0. Because 0.025 is inexact in
  // binary, the result can differ from 40, so the test uses the same summing as the timer.
  for (float t = 0.0f; t < 1.0f; t += 0.025f) ++end;
  for (int i = 20; i < end - 1; ++i) l->Update(0.025f);
  EXPECT_EQ(l->changePending, 1);
  l->Update(0.025f);
  EXPECT_EQ(l->changePending, 0);
  EXPECT_FLOAT_EQ(l->changeTimer, 0.0f);
}

// Returns 7 so the test can see that the level hands back its minigame's result.
struct ActiveGame : CMinigame {
  ActiveGame() : CMinigame("A") { active = 1; }
  int Update(float) override {
    ++updates;
    return 7;
  }
  int updates = 0;
};

// Pulse phases that have not started take their start from the world's seeded generator.
TEST_F(StepTest, PulsePhasesStartFromTheSeededWorldGenerator) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  const CRandom savedRandom = g_WorldRandom;
  for (uint32_t seed : {1u, 987654u}) {
    SCOPED_TRACE(seed);
    g_WorldRandom.setSeed(seed);
    CRandom expected;
    expected.setSeed(seed);
    // -1 marks a pulse phase that has not started.
    for (float& p : g_LevelPulse) p = -1.0f;
    // A zero-length step, so the phases only take their start values. Each phase draws
    // randFloat(1.0f) in array order, the same sequence a fresh generator seeded alike produces.
    l->Update(0.0f);
    for (float p : g_LevelPulse) EXPECT_FLOAT_EQ(p, expected.randFloat(1.0f));
  }
  // The generator is restored so that later tests draw the same sequence.
  g_WorldRandom = savedRandom;
}

TEST_F(StepTest, ActiveMinigameStopsObjectsAndTriggers) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CountingTrigger(l);
  ActiveGame game;
  l->minigame = &game;
  // While the minigame is active and not closed, the level returns its result and runs no trigger
  // pass.
  EXPECT_EQ(l->Update(0.025f), 7);
  EXPECT_EQ(game.updates, 1);
  EXPECT_FLOAT_EQ(world->score, 0.0f);
  game.closed = 1;  // a closed minigame is not stepped
  EXPECT_EQ(l->Update(0.025f), 1);
  EXPECT_EQ(game.updates, 1);
  EXPECT_FLOAT_EQ(world->score, 1.0f);
  l->minigame = nullptr;
}

TEST_F(StepTest, BusyObjectOrDragHoldsTheTriggerPassAndTheQueue) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CountingTrigger(l);
  CObject* o = wbAddObject(l, "Box", "Idle01");
  // A reserved state counts as busy. It holds both the trigger pass and the queued activation.
  o->GetCurrentState()->reserved = 1;  // a busy state
  l->QueueActivation("Nothing", o);
  l->Update(0.025f);
  EXPECT_FLOAT_EQ(world->score, 0.0f);
  EXPECT_EQ(l->activations.GetSize(), 1);
  o->GetCurrentState()->reserved = 0;
  l->carried = o;  // dragging makes the level busy too
  l->Update(0.025f);
  EXPECT_FLOAT_EQ(world->score, 0.0f);
  EXPECT_EQ(blog.cursors.back(), "MOUSE_HAND_MOVING");
  l->carried = nullptr;
  l->Update(0.025f);
  EXPECT_FLOAT_EQ(world->score, 1.0f);
  // Once nothing is busy, one step both runs the pass and empties the queue.
  EXPECT_EQ(l->activations.GetSize(), 0);
}

// The drag cursor's arrows show where the dragged object can still go: none towards a limit
// it has reached.
TEST_F(StepTest, DragCursorShowsTheArrowsOfTheDirectionsLeftOpen) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CObject* box = wbAddObject(l, "Box", "Idle01");
  CState* s = box->GetCurrentState();
  s->mobile = 1;
  // x from 0 to 100, floor at y 50, ceiling at y 0.
  const float floorLine[4] = {100.0f, 50.0f, 0.0f, 50.0f}, ceilingLine[4] = {100.0f, 0.0f, 0.0f, 0.0f};
  std::copy(floorLine, floorLine + 4, s->floorLine);
  std::copy(ceilingLine, ceilingLine + 4, s->ceilingLine);
  l->carried = box;
  const struct {
    int x, y;
    const char* marks;  // left top right bottom
  } cases[] = {
      {50, 25, "1 1 1 1"}, {-20, 25, "0 1 1 1"}, {130, 25, "1 1 0 1"},
      {50, -10, "1 0 1 1"}, {50, 80, "1 1 1 0"}, {0, 0, "0 0 1 1"},
  };
  for (const auto& c : cases) {
    world->mouseX = c.x;
    world->mouseY = c.y;
    blog.cursorMarks.clear();
    l->Update(0.025f);
    EXPECT_EQ(blog.cursorMarks, std::vector<std::string>{std::string("MOUSE_HAND_MOVING:") + c.marks})
        << c.x << "," << c.y;
  }
  l->carried = nullptr;
}

TEST_F(StepTest, FinishedStateQueuesItsTriggerAndMovesOn) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CObject* o = wbAddObject(l, "Door", "Open");
  wbAddState(o, "Opened");
  o->SortStates();
  o->currentState = o->FindState("Open");
  CState* s = o->GetCurrentState();
  // On its first step this state queues DoorDone and switches to Opened. The trigger adds 5 within
  // that same step.
  s->reservedName = nameDup("DoorDone");  // finish trigger
  s->partnerState = nameDup("Opened");    // next state
  CTrigger* done = wbAddTrigger(l, "DoorDone", nullptr, true);
  CTriggerAction* a = wbAddAction(done, "ADD_SCORE");
  a->worldParam = nameDup("5");
  l->Update(0.025f);
  EXPECT_STREQ(o->GetCurrentState()->name, "Opened");
  EXPECT_FLOAT_EQ(world->score, 5.0f);
}

TEST_F(StepTest, RainFadesUnderTheCursor) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CRain* drop = new CRain();
  drop->pos = Point2f(400.0f, 300.0f);
  drop->vel = Point2f(0.0f, 0.0f);
  drop->alpha = 1.0f;
  l->rain.Add(drop);
  l->rainOn = 1;
  // A large negative accumulator keeps new drops from spawning, so the rain list holds only this
  // drop.
  l->rainAccum = -1000.0f;  // no new drops in this test
  world->mouseX = 400;
  // The cursor 50 pixels below the drop makes it inactive and dims it to 0.8. Moving the cursor to
  // x 600 brings back active 1 and alpha 1.
  world->mouseY = 350;
  l->Update(0.025f);
  EXPECT_EQ(drop->active, 0);
  EXPECT_FLOAT_EQ(drop->alpha, 0.8f);
  world->mouseX = 600;
  l->Update(0.025f);
  EXPECT_EQ(drop->active, 1);
  EXPECT_FLOAT_EQ(drop->alpha, 1.0f);
  // y 651 is beyond the screen, and the drop is deleted in the next step.
  drop->pos.y = 651.0f;  // beyond the screen: deleted
  l->Update(0.025f);
  EXPECT_EQ(l->rain.GetCount(), 0);
}

TEST_F(StepTest, CursorFollowsTheCarriedItemTheObjectAndTheBubbles) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CObject* door = wbAddObject(l, "Door", "Idle01");
  // The cursor shown while hovering comes from the state's dropTarget.
  door->GetCurrentState()->dropTarget = nameDup("MOUSE_HAND");  // the state's cursor
  l->hoverObj = door;
  l->Update(0.025f);
  EXPECT_EQ(blog.cursors.back(), "MOUSE_HAND");
  door->GetCurrentState()->visible = 0;  // an invisible state gives no cursor
  l->Update(0.025f);
  EXPECT_EQ(blog.cursors.back(), "");
  door->GetCurrentState()->visible = 1;
  wbAddItemDesc(*world, "Plasmatron");
  world->SyncPlasmatronItem();
  // Carrying the plasmatron gives its own cursor. Carrying any other item, or showing a bubble,
  // gives the empty cursor.
  world->carriedItem = world->plasmatronItem;
  l->Update(0.025f);
  EXPECT_EQ(blog.cursors.back(), "MOUSE_PLASMATRON");
  world->carriedItem = wbHoldItem(*world, "Key");
  l->Update(0.025f);
  EXPECT_EQ(blog.cursors.back(), "");
  world->carriedItem = nullptr;
  world->ShowText(u"Wait");
  l->Update(0.025f);
  EXPECT_EQ(blog.cursors.back(), "");
  world->ClearBubbles();
  // With hasCursor off, the step sets no cursor at all.
  blog.hasCursor = 0;
  size_t before = blog.cursors.size();
  l->Update(0.025f);
  EXPECT_EQ(blog.cursors.size(), before);  // no cursor manager: nothing set
}

TEST_F(StepTest, ChangeLevelSwitchesOnceTheOldLevelHasFadedOut) {
  CLevel* a = ShownLevel("A");
  a->enabled = 1;
  CLevel* b = wbAddLevel(*world, "B");
  world->SortLevels();
  world->currentLevel = world->FindLevelIndex("A");
  world->ChangeLevel("B");
  // ChangeLevel starts the fade-out (state 3). The current level switches only when that fade
  // ends, after about 40 steps, and the new level then starts fading in.
  EXPECT_EQ(a->fadeState, 3);
  int steps = 0;
  while (world->GetCurrentLevel() == a && steps < 100) {
    world->Update(25);
    ++steps;
  }
  EXPECT_NEAR(steps, 40, 1);
  EXPECT_EQ(world->GetCurrentLevel(), b);
  EXPECT_EQ(b->fadeState, 1);
  EXPECT_EQ(world->nextLevel, -1);
}

TEST_F(StepTest, WinPageAskForTheSuccessMusicOnceItsTextsAreShown) {
  CLevel* l = ShownLevel("Level01");
  l->enabled = 1;
  CPageDesc* page = new CPageDesc();
  for (int i = 0; i < 3; ++i) page->texts.Add(new CPageTextDesc());
  world->diaryPages.Add(page);
  world->diaryOpen = 1;
  world->diaryFade = 1.0f;
  world->diaryWinMode = 1;
  // textReveal 1 has not yet reached text index 2, so the level's type 2 still plays. At 2 the
  // whole page is revealed and type 8 is requested.
  world->textReveal = 1.0f;  // the page's last text (index 2) is not revealed yet
  world->Update(25);
  EXPECT_EQ(music.requestedType, 2);
  world->textReveal = 2.0f;
  world->Update(25);
  EXPECT_EQ(music.requestedType, 8);
}

}  // namespace
