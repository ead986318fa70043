// Levels under the mouse: the three press and move records, the scene and minigame rectangles,
// the hint circle, the Plasmatron item, picking up and dropping mobile objects, activation.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "minigames/framework/minigame.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/names.h"

namespace {

// A minigame that records the events it gets.
struct ProbeGame : CMinigame {
  // Active from construction; the answers 7, 8 and 9 show which handler took an event.
  ProbeGame() : CMinigame("Probe") { active = 1; }
  int OnKeyDown(uint32_t key, uint32_t) override {
    downs.push_back(int(key));
    return 7;
  }
  int OnKeyUp(uint32_t key, uint32_t) override {
    ups.push_back(int(key));
    return 8;
  }
  int OnMouseMove(uint32_t, uint32_t) override {
    ++moves;
    return 9;
  }
  std::vector<int> downs, ups;
  int moves = 0;
};

using LevelInputTest = SceneTest;

// Back fills the scene and is highlightable, and Cup is its child with a highlight event, so one
// press fills all three records.
TEST_F(LevelInputTest, PressRecordsTheThreeResultsOfTheTopmostHit) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* back = AddBox(l, "Back", 0, 0, 653, 515, 1, 0, 1);
  CObject* cup = AddBox(l, "Cup", 100, 100, 50, 50, 1, 1, 0);
  cup->parentName = nameDup("Back");
  l->LinkObjectParents();
  EXPECT_EQ(l->OnMouseDown(1, packPos(120, 120)), 1);
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ"), cup);
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ_HL"), cup);
  // The highlightable ancestor of the hit object.
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ_HLFP"), back);
  // Each press adds one click time.
  EXPECT_EQ(world->clickTimes.count, 1);

  // Outside the cup only the background is hit; it reports no highlight event.
  EXPECT_EQ(l->OnMouseMove(0, packPos(300, 300)), 1);
  EXPECT_EQ(l->FindObjectByEvent("MMOVE_OBJ"), back);
  EXPECT_EQ(l->FindObjectByEvent("MMOVE_OBJ_HL"), nullptr);
  EXPECT_EQ(l->FindObjectByEvent("MMOVE_OBJ_HLFP"), back);
  // The trigger pass clears the press records only.
  l->UpdateTriggers();
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ"), nullptr);
  EXPECT_EQ(l->FindObjectByEvent("MMOVE_OBJ"), back);
}

// The background covers more than the screen, so the pick always hits it, and only the scene
// rectangle 0..652 by 0..514 decides acceptance.
TEST_F(LevelInputTest, SceneEdgesDecideWhetherThePressIsTaken) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* back = AddBox(l, "Back", -10, -10, 900, 700);
  struct Case {
    int key, x, y, answer;
    bool recorded;
  } cases[] = {
      {1, 652, 514, 1, true}, {1, 653, 100, 0, false}, {1, 100, 515, 0, false},
      {1, -1, 100, 0, false}, {2, 100, 100, 0, false},
  };
  for (const Case& c : cases) {
    // Cleared before each case, so a record left from an earlier case does not pass for this one.
    l->pressObj = nullptr;
    EXPECT_EQ(l->OnMouseDown(c.key, packPos(c.x, c.y)), c.answer) << c.x << "," << c.y;
    EXPECT_EQ(l->pressObj, c.recorded ? back : nullptr) << c.x << "," << c.y;
  }
  // A level that is not shown or not enabled takes nothing.
  l->shown = 0;
  EXPECT_EQ(l->OnMouseDown(1, packPos(10, 10)), 0);
  EXPECT_EQ(l->OnMouseMove(0, packPos(10, 10)), 0);
  EXPECT_EQ(l->OnMouseUp(1, packPos(10, 10)), 0);
}

// A release inside the scene answers 1 for any button; outside it, only the left button (1)
// answers.
TEST_F(LevelInputTest, ReleasesAnswerInsideTheSceneOrForTheLeftButton) {
  CLevel* l = addShownLevel(*world, "L");
  EXPECT_EQ(l->OnMouseUp(2, packPos(100, 100)), 1);
  EXPECT_EQ(l->OnMouseUp(2, packPos(700, 100)), 0);
  EXPECT_EQ(l->OnMouseUp(1, packPos(700, 100)), 1);
}

