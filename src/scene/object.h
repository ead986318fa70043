// A scene object: a named thing of a level that shows exactly one of its named states.
// Objects form a tree inside their level through their parent names.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"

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

  // Progress record: the states' names and progress records.
  void SaveState(CDesignWriter& w) const;
  void LoadState(CDesignReader& r);

  // Geometry of the current state within the object tree.
  float GetOpacity() const;
  float GetScale() const;
  // Top-left on screen, written to out and returned.
  Point2f GetPosition(Point2f* out = nullptr) const;
  float GetWidth() const;
  float GetHeight() const;
  // The drop target name of a carried object (own state's, else the parent's); null when
  // not fully opaque.
  const char* GetDropTarget() const;
  // First object from this one up whose current state is visible, hit-able and mobile /
  // highlightable.
  CObject* GetMobileAncestor();
  CObject* GetHighlightableAncestor();
  // The largest of this object's and its ancestors' levels.
  float GetHighlightLevel() const;
  float GetInvestigateLevel() const;

  // The object when the point hits it; fills the out slots (each may be null).
  CObject* HitTest(int x, int y, CObject** outMobile, CObject** outObject, CObject** outHighlight,
                   CObject** outHighlightable);
  int Update(float dt);
  int Draw(float levelAlpha);
  // Puts a mobile object's top-left at (x, y), then clamps it to its limit lines.
  void MoveTo(float x, float y);

  void LoadTexts(const char* section);
  int LoadSprites();
  int ReleaseSprites();
  // The current state's text, else the object's.
  const char16_t* GetText() const;

  // Line tests of a mobile current state (0 otherwise).
  int IsBelowLine() const;
  int IsAboveLine() const;
  int IsRightOfRange() const;
  int IsLeftOfRange() const;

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
