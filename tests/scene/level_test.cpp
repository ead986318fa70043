// Levels: name lookups over sorted lists, sub-level and event lookups, parent links, and
// the level record.
#include <gtest/gtest.h>

#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "support/world_builder.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger.h"

namespace {

using LevelTest = WorldTest;

// Triggers are added unsorted; the level keeps them ordered by unsigned byte comparison, and
// FindTrigger searches that order. Worked order: 'A'=0x41, 'B'=0x42, '_'=0x5F, 'a'=0x61, 'b'=0x62,
// then the 0xC0 byte.
TEST_F(LevelTest, TriggerSearchUsesByteOrderAfterSorting) {
  CLevel* l = wbAddLevel(*world, "L");
  // Byte order: upper case before lower case, 1251 Cyrillic bytes (0xC0+) after ASCII.
  const char* names[] = {"b", "B", "\xC0\xE1", "a", "_x", "A1"};
  for (const char* n : names) wbAddTrigger(l, n, nullptr);
  const char* sorted[] = {"A1", "B", "_x", "a", "b", "\xC0\xE1"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(l->triggers[i]->name, sorted[i]);
  for (const char* n : names) {
    ASSERT_NE(l->FindTrigger(n), nullptr) << n;
    EXPECT_STREQ(l->FindTrigger(n)->name, n);
  }
  // A name that is absent, empty or null finds nothing, and plain triggers are not in the
  // event-trigger list.
  EXPECT_EQ(l->FindTrigger("c"), nullptr);
  EXPECT_EQ(l->FindTrigger(""), nullptr);
  EXPECT_EQ(l->FindTrigger(nullptr), nullptr);
  EXPECT_EQ(l->FindEventTrigger("a"), nullptr);
}

TEST_F(LevelTest, AnEntryWithoutNameStopsTheSearch) {
  CLevel* l = wbAddLevel(*world, "L");
  wbAddTrigger(l, "a", nullptr);
  wbAddTrigger(l, "m", nullptr);
  wbAddTrigger(l, "z", nullptr);
  nameFree(l->triggers[1]->name);  // the first probe meets the unnamed entry
  // Both names exist, yet the search stops at the unnamed middle entry instead of skipping it.
  EXPECT_EQ(l->FindTrigger("z"), nullptr);
  EXPECT_EQ(l->FindTrigger("a"), nullptr);
}

// Lookup by name descends into nested sub-levels and is case sensitive.
TEST_F(LevelTest, ObjectsAreFoundByNameEventOrSubLevel) {
  CLevel* l = wbAddLevel(*world, "L");
  CObject* key = wbAddObject(l, "Key", "Idle01");
  CLevel* sub = wbAddSubLevel(l, "Drawer");
  CObject* coin = wbAddObject(sub, "Coin", "Idle01");
  CLevel* deep = wbAddSubLevel(sub, "Box");
  CObject* ring = wbAddObject(deep, "Ring", "Idle01");
  wbAddObject(l, "MDOWN_OBJ", "Idle01");

  EXPECT_EQ(l->FindObjectByEvent("Key"), key);
  EXPECT_EQ(l->FindObjectByEvent("Coin"), coin);
  EXPECT_EQ(l->FindObjectByEvent("Ring"), ring);  // objects: sub-levels recursively
  EXPECT_EQ(l->FindObjectByEvent("key"), nullptr);
  // An object named like an event name is never found by that name.
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ"), nullptr);
  // Event names resolve to the level's pressed and hovered records, so they give an object only
  // once a record is set; MDOWN_OBJ_HL has no record here and finds nothing.
  l->pressObj = key;
  l->hoverHlfp = coin;
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ"), key);
  EXPECT_EQ(l->FindObjectByEvent("MMOVE_OBJ_HLFP"), coin);
  EXPECT_EQ(l->FindObjectByEvent("MDOWN_OBJ_HL"), nullptr);

  // FindLevel: itself or a direct sub-level only.
  EXPECT_EQ(l->FindLevel("L"), l);
  EXPECT_EQ(l->FindLevel("Drawer"), sub);
  // Box is a grandchild, so it is out of FindLevel's reach.
  EXPECT_EQ(l->FindLevel("Box"), nullptr);
}

// The level is saved once and loaded twice, with the run-time flag off and then on; done and
// failed survive only when it is on.
TEST_F(LevelTest, LoadSortsLinksParentsAndAppliesRuntimeFieldsOnlyWhenAsked) {
  CLevel src("Scene");
  src.enabled = 1;
  src.done = 1;
  src.failed = 1;
  wbAddTrigger(&src, "z", nullptr);
  wbAddTrigger(&src, "a", nullptr);
  CObject* child = wbAddObject(&src, "Lid", "Idle01");
  child->parentName = nameDup("Chest");
  CLevel* sub = wbAddSubLevel(&src, "Inside");
  wbAddObject(sub, "Chest", "Idle01");
  CDesignWriter w;
  src.Save(w);

  for (int runtime : {0, 1}) {
    // A fresh reader is made each pass over the same saved bytes.
    CDesignReader r(w.Bytes().data(), int(w.Bytes().size()), "t");
    r.runtime = runtime;
    CLevel l;
    l.Load(r);
    ASSERT_TRUE(r.Ok());
    // Nothing is left unread, so Load consumes exactly what Save wrote.
    EXPECT_EQ(r.Left(), 0);
    EXPECT_EQ(l.done, runtime);
    EXPECT_EQ(l.failed, runtime);
    // Trigger z was added first, so a leading "a" shows the list is sorted again on load.
    EXPECT_STREQ(l.triggers[0]->name, "a");
    ASSERT_EQ(l.subLevels.GetSize(), 1);
    EXPECT_EQ(l.subLevels[0]->parent, &l);
    EXPECT_EQ(l.subLevels[0]->isRoot, 0);
    // The lid's parent lies in the sub-level.
    CObject* lid = l.FindObjectByEvent("Lid");
    ASSERT_NE(lid, nullptr);
    // The parent name resolves across levels, to the Chest inside the sub-level.
    EXPECT_EQ(lid->parent, l.FindObjectByEvent("Chest"));
  }
}

TEST_F(LevelTest, AParentNameMatchingNothingLeavesNoParent) {
  CLevel* l = wbAddLevel(*world, "L");
  CObject* o = wbAddObject(l, "Lid", "Idle01");
  o->parentName = nameDup("Nothing");
  l->LinkObjectParents();
  // An unmatched parent name leaves the parent null.
  EXPECT_EQ(o->parent, nullptr);
}

TEST_F(LevelTest, TwoObjectsWithOneNameStayIndexedAndOneIsFound) {
  CLevel* l = wbAddLevel(*world, "L");
  CObject* a = wbAddObject(l, "Twin", "Idle01");
  CObject* b = wbAddObject(l, "Twin", "Idle02");
  // Duplicate names are both kept in the index; a lookup returns one of them, either may come
  // back.
  EXPECT_EQ(l->objectIndex.GetSize(), 2);
  CObject* found = l->FindObjectByEvent("Twin");
  EXPECT_TRUE(found == a || found == b);
}

}  // namespace
