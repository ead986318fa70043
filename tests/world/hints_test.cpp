// Hints, the skip button and the fast-click penalty.
#include <gtest/gtest.h>

#include "behaviour_fixture.h"
#include "minigames/framework/minigame.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_condition.h"

namespace {

// Fixture on BehaviourTest with one shown level; AddPlaced sets the current state's position and
// size, from which the hint geometry below is computed.
class HintTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    level = AddShownLevel();
  }
  CObject* AddPlaced(const char* name, const char* state, float x, float y, float w, float h) {
    CObject* o = wbAddObject(level, name, state);
    CState* s = o->GetCurrentState();
    s->pos = Point2f(x, y);
    s->width = w;
    s->height = h;
    return o;
  }
  // The HUD's Plasmatron and hint buttons, and a hint used on the object "Cup".
  void UseHintOnACupWithHudButtons() {
    for (int type : {0, 1}) *world->hudButtons.At(type) = new CInterfaceButton(type);
    AddPlaced("Cup", "Idle01", 0, 0, 10, 10);
    level->hintType = 1;
    nameSet(level->hintObject, "Cup");
    level->enabled = 1;
    world->UseHint();
  }
  CLevel* level = nullptr;
};

// Five clicks within 2 s, the limit included, cost 10 points and empty the click list; otherwise
// only the four latest times are kept.
TEST_F(HintTest, FastClicks) {
  struct Case {
    const char* name;
    std::vector<float> times;
    int base;
    float startScore;
    float expectScore;
    int left;  // click times kept
  } cases[] = {
      {"four quick clicks cost nothing", {0.0f, 0.1f, 0.2f, 0.3f}, 0, 100.0f, 100.0f, 4},
      {"a fifth within 2 s costs 10", {0.0f, 0.1f, 0.2f, 0.3f, 1.9f}, 0, 100.0f, 90.0f, 0},
      {"exactly 2 s still pays", {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}, 0, 100.0f, 90.0f, 0},
      {"spread clicks never pay", {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 0, 100.0f, 100.0f, 4},
      {"the five latest within 2 s pay", {0.0f, 5.0f, 5.1f, 5.2f, 5.3f, 5.4f}, 0, 100.0f, 90.0f, 0},
      {"a total of 5 becomes 0", {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}, 0, 5.0f, 0.0f, 0},
      {"base score lets it go below 0", {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}, 50, 5.0f, -5.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->clickTimes.Clear();
    world->score = c.startScore;
    world->referenceScore = c.startScore;
    world->baseScore = c.base;
    blog.scores.clear();
    log.sounds.clear();
    world->mouseX = 400;
    world->mouseY = 300;
    for (float t : c.times) {
      world->worldTime = t;
      world->RecordClickTime();
      world->CheckFastClicks();
    }
    EXPECT_FLOAT_EQ(world->score, c.expectScore);
    EXPECT_EQ(world->clickTimes.GetCount(), c.left);
    // A charge shows as a score change or an emptied list; every charging case has both, the
    // others neither.
    bool paid = c.expectScore != c.startScore || c.left == 0;
    EXPECT_EQ(blog.scores, paid ? std::vector<std::string>{"-10@400,300"} : std::vector<std::string>{});
    EXPECT_EQ(log.sounds, paid ? std::vector<std::string>{"penalty@0.00"} : std::vector<std::string>{});
    if (paid) {
      EXPECT_EQ(world->scoreDropped, 1);
      // After a charge levelScore is score minus referenceScore: in the first paying case 90 - 100
      // = -10.
      EXPECT_FLOAT_EQ(world->levelScore, world->score - world->referenceScore);
    }
  }
}

// Clicks at 0.0 to 0.5 s: the fifth, at 0.4 s, is charged and empties the list, so the sixth
// starts a new list of one and only one score effect appears.
TEST_F(HintTest, SixthClickAfterAPenaltyStartsANewCount) {
  for (int i = 0; i < 6; ++i) {
    world->worldTime = 0.1f * float(i);
    world->RecordClickTime();
    world->CheckFastClicks();
  }
  EXPECT_EQ(world->clickTimes.GetCount(), 1);
  EXPECT_EQ(log.scoreEffects.size(), 1u);
}

// In puzzle replay the clicks leave nothing in the list and no score effect follows.
TEST_F(HintTest, PuzzleReplayNeverPays) {
  world->puzzleReplay = 1;
  for (int i = 0; i < 5; ++i) world->RecordClickTime();
  world->CheckFastClicks();
  EXPECT_EQ(world->clickTimes.GetCount(), 0);
  EXPECT_TRUE(log.scoreEffects.empty());
}

// The ring centres on the object's rectangle, (100 + 60/2, 200 + 20/2) = (130, 210), with half the
// longer side, 60/2 = 30, as radius; the level shows it for 5 s while the button's recharge starts
// at 0.
TEST_F(HintTest, ObjectHintPointsAtTheObjectAndCosts100) {
  AddPlaced("Cup", "Idle01", 100.0f, 200.0f, 60.0f, 20.0f);
  level->hintType = 1;
  nameSet(level->hintObject, "Cup");
  world->score = 500.0f;
  world->UseHint();
  EXPECT_EQ(world->hintShowing, 1);
  EXPECT_FLOAT_EQ(world->hintTimer, 0.0f);
  EXPECT_EQ(level->hintShown, 1);
  EXPECT_FLOAT_EQ(level->hintTimer, 5.0f);
  EXPECT_FLOAT_EQ(level->hintPos.x, 130.0f);
  EXPECT_FLOAT_EQ(level->hintPos.y, 210.0f);
  EXPECT_FLOAT_EQ(level->hintRadius, 30.0f);
  auto rings = EffectsNamed("OBJECT_EFFECT");
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(level->hintEffect, reinterpret_cast<CEffect*>(rings[0]));
  // The cost appears at the same point as for the sequence hint, which has no object, so its place
  // does not follow the object.
  EXPECT_EQ(blog.scores, std::vector<std::string>{"-100@673,145"});
  EXPECT_EQ(log.sounds, std::vector<std::string>{"help_found@-0.68"});
  // A shown hint blocks another.
  world->UseHint();
  EXPECT_EQ(blog.scores.size(), 1u);
}

TEST_F(HintTest, MissingObjectStartsTheRechargeButCostsNothing) {
  level->hintType = 1;
  nameSet(level->hintObject, "Nothing");
  world->UseHint();
  EXPECT_EQ(world->hintShowing, 1);
  EXPECT_EQ(level->hintShown, 0);
  EXPECT_TRUE(blog.scores.empty());
  EXPECT_TRUE(log.sounds.empty());
}

TEST_F(HintTest, CostAbove1000GivesNoHint) {
  AddPlaced("Cup", "Idle01", 0, 0, 10, 10);
  level->hintType = 1;
  nameSet(level->hintObject, "Cup");
  // The cost limit is inclusive: 1001 refuses the hint, 1000 allows it.
  level->hintCost = 1001;
  world->UseHint();
  EXPECT_EQ(world->hintShowing, 0);
  EXPECT_EQ(level->hintShown, 0);
  level->hintCost = 1000;
  world->UseHint();
  EXPECT_EQ(level->hintShown, 1);
}

// Description 0 is already found and T_scene101 rests in Idle04, so the hint falls on T_scene102:
// centre (300 + 20/2, 300 + 40/2) = (310, 320), radius 40/2 = 20.
TEST_F(HintTest, TargetHintSkipsFoundAndIdle04Objects) {
  CTarget* t = wbAddTarget(*world, "T", 1, {1, 2});
  t->objects[0]->found = 1;  // the first needs nothing more
  AddPlaced("T_scene0", "Idle01", 0, 0, 10, 10);
  AddPlaced("T_scene101", "Idle04", 0, 0, 10, 10);
  AddPlaced("T_scene102", "Idle01", 300, 300, 20, 40);
  level->hintType = 2;
  nameSet(level->hintTarget, "T");
  world->UseHint();
  EXPECT_EQ(level->hintShown, 1);
  EXPECT_FLOAT_EQ(level->hintPos.x, 310.0f);
  EXPECT_FLOAT_EQ(level->hintPos.y, 320.0f);
  EXPECT_FLOAT_EQ(level->hintRadius, 20.0f);
}

TEST_F(HintTest, InventoryHintGoesFromTheSlotToTheObject) {
  CInventoryObject* item = wbHoldItem(*world, "Key");
  item->slot = 1;
  item->hoverObject = nameDup("Door");
  AddPlaced("Door", "Idle01", 100, 100, 40, 80);
  level->hintType = 3;
  nameSet(level->hintInvObject, "Key");
  // The ring flies from the door's centre (100 + 40/2, 100 + 80/2) = (120, 140) to the key's slot
  // at 761,287; the level keeps the slot as hintPos with radius 30, and the door's centre and
  // half-height 40 in hintExtra.
  world->UseHint();
  auto rings = EffectsNamed("INV_OBJECT_EFFECT");
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_FLOAT_EQ(rings[0]->x, 120.0f);  // from the object to the slot
  EXPECT_FLOAT_EQ(rings[0]->y, 140.0f);
  EXPECT_EQ(rings[0]->rect[0], 761);
  EXPECT_EQ(rings[0]->rect[1], 287);
  EXPECT_FLOAT_EQ(level->hintPos.x, 761.0f);
  EXPECT_FLOAT_EQ(level->hintPos.y, 287.0f);
  EXPECT_FLOAT_EQ(level->hintRadius, 30.0f);
  EXPECT_FLOAT_EQ(level->hintExtra[0], 120.0f);
  EXPECT_FLOAT_EQ(level->hintExtra[1], 140.0f);
  EXPECT_FLOAT_EQ(level->hintExtra[2], 40.0f);
}

TEST_F(HintTest, SequenceHintEnablesItsTrigger) {
  CTrigger* t = wbAddTrigger(level, "Next", new CTriggerCondition());
  t->enabled = 0;
  level->hintType = 4;
  nameSet(level->hintSeqTrigger, "Next");
  world->UseHint();
  EXPECT_EQ(t->enabled, 1);
  EXPECT_EQ(log.sounds, std::vector<std::string>{"help_found@none"});
  EXPECT_EQ(blog.scores, std::vector<std::string>{"-100@673,145"});
}

struct SkipGame : CMinigame {
  SkipGame() : CMinigame("Skip") { active = 1; }
  void Solve() override { ++solves; }
  int solves = 0;
};

// The hint button asks to skip only while the game is unwon and replacementRoundHint gives no
// replacement; a won game or a hook returning 1 adds no screen.
TEST_F(HintTest, HintButtonInAMinigameAsksToSkip) {
  SkipGame game;
  level->minigame = &game;
  level->enabled = 1;
  world->OnHintButton();
  EXPECT_EQ(blog.screens, std::vector<int>{WORLD_SCREEN_SKIP_MINIGAME_CONFIRM});
  game.won = 1;
  world->OnHintButton();
  EXPECT_EQ(blog.screens.size(), 1u);
  game.won = 0;
  g_WorldServices.replacementRoundHint = [](CMinigame*) { return 1; };
  world->OnHintButton();
  EXPECT_EQ(blog.screens.size(), 1u);
  world->UseHint();  // a hint in an active minigame solves it
  EXPECT_EQ(game.solves, 1);
  EXPECT_EQ(world->hintShowing, 0);
  // The game is a local, so the level drops its pointer before the fixture tears down.
  level->minigame = nullptr;
}

// The skip button: disabled while the minigame's skip timer runs, its ring shows the
// progress, and it goes live once the timer reaches the delay.
TEST_F(HintTest, SkipButtonTimings) {
  for (int type : {0, 1}) *world->hudButtons.At(type) = new CInterfaceButton(type);
  SkipGame game;
  game.skipDelay = 1;
  game.skipTimer = 0.0f;
  game.skipTimerRunning = 1;
  level->minigame = &game;
  level->enabled = 1;
  CInterfaceButton* hint = world->hudButtons[1];
  // The step in which the summed 25 ms steps reach the delay.
  int live = 0;
  // live counts the 0.025f additions from 0 that stay below 1.0, so float rounding, not a written
  // 40, sets the step where the button must come alive.
  for (float t = 0.0f; t < 1.0f; t += 0.025f) ++live;
  for (int step = 1; step < live; ++step) {
    world->Update(25);
    ASSERT_EQ(hint->enabled, 0) << step;
    // With a 1 s delay the ring's progress equals the elapsed time, 0.025 per step.
    ASSERT_NEAR(world->hintValue, 0.025f * float(step), 1e-4f) << step;
  }
  world->Update(25);
  EXPECT_EQ(hint->enabled, 1);
  // Once live, hintValue is -1, the timer stops and one GET_EFFECT with one sound marks it; a
  // further update adds no second effect.
  EXPECT_FLOAT_EQ(world->hintValue, -1.0f);
  EXPECT_EQ(game.skipTimerRunning, 0);
  EXPECT_EQ(EffectsNamed("GET_EFFECT").size(), 1u);
  EXPECT_EQ(log.sounds, std::vector<std::string>{"help_activate@none"});
  world->Update(25);
  EXPECT_EQ(hint->enabled, 1);
  EXPECT_EQ(EffectsNamed("GET_EFFECT").size(), 1u);
  level->minigame = nullptr;
}

// A hint still shown when a minigame opens ends after its 5 s; only then does the skip timer
// start, and the skip button comes alive a delay later.
TEST_F(HintTest, AHintShownWhenAMinigameOpensEndsAndThenTheSkipTimerRuns) {
  UseHintOnACupWithHudButtons();
  ASSERT_EQ(level->hintShown, 1);
  SkipGame game;
  game.skipDelay = 1;
  level->minigame = &game;
  CInterfaceButton* skip = world->hudButtons[1];
  int shownSteps = 0;
  // 400 steps cap the loop if the hint never ends; 5 s of 25 ms steps is 200.
  while (level->hintShown && shownSteps < 400) {
    world->Update(25);
    ++shownSteps;
    EXPECT_EQ(game.skipTimer, 0.0f) << shownSteps;
  }
  EXPECT_EQ(shownSteps, 200);
  EXPECT_EQ(blog.deletedEffects, std::vector<std::string>{"OBJECT_EFFECT"});
  // With the hint gone, a 1 s delay needs about 40 more steps; 80 leaves slack.
  for (int step = 0; step < 80 && !skip->enabled; ++step) world->Update(25);
  EXPECT_EQ(skip->enabled, 1);
  EXPECT_EQ(game.skipTimerRunning, 0);
  level->minigame = nullptr;
}

// After a hint the button recharges for 20 s with its ring, then comes back with an effect.
TEST_F(HintTest, HintRecharge) {
  UseHintOnACupWithHudButtons();
  CInterfaceButton* hint = world->hudButtons[1];
  int recharged = 0;
  // recharged counts 25 ms steps from 0 below 20 s; step 400 is 10 s, halfway, so the ring reads
  // 0.5, and step 200 is where the 5 s display ends.
  for (float t = 0.0f; t < 20.0f; t += 0.025f) ++recharged;
  for (int step = 1; step < recharged; ++step) {
    world->Update(25);
    ASSERT_EQ(hint->enabled, 0) << step;
    if (step == 400) {
      EXPECT_NEAR(world->hintValue, 0.5f, 1e-3f);
    }
    if (step == 200) {
      EXPECT_EQ(level->hintShown, 0);  // the 5 s display ended
    }
  }
  size_t before = EffectsNamed("GET_EFFECT").size();
  log.sounds.clear();
  world->Update(25);
  EXPECT_EQ(world->hintShowing, 0);
  EXPECT_EQ(hint->enabled, 1);
  // The step that completes the recharge ends hintShowing, re-enables the button and adds exactly
  // one GET_EFFECT with its sound.
  EXPECT_EQ(EffectsNamed("GET_EFFECT").size(), before + 1);
  EXPECT_EQ(log.sounds, std::vector<std::string>{"help_activate@none"});
}

}  // namespace
