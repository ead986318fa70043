// The inventory: slot geometry, the action operations with their flights, carrying and
// dropping with the mouse, hover labels and the design record's held items.
#include <gtest/gtest.h>

#include "button_fixture.h"
#include "scene/found_object.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/target.h"
#include "support/world_builder.h"

namespace {

// Adds two helpers to the HUD fixture: one registers item descriptions with chosen pictures, and
// one runs item flights until they land.
class InventoryTest : public HudTest {
 protected:
  // Dereferences the world's inventory, so it is usable only once the fixture's SetUp has built
  // the world.
  CInventory& inv() { return *world->inventory; }
  // Registers the description through the world builder, then looks it up again and overwrites its
  // icon, cursor icon and text key; the text key is the name itself, so the translation lookup
  // later uses "Key" for the item named Key.
  CInventoryObjectDesc* Desc(const char* name, const char* icon = nullptr, const char* cursor = nullptr) {
    wbAddItemDesc(*world, name);
    CInventoryObjectDesc* d = inv().FindDesc(name);
    d->icon = nameDup(icon);
    d->cursorIcon = nameDup(cursor);
    d->textKey = nameDup(name);
    return d;
  }
  // Steps until every flight of every item has landed (at most 20 s).
  int Land() {
    // 800 steps of 0.025 s each gives the 20 s limit; the count of steps taken is returned, and it
    // is 800 if something is still flying.
    int steps = 0;
    for (; steps < 800; ++steps) {
      int flying = 0;
      for (CInventoryObject* item : inv().items) {
        // Flyers are counted after each update, so the loop ends on the first step after which no
        // item of the list has a flight left.
        item->UpdateFlying(0.025f);
        flying += item->FlyerCount();
      }
      if (!flying) break;
    }
    return steps;
  }
};

// Columns are 70 apart (x 691 and 761) and rows are 68 apart, so slot 9 (row 4, right column) is
// at 287 + 4 * 68 = 559; slot 100 has a place of its own, and any other slot outside 0..9 is
// parked at (-100, -100).
TEST_F(InventoryTest, SlotCentres) {
  struct Case {
    int slot;
    float x, y;
  } cases[] = {{0, 691, 287}, {1, 761, 287}, {2, 691, 355}, {7, 761, 491}, {9, 761, 559},
               {100, 726, 189}, {-1, -100, -100}, {10, -100, -100}, {99, -100, -100}};
  for (const Case& c : cases) {
    // A fresh item for each case, so only the slot differs between cases.
    CInventoryObject item;
    item.slot = c.slot;
    Point2f p = item.GetSlotPos();
    EXPECT_EQ(p.x, c.x) << c.slot;
    EXPECT_EQ(p.y, c.y) << c.slot;
  }
}

// Each slot box runs from its centre - 30 to its centre + 29: slot 0 spans 661..720 by 257..316,
// so 660, 721 and 256 miss, and x 721..730 is a gap between the columns; slot 100's centre is no
// hit box.
TEST_F(InventoryTest, SlotBoxes) {
  struct Case {
    int x, y, slot;
  } cases[] = {{661, 257, 0}, {720, 316, 0}, {721, 257, -1}, {731, 257, 1}, {660, 257, -1}, {661, 256, -1},
               {761, 559, 9}, {790, 588, 9}, {791, 588, -1}, {790, 589, -1}, {726, 189, -1}};
  for (const Case& c : cases) EXPECT_EQ(CInventory::SlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(InventoryTest, AddingCreatesOneItemInTheFirstFreeSlot) {
  Desc("Key", "key.tga", "key_cursor.tga");
  Desc("Map", "map.tga");
  // A name with no description adds nothing.
  inv().AddObject("Nothing", nullptr);
  EXPECT_EQ(inv().items.GetSize(), 0);
  inv().AddObject("Key", nullptr);
  ASSERT_EQ(inv().items.GetSize(), 1);
  CInventoryObject* key = inv().items[0];
  EXPECT_STREQ(key->name, "Key");
  EXPECT_EQ(key->count, 1);
  EXPECT_EQ(key->slot, 0);
  EXPECT_NE(key->iconSprite, nullptr);
  EXPECT_NE(key->cursorSprite, nullptr);
  // Re-adding a held name neither makes a second item nor touches the count, so the 3 set here
  // stays 3.
  key->count = 3;
  inv().AddObject("Key", nullptr);
  EXPECT_EQ(inv().items.GetSize(), 1);
  EXPECT_EQ(key->count, 3);
  // Placing with no flight picture launches no flight, and a description without a cursor icon
  // leaves the cursor sprite null.
  inv().AddObjectAt("Map", nullptr, 10, 10);
  ASSERT_EQ(inv().items.GetSize(), 2);
  EXPECT_EQ(inv().items[1]->slot, 1);
  EXPECT_EQ(inv().items[1]->FlyerCount(), 0);
  EXPECT_EQ(inv().items[1]->cursorSprite, nullptr);
}

TEST_F(InventoryTest, FreeSlotsFillGapsAndRunOut) {
  // Twelve descriptions for ten slots, so two items can end up without a place.
  for (int i = 0; i < 12; ++i) {
    std::string name = "Item" + std::to_string(i);
    Desc(name.c_str());
  }
  for (int i = 0; i < 4; ++i) inv().AddObject(("Item" + std::to_string(i)).c_str(), nullptr);
  // Removing Item1 frees slot 1, and the search returns the lowest free slot.
  inv().RemoveObject("Item1");
  EXPECT_EQ(inv().AssignFreeSlot(), 1);
  // Item4 fills the gap at 1, and Item5..Item10 take slots 4..9, which leaves Item11 slotless.
  for (int i = 4; i < 12; ++i) inv().AddObject(("Item" + std::to_string(i)).c_str(), nullptr);
  EXPECT_EQ(inv().FindObject("Item4")->slot, 1);
  EXPECT_EQ(inv().FindObject("Item10")->slot, 9);
  // All ten taken: held, but off screen and never clicked.
  CInventoryObject* extra = inv().FindObject("Item11");
  EXPECT_EQ(extra->slot, -1);
  EXPECT_EQ(extra->GetSlotPos().x, -100.0f);
  EXPECT_EQ(inv().AssignFreeSlot(), -1);
  // A slot that frees takes it in.
  inv().RemoveObject("Item6");
  EXPECT_EQ(extra->slot, 5);
  EXPECT_EQ(inv().AssignFreeSlot(), -1);
}

TEST_F(InventoryTest, AddingFromATaskLaunchesOneFlightPerObject) {
  Desc("Coins", "coins.tga");
  // The task has three objects and gets one flight each; only object 1 has its own icon, so the
  // other two fly the item's icon.
  CTarget* task = wbAddTarget(*world, "Task", 1, {1, 2, 1});
  task->objects[1]->iconFile = nameDup("coin.tga");
  task->panelPos[0] = 100.0f;
  task->panelPos[1] = 550.0f;
  inv().AddObject("Coins", task);
  CInventoryObject* item = inv().FindObject("Coins");
  ASSERT_EQ(item->FlyerCount(), 3);
  const char* sprites[] = {"coins.tga", "coin.tga", "coins.tga"};
  for (int i = 0; i < 3; ++i) {
    CFoundObject* f = item->flyers[i];
    EXPECT_EQ(f->mode, 0);
    // Task flights start 79 apart from the panel position: x = 100, 179, 258 at y 550.
    EXPECT_EQ(f->start.x, 100.0f + 79.0f * float(i));
    EXPECT_EQ(f->start.y, 550.0f);
    EXPECT_STREQ(f->spriteFile, sprites[i]);
  }
  // One launch sound for the whole batch, not one per flight.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"bottom_panel_launch"});
  // Held already: the flights go out again, the item stays single.
  task->singleSlot = 1;
  inv().AddObject("Coins", task);
  EXPECT_EQ(inv().items.GetSize(), 1);
  ASSERT_EQ(item->FlyerCount(), 6);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(item->flyers[i]->start.x, 100.0f);
  // A new item shows only once its flights have landed.
  Land();
  EXPECT_EQ(item->FlyerCount(), 0);
  int drops = 0;
  // Each of the six landings plays its own drop sound.
  for (const std::string& s : Sounds()) drops += s == "bottom_panel_drop";
  EXPECT_EQ(drops, 6);
}

TEST_F(InventoryTest, SceneFlightsLandWithTheirOwnSound) {
  Desc("Rope", "rope.tga");
  // A flight launched from the scene with its own picture has mode 1, where task flights have mode
  // 0.
  inv().AddObjectAt("Rope", "rope_flying.tga", 300.0f, 200.0f);
  CInventoryObject* rope = inv().FindObject("Rope");
  ASSERT_EQ(rope->FlyerCount(), 1);
  EXPECT_EQ(rope->flyers[0]->mode, 1);
  Land();
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), "object_taken_drop");
  // The landing sound is panned by the slot's x (691).
  EXPECT_EQ(log.sounds.back(), "object_taken_drop@0.73");
}

TEST_F(InventoryTest, TransformKeepsTheOldLookUntilTheLastFlightLands) {
  Desc("Key", "key.tga");
  Desc("GoldKey", "gold.tga", "gold_cursor.tga");
  inv().AddObject("Key", nullptr);
  CInventoryObject* key = inv().FindObject("Key");
  CSprite* oldIcon = key->iconSprite;
  // An empty new description and an unknown item name are both ignored: there is no flight and no
  // pending change.
  inv().TransformObject("Key", "", "x.tga", 0, 0);  // no new description: nothing
  inv().TransformObject("Nope", "GoldKey", "x.tga", 0, 0);
  EXPECT_EQ(key->FlyerCount(), 0);
  EXPECT_EQ(key->pendingDesc, nullptr);
  inv().TransformObject("Key", "GoldKey", "paint.tga", 400, 300);
  EXPECT_EQ(key->FlyerCount(), 1);
  EXPECT_STREQ(key->pendingDesc, "GoldKey");
  // One step in, the item still has its old name and icon; the description is only held as
  // pending.
  key->UpdateFlying(0.025f);
  EXPECT_STREQ(key->name, "Key");
  EXPECT_EQ(key->iconSprite, oldIcon);
  // Once the flight lands, the name, both icon files and both sprites switch, and lookups by the
  // new name find the same item.
  Land();
  EXPECT_STREQ(key->name, "GoldKey");
  EXPECT_STREQ(key->icon, "gold.tga");
  EXPECT_STREQ(key->cursorIcon, "gold_cursor.tga");
  EXPECT_NE(key->iconSprite, oldIcon);
  EXPECT_NE(key->cursorSprite, nullptr);
  EXPECT_EQ(inv().FindObject("GoldKey"), key);
}

TEST_F(InventoryTest, TransformFromATask) {
  Desc("Bag", "bag.tga");
  Desc("FullBag", "full.tga");
  inv().AddObject("Bag", nullptr);
  // Two task objects give two flights, both of mode 0; only the first has a picture.
  CTarget* task = wbAddTarget(*world, "T", 1, {1, 1});
  task->objects[0]->iconFile = nameDup("coin.tga");
  inv().TransformObjectFromTarget("Bag", "FullBag", task);
  CInventoryObject* bag = inv().items[0];
  EXPECT_EQ(bag->FlyerCount(), 2);
  EXPECT_EQ(bag->flyers[0]->mode, 0);
  EXPECT_STREQ(bag->flyers[0]->spriteFile, "coin.tga");
  EXPECT_EQ(bag->flyers[1]->spriteFile, nullptr);  // no picture: not the bag's icon
  Land();
  EXPECT_STREQ(bag->name, "FullBag");
}

TEST_F(InventoryTest, RemovingTheCarriedItemEmptiesTheCursorFirst) {
  Desc("A");
  Desc("B");
  Desc("C");
  for (const char* n : {"A", "B", "C"}) inv().AddObject(n, nullptr);
  // Carrying B before removing it tests that the cursor is emptied too.
  world->SetCarriedObject("B");
  ASSERT_EQ(world->carriedItem, inv().FindObject("B"));
  inv().RemoveObject("B");
  EXPECT_EQ(world->carriedItem, nullptr);
  ASSERT_EQ(inv().items.GetSize(), 2);
  // The items left keep their order, A then C.
  EXPECT_STREQ(inv().items[0]->name, "A");
  EXPECT_STREQ(inv().items[1]->name, "C");
  // An empty name, a null name and an unknown name all leave the list as it is.
  inv().RemoveObject("");
  inv().RemoveObject(nullptr);
  inv().RemoveObject("Z");
  EXPECT_EQ(inv().items.GetSize(), 2);
}

TEST_F(InventoryTest, ClicksCarryDropAndMoveItems) {
  Desc("A");
  Desc("B");
  inv().AddObject("A", nullptr);  // slot 0 at (691, 287)
  inv().AddObject("B", nullptr);  // slot 1 at (761, 287)
  CInventoryObject* a = inv().FindObject("A");
  CInventoryObject* b = inv().FindObject("B");
  // The right button (2) is declined and picks nothing up.
  EXPECT_EQ(inv().OnMouseDown(2, At(691, 287)), 0);
  EXPECT_EQ(world->carriedItem, nullptr);
  // A left press on an item puts it on the cursor and marks it hovered.
  EXPECT_EQ(inv().OnMouseDown(1, At(691, 287)), 1);
  EXPECT_EQ(world->carriedItem, a);
  EXPECT_EQ(a->hovered, 1);
  EXPECT_EQ(inv().OnMouseDown(1, At(761, 287)), 1);  // another item: it goes on the cursor
  EXPECT_EQ(world->carriedItem, b);
  EXPECT_EQ(inv().OnMouseDown(1, At(761, 287)), 1);  // its own slot: off the cursor
  EXPECT_EQ(world->carriedItem, nullptr);
  EXPECT_EQ(b->slot, 1);
  // B goes back onto the cursor so that it can be dropped into an empty slot.
  inv().OnMouseDown(1, At(761, 287));
  EXPECT_EQ(inv().OnMouseDown(1, At(761, 559)), 1);  // an empty slot: dropped there
  EXPECT_EQ(world->carriedItem, nullptr);
  EXPECT_EQ(b->slot, 9);
  // B's move to slot 9 freed slot 1.
  EXPECT_EQ(inv().AssignFreeSlot(), 1);
  // A goes onto the cursor before the two presses below.
  inv().OnMouseDown(1, At(691, 287));
  EXPECT_EQ(inv().OnMouseDown(1, At(-1000, -1000)), 1);  // a press hidden by a tip
  EXPECT_EQ(world->carriedItem, a);
  EXPECT_EQ(inv().OnMouseDown(1, At(300, 300)), 1);  // anywhere else empties the cursor
  EXPECT_EQ(world->carriedItem, nullptr);
  EXPECT_EQ(a->slot, 0);
}

TEST_F(InventoryTest, HoverPlaysTheToggleSoundOnEntering) {
  Desc("A");
  inv().AddObject("A", nullptr);
  // Entering an item answers 1 and plays the toggle sound; (700, 290) is still inside slot 0's
  // box, so it plays no second sound.
  EXPECT_EQ(inv().OnMouseMove(At(691, 287)), 1);
  EXPECT_EQ(inv().OnMouseMove(At(700, 290)), 1);
  EXPECT_EQ(inv().OnMouseMove(At(761, 287)), 0);  // an empty slot
  // After an empty slot, coming back to the item through the two-argument overload plays the
  // toggle again, which makes two toggles in all.
  EXPECT_EQ(inv().OnMouseMove(0, At(691, 287)), 1);
  int toggles = 0;
  for (const std::string& s : Sounds()) toggles += s == "inventory_toggle";
  EXPECT_EQ(toggles, 2);
}

TEST_F(InventoryTest, LabelShowsAfterARestAndFadesIn) {
  Desc("A");
  inv().AddObject("A", nullptr);
  CInventoryObject* a = inv().items[0];
  a->hovered = 1;
  // After 7 steps (0.175 s) of hovering, no label shows yet.
  for (int i = 0; i < 7; ++i) a->UpdateFlying(0.025f);
  EXPECT_EQ(a->labelAlpha, 0.0f);
  // On the eighth step the hover time reads 1.0 and the label starts fading in at 0.05 per 0.025 s
  // step.
  a->UpdateFlying(0.025f);
  EXPECT_EQ(a->hoverTime, 1.0f);
  EXPECT_NEAR(a->labelAlpha, 0.05f, 1e-6f);
  // 20 more steps would go past 1.0, and the alpha stops at 1.0.
  for (int i = 0; i < 20; ++i) a->UpdateFlying(0.025f);
  EXPECT_EQ(a->labelAlpha, 1.0f);
  a->hovered = 0;
  // Leaving resets the hover time at once, and the label fades out faster: 0.1 s takes it from 1.0
  // to 0.6, and 0.2 s more clamps it at 0.
  a->UpdateFlying(0.1f);
  EXPECT_EQ(a->hoverTime, 0.0f);
  EXPECT_NEAR(a->labelAlpha, 0.6f, 1e-6f);
  a->UpdateFlying(0.2f);
  EXPECT_EQ(a->labelAlpha, 0.0f);
}

TEST_F(InventoryTest, HoverAsksTheSceneObjectToShowItself) {
  Desc("Lens");
  inv().AddObject("Lens", nullptr);
  CInventoryObject* lens = inv().items[0];
  // The item names a scene object to be shown while the item is hovered.
  lens->hoverObject = nameDup("Drawer");
  CLevel* level = wbAddLevel(*world, "L");
  CObject* drawer = wbAddObject(level, "Drawer", "Idle01");
  // The object index is sorted once the object is added, before any lookup by name runs.
  level->SortObjectIndex();
  world->currentLevel = 0;
  lens->hovered = 1;
  world->SetCarriedObject("Lens");
  lens->UpdateFlying(0.025f);
  EXPECT_EQ(drawer->investigateRequest, 0);  // not while an item is carried
  world->SetCarriedObject(nullptr);
  lens->UpdateFlying(0.025f);
  EXPECT_EQ(drawer->investigateRequest, 1);
}

TEST_F(InventoryTest, ClearDropsTheCarriedItem) {
  Desc("A");
  // The item is still in flight and then carried when Clear runs.
  inv().AddObjectAt("A", "fly.tga", 0, 0);
  world->SetCarriedObject("A");
  inv().Clear();
  EXPECT_EQ(world->carriedItem, nullptr);
  EXPECT_EQ(inv().items.GetSize(), 0);
  EXPECT_EQ(inv().descs.GetSize(), 0);
}

TEST_F(InventoryTest, TextsComeFromAllLevels) {
  makeDirs(dir.file("data"));
  // Only the AllLevels section supplies the text; the same key in another section is not used.
  writeFile(dir.file("data/translation.ini"), "[AllLevels]\nKey=Brass key\n[Other]\nKey=Wrong\n");
  Desc("Key");
  // Texts are loaded before the add, and the item gets its UTF-16 text when it is created.
  inv().LoadTexts();
  inv().AddObject("Key", nullptr);
  const char16_t* text = inv().items[0]->text;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"Brass key");
}

}  // namespace
