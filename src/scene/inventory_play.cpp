/*
 * Manages the held items: creating them from descriptions, giving them slots, sending found-object
 * flyers to them from a target's panel or from a point, applying a pending transformation once
 * those flyers land, removing items, and turning pointer presses and moves into hover, pick-up,
 * drop and slot moves. Flyers are owned by their item and deleted in UpdateFlying when they
 * arrive. A transformation is stored as pendingDesc and applied only when no flyers remain. Slots
 * 0 to 9 form a two-column grid, and slot 100 has its own fixed place. Item texts come from the
 * AllLevels section of the translation file.
 */
#include "graphics/sprite.h"
#include "platform/ini.h"
#include "platform/types.h"
#include "scene/found_object.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/target.h"
#include "ui/ui_wnd.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

namespace {

constexpr const char* kInventoryTexts = "data\\translation.ini";
constexpr int kSlotCount = 10;
// A slot number outside the grid, with its own fixed screen position in GetSlotPos.
constexpr int kPlasmatronSlot = 100;

// An empty key gives no text; otherwise the result is a wide copy that the caller frees (the
// LoadTexts methods free it with wideFree).
char16_t* lookUpText(const char* key) {
  if (nameEmpty(key)) return nullptr;
  return wideDup(iniGetText(kInventoryTexts, "AllLevels", key));
}

// Plays the launch sound, then sends one flyer per object to find; without singleSlot they start
// 79 px apart, so object 2 starts at panelPos[0] + 158, and with it they all start at the same
// point.
void launchFromTarget(CInventoryObject* item, const CInventoryObjectDesc* desc, CTarget* target) {
  if (g_TriggerSystem) g_TriggerSystem->PlaySound("bottom_panel_launch");
  for (int i = 0; i < target->objects.GetSize(); ++i) {
    const CTargetObjectToFindDesc* o = target->objects[i];
    // The object's own icon wins; otherwise the description's icon is used, and with no
    // description the sprite passed is null.
    const char* sprite = o && !nameEmpty(o->iconFile) ? o->iconFile : (desc ? desc->icon : nullptr);
    float fx = target->panelPos[0];
    if (!target->singleSlot) fx += 79.0f * float(i);
    item->LaunchFoundObject(sprite, fx, target->panelPos[1], 0);
  }
}

// Releases and loads the item's sprites again; the new references are taken before the old
// ones are dropped, so a picture that stays the same is not read from disk again.
void reloadSprites(CInventoryObject* item) {
  CSprite* oldIcon = item->iconSprite;
  CSprite* oldCursor = item->cursorSprite;
  item->iconSprite = nullptr;
  item->cursorSprite = nullptr;
  // LoadSprites only loads fields that are null, which is why both fields are cleared before it
  // runs.
  item->LoadSprites();
  worldReleaseSprite(oldIcon);
  worldReleaseSprite(oldCursor);
}

}  // namespace

// ---- Descriptions ----

void CInventoryObjectDesc::LoadTexts() {
  // The old text is freed first, so calling this again replaces the text instead of leaking it.
  wideFree(text);
  text = lookUpText(textKey);
}

CInventoryObject* CInventoryObjectDesc::CreateObject() const {
  // The caller owns the new item; it gets no slot here, and the count of 1 is set before ApplyTo
  // copies in the description's fields.
  CInventoryObject* item = new CInventoryObject();
  item->count = 1;
  ApplyTo(item);
  return item;
}

// ---- Items ----

Point2f CInventoryObject::GetSlotPos() const {
  if (slot == kPlasmatronSlot) return {726.0f, 189.0f};
  // A slot outside the grid, such as the -1 that AssignFreeSlot returns when all slots are full,
  // is placed off screen.
  if (slot < 0 || slot >= kSlotCount) return {-100.0f, -100.0f};
  // Column is slot % 2 and row is slot / 2: slot 3 gives column 1, row 1, so (761, 355).
  return {691.0f + 70.0f * float(slot % 2), 287.0f + 68.0f * float(slot / 2)};
}

void CInventoryObject::LoadTexts() {
  wideFree(text);
  text = lookUpText(textKey);
}

int CInventoryObject::LoadSprites() {
  // Texts are reloaded on every call, but sprites the item already holds are kept, so repeated
  // calls don't load them twice.
  LoadTexts();
  if (!iconSprite) iconSprite = worldLoadSprite(icon);
  if (!cursorSprite) cursorSprite = worldLoadSprite(cursorIcon);
  for (CFoundObject* f : flyers) {
    if (f) f->LoadSprite();
  }
  return 1;
}

int CInventoryObject::ReleaseSprites() {
  worldReleaseSprite(iconSprite);
  worldReleaseSprite(cursorSprite);
  for (CFoundObject* f : flyers) {
    if (f) f->ReleaseSprite();
  }
  return 1;
}