TEST_F(LevelInputTest, ActiveMinigameTakesInputUpToTheBottomOfTheScreen) {
  CLevel* l = addShownLevel(*world, "L");
  AddBox(l, "Back", 0, 0, 653, 515);
  auto* game = new ProbeGame();
  l->minigame = game;
  // (100, 550) is below the scene yet still goes to the minigame; the button number arrives as the
  // key.
  EXPECT_EQ(l->OnMouseDown(1, packPos(100, 550)), 7);
  EXPECT_EQ(l->OnMouseDown(2, packPos(100, 100)), 7);
  EXPECT_EQ(l->OnMouseUp(1, packPos(100, 550)), 8);
  EXPECT_EQ(l->OnMouseMove(0, packPos(600, 599)), 9);
  EXPECT_EQ(game->downs, (std::vector<int>{1, 2}));
  EXPECT_EQ(game->ups, (std::vector<int>{1}));
  EXPECT_EQ(l->pressObj, nullptr);  // the scene below records nothing
  // Outside the minigame's rectangle: a press is declined, a release is the level's own.
  EXPECT_EQ(l->OnMouseDown(1, packPos(700, 100)), 0);
  EXPECT_EQ(l->OnMouseMove(0, packPos(700, 100)), 0);
  // Setting a carried object shows that a release outside the minigame's rectangle still drops it.
  l->carried = l->objects[0];
  EXPECT_EQ(l->OnMouseUp(1, packPos(700, 100)), 1);
  EXPECT_EQ(l->carried, nullptr);
  EXPECT_EQ(game->ups.size(), 1u);
  // The active flag is read live from the game.
  EXPECT_EQ(l->IsMinigameActive(), 1);
  game->active = 0;
  EXPECT_EQ(l->IsMinigameActive(), 0);
}

TEST_F(LevelInputTest, PressInsideTheHintCircleEndsTheHintAndStillPicks) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* cup = AddBox(l, "Cup", 100, 100, 50, 50);
  l->hintShown = 1;
  l->hintPos = Point2f(100, 100);
  l->hintRadius = 30;
  // The press is 84.9 from the hint centre with radius 30, so the hint stays; the next press, at
  // 28.3, ends it.
  EXPECT_EQ(l->OnMouseDown(1, packPos(160, 160)), 1);  // outside the circle
  EXPECT_EQ(l->hintShown, 1);
  EXPECT_EQ(l->OnMouseDown(1, packPos(120, 120)), 1);
  EXPECT_EQ(l->hintShown, 0);
  EXPECT_EQ(l->pressObj, cup);
}

TEST_F(LevelInputTest, ThePlasmatronOnTheCursorKeepsOnlyTheHighlightableAncestor) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* cup = AddBox(l, "Cup", 100, 100, 50, 50, 1, 1, 1);
  CInventoryObject plasmatron;
  CInventoryObject other;
  world->plasmatronItem = &plasmatron;
  world->carriedItem = &plasmatron;
  // With the Plasmatron carried, the hit object and its highlight record stay empty, and only the
  // highlightable ancestor is kept.
  EXPECT_EQ(l->OnMouseDown(1, packPos(120, 120)), 1);
  EXPECT_EQ(l->pressObj, nullptr);
  EXPECT_EQ(l->pressHl, nullptr);
  EXPECT_EQ(l->pressHlfp, cup);
  world->carriedItem = &other;
  EXPECT_EQ(l->OnMouseDown(1, packPos(120, 120)), 1);
  EXPECT_EQ(l->pressObj, cup);
  EXPECT_EQ(l->pressHl, cup);
  world->carriedItem = nullptr;
  world->plasmatronItem = nullptr;
}

TEST_F(LevelInputTest, MobileObjectsArePickedUpAndDropped) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* box = AddBox(l, "Box", 200, 200, 40, 40, 0, 0, 0);
  box->GetCurrentState()->mobile = 1;
  EXPECT_EQ(l->OnMouseDown(1, packPos(210, 215)), 1);
  ASSERT_EQ(l->carried, box);
  // The grab offset is the object position minus the press: 200 - 210 = -10 and 200 - 215 = -15.
  EXPECT_FLOAT_EQ(l->grabOffset.x, -10.0f);
  EXPECT_FLOAT_EQ(l->grabOffset.y, -15.0f);
  EXPECT_EQ(l->pressHlfp, nullptr);
  EXPECT_EQ(SoundCount("mobile_object_pickup"), 1);
  // While carrying, presses record only the click time and moves do not pick.
  EXPECT_EQ(l->OnMouseDown(1, packPos(210, 215)), 1);
  EXPECT_EQ(world->clickTimes.count, 2);
  EXPECT_EQ(l->OnMouseMove(0, packPos(210, 215)), 1);
  EXPECT_EQ(l->hoverMobile, nullptr);
  EXPECT_EQ(l->OnMouseUp(1, packPos(300, 300)), 1);
  EXPECT_EQ(l->carried, nullptr);
  EXPECT_EQ(SoundCount("mobile_object_release"), 1);
}

TEST_F(LevelInputTest, AMobileChildOfAHighlightEventParentIsNotPickedUp) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* shelf = AddBox(l, "Shelf", 0, 0, 300, 300, 0, 1, 0);
  shelf->GetCurrentState()->mobile = 1;
  CObject* book = AddBox(l, "Book", 50, 50, 20, 20, 0, 1, 0);
  book->parentName = nameDup("Shelf");
  l->LinkObjectParents();
  // The book itself is not mobile: its mobile ancestor is the shelf, a different object than
  // the highlight hit.
  EXPECT_EQ(l->OnMouseDown(1, packPos(55, 55)), 1);
  EXPECT_EQ(l->hoverMobile, shelf);
  EXPECT_EQ(l->carried, nullptr);
  EXPECT_EQ(l->pressHl, book);
}

