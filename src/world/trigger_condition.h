// The condition tree of a trigger: leaves test options of the scene, the world, the tips
// service, the inventory and the current minigame; inner nodes combine their children.
#pragma once

#include <cstdint>

#include "platform/array.h"

class CDesignReader;
class CDesignWriter;
class CLevel;

// Condition kinds.
enum : int32_t {
  COND_TEST = 0,
  COND_NOT = 1,
  COND_ANY = 2,
  COND_ALL = 3,
};

class CTriggerCondition {
 public:
  CTriggerCondition() = default;
  CTriggerCondition(const CTriggerCondition&) = delete;
  CTriggerCondition& operator=(const CTriggerCondition&) = delete;
  virtual ~CTriggerCondition();

  // 1 or 0; level is null for a global trigger.
  int Evaluate(CLevel* level) const;
  // Deep copy including the children.
  CTriggerCondition* Clone() const;
  // Kind 0, numbers 0, strings freed, children deleted.
  void Clear();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  // Appends a child (owned).
  CTriggerCondition* AddChild(CTriggerCondition* child);

  int32_t kind = COND_TEST;
  char* tipName = nullptr;
  char* tipState = nullptr;
  char* objectName = nullptr;
  char* stateName = nullptr;
  char* objectRef = nullptr;
  int32_t needsPlasmatronReady = 0;
  int32_t needsStateVisible = 0;
  int32_t needsSecondStateFlag = 0;
  int32_t needsFourthStateFlag = 0;
  int32_t needsStateHighlightable = 0;
  char* carriedItem = nullptr;
  char* targetName = nullptr;
  char* targetState = nullptr;
  char* minigameName = nullptr;
  char* minigameState = nullptr;
  char* levelName = nullptr;
  char* levelState = nullptr;
  char* heldItem = nullptr;
  CArray<CTriggerCondition*> children;

 private:
  int EvaluateLeaf(CLevel* level) const;
};

// Smallest condition record: kind, 13 strings, 5 flags and the child count.
constexpr int CONDITION_MIN_RECORD_BYTES = 80;
