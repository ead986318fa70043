// A scene object: a named thing of a level that shows exactly one of its named states.
// Objects form a tree inside their level through their parent names.
#pragma once

#include <cstdint>

#include "platform/array.h"

class CDesignReader;
class CDesignWriter;
class CState;

class CObject {
 public:
  // parentName is copied; may be null.
  explicit CObject(const char* parentName = nullptr);
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject();

  // Frees every string, deletes every state, empties both arrays, resets the requests.
  void Clear();
  // The record; afterwards the states are sorted and the current state chosen.
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  // A new object with copies of the names, texts, states and request fields; no parent.
  CObject* Clone() const;

  CState* GetCurrentState() const;
  // Index of the state with that name (binary search over the sorted states), -1 if none.
  int FindState(const char* stateName) const;
  CState* GetStateByName(const char* stateName) const;
  void SortStates();
  // Makes state i current and restarts it; 1 when i is valid.
  int SetState(int i);
  int SetStateByName(const char* stateName) { return SetState(FindState(stateName)); }

  CObject* parent = nullptr;  // not owned
  char* parentName = nullptr;
  char* name = nullptr;
  char* textKey = nullptr;
  char16_t* text = nullptr;
  char* defaultState = nullptr;
  int32_t currentState = -1;
  CArray<CState*> states;
  int32_t investigateRequest = 0;
  float investigateLevel = 0.0f;
  float investigateSpeed = 0.0f;
  int32_t highlightRequest = 0;
  float highlightLevel = 0.0f;
  float highlightSpeed = 0.0f;
  // The child objects that hang under this one (rebuilt by the level's parent linking).
  CArray<CObject*> children;
};
