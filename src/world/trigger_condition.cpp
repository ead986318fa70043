/*
 * Builds, copies, serialises and evaluates a trigger's condition tree. Load and Save use the same
 * field order: each node's fields, then its child count, then each child's record recursively, so
 * the two must change together. Evaluate dispatches on kind. ANY and ALL recurse into the
 * children, while TEST and NOT run EvaluateLeaf on the node's own fields. EvaluateLeaf reads the
 * given level, the current world g_TriggerSystem and the callbacks in g_WorldServices.
 */
#include "world/trigger_condition.h"

#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "scene/target.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

CTriggerCondition::~CTriggerCondition() { Clear(); }

void CTriggerCondition::Clear() {
  kind = COND_TEST;
  for (char** s : {&tipName, &tipState, &objectName, &stateName, &objectRef, &carriedItem, &targetName,
                   &targetState, &minigameName, &minigameState, &levelName, &levelState, &heldItem}) {
    nameFree(*s);
  }
  needsPlasmatronReady = needsStateVisible = needsSecondStateFlag = needsFourthStateFlag =
      needsStateHighlightable = 0;
  // Children are owned, so each is deleted before the array is freed; Load starts with Clear for
  // the same reason.
  for (CTriggerCondition* c : children) delete c;
  children.Free();
}

// Writing at index GetSize() appends the child, and from then on the node owns it.
CTriggerCondition* CTriggerCondition::AddChild(CTriggerCondition* child) {
  *children.At(children.GetSize()) = child;
  return child;
}

CTriggerCondition* CTriggerCondition::Clone() const {
  CTriggerCondition* c = new CTriggerCondition();
  c->kind = kind;
  c->tipName = nameDup(tipName);
  c->tipState = nameDup(tipState);
  c->objectName = nameDup(objectName);
  c->stateName = nameDup(stateName);
  c->objectRef = nameDup(objectRef);
  c->needsPlasmatronReady = needsPlasmatronReady;
  c->needsStateVisible = needsStateVisible;
  c->needsSecondStateFlag = needsSecondStateFlag;
  c->needsFourthStateFlag = needsFourthStateFlag;
  c->needsStateHighlightable = needsStateHighlightable;
  c->carriedItem = nameDup(carriedItem);
  c->targetName = nameDup(targetName);
  c->targetState = nameDup(targetState);
  c->minigameName = nameDup(minigameName);
  c->minigameState = nameDup(minigameState);
  c->levelName = nameDup(levelName);
  c->levelState = nameDup(levelState);
  c->heldItem = nameDup(heldItem);
  c->children.SetSize(children.GetSize());
  // A null child stays null in the copy, so the clone keeps the same child count and positions.
  for (int i = 0; i < children.GetSize(); ++i) c->children[i] = children[i] ? children[i]->Clone() : nullptr;
  return c;
}

void CTriggerCondition::Load(CDesignReader& r) {
  Clear();
  if (!r.Enter()) return;
  kind = r.ReadInt();
  objectName = r.ReadString();
  tipName = r.ReadString();
  tipState = r.ReadString();
  stateName = r.ReadString();
  objectRef = r.ReadString();
  needsPlasmatronReady = r.ReadInt();
  needsStateVisible = r.ReadInt();
  needsSecondStateFlag = r.ReadInt();
  needsFourthStateFlag = r.ReadInt();
  needsStateHighlightable = r.ReadInt();
  carriedItem = r.ReadString();
  targetName = r.ReadString();
  targetState = r.ReadString();
  minigameName = r.ReadString();
  minigameState = r.ReadString();
  levelName = r.ReadString();
  levelState = r.ReadString();
  heldItem = r.ReadString();
  int n = r.ReadCount(CONDITION_MIN_RECORD_BYTES);
  children.SetSize(n);
  // The loop stops once the reader fails, which leaves the remaining children null; Evaluate skips
  // null children, and Save writes them as empty conditions.
  for (int i = 0; i < n && r.Ok(); ++i) {
    children[i] = new CTriggerCondition();
    children[i]->Load(r);
  }
  r.Leave();
}

