/*
 * Builds, clears, loads and saves a level tree (scene objects, checked and event triggers,
 * sub-levels, hint settings), finds triggers and objects by name, links objects to their parents,
 * and runs the level's trigger pass. Name lookups use binary search, so after any change to names
 * or lists the matching Sort call must run: triggers are sorted in place, and objects are sorted
 * through objectIndex, a permutation that leaves the objects in their own order. Load sorts and
 * then links parents, because linking finds parents by name. A level owns its sub-levels, objects,
 * triggers and queued activations and deletes them in Clear.
 */
#include "scene/level.h"

#include "platform/log.h"
#include "scene/level_effects.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_action.h"
#include "world/world_services.h"

CLevel::CLevel(const char* nameIn, CLevel* parentIn)
    : name(nameDup(nameIn)), isRoot(parentIn == nullptr ? 1 : 0), parent(parentIn) {
  // Space for 100 rain drops is set aside up front.
  rain.Reserve(100);
}

CLevel::~CLevel() { Clear(); }

void CLevel::ClearActivations() {
  for (CTemplateActionDesc* a : activations) delete a;
  activations.Free();
}

void CLevel::Clear() {
  nameFree(ambientSound);
  hintType = 0;
  nameFree(hintObject);
  nameFree(hintTarget);
  nameFree(hintInvObject);
  nameFree(hintSeqText);
  nameFree(hintSeqTrigger);
  hintRadius = 0.0f;
  hintPos = Point2f();
  hintExtra[0] = hintExtra[1] = hintExtra[2] = 0.0f;
  hintCost = 1;
  hintShown = 0;
  sceneDeleteEffect(hintEffect);
  hintTimer = opacity = fadeProgress = 0.0f;
  hoverMobile = hoverObj = hoverHl = hoverHlfp = nullptr;
  carried = nullptr;
  pressObj = pressHl = pressHlfp = nullptr;
  fadeState = enabled = done = failed = shown = reserved = 0;
  nameFree(name);
  nameFree(titleKey);
  wideFree(title);
  wideFree(startTime);
  wideFree(startLocation);
  wideFree(startText);
  scrollA = scrollB = rainAccum = 0.0f;
  scrollLayers = rainOn = 0;
  for (CRain* d : rain) delete d;
  rain.Clear();
  for (CMinigame*& m : minigames) {
    if (m && g_WorldServices.releaseMinigameSprites) g_WorldServices.releaseMinigameSprites(m);
    worldDelete(g_WorldServices.deleteMinigame, m);
  }
  minigames.Free();
  ClearActivations();
  for (CTrigger* t : eventTriggers) delete t;
  eventTriggers.Free();
  for (CTrigger* t : triggers) delete t;
  triggers.Free();
  for (CObject* o : objects) delete o;
  objects.Free();
  objectIndex.Free();
  for (CLevel* l : subLevels) delete l;
  subLevels.Free();
  worldDelete(g_WorldServices.deleteMinigame, minigame);
}

// The smallest saved object record, six 4-byte values, passed to ReadCount together with the
// object count.
static constexpr int kObjectMinBytes = 6 * 4;

static void loadTriggerList(CDesignReader& r, CArray<CTrigger*>& list) {
  int n = r.ReadCount(TRIGGER_MIN_RECORD_BYTES);
  // The list is sized before loading; if the reader fails partway, the loop stops and the rest of
  // the entries stay as SetSize left them.
  list.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    list[i] = new CTrigger();
    list[i]->Load(r);
  }
}

static void saveTriggerList(CDesignWriter& w, CArray<CTrigger*>& list) {
  w.WriteInt(list.GetSize());
  for (CTrigger* t : list) {
    if (t) {
      t->Save(w);
    } else {
      // A null entry is written as a default trigger, so the written count still matches the
      // records that follow it.
      CTrigger().Save(w);
    }
  }
}

