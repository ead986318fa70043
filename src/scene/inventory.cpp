/*
 * Holds the item catalogue (descriptions) and the held items, and saves and loads both in the
 * design stream. A description is turned into a held item by CreateObject or ApplyTo, which
 * duplicate each string, so items and descriptions each own their own text. Descriptions are kept
 * sorted by name after loading because FindDesc searches them by bisection.
 */
#include "scene/inventory.h"

#include "scene/found_object.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Duplicates every string so that the copy and the original can each free their own.
CInventoryObjectDesc::CInventoryObjectDesc(const CInventoryObjectDesc& o)
    : hoverObject(nameDup(o.hoverObject)),
      name(nameDup(o.name)),
      textKey(nameDup(o.textKey)),
      text(wideDup(o.text)),
      icon(nameDup(o.icon)),
      cursorIcon(nameDup(o.cursorIcon)) {}

CInventoryObjectDesc::~CInventoryObjectDesc() { Clear(); }

void CInventoryObjectDesc::Clear() {
  nameFree(hoverObject);
  nameFree(name);
  nameFree(textKey);
  wideFree(text);
  nameFree(icon);
  nameFree(cursorIcon);
}

void CInventoryObjectDesc::Load(CDesignReader& r) {
  // Frees the current strings before the new ones from the reader replace them. The text is not in
  // the stream.
  Clear();
  name = r.ReadString();
  hoverObject = r.ReadString();
  textKey = r.ReadString();
  icon = r.ReadString();
  cursorIcon = r.ReadString();
}

void CInventoryObjectDesc::Save(CDesignWriter& w) const {
  w.WriteString(name);
  w.WriteString(hoverObject);
  w.WriteString(textKey);
  w.WriteString(icon);
  w.WriteString(cursorIcon);
}

void CInventoryObjectDesc::ApplyTo(CInventoryObject* item) const {
  if (!item) return;
  nameSet(item->name, name);
  nameSet(item->hoverObject, hoverObject);
  nameSet(item->textKey, textKey);
  wideFree(item->text);
  item->text = wideDup(text);
  nameSet(item->icon, icon);
  nameSet(item->cursorIcon, cursorIcon);
}

CInventoryObject::~CInventoryObject() { Clear(); }

void CInventoryObject::Clear() {
  nameFree(hoverObject);
  nameFree(name);
  nameFree(textKey);
  wideFree(text);
  nameFree(icon);
  nameFree(cursorIcon);
  // Clear also releases the loaded sprites and deletes the flights in progress, and then resets
  // count and slot to their defaults.
  nameFree(pendingDesc);
  worldReleaseSprite(iconSprite);
  worldReleaseSprite(cursorSprite);
  for (CFoundObject*& f : flyers) {
    delete f;
    f = nullptr;
  }
  flyers.Free();
  count = 1;
  slot = -1;
}

void CInventoryObject::Load(CDesignReader& r) {
  Clear();
  name = r.ReadString();
  hoverObject = r.ReadString();
  textKey = r.ReadString();
  count = r.ReadInt();
  icon = r.ReadString();
  cursorIcon = r.ReadString();
  slot = r.ReadInt();
  // The field order must match Save exactly: name, hover object, text key, count, icon, cursor
  // icon, slot, pending description.
  pendingDesc = r.ReadString();
}

void CInventoryObject::Save(CDesignWriter& w) const {
  w.WriteString(name);
  w.WriteString(hoverObject);
  w.WriteString(textKey);
  w.WriteInt(count);
  w.WriteString(icon);
  w.WriteString(cursorIcon);
  w.WriteInt(slot);
  w.WriteString(pendingDesc);
}

CInventoryObject* CInventoryObject::Clone() const {
  CInventoryObject* c = new CInventoryObject();
  c->count = count;
  c->hoveredBefore = hoveredBefore;
  c->name = nameDup(name);
  c->hoverObject = nameDup(hoverObject);
  c->textKey = nameDup(textKey);
  c->text = wideDup(text);
  c->icon = nameDup(icon);
  c->cursorIcon = nameDup(cursorIcon);
  // A sprite is loaded for the copy only when the source has it loaded, so a clone of an unloaded
  // item stays unloaded.
  if (iconSprite) c->iconSprite = worldLoadSprite(icon);
  if (cursorSprite) c->cursorSprite = worldLoadSprite(cursorIcon);
  c->pendingDesc = nameDup(pendingDesc);
  c->slot = slot;
  return c;
}