void CTriggerCondition::Save(CDesignWriter& w) const {
  w.WriteInt(kind);
  w.WriteString(objectName);
  w.WriteString(tipName);
  w.WriteString(tipState);
  w.WriteString(stateName);
  w.WriteString(objectRef);
  w.WriteInt(needsPlasmatronReady);
  w.WriteInt(needsStateVisible);
  w.WriteInt(needsSecondStateFlag);
  w.WriteInt(needsFourthStateFlag);
  w.WriteInt(needsStateHighlightable);
  w.WriteString(carriedItem);
  w.WriteString(targetName);
  w.WriteString(targetState);
  w.WriteString(minigameName);
  w.WriteString(minigameState);
  w.WriteString(levelName);
  w.WriteString(levelState);
  w.WriteString(heldItem);
  w.WriteInt(children.GetSize());
  for (const CTriggerCondition* c : children) {
    if (c) {
      c->Save(w);
    } else {
      // A null child is written as a default condition so that the count written above still
      // matches the number of records that follow.
      CTriggerCondition().Save(w);
    }
  }
}

// COND_ANY with no usable children gives 0, and COND_ALL gives 1. COND_NOT inverts only this
// node's own leaf test and never looks at its children.
int CTriggerCondition::Evaluate(CLevel* level) const {
  switch (kind) {
    case COND_ANY:
      for (const CTriggerCondition* c : children) {
        if (c && c->Evaluate(level)) return 1;
      }
      return 0;
    case COND_ALL:
      for (const CTriggerCondition* c : children) {
        if (c && !c->Evaluate(level)) return 0;
      }
      return 1;
    case COND_TEST:
      return EvaluateLeaf(level);
    case COND_NOT:
      return EvaluateLeaf(level) ? 0 : 1;
    default:
      return 0;
  }
}

// The level-state keywords of a level option; an absent state passes.
static bool levelStateHolds(const CLevel* l, const char* state) {
  if (nameEmpty(state)) return true;
  // IS_ACTIVE tests the level's shown flag, and any other non-empty keyword fails.
  if (nameEq(state, "IS_ENABLED")) return l->enabled != 0;
  if (nameEq(state, "IS_DONE")) return l->done != 0;
  if (nameEq(state, "IS_ACTIVE")) return l->shown != 0;
  if (nameEq(state, "IS_FAILED")) return l->failed != 0;
  return false;
}

