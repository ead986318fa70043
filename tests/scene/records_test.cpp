// Scene records: each record kind saved, loaded and saved again gives the same bytes; the
// choices made while loading (current state, held items, map indices and hero place).
#include <gtest/gtest.h>

#include <functional>

#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "support/world_builder.h"
#include "world/design_io.h"
#include "world/names.h"

namespace {

using RecordTest = WorldTest;

// Returns the bytes a record writes when saved into a fresh writer.
template <class T>
std::vector<unsigned char> saved(const T& record) {
  CDesignWriter w;
  const_cast<T&>(record).Save(w);
  return w.Bytes();
}

// Reads the saved bytes back with runtime set and the global trigger system as world. The load
// must succeed and use every byte, and the copy must save to identical bytes.
template <class T>
void expectRoundTrip(const T& record, const char* what) {
  std::vector<unsigned char> first = saved(record);
  CDesignReader r(first.data(), int(first.size()), what);
  r.runtime = 1;
  r.world = g_TriggerSystem;
  T copy;
  copy.Load(r);
  ASSERT_TRUE(r.Ok()) << what << ": " << r.Error();
  EXPECT_EQ(r.Left(), 0) << what;
  EXPECT_EQ(saved(copy), first) << what;
}

// The full world fills every record kind, from a single state up to the map, and each one is
// checked on its own.
TEST_F(RecordTest, EveryRecordKindRoundTrips) {
  WorldValueGen gen;
  wbBuildFullWorld(*world, gen);
  CLevel* level = world->levels[0];
  expectRoundTrip(*level->objects[0]->states[1], "state");
  expectRoundTrip(*level->objects[1], "object");
  expectRoundTrip(*level, "level");
  expectRoundTrip(*world->targets[0], "target");
  expectRoundTrip(*world->targets[0]->objects[1], "object to find");
  expectRoundTrip(*world->inventory->items[0], "held item");
  expectRoundTrip(*world->inventory->descs[1], "item description");
  expectRoundTrip(*world->inventory, "inventory");
  expectRoundTrip(*world->map->buildings[1], "map object");
  expectRoundTrip(*world->map->routeGraphs[0], "route graph");
  expectRoundTrip(*world->map, "map");
}

// A deep copy saves to the same bytes and shares no string with its source.
template <class T>
void expectCloneSavesTheSame(const T& record, const char* what) {
  // Clone returns a new object, which the test deletes after comparing the saved bytes.
  T* copy = record.Clone();
  EXPECT_EQ(saved(*copy), saved(record)) << what;
  delete copy;
}

TEST_F(RecordTest, ClonesSaveTheSameBytes) {
  WorldValueGen gen;
  wbBuildFullWorld(*world, gen);
  CLevel* level = world->levels[0];
  expectCloneSavesTheSame(*level->objects[0]->states[1], "state");
  expectCloneSavesTheSame(*level->objects[1], "object");
  expectCloneSavesTheSame(*world->targets[1], "target");
  expectCloneSavesTheSame(*world->inventory->items[1], "held item");
  expectCloneSavesTheSame(*world->inventory, "inventory");
  expectCloneSavesTheSame(*world->map->buildings[2], "map object");
  expectCloneSavesTheSame(*world->map, "map");
  // The clone's name is its own string, not the source's pointer, and the clone has no parent
  // link.
  CObject* copy = level->objects[1]->Clone();
  EXPECT_NE(copy->name, level->objects[1]->name);
  EXPECT_EQ(copy->parent, nullptr);
  delete copy;
}

// Saves an object that has the given default state and states, then swaps the trailing
// current-state string for current, which may be null.
std::vector<unsigned char> objectWithStates(const char* defaultState, const char* current,
                                            std::vector<const char*> states) {
  CObject o;
  o.name = nameDup("Box");
  o.defaultState = nameDup(defaultState);
  for (const char* s : states) wbAddState(&o, s);
  CDesignWriter w;
  o.Save(w);
  // The saved current-state name is the last string: replace it.
  std::vector<unsigned char> b = w.Bytes();
  // The last 4 bytes are what this test treats as the saved current-state string.
  b.erase(b.end() - 4, b.end());
  CDesignWriter tail;
  tail.WriteString(current);
  b.insert(b.end(), tail.Bytes().begin(), tail.Bytes().end());
  return b;
}

// Without runtime the stored name is ignored and the default wins. With runtime a stored name that
// exists wins. A default that names no state gives no current state. An unknown stored name falls
// back to the default, or to the first sorted state when there is no default.
TEST_F(RecordTest, ObjectChoosesItsCurrentState) {
  struct Case {
    const char* name;
    const char* def;
    const char* current;
    int runtime;
    const char* expect;  // null: no current state
  } cases[] = {
      {"default state", "Idle02", "Open", 0, "Idle02"},
      {"stored state with run-time state", "Idle02", "Open", 1, "Open"},
      {"no stored state falls back to default", "Idle02", nullptr, 1, "Idle02"},
      {"no default: first state", nullptr, nullptr, 0, "Idle01"},
      {"unknown default: none", "Missing", nullptr, 0, nullptr},
      {"unknown stored state: the default", "Idle02", "Missing", 1, "Idle02"},
      {"unknown stored state, no default: first state", nullptr, "Missing", 1, "Idle01"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> b = objectWithStates(c.def, c.current, {"Open", "Idle02", "Idle01"});
    CDesignReader r(b.data(), int(b.size()), "t");
    r.runtime = c.runtime;
    CObject o;
    o.Load(r);
    ASSERT_TRUE(r.Ok()) << c.name;
    EXPECT_STREQ(o.states[0]->name, "Idle01") << c.name;  // sorted
    CState* s = o.GetCurrentState();
    if (c.expect) {
      ASSERT_NE(s, nullptr) << c.name;
      EXPECT_STREQ(s->name, c.expect) << c.name;
    } else {
      EXPECT_EQ(s, nullptr) << c.name;
    }
    // What is saved reads back, with run-time state, into the same choice and bytes.
    std::vector<unsigned char> first = saved(o);
    CDesignReader again(first.data(), int(first.size()), "t");
    again.runtime = 1;
    CObject copy;
    copy.Load(again);
    // Compares state indices, not pointers, since each object holds its own states.
    EXPECT_EQ(copy.currentState, o.currentState) << c.name;
    EXPECT_EQ(saved(copy), first) << c.name;
  }
}

// After sorting the order is Idle01, a, b, c: uppercase 'I' sorts before lowercase letters.
// SetStateByName gives b a posSpeed of 1 / posDuration = 0.5, puts pos at basePos and leaves the
// transform unfinished. Index 9 is refused and the current state stays b.
TEST_F(RecordTest, FindStateAndSetState) {
  CObject o;
  for (const char* s : {"c", "a", "b", "Idle01"}) wbAddState(&o, s);
  o.SortStates();
  EXPECT_EQ(o.FindState("Idle01"), 0);
  EXPECT_EQ(o.FindState("c"), 3);
  EXPECT_EQ(o.FindState("d"), -1);
  EXPECT_EQ(o.FindState(""), -1);
  CState* b = o.GetStateByName("b");
  b->posDuration = 2.0f;
  b->basePos = Point2f(5, 6);
  EXPECT_EQ(o.SetStateByName("b"), 1);
  EXPECT_FLOAT_EQ(b->posSpeed, 0.5f);
  EXPECT_FLOAT_EQ(b->pos.x, 5.0f);
  EXPECT_EQ(b->IsTransformDone(), 0);
  // Setting the current state again does not restart it.
  b->posProgress = 0.5f;
  EXPECT_EQ(o.SetState(o.currentState), 1);
  EXPECT_FLOAT_EQ(b->posProgress, 0.5f);
  EXPECT_EQ(o.SetState(9), 0);
  EXPECT_EQ(o.GetCurrentState(), b);
}

// The same saved inventory is loaded three ways. With a world but no runtime the held items are
// dropped; with runtime, or with no world, both items come back. Descriptions always load sorted,
// Knife before Rope, and FindDesc is case-sensitive.
TEST_F(RecordTest, HeldItemsOnlyWithRuntimeStateOrWithoutWorld) {
  CInventory src;
  for (const char* n : {"Rope", "Knife"}) {
    CInventoryObject* item = new CInventoryObject();
    item->name = nameDup(n);
    *src.items.At(src.items.GetSize()) = item;
    CInventoryObjectDesc* d = new CInventoryObjectDesc();
    d->name = nameDup(n);
    *src.descs.At(src.descs.GetSize()) = d;
  }
  std::vector<unsigned char> b = saved(src);
  struct Case {
    bool world;
    int runtime;
    int items;
  } cases[] = {{true, 0, 0}, {true, 1, 2}, {false, 0, 2}};
  for (const Case& c : cases) {
    CDesignReader r(b.data(), int(b.size()), "t");
    r.runtime = c.runtime;
    r.world = c.world ? world : nullptr;
    CInventory inv;
    inv.Load(r);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(inv.items.GetSize(), c.items);
    EXPECT_STREQ(inv.descs[0]->name, "Knife");
    EXPECT_NE(inv.FindDesc("Rope"), nullptr);
    EXPECT_EQ(inv.FindDesc("rope"), nullptr);
    if (c.items) {
      EXPECT_STREQ(inv.FindObject("Knife")->name, "Knife");
    }
  }
}

// objects[0] is found and objects[1] has a flyer, so the target is done for triggers but not done.
// After saving and loading, the flyer comes back as found, so back is done. It also counts as
// disappearing while appearance is 0. Closing makes IsDone 0, and IsDoneForTrigger ignores the
// active flag.
TEST_F(RecordTest, TargetSavesFlyersAsFoundAndAnswersItsStates) {
  CTarget t;
  t.active = 1;
  t.nameKey = nameDup("T");
  int fakeFlyer = 0;
  for (int i = 0; i < 2; ++i) {
    CTargetObjectToFindDesc* d = new CTargetObjectToFindDesc();
    d->name = nameDup("coin");
    *t.objects.At(i) = d;
  }
  EXPECT_EQ(t.FindObjectToFind("coin"), t.objects[0]);
  EXPECT_EQ(t.IsDoneForTrigger(), 0);
  t.objects[0]->found = 1;
  *t.objects[1]->flyers.At(0) = reinterpret_cast<CFoundObject*>(&fakeFlyer);
  EXPECT_EQ(t.IsDoneForTrigger(), 1);
  EXPECT_EQ(t.IsDone(), 0);
  EXPECT_EQ(t.IsDisappearing(), 0);

  std::vector<unsigned char> b = saved(t);
  CDesignReader r(b.data(), int(b.size()), "t");
  r.runtime = 1;
  CTarget back;
  back.Load(r);
  EXPECT_EQ(back.objects[1]->found, 1);
  EXPECT_EQ(back.IsDone(), 1);
  EXPECT_EQ(back.IsDisappearing(), 1);  // appearance 0
  back.appearance = 0.5f;
  EXPECT_EQ(back.IsDisappearing(), 0);
  back.closed = 1;
  EXPECT_EQ(back.IsDone(), 0);
  back.active = 0;
  EXPECT_EQ(back.IsDoneForTrigger(), 1);  // ignores the active flag
}

// The saved hero place (480, 250) is moved to graph 0's nearest point (500, 260), and graph 0
// becomes current. Lookups by name give Backdrop 0, Station 1 and Harbour 2, while Bird is found
// only in the decoration index. currentBuilding keeps the value it had before the load.
TEST_F(RecordTest, MapLoadIndicesAndHeroPlace) {
  WorldValueGen gen;
  wbBuildFullWorld(*world, gen);
  CMap* src = world->map;
  src->heroX = 480.0f;  // nearest point of graph 0: (500, 260)
  src->heroY = 250.0f;
  std::vector<unsigned char> b = saved(*src);

  CMap m;
  m.currentBuilding = 1;
  CDesignReader r(b.data(), int(b.size()), "t");
  m.Load(r);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(m.currentRouteGraph, 0);
  EXPECT_FLOAT_EQ(m.heroX, 500.0f);
  EXPECT_FLOAT_EQ(m.heroY, 260.0f);
  EXPECT_EQ(m.buildings[0]->backdrop, 1);
  EXPECT_EQ(m.buildings[1]->backdrop, 0);
  EXPECT_EQ(m.FindObjectIndex("Station"), 1);
  EXPECT_EQ(m.FindObjectIndex("Harbour"), 2);
  EXPECT_EQ(m.FindObjectIndex("Backdrop"), 0);
  EXPECT_EQ(m.FindDecorationIndex("Bird"), 1);
  EXPECT_EQ(m.FindObjectIndex("Bird"), -1);
  EXPECT_EQ(m.currentBuilding, 1);  // not part of the record
  // A stale index finds nothing until it is sorted again.
  *m.buildings.At(3) = new CMapObject();
  EXPECT_EQ(m.FindObjectIndex("Station"), -1);
  m.SortObjectIndex();
  EXPECT_EQ(m.FindObjectIndex("Station"), 1);

  // A second load replaces everything; no graphs leaves the current graph as it was.
  CMap empty;
  empty.heroX = 7.0f;
  std::vector<unsigned char> b2 = saved(empty);
  CDesignReader r2(b2.data(), int(b2.size()), "t");
  m.Load(r2);
  EXPECT_EQ(m.buildings.GetSize(), 0);
  EXPECT_EQ(m.routeGraphs.GetCount(), 0);
  EXPECT_EQ(m.currentRouteGraph, 0);
  EXPECT_FLOAT_EQ(m.heroX, 7.0f);
  CMap fresh;
  CDesignReader r3(b2.data(), int(b2.size()), "t");
  fresh.Load(r3);
  // A fresh map loaded from a record with no graphs has currentRouteGraph -1, which shows that the
  // 0 above was left over from the first load.
  EXPECT_EQ(fresh.currentRouteGraph, -1);
}

// Ties go to the lower index: 5 is as far from 0 as from 10, and the answer is 0; 15 gives 1. Once
// point 1 has two links, FindNearestEndPoint from 11 passes it over, and point 2 is nearer than
// point 0. An empty list gives -1.
TEST_F(RecordTest, NearestPointsPreferTheLowerIndexOnATie) {
  CMapPointList g;
  for (float x : {0.0f, 10.0f, 20.0f}) {
    CMapPoint* p = new CMapPoint();
    p->x = x;
    g.points.Add(p);
  }
  EXPECT_EQ(g.FindNearestPoint(5.0f, 0.0f), 0);
  EXPECT_EQ(g.FindNearestPoint(15.0f, 0.0f), 1);
  g.points[1]->links.Add(0);
  g.points[1]->links.Add(2);
  EXPECT_EQ(g.FindNearestEndPoint(11.0f, 0.0f), 2);
  CMapPointList none;
  EXPECT_EQ(none.FindNearestPoint(0, 0), -1);
}

}  // namespace