void CLevel::Load(CDesignReader& r) {
  Clear();
  if (!r.Enter()) return;
  enabled = r.ReadInt();
  // Both flags are always read so that the stream stays aligned, but they are kept only when
  // reading run-time data; design loads leave done and failed at 0 from Clear.
  int32_t doneIn = r.ReadInt();
  int32_t failedIn = r.ReadInt();
  if (r.runtime) {
    done = doneIn;
    failed = failedIn;
  }
  name = r.ReadString();
  titleKey = r.ReadString();
  loadTriggerList(r, eventTriggers);
  loadTriggerList(r, triggers);
  int n = r.ReadCount(kObjectMinBytes);
  objects.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    objects[i] = new CObject();
    objects[i]->Load(r);
  }
  n = r.ReadCount(LEVEL_MIN_RECORD_BYTES);
  subLevels.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    // Sub-levels are built with this level as parent, so they are not root levels and their alpha
    // includes this level's.
    subLevels[i] = new CLevel(nullptr, this);
    subLevels[i]->Load(r);
  }
  hintType = r.ReadInt();
  hintObject = r.ReadString();
  hintTarget = r.ReadString();
  hintInvObject = r.ReadString();
  hintSeqText = r.ReadString();
  hintSeqTrigger = r.ReadString();
  hintCost = r.ReadInt();
  r.Leave();
  // The sorts must come before LinkObjectParents, because it looks parents up by name through
  // objectIndex.
  SortEventTriggers();
  SortTriggers();
  SortObjectIndex();
  LinkObjectParents();
}

void CLevel::Save(CDesignWriter& w) {
  // Fields must be written in the order Load reads them; null objects and sub-levels are written
  // as defaults to keep the counts right.
  w.WriteInt(enabled);
  w.WriteInt(done);
  w.WriteInt(failed);
  w.WriteString(name);
  w.WriteString(titleKey);
  saveTriggerList(w, eventTriggers);
  saveTriggerList(w, triggers);
  w.WriteInt(objects.GetSize());
  for (CObject* o : objects) {
    if (o) {
      o->Save(w);
    } else {
      CObject().Save(w);
    }
  }
  w.WriteInt(subLevels.GetSize());
  for (CLevel* l : subLevels) {
    if (l) {
      l->Save(w);
    } else {
      CLevel().Save(w);
    }
  }
  w.WriteInt(hintType);
  w.WriteString(hintObject);
  w.WriteString(hintTarget);
  w.WriteString(hintInvObject);
  w.WriteString(hintSeqText);
  w.WriteString(hintSeqTrigger);
  w.WriteInt(hintCost);
}

// The list must be in sortTriggerList's order; a negative result means the name was not found.
static int findTriggerIn(const CArray<CTrigger*>& list, const char* key) {
  return nameBinarySearch(
      list.GetSize(), [&](int i) -> const char* { return list[i] ? list[i]->name : nullptr; }, key);
}

CTrigger* CLevel::FindTrigger(const char* key) const {
  int i = findTriggerIn(triggers, key);
  return i < 0 ? nullptr : triggers[i];
}

CTrigger* CLevel::FindEventTrigger(const char* key) const {
  int i = findTriggerIn(eventTriggers, key);
  return i < 0 ? nullptr : eventTriggers[i];
}

CObject* CLevel::FindObjectByEvent(const char* key) const {
  // Six event names return the level's recorded hover and press objects, so "MDOWN_OBJ" gives
  // pressObj, which UpdateTriggers clears on every pass.
  if (nameEmpty(key)) return nullptr;
  static const struct {
    const char* event;
    CObject* CLevel::*record;
  } kEvents[] = {
      {"MMOVE_OBJ", &CLevel::hoverObj},   {"MMOVE_OBJ_HL", &CLevel::hoverHl},
      {"MMOVE_OBJ_HLFP", &CLevel::hoverHlfp}, {"MDOWN_OBJ", &CLevel::pressObj},
      {"MDOWN_OBJ_HL", &CLevel::pressHl}, {"MDOWN_OBJ_HLFP", &CLevel::pressHlfp},
  };
  for (const auto& e : kEvents) {
    if (nameCmp(key, e.event) == 0) return this->*e.record;
  }
  int n = objects.GetSize();
  // The sorted index is only searched when its size matches the object list; otherwise the search
  // moves straight on to the sub-levels.
  if (n > 0 && objectIndex.GetSize() == n) {
    int hit = nameBinarySearch(
        n,
        [&](int i) -> const char* {
          int k = objectIndex[i];
          // An index entry that is out of range, or that points to a null object, gives a null
          // name.
          return (k >= 0 && k < n && objects[k]) ? objects[k]->name : nullptr;
        },
        key);
    if (hit >= 0) return objects[objectIndex[hit]];
  }
  // Sub-levels are searched depth-first in list order, and the first match wins.
  for (CLevel* sub : subLevels) {
    if (!sub) continue;
    if (CObject* o = sub->FindObjectByEvent(key)) return o;
  }
  return nullptr;
}

