// A task of the bottom panel: the objects the player is asked to find, with their counts.
#pragma once

#include <cstdint>

#include "platform/array.h"

class CDesignReader;
class CDesignWriter;
class CFoundObject;
struct CSprite;

class CTargetObjectToFindDesc {
 public:
  CTargetObjectToFindDesc() = default;
  CTargetObjectToFindDesc(const CTargetObjectToFindDesc&) = delete;
  CTargetObjectToFindDesc& operator=(const CTargetObjectToFindDesc&) = delete;
  virtual ~CTargetObjectToFindDesc();

  void Clear();
  void Load(CDesignReader& r);
  // The found count is written with the objects still in flight counted as found.
  void Save(CDesignWriter& w) const;
  CTargetObjectToFindDesc* Clone() const;
  int FlyerCount() const { return flyers.GetSize(); }

  int32_t hoveredBefore = 0;
  float doneTimer = 0.0f;
  float appear = 0.0f;
  float opacity = 0.0f;
  float textAlpha = 0.0f;
  float hoverDelay = 0.0f;
  int32_t hovered = 0;
  char* name = nullptr;
  char* textKey = nullptr;
  char16_t* text = nullptr;
  int32_t needed = 1;
  int32_t found = 0;
  char* sceneObjectName = nullptr;
  char* arrivalEffect = nullptr;
  char* arrivalSound = nullptr;
  CArray<CFoundObject*> flyers;
  CSprite* icon = nullptr;
  char* iconFile = nullptr;
  CSprite* doneIcon = nullptr;
  char* doneIconFile = nullptr;
  char* spareSpriteFile = nullptr;
};

class CTarget {
 public:
  CTarget() = default;
  CTarget(const CTarget&) = delete;
  CTarget& operator=(const CTarget&) = delete;
  virtual ~CTarget();

  void Clear();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CTarget* Clone() const;

  CTargetObjectToFindDesc* FindObjectToFind(const char* objectName) const;
  int AllObjectsFound() const;
  int IsDone() const;
  int IsDoneForTrigger() const;
  int IsDisappearing() const;

  float doneTimer = 0.0f;
  float shown = 0.0f;
  int32_t singleSlot = 0;
  int32_t active = 0;
  int32_t closed = 0;
  int32_t slotIndex = -1;
  char* nameKey = nullptr;
  char* textKey = nullptr;
  char16_t* text = nullptr;
  char* foundEffect = nullptr;
  char* foundSound = nullptr;
  char* closeEffect = nullptr;
  char* closeSound = nullptr;
  float appearance = 0.0f;
  float appearanceSpeed = 0.0f;
  float panelPos[2] = {678.0f, 557.0f};
  float panelDest[2] = {678.0f, 557.0f};
  float slideSpeed = 300.0f;
  float slideAccel = 1000.0f;
  float slideMaxSpeed = 1000.0f;
  CArray<CTargetObjectToFindDesc*> objects;
};

// Smallest target record.
constexpr int TARGET_MIN_RECORD_BYTES = 20 * 4;
