// The inventory: the catalogue of every item that can exist and the items held now.
#pragma once

#include <cstdint>

#include "platform/array.h"

class CDesignReader;
class CDesignWriter;
class CFoundObject;
class CInventoryObject;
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

  CArray<CInventoryObject*> items;
  CArray<CInventoryObjectDesc*> descs;
};
