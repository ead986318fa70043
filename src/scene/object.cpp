/*
 * Manages a scene object's lifetime and its design record. Load reads the parent name, name, text
 * key, default state, a counted run of state records and a current-state name, in that order, and
 * Save writes them back in the same order. The states are kept sorted by name because FindState
 * and GetStateByName use binary search, so SortStates must run after the states change and before
 * any lookup. Clone deep-copies the strings and states but leaves the parent and children empty.
 */
#include "scene/object.h"

#include "scene/state.h"
#include "world/design_io.h"
#include "world/names.h"

CObject::CObject(const char* parentNameIn) : parentName(nameDup(parentNameIn)) {}

CObject::~CObject() { Clear(); }

void CObject::Clear() {
  nameFree(parentName);
  nameFree(name);
  nameFree(textKey);
  wideFree(text);
  nameFree(defaultState);
  for (CState* s : states) delete s;
  states.Free();
  children.Free();
  investigateRequest = 0;
  investigateLevel = investigateSpeed = 0.0f;
  highlightRequest = 0;
  highlightLevel = highlightSpeed = 0.0f;
  currentState = -1;
  parent = nullptr;
}

// Smallest state record: 54 four-byte fields.
static constexpr int kStateMinBytes = 54 * 4;

void CObject::Load(CDesignReader& r) {
  // Clear frees the previous record's strings and sets currentState to -1, so the SetState at the
  // end never mistakes the new index for the one already current.
  Clear();
  parentName = r.ReadString();
  name = r.ReadString();
  textKey = r.ReadString();
  defaultState = r.ReadString();
  int n = r.ReadCount(kStateMinBytes);
  states.SetSize(n);
  for (int i = 0; i < n && r.Ok(); ++i) {
    states[i] = new CState();
    states[i]->Load(r);
  }
  char* current = r.ReadString();
  // Sorting must come before the FindState calls below, since their binary search assumes name
  // order.
  SortStates();
  int index = -1;
  if (r.runtime && !nameEmpty(current)) index = FindState(current);
  // A current-state name that names no state is taken as absent: the object then shows what
  // a save of it (which writes the chosen state's name) reads back as.
  if (index < 0) index = nameEmpty(defaultState) ? 0 : FindState(defaultState);
  nameFree(current);
  SetState(index);
}

void CObject::Save(CDesignWriter& w) const {
  w.WriteString(parentName);
  w.WriteString(name);
  w.WriteString(textKey);
  w.WriteString(defaultState);
  w.WriteInt(states.GetSize());
  for (const CState* s : states) {
    if (s) {
      s->Save(w);
    } else {
      // A null slot is written as a default state so the count written above still matches the
      // records that follow.
      CState().Save(w);
    }
  }
  CState* cur = GetCurrentState();
  w.WriteString(cur ? cur->name : nullptr);
}

CObject* CObject::Clone() const {
  CObject* c = new CObject(parentName);
  c->name = nameDup(name);
  c->text = wideDup(text);
  c->textKey = nameDup(textKey);
  c->defaultState = nameDup(defaultState);
  // The copied index stays valid because the states are cloned in the same sorted order.
  c->currentState = currentState;
  c->states.SetSize(states.GetSize());
  for (int i = 0; i < states.GetSize(); ++i) c->states[i] = states[i] ? states[i]->Clone() : nullptr;
  c->investigateRequest = investigateRequest;
  c->investigateLevel = investigateLevel;
  c->investigateSpeed = investigateSpeed;
  c->highlightRequest = highlightRequest;
  c->highlightLevel = highlightLevel;
  c->highlightSpeed = highlightSpeed;
  return c;
}

CState* CObject::GetCurrentState() const {
  if (currentState < 0 || currentState >= states.GetSize()) return nullptr;
  return states[currentState];
}

int CObject::FindState(const char* stateName) const {
  return nameBinarySearch(
      states.GetSize(), [&](int i) -> const char* { return states[i] ? states[i]->name : nullptr; },
      stateName);
}

CState* CObject::GetStateByName(const char* stateName) const {
  int i = FindState(stateName);
  return i < 0 ? nullptr : states[i];
}

void CObject::SortStates() {
  nameBubbleSort(
      states.GetSize(), [&](int i) -> const char* { return states[i] ? states[i]->name : nullptr; },
      [&](int a, int b) {
        CState* t = states[a];
        states[a] = states[b];
        states[b] = t;
      });
}