void CInventoryObject::LaunchFoundObject(const char* spriteFile, float fromX, float fromY, int mode) {
  Point2f to = GetSlotPos();
  // The target given here is the slot at launch time; UpdateFlying passes the current slot
  // position on every step, so a flyer follows an item that moves.
  CFoundObject* f = new CFoundObject(spriteFile, fromX, fromY, to.x, to.y, 0);
  // Mode 1 picks the "object_taken_drop" landing sound; any other mode plays "bottom_panel_drop".
  f->mode = mode;
  f->arrived = 0;
  *flyers.At(flyers.GetSize()) = f;
}

// Label timing: while hovered, hoverTime grows by 5 per second, so the label keeps fading for the
// first 0.2 s and then rises by 2 per second, reaching full after 0.5 s; once the pointer leaves
// it falls by 4 per second, so about 0.25 s.
int CInventoryObject::UpdateFlying(float dt) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!hovered) {
    hoverTime = 0.0f;
    labelAlpha -= 4.0f * dt;
    if (labelAlpha < 0.0f) labelAlpha = 0.0f;
  } else {
    // While hovered with nothing carried, the level object named by hoverObject is asked to show
    // itself through investigateRequest.
    if (world && !world->carriedItem) {
      if (CLevel* level = world->GetCurrentLevel()) {
        if (CObject* o = level->FindObjectByEvent(hoverObject)) o->investigateRequest = 1;
      }
    }
    hoverTime += 5.0f * dt;
    if (hoverTime < 1.0f) {
      labelAlpha -= 4.0f * dt;
      if (labelAlpha < 0.0f) labelAlpha = 0.0f;
    } else {
      hoverTime = 1.0f;
      labelAlpha += 2.0f * dt;
      if (labelAlpha > 1.0f) labelAlpha = 1.0f;
    }
  }
  Point2f to = GetSlotPos();
  int kept = 0;
  // Compacts the list in place: arrived flyers play their sound at the slot and are deleted, and
  // every other entry, null ones included, moves down to index kept.
  for (int i = 0; i < flyers.GetSize(); ++i) {
    CFoundObject* f = flyers[i];
    if (f) {
      f->Update(dt, to.x, to.y);
      if (f->arrived) {
        if (world) world->PlaySoundPos(f->mode == 1 ? "object_taken_drop" : "bottom_panel_drop", to.x, to.y);
        delete f;
        continue;
      }
    }
    flyers[kept++] = f;
  }
  flyers.SetSize(kept);
  // Only once all flyers have landed does the pending description replace the item's fields and
  // sprites.
  if (kept == 0 && !nameEmpty(pendingDesc) && world && world->inventory) {
    if (const CInventoryObjectDesc* d = world->inventory->FindDesc(pendingDesc)) {
      d->ApplyTo(this);
      reloadSprites(this);
    }
  }
  return 1;
}

// ---- The inventory ----

int CInventory::AssignFreeSlot() const {
  // Returns the lowest slot number no item holds, or -1 when all ten are taken.
  for (int s = 0; s < kSlotCount; ++s) {
    bool used = false;
    for (const CInventoryObject* item : items) {
      if (item && item->slot == s) used = true;
    }
    if (!used) return s;
  }
  return -1;
}

// Each slot is a half-open 60 by 60 box around its GetSlotPos centre: (700, 300) falls in slot 0's
// box, x 661 to 720 and y 257 to 316; the gaps between boxes and slot 100 give -1.
int CInventory::SlotAt(int px, int py) {
  for (int s = 0; s < kSlotCount; ++s) {
    int left = 691 + 70 * (s % 2) - 30;
    int top = 287 + 68 * (s / 2) - 30;
    if (px >= left && px < left + 60 && py >= top && py < top + 60) return s;
  }
  return -1;
}

// Both held items and descriptions are reloaded, so items created later also get their texts.
void CInventory::LoadTexts() {
  for (CInventoryObject* item : items) {
    if (item) item->LoadTexts();
  }
  for (CInventoryObjectDesc* d : descs) {
    if (d) d->LoadTexts();
  }
}

void CInventory::LoadSprites() {
  for (CInventoryObject* item : items) {
    if (item) item->LoadSprites();
  }
}

void CInventory::ReleaseSprites() {
  for (CInventoryObject* item : items) {
    if (item) item->ReleaseSprites();
  }
}

void CInventory::ApplyDesc(CInventoryObject* item, const char* descName) {
  const CInventoryObjectDesc* d = FindDesc(descName);
  // A null item or an unknown description changes nothing.
  if (!item || !d) return;
  d->ApplyTo(item);
  reloadSprites(item);
}

// The held item of that name, else a new one of the description in the next free slot.
static CInventoryObject* heldOrNewItem(CInventory& inv, const CInventoryObjectDesc* desc, const char* itemName) {
  // Adding a name that is already held returns the existing item and leaves its count as it is.
  CInventoryObject* item = inv.FindObject(itemName);
  if (item) return item;
  item = inv.CreateObject(desc);
  *inv.items.At(inv.items.GetSize()) = item;
  item->slot = inv.AssignFreeSlot();
  item->LoadSprites();
  return item;
}

void CInventory::AddObject(const char* itemName, CTarget* target) {
  const CInventoryObjectDesc* desc = FindDesc(itemName);
  // Names without a description are ignored.
  if (!desc) return;
  CInventoryObject* item = heldOrNewItem(*this, desc, itemName);
  if (target) launchFromTarget(item, desc, target);
}

