// One action of a trigger: two floats and 26 optional strings that form sections (tip,
// object, world, carried item, target, minigame, level, trigger, event trigger, found object,
// inventory); the action executor acts on every section whose name or verb is present.
#pragma once

#include "platform/array.h"

class CDesignReader;
class CDesignWriter;
class CObject;

class CTriggerAction {
 public:
  CTriggerAction() = default;
  CTriggerAction(const CTriggerAction& other);
  CTriggerAction& operator=(const CTriggerAction&) = delete;
  virtual ~CTriggerAction();

  void Clear();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;

  // The string fields in memory order, and in the order of the design record.
  static constexpr int STRING_COUNT = 26;
  using StringField = char* CTriggerAction::*;
  static const StringField kMemoryOrder[STRING_COUNT];
  static const StringField kRecordOrder[STRING_COUNT];

  float x = 0.0f;
  float y = 0.0f;
  char* tipName = nullptr;
  char* tipVerb = nullptr;
  char* objectName = nullptr;
  char* objectState = nullptr;
  char* objectVerb = nullptr;
  char* worldVerb = nullptr;
  char* worldParam = nullptr;
  char* carriedItem = nullptr;
  char* targetName = nullptr;
  char* targetVerb = nullptr;
  char* minigameName = nullptr;
  char* minigameVerb = nullptr;
  char* levelName = nullptr;
  char* levelVerb = nullptr;
  char* triggerName = nullptr;
  char* triggerVerb = nullptr;
  char* eventTriggerName = nullptr;
  char* eventTriggerVerb = nullptr;
  char* eventObjectName = nullptr;
  char* foundObjectName = nullptr;
  char* flyerSprite = nullptr;
  char* itemName = nullptr;
  char* oldItemName = nullptr;
  char* itemTargetName = nullptr;
  char* itemSprite = nullptr;
  char* itemVerb = nullptr;
};

// A queued activation of a level: the event trigger to fire and the object that asked.
class CTemplateActionDesc {
 public:
  CTemplateActionDesc(const char* triggerName, CObject* object);
  CTemplateActionDesc(const CTemplateActionDesc&) = delete;
  CTemplateActionDesc& operator=(const CTemplateActionDesc&) = delete;
  virtual ~CTemplateActionDesc();

  char* triggerName = nullptr;
  CObject* object = nullptr;  // not owned
};

// Reads count + action records into an array of owned actions (emptied first).
void designLoadActions(CDesignReader& r, CArray<CTriggerAction*>& list);
void designSaveActions(CDesignWriter& w, const CArray<CTriggerAction*>& list);
void designDeleteActions(CArray<CTriggerAction*>& list);
