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

  // Progress record: the arrival sound.
  void LoadState(CDesignReader& r);
  void SaveState(CDesignWriter& w) const;
  void LoadText(const char* section);
  int LoadSprites();
  int ReleaseSprites();
  // The slot centred at (cx, cy) under the packed point: 1 and hovered set.
  int HitTest(float cx, float cy, int key, uint32_t packedPos);
  int HitTestPress(float cx, float cy, int key, uint32_t packedPos);
  int Draw(float x, float y, float opacityIn, int noFrame);
  int DrawShine(float x, float y, float opacityIn);
  int DrawText(float x, float y, float opacityIn);
  int DrawFlying(float opacityIn);
  void LaunchFoundObject(const char* spriteFile, float x, float y, float destX, float destY);
  // Per-step fades and flights of the slot centred at (x, y).
  int UpdateFlying(float dt, float x, float y);
  // Only the flights into the slot centred at (x, y): landed objects are counted.
  void LandFlyers(float dt, float x, float y);
  // The hover text's fade: it rises once the slot has been hovered long enough, else it falls.
  void UpdateText(float dt);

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

  void SaveState(CDesignWriter& w) const;
  void LoadState(CDesignReader& r);
  void LoadTexts(const char* section);
  int LoadSprites();
  int ReleaseSprites();
  // Trigger verbs.
  void Activate();
  void Close();
  void ActivateObjects();
  // One find of the named object; 1 when counted. rect is left, top, right, bottom.
  int CountFoundObject(const char* objectName, float x, float y, const int32_t* rect);
  int CountFoundObjectFlying(const char* objectName, const char* spriteFile, float x, float y,
                             const int32_t* rect);
  // Centre of description i's slot.
  float SlotX(int i) const;
  float SlotY(int i) const;
  int Update(float dt);
  // Only the flights of the found objects into the slots, for the steps in which the rest of
  // the task stands still (a text bubble is up).
  void UpdateFlights(float dt);
  // Only the fall of the hover texts of the slots the mouse has left, for the same steps.
  void FadeLeftTexts(float dt);
  // The found effect and sound of slot i when its count rose above foundBefore.
  void SlotCounted(int i, int foundBefore);
  int Draw(float alpha);
  int DrawTexts(float alpha);
  int OnMouseMove(int key, uint32_t packedPos);
  int OnMouseDown(int key, uint32_t packedPos);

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
