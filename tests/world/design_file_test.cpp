// The design file: round trips, run-time fields, string encoding, fix-ups after loading, and
// damaged files that must fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/host_sys.h"
#include "platform/log.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "support/temp_dir.h"
#include "support/world_builder.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/trigger_condition.h"

namespace {

// Fixture on WorldTest: FullBytes fills the fixture's own world and saves it, and LoadInto reads
// bytes into a separate CTriggerSystem, so each test compares what was saved with what a fresh
// world loads.
class DesignFileTest : public WorldTest {
 protected:
  // Saves the full world and returns its bytes.
  std::vector<unsigned char> FullBytes() {
    WorldValueGen gen;
    wbBuildFullWorld(*world, gen);
    // The log's tip fields are set before the save; the round-trip test then expects "Tip_Start"
    // to be asked for once on a run-time load, and the design-only test expects no tip at all.
    log.tipName = "Tip_Start";
    log.tipShown = 1;
    return wbSaveBytes(*world);
  }

  // Loads bytes into a second, fresh world with the given run-time flag.
  int LoadInto(CTriggerSystem& w, const std::vector<unsigned char>& bytes, int runtime) {
    // The flag goes on the receiving world before the load, because it decides whether the file's
    // run-time fields are applied or dropped.
    w.loadRuntimeState = runtime;
    // The path only labels messages: the damage tests look for "data\\test.tsf" in the box text
    // and in the log. A result of 1 means loaded, 0 means the load failed.
    return designLoadBytes(&w, bytes.data(), int(bytes.size()), "data\\test.tsf");
  }
};

TEST_F(DesignFileTest, FullWorldRoundTripsByteIdenticalWithRuntimeState) {
  std::vector<unsigned char> first = FullBytes();
  ASSERT_GT(first.size(), 1000u);
  CTriggerSystem second;
  ASSERT_EQ(LoadInto(second, first, 1), 1);
  std::vector<unsigned char> again = wbSaveBytes(second);
  // Byte equality after a second save means every field, run-time ones included, survived the
  // loader.
  EXPECT_EQ(again, first);
  // The tip named in the file was asked for once, with run-time state on.
  EXPECT_EQ(log.tipsShown, std::vector<std::string>{"Tip_Start"});
  second.Clear();
}

TEST_F(DesignFileTest, LoadScriptReadsTheFileFromDisk) {
  std::vector<unsigned char> first = FullBytes();
  TempDir dir;
  writeFile(dir.file("test.tsf"), first);
  CTriggerSystem second;
  second.loadRuntimeState = 1;
  // The load is judged by the two levels of the full world and by a re-save equal to the file's
  // bytes.
  second.LoadScript(dir.file("test.tsf").c_str());
  EXPECT_EQ(second.levels.GetSize(), 2);
  EXPECT_EQ(wbSaveBytes(second), first);
  second.Clear();
}

TEST_F(DesignFileTest, WithoutRuntimeStateTheRuntimeFieldsAreDropped) {
  std::vector<unsigned char> first = FullBytes();
  CTriggerSystem w;
  ASSERT_EQ(LoadInto(w, first, 0), 1);

  // Design fields arrive; every run-time field is at its default.
  EXPECT_EQ(w.mapEnabled, 0);
  EXPECT_EQ(w.plasmatronFilled, 1);
  EXPECT_FLOAT_EQ(w.plasmatronReady, 0.75f);
  EXPECT_EQ(w.currentLevel, -1);
  ASSERT_EQ(w.levels.GetSize(), 2);
  // Each level comes back with done, failed and every fire count at zero, although the full
  // world's level A was saved done and failed with a fire count of 3.
  for (CLevel* l : w.levels) {
    EXPECT_EQ(l->enabled, 1);
    EXPECT_EQ(l->done, 0);
    EXPECT_EQ(l->failed, 0);
    EXPECT_EQ(l->hintCost, 7);
    for (CTrigger* t : l->triggers) EXPECT_EQ(t->fireCount, 0);
    for (CObject* o : l->objects) {
      ASSERT_NE(o->GetCurrentState(), nullptr);
      EXPECT_STREQ(o->GetCurrentState()->name, "Idle01");  // the default, not "Open"
    }
    ASSERT_EQ(l->subLevels.GetSize(), 1);
    EXPECT_EQ(l->subLevels[0]->done, 0);
  }
  for (CTrigger* t : w.triggers) {
    EXPECT_EQ(t->fireCount, 0);
    EXPECT_EQ(t->onceOnly, 1);
  }
  ASSERT_EQ(w.targets.GetSize(), 2);
  // Targets come back open, unseen and without a slot (slotIndex -1), and each object description
  // keeps its needed count of 3 with found back at 0.
  for (CTarget* t : w.targets) {
    EXPECT_EQ(t->active, 1);
    EXPECT_EQ(t->closed, 0);
    EXPECT_FLOAT_EQ(t->appearance, 0.0f);
    EXPECT_FLOAT_EQ(t->panelPos[0], 678.0f);
    EXPECT_FLOAT_EQ(t->panelDest[1], 557.0f);
    EXPECT_FLOAT_EQ(t->slideSpeed, 300.0f);
    EXPECT_FLOAT_EQ(t->slideMaxSpeed, 1000.0f);
    EXPECT_EQ(t->slotIndex, -1);
    EXPECT_NE(t->closeSound, nullptr);  // read after the dropped fields: the position held
    for (CTargetObjectToFindDesc* d : t->objects) {
      EXPECT_EQ(d->needed, 3);
      EXPECT_EQ(d->found, 0);
      EXPECT_NE(d->spareSpriteFile, nullptr);
    }
  }
  // Held items are dropped while the three item descriptions stay.
  EXPECT_EQ(w.inventory->items.GetSize(), 0);
  EXPECT_EQ(w.inventory->descs.GetSize(), 3);
  EXPECT_TRUE(log.tipsShown.empty());
  ASSERT_NE(w.map, nullptr);
  EXPECT_EQ(w.map->buildings.GetSize(), 3);
  EXPECT_EQ(w.map->decorations.GetSize(), 2);
  w.Clear();
}

TEST_F(DesignFileTest, RuntimeStateRestoresTheRuntimeFields) {
  std::vector<unsigned char> first = FullBytes();
  CTriggerSystem w;
  ASSERT_EQ(LoadInto(w, first, 1), 1);
  // With run-time state on, the saved values return: done and failed, a fire count of 3, the
  // "Open" state, target B's closed flag, slot 4 and found count, and two held items.
  CLevel* a = w.FindLevel("Level_A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(w.GetCurrentLevel(), a);  // the start level, kept on its level by the sort
  EXPECT_EQ(a->done, 1);
  EXPECT_EQ(a->failed, 1);
  EXPECT_EQ(a->triggers[0]->fireCount, 3);
  EXPECT_STREQ(a->objects[0]->GetCurrentState()->name, "Open");
  CTarget* t = w.FindTarget("Target_B");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->closed, 1);
  EXPECT_EQ(t->slotIndex, 4);
  EXPECT_EQ(t->objects[1]->found, 2);
  EXPECT_EQ(w.inventory->items.GetSize(), 2);
  w.Clear();
}

TEST_F(DesignFileTest, LoadedListsAreSortedAndFoundWhateverTheFileOrder) {
  // Levels added out of order, names in byte order (upper case before lower case, Cyrillic
  // 1251 bytes after ASCII).
  for (const char* n : {"zeta", "Alpha", "\xD3\xF0\xEE\xE2\xE5\xED\xFC", "beta"}) wbAddLevel(*world, n);
  wbAddTarget(*world, "t2", 0, {});
  wbAddTarget(*world, "t1", 0, {});
  std::vector<unsigned char> bytes = wbSaveBytes(*world);
  CTriggerSystem w;
  ASSERT_EQ(LoadInto(w, bytes, 0), 1);
  ASSERT_EQ(w.levels.GetSize(), 4);
  // The sort compares bytes as unsigned: 'A' (0x41) comes before 'b' (0x62) and 'z' (0x7A), and
  // the name whose first byte is 0xD3 comes after every ASCII name.
  EXPECT_STREQ(w.levels[0]->name, "Alpha");
  EXPECT_STREQ(w.levels[1]->name, "beta");
  EXPECT_STREQ(w.levels[2]->name, "zeta");
  EXPECT_STREQ(w.levels[3]->name, "\xD3\xF0\xEE\xE2\xE5\xED\xFC");
  for (const char* n : {"zeta", "Alpha", "\xD3\xF0\xEE\xE2\xE5\xED\xFC", "beta"}) {
    EXPECT_NE(w.FindLevel(n), nullptr) << n;
  }
  // The targets were added as t2 then t1; after loading, t1 is first.
  EXPECT_STREQ(w.targets[0]->nameKey, "t1");
  w.Clear();
}

TEST_F(DesignFileTest, PendingEnableIsPromotedBeforeSaving) {
  CLevel* l = wbAddLevel(*world, "L");
  CTrigger* t = wbAddTrigger(l, "T", nullptr);
  t->enabled = 0;
  t->pendingEnable = 1;
  // Saving changes the source world: the pending enable becomes enabled = 1 before the trigger is
  // written, so the loaded copy starts enabled.
  std::vector<unsigned char> bytes = wbSaveBytes(*world);
  EXPECT_EQ(t->enabled, 1);
  EXPECT_EQ(t->pendingEnable, 0);
  CTriggerSystem w;
  ASSERT_EQ(LoadInto(w, bytes, 0), 1);
  EXPECT_EQ(w.levels[0]->triggers[0]->enabled, 1);
  w.Clear();
}

TEST_F(DesignFileTest, MissingFileLeavesTheWorldAsItWasWithoutMessage) {
  wbAddLevel(*world, "Kept");
  // A missing file is not treated as damage: the world keeps its one level and no message box
  // appears, where a damaged file shows exactly one.
  int boxes = hostMessageBoxCount();
  TempDir dir;
  world->LoadScript(dir.file("absent.tsf").c_str());
  EXPECT_EQ(world->levels.GetSize(), 1);
  EXPECT_EQ(hostMessageBoxCount(), boxes);
}

TEST_F(DesignFileTest, PlasmatronItemComesFromItsDescriptionAndGoesWithoutIt) {
  wbAddItemDesc(*world, "Plasmatron");
  std::vector<unsigned char> with = wbSaveBytes(*world);
  world->inventory->Clear();
  std::vector<unsigned char> without = wbSaveBytes(*world);

  CTriggerSystem w;
  ASSERT_EQ(LoadInto(w, with, 0), 1);
  ASSERT_NE(w.plasmatronItem, nullptr);
  EXPECT_STREQ(w.plasmatronItem->name, "Plasmatron");
  EXPECT_EQ(w.plasmatronItem->slot, 100);
  // Loading into the same world again must drop every pointer to the old item: the file without
  // the description leaves plasmatronItem and carriedItem null.
  w.carriedItem = w.plasmatronItem;
  ASSERT_EQ(LoadInto(w, without, 0), 1);
  EXPECT_EQ(w.plasmatronItem, nullptr);
  EXPECT_EQ(w.carriedItem, nullptr);
  w.Clear();
}

// A file of header, one level record of the given bytes and no other records; room zero bytes
// follow.
std::vector<unsigned char> withOneLevel(const std::function<void(CDesignWriter&)>& level, size_t room = 256) {
  CDesignWriter w;
  w.WriteInt(1);
  w.WriteInt(0);
  w.WriteFloat(0.0f);
  w.WriteInt(1);
  level(w);
  for (int i = 0; i < 3; ++i) w.WriteInt(0);  // targets, triggers, start level
  w.WriteInt(0);                              // no inventory
  w.WriteInt(0);                              // no map
  w.WriteInt(0);                              // no tip
  std::vector<unsigned char> b = w.Bytes();
  // The zero room gives count checks bytes to measure against and is itself left over after a
  // whole record; a room of 0 makes the file end at the last field.
  b.resize(b.size() + room);
  return b;
}


// Every non-positive length, zero or as low as -100000, must give a null name without failing the
// load.
TEST_F(DesignFileTest, EmptyAndNegativeStringLengthsReadAsNull) {
  struct Case {
    int32_t length;
  } cases[] = {{0}, {-1}, {-100000}};
  for (const Case& c : cases) {
    // The level record as the loader reads it: three ints, the name, the title, four counts, an
    // int, five strings and a final int.
    std::vector<unsigned char> bytes = withOneLevel([&](CDesignWriter& w) {
      w.WriteInt(1);
      w.WriteInt(0);
      w.WriteInt(0);
      w.WriteInt(c.length);  // name: no bytes follow
      w.WriteString("Title");
      for (int i = 0; i < 4; ++i) w.WriteInt(0);  // triggers, triggers, objects, sub-levels
      w.WriteInt(0);
      for (int i = 0; i < 5; ++i) w.WriteString(nullptr);
      w.WriteInt(1);
    }, 0);
    CTriggerSystem w;
    ASSERT_EQ(LoadInto(w, bytes, 0), 1) << c.length;
    ASSERT_EQ(w.levels.GetSize(), 1);
    EXPECT_EQ(w.levels[0]->name, nullptr);
    EXPECT_STREQ(w.levels[0]->titleKey, "Title");  // only the 4 length bytes were consumed
    w.Clear();
  }
}

TEST_F(DesignFileTest, NullAndEmptyStringsWriteAsLengthZero) {
  CDesignWriter w;
  w.WriteString(nullptr);
  w.WriteString("");
  w.WriteString("ab");
  // Lengths are four bytes, little-endian, with no terminator after the characters: null and ""
  // both give 0,0,0,0, and "ab" gives 2,0,0,0 then 'a','b'.
  std::vector<unsigned char> expect = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'};
  EXPECT_EQ(w.Bytes(), expect);
}

TEST_F(DesignFileTest, ActionStringsFollowTheRecordOrder) {
  CTriggerAction a;
  a.x = 1.5f;
  a.y = -2.0f;
  int i = 0;
  // Letters follow kMemoryOrder: its first field gets 'A', the second 'B', and so on, so each
  // letter names a field's memory position.
  for (CTriggerAction::StringField f : CTriggerAction::kMemoryOrder) {
    char buf[8] = {char('A' + i++), 0};
    a.*f = nameDup(buf);
  }
  CDesignWriter w;
  a.Save(w);
  const std::vector<unsigned char>& b = w.Bytes();
  // 8 leading bytes plus 26 one-letter strings of 5 bytes each (four length bytes and the letter):
  // 8 + 130 = 138.
  ASSERT_EQ(b.size(), 8u + 26u * 5u);
  // String k of the record starts at 8 + 5k and holds one letter.
  auto letterAt = [&](int k) { return char(b[size_t(8 + 5 * k + 4)]); };
  EXPECT_EQ(letterAt(0), 'C');   // objectName first
  EXPECT_EQ(letterAt(1), 'A');   // tipName
  EXPECT_EQ(letterAt(2), 'B');   // tipVerb
  EXPECT_EQ(letterAt(19), 'T');  // foundObjectName
  EXPECT_EQ(letterAt(20), 'V');  // itemName (flyerSprite, 'U', skipped)
  EXPECT_EQ(letterAt(25), 'U');  // flyerSprite last
  CDesignReader r(b.data(), int(b.size()), "t");
  CTriggerAction back;
  back.Load(r);
  ASSERT_TRUE(r.Ok());
  // No bytes left means Load read exactly what Save wrote, and every string below returns to its
  // own field despite the reordering.
  EXPECT_EQ(r.Left(), 0);
  EXPECT_FLOAT_EQ(back.x, 1.5f);
  EXPECT_FLOAT_EQ(back.y, -2.0f);
  for (CTriggerAction::StringField f : CTriggerAction::kMemoryOrder) EXPECT_STREQ(back.*f, a.*f);
}

// Damaged files.

std::string g_lastBoxText;

// One damaged level record: what labels the trace, reason is text the message box must contain,
// and level writes the record's bytes.
struct Damage {
  const char* what;
  const char* reason;
  std::function<void(CDesignWriter&)> level;
};

TEST_F(DesignFileTest, ImpossibleCountsLengthsAndNestingFailCleanly) {
  std::vector<Damage> cases = {
      // A whole level record: the zero bytes behind the records are left over.
      {"bytes after the last record", "bytes are left after the last record",
       [](CDesignWriter& w) {
         // A complete, valid level record; the 256 zero bytes of room behind it are what nothing
         // reads.
         for (int i = 0; i < 3; ++i) w.WriteInt(0);
         w.WriteString("L");
         w.WriteString(nullptr);
         for (int i = 0; i < 5; ++i) w.WriteInt(0);
         for (int i = 0; i < 5; ++i) w.WriteString(nullptr);
         w.WriteInt(0);
       }},
      {"string longer than the file", "a string is longer than the bytes left",
       [](CDesignWriter& w) {
         w.WriteInt(1);
         w.WriteInt(0);
         w.WriteInt(0);
         // 0x7FFFFFF0 is 2147483632 bytes, far more than the roughly 256 left.
         w.WriteInt(0x7FFFFFF0);
       }},
      {"huge trigger count", "a record count is larger than the bytes left can hold",
       [](CDesignWriter& w) {
         for (int i = 0; i < 3; ++i) w.WriteInt(0);
         w.WriteString("L");
         w.WriteString("T");
         // 0x10000000 is 268435456 trigger records.
         w.WriteInt(0x10000000);
       }},
      {"object count one more than the bytes hold", "a record count is larger than the bytes left can hold",
       [](CDesignWriter& w) {
         for (int i = 0; i < 3; ++i) w.WriteInt(0);
         w.WriteString("L");
         w.WriteString("T");
         w.WriteInt(0);
         w.WriteInt(0);
         w.WriteInt(300 * 1000 / 24);  // the 256 bytes of room hold far fewer objects
       }},
      {"sub-levels nested past the limit", "records are nested too deeply",
       [](CDesignWriter& w) {
         // d runs from 0 to DESIGN_MAX_NESTING + 1, so DESIGN_MAX_NESTING + 2 levels each announce
         // one sub-level, nesting past the limit.
         for (int d = 0; d <= DESIGN_MAX_NESTING + 1; ++d) {
           for (int i = 0; i < 3; ++i) w.WriteInt(0);
           w.WriteString("L");
           w.WriteString(nullptr);
           w.WriteInt(0);
           w.WriteInt(0);
           w.WriteInt(0);
           w.WriteInt(1);  // one sub-level follows
         }
         // 6400 zero ints (25600 bytes) leave the counts ample room, so the failure comes from
         // depth and not from a count too large for the bytes left.
         for (int i = 0; i < 64 * 100; ++i) w.WriteInt(0);  // room for the counts
       }},
      {"conditions nested past the limit", "records are nested too deeply",
       [](CDesignWriter& w) {
         for (int i = 0; i < 3; ++i) w.WriteInt(0);
         w.WriteString("L");
         w.WriteString(nullptr);
         w.WriteInt(1);  // one event trigger
         w.WriteInt(1);
         w.WriteString("T");
         for (int i = 0; i < 5; ++i) w.WriteInt(0);  // once, fires, 3 strings
         w.WriteInt(1);                              // has condition
         // As with the sub-levels, DESIGN_MAX_NESTING + 2 COND_ALL conditions each hold one child:
         // its type, 18 zero fields and a child count of 1.
         for (int d = 0; d <= DESIGN_MAX_NESTING + 1; ++d) {
           w.WriteInt(COND_ALL);
           for (int i = 0; i < 18; ++i) w.WriteInt(0);
           w.WriteInt(1);  // one child
         }
         for (int i = 0; i < 20 * 100; ++i) w.WriteInt(0);
       }},
  };
  // The backend keeps each box's text for the checks below; it is removed again after the loop.
  hostSetMessageBoxBackend([](const char* text, const char*, unsigned) {
    g_lastBoxText = text;
    return 1;
  });
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    g_lastBoxText.clear();
    std::vector<unsigned char> bytes = withOneLevel(c.level);
    CTriggerSystem w;
    // mapEnabled is set to 0 first, so reading 1 afterwards shows that the failed load cleared the
    // world.
    w.mapEnabled = 0;
    int boxes = hostMessageBoxCount();
    EXPECT_EQ(LoadInto(w, bytes, 1), 0);
    EXPECT_EQ(hostMessageBoxCount(), boxes + 1);
    EXPECT_EQ(w.levels.GetSize(), 0);
    EXPECT_EQ(w.mapEnabled, 1);  // cleared
    EXPECT_NE(g_lastBoxText.find("data\\test.tsf"), std::string::npos) << g_lastBoxText;
    EXPECT_NE(g_lastBoxText.find(c.reason), std::string::npos) << g_lastBoxText;
  }
  hostSetMessageBoxBackend(nullptr);
}

