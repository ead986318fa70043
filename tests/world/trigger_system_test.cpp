// The world object: scores, sorted lists and searches, the carried item, level changes,
// shown targets and panel slots, and Clear.
#include <gtest/gtest.h>

#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "support/world_builder.h"
#include "world/names.h"
#include "world/trigger.h"

namespace {

using WorldObjectTest = WorldTest;

// AddScore clamps the score: with base 0 it stops at 0, and with base 30 it may go down to -30.
// levelScore is always the score minus the reference. Worked example from the last case: 200 - 10
// = 190, and 190 - 250 gives -60.
TEST_F(WorldObjectTest, ScoreChanges) {
  struct Case {
    const char* name;
    int base;
    float start;
    float reference;
    int amount;
    int kind;
    float score;
    int dropped;
    bool effect;
  } cases[] = {
      {"found object", 0, 0, 0, 100, 0, 100, 0, true},
      {"below zero stops at zero, effect keeps the amount", 0, 50, 0, -100, 3, 0, 0, true},
      {"base score allows negatives", 30, 0, 0, -10, 2, -10, 1, true},
      {"base score floor", 30, 0, 0, -100, 3, -30, 1, true},
      {"kind 1 shows no effect", 0, 0, 0, 1500, 1, 1500, 0, false},
      {"other kinds show no effect", 0, 0, 0, 5, 9, 5, 0, false},
      {"below the reference", 0, 200, 250, -10, 2, 190, 1, true},
  };
  for (const Case& c : cases) {
    // The effect log is cleared for each case, so it only ever holds the amount for the current
    // case.
    log.scoreEffects.clear();
    world->baseScore = c.base;
    world->score = c.start;
    world->referenceScore = c.reference;
    world->AddScore(c.amount, c.kind, 10, 20);
    EXPECT_FLOAT_EQ(world->score, c.score) << c.name;
    EXPECT_EQ(world->scoreDropped, c.dropped) << c.name;
    EXPECT_FLOAT_EQ(world->levelScore, c.score - c.reference) << c.name;
    EXPECT_EQ(log.scoreEffects, c.effect ? std::vector<int>{c.amount} : std::vector<int>{}) << c.name;
  }
}

// The event kinds map to fixed amounts: 0 gives +100, 1 gives +1500, 2 gives -10 and 3 gives -100;
// kinds 4 and -1 change nothing. Starting from 1000 keeps every case clear of the score floor.
TEST_F(WorldObjectTest, ScoreEventsUseFixedAmounts) {
  struct Case {
    int kind;
    float delta;
    size_t effects;
  } cases[] = {{0, 100, 1}, {1, 1500, 0}, {2, -10, 1}, {3, -100, 1}, {4, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    log.scoreEffects.clear();
    world->score = 1000;
    world->AddScoreEvent(c.kind, 0, 0);
    EXPECT_FLOAT_EQ(world->score, 1000 + c.delta) << c.kind;
    EXPECT_EQ(log.scoreEffects.size(), c.effects) << c.kind;
  }
  // The effects list is never cleared between cases, so its size 3 counts kinds 0, 2 and 3, the
  // only ones shown as effects.
  EXPECT_EQ(world->effects.GetSize(), 3);
}

TEST_F(WorldObjectTest, SortLevelsKeepsCurrentAndNextOnTheirLevels) {
  for (const char* n : {"d", "c", "b", "a"}) wbAddLevel(*world, n);
  world->currentLevel = 0;  // "d"
  world->nextLevel = 2;     // "b"
  // The sort moves "d" from index 0 to 3 and "b" from 2 to 1. currentLevel and nextLevel must
  // follow them so they still name the same levels.
  world->SortLevels();
  ASSERT_STREQ(world->levels[0]->name, "a");
  ASSERT_STREQ(world->levels[3]->name, "d");
  EXPECT_STREQ(world->GetCurrentLevel()->name, "d");
  EXPECT_STREQ(world->GetLevel(world->nextLevel)->name, "b");
}

TEST_F(WorldObjectTest, SortSkipsPairsWithMissingNames) {
  wbAddLevel(*world, "b");
  wbAddLevel(*world, nullptr);
  wbAddLevel(*world, "a");
  // Pairs with a null name are not compared, so "b" stays ahead of "a" across the unnamed entry.
  world->SortLevels();
  EXPECT_STREQ(world->levels[0]->name, "b");
  EXPECT_EQ(world->levels[1]->name, nullptr);
  EXPECT_STREQ(world->levels[2]->name, "a");
}

TEST_F(WorldObjectTest, SearchesCompareBytesNotLocale) {
  // In byte order "Z" < "_" < "a" < "\xE0" (1251 'а'); a locale order would differ.
  const char* names[] = {"a", "\xE0", "_", "Z", "\xC0", "aa"};
  for (const char* n : names) {
    wbAddLevel(*world, n);
    wbAddTarget(*world, n, 0, {});
    wbAddGlobalTrigger(*world, n, nullptr);
  }
  // Only the levels are sorted explicitly, yet the test expects targets and triggers in the same
  // byte order as well.
  world->SortLevels();
  const char* order[] = {"Z", "_", "a", "aa", "\xC0", "\xE0"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(world->levels[i]->name, order[i]);
    EXPECT_STREQ(world->targets[i]->nameKey, order[i]);
    EXPECT_STREQ(world->triggers[i]->name, order[i]);
  }
  for (const char* n : names) {
    EXPECT_EQ(world->FindLevelIndex(n) >= 0, true) << n;
    EXPECT_NE(world->FindTarget(n), nullptr) << n;
    EXPECT_NE(world->FindTrigger(n), nullptr) << n;
  }
  // The misses cover a different case, a byte one above a stored name, a trailing space and the
  // empty string; none of them may match.
  for (const char* miss : {"A", "z", "", "\xE1", "a "}) {
    EXPECT_EQ(world->FindLevelIndex(miss), -1) << miss;
    EXPECT_EQ(world->FindTarget(miss), nullptr) << miss;
  }
  EXPECT_EQ(world->FindLevel(nullptr), nullptr);
  // Index 6 is one past the end of six levels, and both it and -1 must give null.
  EXPECT_EQ(world->GetLevel(6), nullptr);
  EXPECT_EQ(world->GetLevel(-1), nullptr);
}

TEST_F(WorldObjectTest, AnEmptyNameStopsTheBinarySearch) {
  for (const char* n : {"a", "b", "c"}) wbAddLevel(*world, n);
  // The three-entry search probes the middle entry first, so freeing its name makes every lookup
  // miss, even "a" and "c", which still have names.
  nameFree(world->levels[1]->name);
  EXPECT_EQ(world->FindLevelIndex("c"), -1);
  EXPECT_EQ(world->FindLevelIndex("a"), -1);
  EXPECT_EQ(world->FindLevelIndex("b"), -1);
}

TEST_F(WorldObjectTest, BinarySearchFindsEveryEntryOfManyLists) {
  for (int n = 1; n <= 40; ++n) {
    CTriggerSystem* w = world;
    w->Clear();
    std::vector<std::string> names;
    // The names are fixed-width, so byte order equals insertion order. Sizes 1 to 40 cover each
    // shape of the search's halving.
    for (int i = 0; i < n; ++i) names.push_back("L" + std::to_string(1000 + i * 7));
    for (const std::string& s : names) wbAddLevel(*w, s.c_str());
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(w->FindLevelIndex(names[size_t(i)].c_str()), i) << n;
      // Adding "x" gives a name that sorts between entry i and entry i+1, or past the last entry,
      // so it must miss.
      std::string between = names[size_t(i)] + "x";
      ASSERT_EQ(w->FindLevelIndex(between.c_str()), -1) << n;
    }
  }
}

TEST_F(WorldObjectTest, CarryingPlaysPickupAndDropExceptForThePlasmatron) {
  wbHoldItem(*world, "Knife");
  wbHoldItem(*world, "Rope");
  world->plasmatronItem = new CInventoryObject();
  world->plasmatronItem->name = nameDup("Plasmatron");
  world->mouseX = 800;
  struct Step {
    const char* name;
    int inUpdate;
    std::vector<std::string> sounds;
    const char* carried;
  } steps[] = {
      {"Knife", 0, {"inventory_pickup@1.00"}, "Knife"},
      {"Rope", 0, {"inventory_pickup@1.00", "inventory_drop@1.00"}, "Rope"},
      {"Plasmatron", 0, {"inventory_drop@1.00"}, "Plasmatron"},
      {nullptr, 0, {}, nullptr},  // putting the Plasmatron back is silent
      {"Knife", 0, {"inventory_pickup@1.00"}, "Knife"},
      {"", 1, {}, nullptr},  // no drop sound during the world step
      {"Axe", 0, {}, nullptr},
  };
  for (const Step& s : steps) {
    // The sound log is cleared per step, so each step's list holds only that step's sounds.
    log.sounds.clear();
    world->inUpdate = s.inUpdate;
    world->SetCarriedObject(s.name);
    EXPECT_EQ(log.sounds, s.sounds) << (s.name ? s.name : "null");
    if (s.carried) {
      ASSERT_NE(world->carriedItem, nullptr);
      EXPECT_STREQ(world->carriedItem->name, s.carried);
    } else {
      EXPECT_EQ(world->carriedItem, nullptr);
    }
  }
}

TEST_F(WorldObjectTest, SoundsAreSilentWhileTheSoundFlagIsOff) {
  wbHoldItem(*world, "Knife");
  world->soundOn = 0;
  world->SetCarriedObject("Knife");
  EXPECT_TRUE(log.sounds.empty());
}

TEST_F(WorldObjectTest, ChangeLevelStartsTheFadesOnce) {
  CLevel* a = wbAddLevel(*world, "A");
  CLevel* b = wbAddLevel(*world, "B");
  world->currentLevel = 0;
  b->opacity = 1.0f;
  b->fadeState = 2;
  // Worked example: B is at index 1, so nextLevel becomes 1. The current level A fades out with
  // state 3, and B restarts its fade at state 0 with opacity 0.
  world->ChangeLevel("B");
  EXPECT_EQ(world->nextLevel, 1);
  EXPECT_EQ(a->fadeState, 3);
  EXPECT_EQ(b->fadeState, 0);
  EXPECT_FLOAT_EQ(b->opacity, 0.0f);
  // Already requested, already current, or unknown: nothing changes.
  b->fadeState = 1;
  a->fadeState = 2;
  // "B" is already requested, "A" is already current, and "C" and the empty name are unknown, so
  // the fade states set just before must survive.
  for (const char* n : {"B", "A", "C", ""}) world->ChangeLevel(n);
  EXPECT_EQ(world->nextLevel, 1);
  EXPECT_EQ(b->fadeState, 1);
  EXPECT_EQ(a->fadeState, 2);
}

TEST_F(WorldObjectTest, CloseLevelFadesOutAndPutsTheHeroAtItsBuilding) {
  wbAddLevel(*world, "Harbour");
  world->currentLevel = 0;
  world->nextLevel = 0;
  CMapPointList* g = new CMapPointList();
  for (float x : {0.0f, 100.0f, 200.0f}) {
    CMapPoint* p = new CMapPoint();
    p->x = x;
    g->points.Add(p);
  }
  g->points[0]->links.Add(1);
  g->points[1]->links.Add(0);
  // The building sits at x 110, nearest to point 1 at 100, but point 1 has two links. Of the end
  // points, 200 is 90 away and 0 is 110 away, so the hero goes to 200.
  g->points[1]->links.Add(2);  // point 1 is no end point
  g->points[2]->links.Add(1);
  world->map->routeGraphs.Add(g);
  world->map->currentRouteGraph = 0;
  CMapObject* b = new CMapObject();
  b->levelName = nameDup("Harbour");
  b->x = 110.0f;
  *world->map->buildings.At(0) = b;
  world->CloseLevel();
  EXPECT_EQ(world->nextLevel, -1);
  EXPECT_EQ(world->levels[0]->fadeState, 3);
  EXPECT_FLOAT_EQ(world->map->heroX, 200.0f);  // the nearest end point, not point 1
}

TEST_F(WorldObjectTest, ShownTargetsAndPanelSlots) {
  CTarget* a = wbAddTarget(*world, "A", 1, {1, 1, 1});
  CTarget* b = wbAddTarget(*world, "B", 0, {1, 1});
  CTarget* c = wbAddTarget(*world, "C", 1, {1, 2});
  c->singleSlot = 1;
  CTarget* d = wbAddTarget(*world, "D", 1, {});
  world->AddShownTarget(c);
  // Adding C twice must still leave one entry, and C stays ahead of the targets the refresh adds.
  world->AddShownTarget(c);
  world->RefreshShownTargets();
  ASSERT_EQ(world->shownTargets.GetSize(), 3);
  EXPECT_EQ(world->shownTargets[0], c);  // kept first, then the others in list order
  EXPECT_EQ(world->shownTargets[1], a);
  EXPECT_EQ(world->shownTargets[2], d);
  // C takes one slot because of singleSlot. D has no objects and gets no slot, and B, being
  // inactive, gets none either.
  EXPECT_EQ(c->slotIndex, 0);
  EXPECT_EQ(a->slotIndex, 1);
  EXPECT_EQ(d->slotIndex, -1);  // no objects, no slot
  EXPECT_EQ(b->slotIndex, -1);

  c->active = 0;
  b->active = 1;
  world->RefreshShownTargets();
  ASSERT_EQ(world->shownTargets.GetSize(), 3);
  EXPECT_EQ(world->shownTargets[0], a);
  EXPECT_EQ(world->shownTargets[2], b);
  EXPECT_EQ(a->slotIndex, 0);
  // With C inactive, A's three objects take slots 0 to 2, so B starts at slot 3.
  EXPECT_EQ(b->slotIndex, 3);
}

TEST_F(WorldObjectTest, ProgressSetters) {
  world->SetPageProgressPage("3");
  // The page argument "3" is stored one lower, as 2, and a null argument gives 0.
  EXPECT_EQ(world->pageProgressPage, 2);
  world->SetPageProgressPage(nullptr);
  EXPECT_EQ(world->pageProgressPage, 0);
  world->SetPageProgressText("5");
  // The text value is stored as given, with no shift.
  EXPECT_EQ(world->pageProgressText, 5);
  world->SetGameProgress(30);
  world->SetGameProgress(4);
  EXPECT_EQ(world->gameProgress, 4);
  // Lowering the progress keeps the highest value seen so far.
  EXPECT_EQ(world->highestGameProgress, 30);
  world->SetPendingComics("intro.anm");
  EXPECT_STREQ(world->pendingComics, "intro.anm");
  world->SetPendingComics("");
  // An empty comics name is stored as null, not as an empty string.
  EXPECT_EQ(world->pendingComics, nullptr);
}

TEST_F(WorldObjectTest, ClearEmptiesTheWorldAndKeepsScoresAndProgress) {
  WorldValueGen gen;
  wbBuildFullWorld(*world, gen);
  world->RefreshShownTargets();
  world->score = 500;
  world->gameProgress = 3;
  world->loadRuntimeState = 1;
  world->plasmatronItem = world->inventory->CreateObject(world->inventory->FindDesc("Plasmatron"));
  world->carriedItem = world->plasmatronItem;
  CMap* map = world->map;
  CInventory* inv = world->inventory;
  // Clear empties the map and the inventory but keeps the same objects. Score, progress and
  // loadRuntimeState survive, currentLevel goes back to -1 and the map is enabled again.
  world->Clear();
  EXPECT_EQ(world->levels.GetSize(), 0);
  EXPECT_EQ(world->targets.GetSize(), 0);
  EXPECT_EQ(world->triggers.GetSize(), 0);
  EXPECT_EQ(world->shownTargets.GetSize(), 0);
  EXPECT_EQ(world->plasmatronItem, nullptr);
  EXPECT_EQ(world->carriedItem, nullptr);
  EXPECT_EQ(world->currentLevel, -1);
  EXPECT_EQ(world->mapEnabled, 1);
  EXPECT_EQ(world->map, map);
  EXPECT_EQ(world->inventory, inv);
  EXPECT_EQ(inv->descs.GetSize(), 0);
  EXPECT_EQ(map->buildings.GetSize(), 0);
  EXPECT_FLOAT_EQ(world->score, 500);
  EXPECT_EQ(world->gameProgress, 3);
  EXPECT_EQ(world->loadRuntimeState, 1);
}

TEST_F(WorldObjectTest, OnlyTheFirstWorldIsCurrent) {
  // Making a second world must leave the global pointing at the fixture's first world.
  CTriggerSystem second;
  EXPECT_EQ(g_TriggerSystem, world);
}

}  // namespace