void CInventory::AddObjectAt(const char* itemName, const char* sprite, float fx, float fy) {
  const CInventoryObjectDesc* desc = FindDesc(itemName);
  if (!desc) return;
  CInventoryObject* item = heldOrNewItem(*this, desc, itemName);
  // Flyers from a point use mode 1; with no sprite the item is added without a flyer.
  if (!nameEmpty(sprite)) item->LaunchFoundObject(sprite, fx, fy, 1);
}

void CInventory::TransformObject(const char* itemName, const char* newDesc, const char* sprite, float fx, float fy) {
  if (nameEmpty(newDesc)) return;
  CInventoryObject* item = FindObject(itemName);
  if (!item) return;
  // The item keeps its current description until this flyer lands; UpdateFlying then applies
  // newDesc.
  item->LaunchFoundObject(sprite, fx, fy, 1);
  nameSet(item->pendingDesc, newDesc);
}

void CInventory::TransformObjectFromTarget(const char* itemName, const char* newDesc, CTarget* target) {
  if (nameEmpty(newDesc)) return;
  CInventoryObject* item = FindObject(itemName);
  if (!item) return;
  // The flyers carry the objects-to-find's own pictures only: no fallback to the item's icon.
  if (target) launchFromTarget(item, nullptr, target);
  nameSet(item->pendingDesc, newDesc);
}

void CInventory::RemoveObject(const char* itemName) {
  // Only the first item with a matching name is removed.
  if (nameEmpty(itemName) || items.GetSize() == 0) return;
  int n = items.GetSize();
  for (int i = 0; i < n; ++i) {
    CInventoryObject* item = items[i];
    if (!item || !nameEq(item->name, itemName)) continue;
    // The carried item is dropped before it is deleted, so the trigger system never holds the
    // freed pointer.
    if (g_TriggerSystem && g_TriggerSystem->carriedItem == item) g_TriggerSystem->SetCarriedObject(nullptr);
    const int freed = item->slot;
    delete item;
    // Shifting left keeps the remaining items in order.
    for (int k = i + 1; k < n; ++k) items[k - 1] = items[k];
    items.SetSize(n - 1);
    // Deviation: an item held without a slot (all ten were taken) moves into the freed one, so it can be seen and used.
    if (freed >= 0 && freed < kSlotCount) {
      for (CInventoryObject* waiting : items) {
        if (waiting && waiting->slot == -1) {
          waiting->slot = freed;
          break;
        }
      }
    }
    return;
  }
}

// Each held item remembers whether it was hovered and starts unhovered; the caller marks the
// one under the pointer again.
static void forgetHover(CArray<CInventoryObject*>& items) {
  for (CInventoryObject* item : items) {
    if (!item) continue;
    item->hoveredBefore = item->hovered;
    item->hovered = 0;
  }
}

int CInventory::OnMouseDown(int key, int packedPos) {
  // Only the left button is handled; any other key returns 0.
  if (key != UI_KEY_MOUSE_LEFT) return 0;
  // hoveredBefore is kept so that the toggle sound plays only when an item becomes hovered.
  forgetHover(items);
  int px = packedX(uint32_t(packedPos));
  int py = packedY(uint32_t(packedPos));
  int slot = SlotAt(px, py);
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return 1;
  if (slot >= 0) {
    CInventoryObject* inSlot = nullptr;
    for (CInventoryObject* item : items) {
      if (item && item->slot == slot) {
        inSlot = item;
        break;
      }
    }
    if (inSlot) {
      inSlot->hovered = 1;
      if (!inSlot->hoveredBefore) world->PlaySoundPos("inventory_toggle", float(px), float(py));
      // Pressing the item already being carried puts it back down; pressing any other occupied
      // slot picks that item up.
      if (world->carriedItem == inSlot) {
        world->SetCarriedObject(nullptr);
      } else {
        world->SetCarriedObject(inSlot->name);
      }
    } else {
      CInventoryObject* carried = world->carriedItem;
      world->SetCarriedObject(nullptr);
      // A carried item dropped on an empty slot moves there, but only if it belongs to this
      // inventory.
      if (carried && Contains(carried)) carried->slot = slot;
    }
    return 1;
  }
  // A press hidden by a tip arrives at (-1000, -1000) and changes nothing.
  if (px < -999 && py < -999) return 1;
  world->SetCarriedObject(nullptr);
  return 1;
}

// Returns 1 only when the pointer is over an occupied slot; the sound plays when the pointer
// enters it.
int CInventory::OnMouseMove(int packedPos) {
  forgetHover(items);
  int px = packedX(uint32_t(packedPos));
  int py = packedY(uint32_t(packedPos));
  int slot = SlotAt(px, py);
  if (slot < 0) return 0;
  for (CInventoryObject* item : items) {
    if (!item || item->slot != slot) continue;
    item->hovered = 1;
    if (!item->hoveredBefore && g_TriggerSystem) g_TriggerSystem->PlaySoundPos("inventory_toggle", float(px), float(py));
    return 1;
  }
  return 0;
}