// Each option that is present must hold, and the first failing one returns 0 at once. A node with
// no options passes. Example: objectName "Door" with stateName "Open" gives 1 only when Door is
// found and its current state is named "Open".
int CTriggerCondition::EvaluateLeaf(CLevel* level) const {
  bool any = false;
  bool result = false;

  if (level) {
    // 1. Object reference.
    CObject* obj = nullptr;
    // With objectRef set, the object is found by that event name, and objectName must then equal
    // the object's own name instead of being looked up again.
    bool haveRef = !nameEmpty(objectRef);
    if (haveRef) {
      any = true;
      obj = level->FindObjectByEvent(objectRef);
      if (!obj) return 0;
      result = true;
    }
    // 2. Object name with the state tests.
    if (!nameEmpty(objectName)) {
      any = true;
      if (haveRef) {
        if (!nameEq(obj->name, objectName)) return 0;
      } else {
        obj = level->FindObjectByEvent(objectName);
        if (!obj) return 0;
      }
      const CState* s = obj->GetCurrentState();
      // A missing current state fails only a plain name lookup; for an object found through
      // objectRef it passes, and the state tests are skipped.
      if (!s) {
        if (!haveRef) return 0;
      } else {
        if (!nameEmpty(stateName) && !nameEq(s->name, stateName)) return 0;
        if (needsStateVisible && !s->visible) return 0;
        if (needsSecondStateFlag && !s->objEvent) return 0;
        if (needsFourthStateFlag && !s->hlEvent) return 0;
        if (needsStateHighlightable && !s->highlightable) return 0;
      }
      result = true;
    }
    // 3. Tip.
    if (!nameEmpty(tipName)) {
      any = true;
      const char* current = g_WorldServices.tipName ? g_WorldServices.tipName() : nullptr;
      if (!nameEq(current, tipName)) return 0;
      if (!nameEmpty(tipState)) {
        int shown = g_WorldServices.tipShown ? g_WorldServices.tipShown() : 0;
        // IS_DONE holds while the tip is not shown and IS_ACTIVE while it is; any other state
        // fails.
        if (nameEq(tipState, "IS_DONE")) {
          if (shown) return 0;
        } else if (nameEq(tipState, "IS_ACTIVE")) {
          if (!shown) return 0;
        } else {
          return 0;
        }
      }
      result = true;
    }
    // 4. The level's current minigame.
    if (!nameEmpty(minigameName)) {
      any = true;
      if (!level->minigame) return 0;
      MinigameInfo info;
      // info is filled only by the installed service. IS_ACTIVE needs nothing beyond a matching
      // identifier.
      if (g_WorldServices.minigameInfo) g_WorldServices.minigameInfo(level->minigame, &info);
      if (!nameEq(info.identifier, minigameName)) return 0;
      if (!nameEmpty(minigameState)) {
        if (nameEq(minigameState, "IS_DONE")) {
          if (!info.won) return 0;
        } else if (nameEq(minigameState, "IS_DISAPPEAR")) {
          if (!info.closed) return 0;
        } else if (!nameEq(minigameState, "IS_ACTIVE")) {
          return 0;
        }
      }
      result = true;
    }
    // 5. This level or a direct sub-level.
    if (!nameEmpty(levelName)) {
      any = true;
      // With a level given, the name is resolved through that level; the world's levels are
      // searched only in step 10, when level is null.
      CLevel* l = level->FindLevel(levelName);
      if (!l || !levelStateHolds(l, levelState)) return 0;
      result = true;
    }
  }

  if (CTriggerSystem* world = g_TriggerSystem) {
    // 6. Plasmatron ready.
    if (needsPlasmatronReady) {
      any = true;
      // The !(>= 1.0f) form also fails on NaN. Both flags are needed: ready 1.0 with
      // plasmatronFilled 0 still fails.
      if (!world->plasmatronFilled || !(world->plasmatronReady >= 1.0f)) return 0;
      result = true;
    }
    // 7. Target.
    if (!nameEmpty(targetName)) {
      any = true;
      CTarget* t = world->FindTarget(targetName);
      if (!t) return 0;
      if (!nameEmpty(targetState)) {
        bool holds;
        if (nameEq(targetState, "IS_DONE")) {
          holds = t->IsDone();
        } else if (nameEq(targetState, "IS_DISAPPEAR")) {
          holds = t->IsDisappearing();
        } else if (nameEq(targetState, "IS_ACTIVE")) {
          holds = t->active != 0;
        } else if (nameEq(targetState, "IS_DONE_FOR_TRIGGER")) {
          holds = t->IsDoneForTrigger();
        } else {
          holds = false;
        }
        if (!holds) return 0;
      }
      result = true;
    }
    // 8. Carried item.
    if (!nameEmpty(carriedItem)) {
      any = true;
      // The keyword "NULL" means the test holds only while nothing is carried.
      if (nameEq(carriedItem, "NULL")) {
        if (world->carriedItem) return 0;
      } else if (!world->carriedItem || !nameEq(world->carriedItem->name, carriedItem)) {
        return 0;
      }
      result = true;
    }
    // 9. Held item: a miss keeps the result so far.
    if (!nameEmpty(heldItem)) {
      any = true;
      CInventoryObject* item = world->inventory ? world->inventory->FindObject(heldItem) : nullptr;
      // A miss here never returns 0; it only leaves result unset. With heldItem alone a miss gives
      // 0, but together with another passing option the node still passes.
      if (item && item->FlyerCount() == 0) result = true;
    }
    // 10. A level of the world, for global triggers.
    if (!level && !nameEmpty(levelName)) {
      any = true;
      CLevel* l = world->FindLevel(levelName);
      if (!l || !levelStateHolds(l, levelState)) return 0;
      result = true;
    }
  }

  if (!any) return 1;
  return result ? 1 : 0;
}
