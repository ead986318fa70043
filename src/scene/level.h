// A location scene, or a sub-scene nested in one: its scene objects, its two trigger lists,
// its sub-levels, its hint settings and its current minigame.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"

class CDesignReader;
class CDesignWriter;
class CObject;
class CTrigger;
class CTemplateActionDesc;
class CEffect;
class CMinigame;

// One rain drop of a level.
class CRain {
 public:
  virtual ~CRain() = default;
  int32_t active = 1;
  float alpha = 1.0f;
  Point2f pos;
  Point2f vel;
  int32_t landed = 0;
  int32_t texture = 0;
};

class CLevel {
 public:
  // name is copied (null or empty gives none); a level without parent is a root level.
  CLevel(const char* name = nullptr, CLevel* parent = nullptr);
  CLevel(const CLevel&) = delete;
  CLevel& operator=(const CLevel&) = delete;
  virtual ~CLevel();

  // Back to the state after construction (the parent and root flag stay).
  void Clear();
  // The design record (sub-levels recursively), then the sorts and the parent links.
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w);

  CTrigger* FindTrigger(const char* triggerName) const;
  CTrigger* FindEventTrigger(const char* triggerName) const;
  // The object recorded under one of the six event names, or the object of that name here
  // or in a sub-level (recursively).
  CObject* FindObjectByEvent(const char* objectName) const;
  // This level when the name is its own, else a direct sub-level of that name.
  CLevel* FindLevel(const char* levelName);

  void SortTriggers();
  void SortEventTriggers();
  void SortObjectIndex();   // recursive
  void SortObjectStates();  // recursive
  void LinkObjectParents(); // recursive

  // The level trigger pass: queued activations, checked triggers, pending enables, and the
  // press records cleared.
  void UpdateTriggers();
  // Appends an activation of the event trigger of that name for an object.
  void QueueActivation(const char* triggerName, CObject* object);
  // Deletes every queued activation.
  void ClearActivations();

  char* ambientSound = nullptr;
  int32_t hintType = 0;
  char* hintObject = nullptr;
  char* hintTarget = nullptr;
  char* hintInvObject = nullptr;
  char* hintSeqText = nullptr;
  char* hintSeqTrigger = nullptr;
  int32_t hintCost = 1;
  int32_t hintShown = 0;
  float hintRadius = 0.0f;
  Point2f hintPos;
  float hintExtra[3] = {};
  CEffect* hintEffect = nullptr;
  float hintTimer = 0.0f;
  Point2f grabOffset;
  CObject* hoverMobile = nullptr;
  CObject* hoverObj = nullptr;
  CObject* hoverHl = nullptr;
  CObject* hoverHlfp = nullptr;
  CObject* carried = nullptr;
  CObject* pressObj = nullptr;
  CObject* pressHl = nullptr;
  CObject* pressHlfp = nullptr;
  int32_t enabled = 0;
  int32_t done = 0;
  int32_t failed = 0;
  int32_t shown = 0;
  int32_t reserved = 0;
  char* name = nullptr;
  char* titleKey = nullptr;
  char16_t* title = nullptr;
  char16_t* startTime = nullptr;
  char16_t* startLocation = nullptr;
  char16_t* startText = nullptr;
  int32_t isRoot = 1;
  int32_t fadeState = 0;
  float opacity = 0.0f;
  float fadeProgress = 0.0f;
  int32_t scrollLayers = 0;
  float scrollA = 0.0f;
  float scrollB = 0.0f;
  int32_t rainOn = 0;
  Point2f lightPos;
  float rainAccum = 0.0f;
  TArray<CRain*> rain;
  CArray<CTemplateActionDesc*> activations;
  CArray<CTrigger*> triggers;
  CArray<CTrigger*> eventTriggers;
  CArray<CObject*> objects;
  CArray<int32_t> objectIndex;
  CLevel* parent = nullptr;  // not owned
  CArray<CLevel*> subLevels;
  CMinigame* minigame = nullptr;
  int32_t changePending = 0;
  float changeTimer = 0.0f;
  CArray<CMinigame*> minigames;
};

// Smallest level record: three flags, two strings, four counts, the hint fields.
constexpr int LEVEL_MIN_RECORD_BYTES = 64;
