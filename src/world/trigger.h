// A trigger: a named rule with a condition tree, the actions run when it holds and those run
// when it does not, an optional bubble and message text, and its run-time state (enabled,
// pending enable, fire count).
#pragma once

#include <cstdint>

#include "platform/array.h"

class CDesignReader;
class CDesignWriter;
class CLevel;
class CObject;
class CTriggerAction;
class CTriggerCondition;
struct CSprite;

class CTrigger {
 public:
  CTrigger() = default;
  CTrigger(const CTrigger&) = delete;
  CTrigger& operator=(const CTrigger&) = delete;
  virtual ~CTrigger();

  // Tests the condition for a level (null for a global trigger) and runs the then- or the
  // else-actions; returns the condition's result, 0 when the trigger did not run.
  int Check(CLevel* level);
  // Check without the enabled test (the once-only limit still holds); the enabled flag is
  // left as it was.
  int CheckForced(CLevel* level);
  // Runs the then-actions for an explicit object, without the condition.
  void Fire(CObject* object, CLevel* level);
  // Looks the bubble and message texts up in the level's section, then "AllLevels".
  void LoadTexts(const char* section);
  CTrigger* Clone() const;
  void Clear();
  int LoadSprite();
  int ReleaseSprite();
  // A pending enable becomes enabled.
  void PromotePendingEnable();

  void Load(CDesignReader& r);
  // Writes the record; a pending enable is promoted first, so the written flag includes it.
  void Save(CDesignWriter& w);

  CSprite* sprite = nullptr;
  char* speakerName = nullptr;
  char* bubbleKey = nullptr;
  char16_t* bubbleText = nullptr;
  char16_t* messageText = nullptr;
  int32_t enabled = 0;
  int32_t pendingEnable = 0;
  char* name = nullptr;
  int32_t onceOnly = 0;
  int32_t fireCount = 0;
  char* messageKey = nullptr;
  CTriggerCondition* condition = nullptr;
  CArray<CTriggerAction*> thenActions;
  CArray<CTriggerAction*> elseActions;

 private:
  void ShowTexts();
};

// Smallest trigger record: ten four-byte fields (no condition, no actions).
constexpr int TRIGGER_MIN_RECORD_BYTES = 40;