TEST_F(DesignFileTest, DamageIsLoggedWithTheFileAndOffset) {
  TempDir dir(true);
  // The log is closed before logging is switched on and again after the load, before the file is
  // read; the switch is then put back for later tests.
  logClose();
  int savedLog = g_LogEnabled;
  g_LogEnabled = 1;
  // The first field reads as 1 from four bytes; the two bytes left can't hold the next four-byte
  // field, which starts at offset 4, the offset the log must report.
  std::vector<unsigned char> bytes = {1, 0, 0, 0, 0, 0};  // ends inside the second field
  CTriggerSystem w;
  EXPECT_EQ(designLoadBytes(&w, bytes.data(), int(bytes.size()), "data\\test.tsf"), 0);
  logClose();
  g_LogEnabled = savedLog;
  std::string text = readFile(dir.file("gerr.log"));
  EXPECT_NE(text.find("data\\test.tsf"), std::string::npos) << text;
  EXPECT_NE(text.find("offset 4"), std::string::npos) << text;
}

TEST_F(DesignFileTest, ATruncatedFileNeverCrashesAndLeavesTheWorldCleared) {
  std::vector<unsigned char> full = FullBytes();
  // Every offset near the start and the end, and a stride through the middle.
  std::vector<size_t> offsets;
  // Every offset in the first and last 300 bytes, plus each multiple of 37 between; i stays below
  // the size, so no cut is the whole file.
  for (size_t i = 0; i < full.size(); ++i) {
    if (i < 300 || i + 300 > full.size() || i % 37 == 0) offsets.push_back(i);
  }
  int boxes = hostMessageBoxCount();
  for (size_t n : offsets) {
    std::vector<unsigned char> cut(full.begin(), full.begin() + long(n));
    CTriggerSystem w;
    w.loadRuntimeState = 1;
    // Every cut must fail, even one ending on a record boundary, and nothing read before the end
    // may remain.
    ASSERT_EQ(designLoadBytes(&w, cut.data(), int(cut.size()), "data\\test.tsf"), 0) << n;
    ASSERT_EQ(w.levels.GetSize(), 0) << n;
    ASSERT_EQ(w.targets.GetSize(), 0) << n;
    ASSERT_EQ(w.triggers.GetSize(), 0) << n;
    ASSERT_EQ(w.inventory->items.GetSize() + w.inventory->descs.GetSize(), 0) << n;
    ASSERT_EQ(w.map->buildings.GetSize() + w.map->routeGraphs.GetCount(), 0) << n;
    ASSERT_EQ(w.plasmatronItem, nullptr) << n;
    ASSERT_EQ(w.currentLevel, -1) << n;
  }
  EXPECT_EQ(hostMessageBoxCount(), boxes + int(offsets.size()));
}

}  // namespace
