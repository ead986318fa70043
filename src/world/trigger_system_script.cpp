// The design file data\test.tsf: every level, target, global trigger, the inventory and the
// map, with the run-time fields applied only when loadRuntimeState is set.
#include <vector>

#include "platform/file.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Reads and writes the trigger system's design file as one binary stream in a fixed order. The
// order is three header values, the counted level, target and trigger records, the start level,
// optional inventory and map blocks each flagged by an int, and a tip string. designLoadBytes
// replaces each record list and, on any reader error, reports the offset and clears the whole
// world. LoadScript reads a file into memory and hands it over, while SaveScript writes the same
// order back, so the two must change together. RefreshAfterLoad re-sorts the world's lists and
// each level's indexes.
template <class T>
static void deleteEntries(CArray<T*>& list) {
  for (T* p : list) delete p;
  list.Free();
}

int designLoadBytes(CTriggerSystem* world, const unsigned char* data, int size, const char* fileName) {
  CDesignReader r(data, size, fileName);
  // The reader is passed to every record's Load, so each record sees the same run-time flag that
  // decides the start level and the tip below.
  r.runtime = world->loadRuntimeState;
  r.world = world;

  world->mapEnabled = r.ReadInt();
  world->plasmatronFilled = r.ReadInt();
  world->plasmatronReady = r.ReadFloat();

  // Deviation: earlier records of a load without Clear are replaced, not leaked.
  world->shownTargets.Free();
  deleteEntries(world->levels);
  // The smallest record size is passed with the count, so the reader can weigh the count against
  // the bytes left before SetSize allocates.
  int n = r.ReadCount(LEVEL_MIN_RECORD_BYTES);
  world->levels.SetSize(n);
  // The loop stops at the first reader error, leaving later slots unfilled; the error path below
  // clears the world in that case.
  for (int i = 0; i < n && r.Ok(); ++i) {
    world->levels[i] = new CLevel();
    world->levels[i]->Load(r);
  }

  deleteEntries(world->targets);
  n = r.ReadCount(TARGET_MIN_RECORD_BYTES);
  world->targets.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    world->targets[i] = new CTarget();
    world->targets[i]->Load(r);
  }

  deleteEntries(world->triggers);
  n = r.ReadCount(TRIGGER_MIN_RECORD_BYTES);
  world->triggers.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    world->triggers[i] = new CTrigger();
    world->triggers[i]->Load(r);
  }

  // The start level is always read to keep the stream in step, but it is taken only at run time
  // and only when reading succeeded.
  int32_t startLevel = r.ReadInt();
  if (r.runtime && r.Ok()) world->currentLevel = startLevel;

  // A nonzero flag means an inventory block follows; an existing inventory is reused and loaded
  // over rather than replaced.
  if (r.ReadInt() != 0 && r.Ok()) {
    if (!world->inventory) world->inventory = new CInventory();
    world->inventory->Load(r);
  }
  if (r.ReadInt() != 0 && r.Ok()) {
    if (!world->map) world->map = new CMap();
    world->map->Load(r);
  }
  // The tip string belongs to this function and is released with nameFree on both the error and
  // the success path.
  char* tip = r.ReadString();
  r.ExpectEnd();

  if (!r.Ok()) {
    nameFree(tip);
    designReportError(fileName, r.ErrorOffset(), r.Error());
    // Any error discards everything loaded so far, and 0 tells the caller the load failed.
    world->Clear();
    return 0;
  }

  if (r.runtime && tip && g_WorldServices.showTip) g_WorldServices.showTip(tip);
  nameFree(tip);

  // Any carried item is dropped after every successful load.
  world->SetCarriedObject(nullptr);

  // The Plasmatron item exists only while the loaded inventory has its description: it is created
  // once and put in slot 100, or taken out of the hand and deleted when the description is gone.
  CInventoryObjectDesc* desc = world->inventory ? world->inventory->FindDesc("Plasmatron") : nullptr;
  if (desc) {
    if (!world->plasmatronItem) world->plasmatronItem = world->inventory->CreateObject(desc);
    world->plasmatronItem->slot = 100;
  } else if (world->plasmatronItem) {
    if (world->carriedItem == world->plasmatronItem) world->SetCarriedObject(nullptr);
    delete world->plasmatronItem;
    world->plasmatronItem = nullptr;
  }

  // Sorting comes last, once every record is in place.
  world->SortTargets();
  world->SortLevels();
  world->SortTriggers();
  return 1;
}

void CTriggerSystem::LoadScript(const char* path) {
  // A missing file leaves the world untouched; a negative size or a failed read passes zero bytes
  // on to designLoadBytes.
  if (!path || !fileExists(path)) return;
  FileHandle f = fileOpen(path, 1);
  if (!f) return;
  int size = fileSize(f);
  std::vector<unsigned char> bytes(size > 0 ? size_t(size) : 0);
  int got = size > 0 ? fileRead(f, bytes.data(), size) : 0;
  fileClose(f);
  if (got < 0) got = 0;
  designLoadBytes(this, bytes.data(), got, path);
}

void CTriggerSystem::SaveScript(const char* path) {
  if (!path) return;
  CDesignWriter w;
  w.WriteInt(mapEnabled);
  w.WriteInt(plasmatronFilled);
  w.WriteFloat(plasmatronReady);
  // A null entry is written as a default-constructed record, so the count still matches the number
  // of records the loader reads back.
  w.WriteInt(levels.GetSize());
  for (CLevel* l : levels) {
    if (l) {
      l->Save(w);
    } else {
      CLevel().Save(w);
    }
  }
  w.WriteInt(targets.GetSize());
  for (CTarget* t : targets) {
    if (t) {
      t->Save(w);
    } else {
      CTarget().Save(w);
    }
  }
  w.WriteInt(triggers.GetSize());
  for (CTrigger* t : triggers) {
    if (t) {
      t->Save(w);
    } else {
      CTrigger().Save(w);
    }
  }
  w.WriteInt(currentLevel);
  w.WriteInt(inventory ? 1 : 0);
  if (inventory) inventory->Save(w);
  w.WriteInt(map ? 1 : 0);
  if (map) map->Save(w);
  const char* tip = nullptr;
  // The tip name is written only when both services are installed and a tip is shown; otherwise a
  // null string is written.
  if (g_WorldServices.tipShown && g_WorldServices.tipName && g_WorldServices.tipShown()) {
    tip = g_WorldServices.tipName();
  }
  w.WriteString(tip);
  const std::vector<unsigned char>& bytes = w.Bytes();
  fileWriteAll(path, bytes.data(), int(bytes.size()));
}

void CTriggerSystem::RefreshAfterLoad() {
  SortTargets();
  SortLevels();
  SortTriggers();
  if (inventory) inventory->SortDescs();
  if (map) {
    map->SortObjectIndex();
    map->SortDecorIndex();
  }
  for (CLevel* l : levels) {
    if (!l) continue;
    l->SortObjectStates();
    l->SortTriggers();
    l->SortEventTriggers();
    l->SortObjectIndex();
    // Parent links are made only after the level's own indexes have been sorted.
    l->LinkObjectParents();
  }
}
