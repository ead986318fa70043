// The inventory: the catalogue of every item that can exist and the items held now.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"

class CDesignReader;
class CDesignWriter;
class CFoundObject;
class CInventoryObject;
class CTarget;
struct CSprite;

class CInventoryObjectDesc {
 public:
  CInventoryObjectDesc() = default;
  CInventoryObjectDesc(const CInventoryObjectDesc& other);
  CInventoryObjectDesc& operator=(const CInventoryObjectDesc&) = delete;
  virtual ~CInventoryObjectDesc();

  void Clear();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  // Copies the name, hover object, text key, text and icons into the item.
  void ApplyTo(CInventoryObject* item) const;
  // The text of textKey in section "AllLevels" of data\translation.ini.
  void LoadTexts();
  // A new item (count 1) filled from the description; held by no list.
  CInventoryObject* CreateObject() const;

  char* hoverObject = nullptr;
  char* name = nullptr;
  char* textKey = nullptr;
  char16_t* text = nullptr;
  char* icon = nullptr;
  char* cursorIcon = nullptr;
};

class CInventoryObject {
 public:
  CInventoryObject() = default;
  CInventoryObject(const CInventoryObject&) = delete;
  CInventoryObject& operator=(const CInventoryObject&) = delete;
  virtual ~CInventoryObject();

  // Frees everything: count 1, slot -1, no flyers.
  void Clear();
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CInventoryObject* Clone() const;
  int FlyerCount() const { return flyers.GetSize(); }

  // Centre of the item's slot: slot 100 at (726, 189), slot i of 0..9 in two columns of
  // five rows from (691, 287); (-100, -100) without a slot.
  Point2f GetSlotPos() const;
  void LoadTexts();
  // LoadTexts, then each named sprite not yet loaded and the sprite of each flyer.
  int LoadSprites();
  int ReleaseSprites();
  int Draw();
  // The name label beside the slot while labelAlpha > 0.
  int DrawLabel();
  // The carried item under the cursor: the cursor sprite (else the icon) centred there.
  int DrawCentered(float cx, float cy);
  // Label timing, flights into the slot and the pending description; dt in seconds.
  int UpdateFlying(float dt);
  // A found-object flight from (x, y) into the slot; mode 0 from the task panel, 1 from the scene.
  void LaunchFoundObject(const char* spriteFile, float fromX, float fromY, int mode);

  int32_t hoveredBefore = 0;
  float labelAlpha = 0.0f;
  float hoverTime = 0.0f;
  int32_t hovered = 0;
  char* hoverObject = nullptr;
  char* name = nullptr;
  char* textKey = nullptr;
  char16_t* text = nullptr;
  int32_t count = 1;
  CSprite* iconSprite = nullptr;
  char* icon = nullptr;
  CSprite* cursorSprite = nullptr;
  char* cursorIcon = nullptr;
  int32_t slot = -1;
  CArray<CFoundObject*> flyers;
  char* pendingDesc = nullptr;
};

class CInventory {
 public:
  CInventory() = default;
  CInventory(const CInventory&) = delete;
  CInventory& operator=(const CInventory&) = delete;
  virtual ~CInventory();

  // Deletes every item (the world's carried item is dropped when it is one) and description.
  void Clear();
  // The held items are kept only with run-time state or without a world.
  void Load(CDesignReader& r);
  void Save(CDesignWriter& w) const;
  CInventory* Clone() const;

  CInventoryObjectDesc* FindDesc(const char* name) const;
  CInventoryObject* FindObject(const char* name) const;
  void SortDescs();
  // A new item (count 1) with the description applied; held by no list.
  CInventoryObject* CreateObject(const CInventoryObjectDesc* desc) const;
  // 1 when the item is one of the held items.
  int Contains(const CInventoryObject* item) const;

  // The lowest slot of 0..9 no held item uses, -1 when all ten are taken.
  int AssignFreeSlot() const;
  // Slot 0..9 whose 60 x 60 box holds the point, -1 for none.
  static int SlotAt(int px, int py);
  // The action operations of the trigger verbs; flights go to the item's slot.
  void AddObject(const char* itemName, CTarget* target);
  void AddObjectAt(const char* itemName, const char* sprite, float fx, float fy);
  void RemoveObject(const char* itemName);
  void TransformObject(const char* itemName, const char* newDesc, const char* sprite, float fx, float fy);
  void TransformObjectFromTarget(const char* itemName, const char* newDesc, CTarget* target);
  // Applies the description of that name, then releases and reloads the item's sprites.
  void ApplyDesc(CInventoryObject* item, const char* descName);
  // Left press on a slot: carries, drops or moves the carried item. Returns 1 for key 1.
  int OnMouseDown(int key, int packedPos);
  // 1 over a held item.
  int OnMouseMove(int packedPos);
  int OnMouseMove(int key, int packedPos) { (void)key; return OnMouseMove(packedPos); }
  // Every item, then every item's flyers at full opacity. Returns 1.
  int Draw();
  void LoadTexts();
  void LoadSprites();
  void ReleaseSprites();

  CArray<CInventoryObject*> items;
  CArray<CInventoryObjectDesc*> descs;
};