// Only this level and its direct sub-levels are checked, not deeper ones.
CLevel* CLevel::FindLevel(const char* key) {
  if (nameEmpty(key)) return nullptr;
  if (nameEq(name, key)) return this;
  for (CLevel* sub : subLevels) {
    if (sub && nameEq(sub->name, key)) return sub;
  }
  return nullptr;
}

// A bubble sort by name that swaps the pointers themselves; the name callback gives null for empty
// entries.
static void sortTriggerList(CArray<CTrigger*>& list) {
  nameBubbleSort(
      list.GetSize(), [&](int i) -> const char* { return list[i] ? list[i]->name : nullptr; },
      [&](int a, int b) {
        CTrigger* t = list[a];
        list[a] = list[b];
        list[b] = t;
      });
}

void CLevel::SortTriggers() { sortTriggerList(triggers); }
void CLevel::SortEventTriggers() { sortTriggerList(eventTriggers); }

// Only the index is sorted, so the objects keep their order for drawing and for picking, which
// runs last to first.
void CLevel::SortObjectIndex() {
  int n = objects.GetSize();
  objectIndex.SetSize(n);
  for (int i = 0; i < n; ++i) objectIndex[i] = i;
  nameBubbleSort(
      n, [&](int i) -> const char* { return objects[objectIndex[i]] ? objects[objectIndex[i]]->name : nullptr; },
      [&](int a, int b) {
        int32_t t = objectIndex[a];
        objectIndex[a] = objectIndex[b];
        objectIndex[b] = t;
      });
  for (CLevel* sub : subLevels) {
    if (sub) sub->SortObjectIndex();
  }
}

void CLevel::SortObjectStates() {
  for (CObject* o : objects) {
    if (o) o->SortStates();
  }
  for (CLevel* sub : subLevels) {
    if (sub) sub->SortObjectStates();
  }
}

// True when o is p or one of p's ancestors (the linked parents never loop).
static bool objectIsAncestor(const CObject* o, const CObject* p) {
  for (const CObject* q = p; q; q = q->parent) {
    if (q == o) return true;
  }
  return false;
}

// Every link is cleared first, so calling this again does not add children twice.
void CLevel::LinkObjectParents() {
  for (CObject* o : objects) {
    if (!o) continue;
    o->children.Free();
    o->parent = nullptr;
  }
  for (CObject* o : objects) {
    if (!o || nameEmpty(o->parentName)) continue;
    // A parent may be found in a sub-level, or may be one of the six recorded event objects.
    CObject* p = FindObjectByEvent(o->parentName);
    if (!p) continue;
    // Deviation: an object whose parent chain leads back to it keeps no parent (with a log line).
    // Such a chain would send every walk up the tree round for ever.
    if (objectIsAncestor(o, p)) {
      logPrintf("level %s: object %s: parent %s leads back to it; it has no parent\n", name ? name : "",
                o->name ? o->name : "", o->parentName);
      continue;
    }
    o->parent = p;
    *p->children.At(p->children.GetSize()) = o;
  }
  for (CLevel* sub : subLevels) {
    if (sub) sub->LinkObjectParents();
  }
}

// The queued activation is owned by the level until ClearActivations deletes it.
void CLevel::QueueActivation(const char* triggerName, CObject* object) {
  *activations.At(activations.GetSize()) = new CTemplateActionDesc(triggerName, object);
}

void CLevel::UpdateTriggers() {
  for (int i = 0; i < activations.GetSize(); ++i) {
    CTemplateActionDesc* a = activations[i];
    if (!a) continue;
    // Each queued activation fires the event trigger of its name; unknown names are skipped.
    if (CTrigger* t = FindEventTrigger(a->triggerName)) t->Fire(a->object, this);
  }
  for (int i = 0; i < triggers.GetSize(); ++i) {
    if (triggers[i]) triggers[i]->Check(this);
  }
  // Pending enables are promoted only after every check, so a trigger enabled during this pass
  // acts from the next pass.
  for (CTrigger* t : triggers) {
    if (t) t->PromotePendingEnable();
  }
  for (CTrigger* t : eventTriggers) {
    if (t) t->PromotePendingEnable();
  }
  // The press records are cleared last, so a press is seen by one pass only.
  pressObj = pressHl = pressHlfp = nullptr;
}