TEST_F(LevelInputTest, MovingOutOfTheSceneClearsTheHoverRecords) {
  CLevel* l = addShownLevel(*world, "L");
  CObject* back = AddBox(l, "Back", -2000, -2000, 5000, 5000);
  EXPECT_EQ(l->OnMouseMove(0, packPos(10, 10)), 1);
  EXPECT_EQ(l->hoverObj, back);
  // y 560 is below the scene, so the move answers 0.
  EXPECT_EQ(l->OnMouseMove(0, packPos(10, 560)), 0);
  // The pick at (-1000, -1000) finds nothing, even over an object that covers it.
  EXPECT_EQ(l->hoverObj, nullptr);
}

TEST_F(LevelInputTest, SubLevelsArePickedBeforeTheLevelAndLastObjectsFirst) {
  CLevel* l = addShownLevel(*world, "L");
  AddBox(l, "A", 0, 0, 100, 100);
  CObject* b = AddBox(l, "B", 0, 0, 100, 100);
  CLevel* sub = wbAddSubLevel(l, "Sub", 1);
  sub->opacity = 1.0f;
  CObject* c = AddBox(sub, "C", 50, 50, 10, 10);
  CObject* mobile = nullptr;
  CObject* obj = nullptr;
  // The sub-level's object wins over the level's own even though both cover (55, 55).
  EXPECT_EQ(l->PickObject(55, 55, &mobile, &obj, nullptr, nullptr), c);
  EXPECT_EQ(obj, c);
  EXPECT_EQ(mobile, nullptr);
  // A sub-level that is not on screen (a closed close-up) is passed over.
  const struct {
    int enabled;
    float opacity;
    CObject* picked;
  } cases[] = {{1, 0.3f, c}, {0, 1.0f, b}, {1, 0.0f, b}};
  for (const auto& k : cases) {
    sub->enabled = k.enabled;
    sub->opacity = k.opacity;
    EXPECT_EQ(l->PickObject(55, 55, nullptr, nullptr, nullptr, nullptr), k.picked)
        << "enabled " << k.enabled << " opacity " << k.opacity;
  }
  // B was added after A over the same box, so it is found first; x 100 lies just past both boxes.
  EXPECT_EQ(l->PickObject(10, 10, nullptr, nullptr, nullptr, nullptr), b);
  EXPECT_EQ(l->PickObject(100, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(LevelInputTest, ActivationSetsAmbienceRainAndScrolling) {
  struct Case {
    const char* level;
    const char* ambient;
    int rain, scroll, drops;
  } cases[] = {
      {"Level06", "ambient_dock", 1, 0, 300},     {"Level09_1", "ambient_oldman", 0, 1, 0},
      {"Level01_2", "ambient_director_dark", 0, 0, 0}, {"Level04", "kept", 0, 0, 0},
      {"level06", "kept", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case adds a new level, so world->levels[0] is Level06.
    CLevel* l = wbAddLevel(*world, c.level);
    l->SetAmbientSound("kept");
    // A drop seeded before activation does not survive it: Level06 ends with exactly 300 drops,
    // and the others with none.
    l->rain.Add(new CRain(0));
    l->scrollA = 50;
    world->mouseX = 77;
    world->mouseY = 88;
    EXPECT_EQ(l->Activate(), 1);
    EXPECT_STREQ(l->ambientSound, c.ambient) << c.level;
    EXPECT_EQ(l->rainOn, c.rain) << c.level;
    EXPECT_EQ(l->scrollLayers, c.scroll) << c.level;
    EXPECT_EQ(l->rain.count, c.drops) << c.level;
    EXPECT_FLOAT_EQ(l->scrollA, 0.0f);
    EXPECT_FLOAT_EQ(l->lightPos.x, 77.0f);
    for (CRain* d : l->rain) {
      // New drops are placed inside the scene rectangle and use texture 64 or 65.
      EXPECT_TRUE(d->pos.x >= 0 && d->pos.x < 653 && d->pos.y >= 0 && d->pos.y < 515);
      EXPECT_TRUE(d->texture == 64 || d->texture == 65);
    }
  }
  CLevel* rainy = world->levels[0];
  // An added drop starts above the scene at y -5 and falls at a speed from 120 up to, but not
  // including, 160.
  rainy->AddRain();
  EXPECT_FLOAT_EQ(rainy->rain[300]->pos.y, -5.0f);
  EXPECT_GE(rainy->rain[300]->vel.y, 120.0f);
  EXPECT_LT(rainy->rain[300]->vel.y, 160.0f);
  // A null name clears the ambient sound.
  rainy->SetAmbientSound(nullptr);
  EXPECT_EQ(rainy->ambientSound, nullptr);
}

}  // namespace