CInventory::~CInventory() { Clear(); }

void CInventory::Clear() {
  for (CInventoryObject* item : items) {
    // The world's carried item is dropped before deletion, so the world never keeps a pointer to a
    // deleted item.
    if (g_TriggerSystem && item && g_TriggerSystem->carriedItem == item) g_TriggerSystem->carriedItem = nullptr;
    delete item;
  }
  items.Free();
  for (CInventoryObjectDesc* d : descs) delete d;
  descs.Free();
}

// The smallest size of one saved item (eight fields of four bytes each) and of one description
// (five fields), passed to ReadCount.
static constexpr int kItemMinBytes = 8 * 4;
static constexpr int kDescMinBytes = 5 * 4;

void CInventory::Load(CDesignReader& r) {
  Clear();
  int n = r.ReadCount(kItemMinBytes);
  items.SetSize(n);
  // Reading stops early once the reader fails.
  for (int i = 0; i < n && r.Ok(); ++i) {
    items[i] = new CInventoryObject();
    items[i]->Load(r);
  }
  // Items read from a world stream without run-time state are discarded, but they still had to be
  // read to reach the descriptions behind them.
  if (r.world && !r.runtime) {
    for (CInventoryObject* item : items) delete item;
    items.Free();
  }
  n = r.ReadCount(kDescMinBytes);
  descs.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    descs[i] = new CInventoryObjectDesc();
    descs[i]->Load(r);
  }
  // Sorted here because the stream order is not relied on for FindDesc's binary search.
  SortDescs();
}

void CInventory::Save(CDesignWriter& w) const {
  w.WriteInt(items.GetSize());
  for (const CInventoryObject* item : items) {
    if (item) {
      item->Save(w);
    } else {
      // A null entry is written as an empty item, so the saved count still matches the number of
      // records.
      CInventoryObject().Save(w);
    }
  }
  w.WriteInt(descs.GetSize());
  for (const CInventoryObjectDesc* d : descs) {
    if (d) {
      d->Save(w);
    } else {
      CInventoryObjectDesc().Save(w);
    }
  }
}

CInventory* CInventory::Clone() const {
  CInventory* c = new CInventory();
  c->items.SetSize(items.GetSize());
  // Each entry is cloned deeply, and null entries stay null.
  for (int i = 0; i < items.GetSize(); ++i) c->items[i] = items[i] ? items[i]->Clone() : nullptr;
  c->descs.SetSize(descs.GetSize());
  for (int i = 0; i < descs.GetSize(); ++i) c->descs[i] = descs[i] ? new CInventoryObjectDesc(*descs[i]) : nullptr;
  return c;
}

CInventoryObjectDesc* CInventory::FindDesc(const char* key) const {
  int i = nameBinarySearch(
      descs.GetSize(), [&](int k) -> const char* { return descs[k] ? descs[k]->name : nullptr; }, key);
  return i < 0 ? nullptr : descs[i];
}

CInventoryObject* CInventory::FindObject(const char* key) const {
  // A linear search by name that returns the first match. An empty name never matches.
  if (nameEmpty(key)) return nullptr;
  for (CInventoryObject* item : items) {
    if (item && nameEq(item->name, key)) return item;
  }
  return nullptr;
}

void CInventory::SortDescs() {
  // Orders descs by name through index swaps, as required by the binary search in FindDesc.
  nameBubbleSort(
      descs.GetSize(), [&](int k) -> const char* { return descs[k] ? descs[k]->name : nullptr; },
      [&](int a, int b) {
        CInventoryObjectDesc* t = descs[a];
        descs[a] = descs[b];
        descs[b] = t;
      });
}

CInventoryObject* CInventory::CreateObject(const CInventoryObjectDesc* desc) const {
  CInventoryObject* item = new CInventoryObject();
  // A null description gives a blank item with only the count set.
  item->count = 1;
  if (desc) desc->ApplyTo(item);
  return item;
}

int CInventory::Contains(const CInventoryObject* item) const {
  if (!item) return 0;
  // Compares pointers, not names, so an equal-named copy does not count.
  for (const CInventoryObject* held : items) {
    if (held == item) return 1;
  }
  return 0;
}
