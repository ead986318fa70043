// The bar counter of level 2: food and drinks ride a conveyor belt, trays with ordered dishes
// slide towards three customers, and the player puts each product on the tray that ordered it.
// A complete tray fades away; a tray reaching its customer unfinished loses the shift, which
// starts again. Won when the ten trays of a shift are served.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

class CBarStandProductDesc {
 public:
  virtual ~CBarStandProductDesc() = default;
  int32_t picture = -1;      // sprite index
  int32_t backPicture = -1;  // shown on a tray while the product is missing
};

class CBarStandPlateDesc {
 public:
  virtual ~CBarStandPlateDesc() = default;
  int32_t product1 = -1, product2 = -1;  // 0-based real products
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class CBarStandProduct {
 public:
  virtual ~CBarStandProduct() = default;
  float alpha = 1.0f;
  float x = 0.0f, y = 0.0f;
  int32_t desc = -1;
  int32_t gone = 0;
};

class CBarStandSalver {
 public:
  virtual ~CBarStandSalver() = default;
  int32_t customer = 0;
  int32_t plate[3] = {-1, -1, -1};  // plate picture (product description index) per position
  int32_t dish[3] = {-1, -1, -1};   // index into the position's dish list
  float offset[3][2] = {};
  int32_t placed[3][2] = {};
  float x = 0, y = 0, vx = 0, vy = 0;
  float alpha = 0.0f;
  int32_t done = 0;
};

class CMinigameBarStand : public CStagedMinigame {
 public:
  explicit CMinigameBarStand(const char* identifier);
  ~CMinigameBarStand() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  void SpawnSalver();
  void SpawnProduct();
  int ChooseNeededProduct();
  CBarStandPlateDesc* GetPlateDesc(int position, int dish, int platePicture) const;
  int IsProductOnBelt(int product) const;
  int FindPositionForProduct(int slot, int product) const;
  void MarkProductPlaced(int slot, int product);
  int IsSalverComplete(int slot) const;
  void RemoveProduct(int index);
  void RestartShift();

  CSprite* Sprite(int i) const;
  CSprite* DescPicture(int desc, bool back = false) const;
  // The first belt product whose picture box holds the point, -1 none.
  int ProductAt(int px, int py) const;
  // The tray's box and mask hold the point.
  bool HitSalver(int slot, int px, int py) const;

  float spawnRate = 1.0f;
  float traySpeed = 10.0f;
  int32_t plateCount = 4, firstPlate = 0;
  int32_t customerCount = 3, firstCustomer = 0;
  float lostTimer = 0.0f;
  int32_t hlSalver = -1, hlPosition = -1, held = -1, hovered = -1;
  int32_t productCount = 0;
  int32_t traysToCome = 10;
  float salverTimer = 0.0f, productTimer = 0.0f;
  CArray<CBarStandProduct*> belt;
  int32_t mouseX = 0, mouseY = 0;
  CBarStandSalver* salvers[3] = {};
  CArray<CBarStandProductDesc*> descs;
  CArray<CBarStandPlateDesc*> dishes[4];  // big, small round, small square, drinks
  CArray<CSprite*> sprites;
  CArray<int32_t> masks;

 private:
  // The dish list of a position with that plate picture.
  const CArray<CBarStandPlateDesc*>* DishList(int position, int platePicture) const;
  int LoadPicture(int slot, const char* file);
  void DeleteTrays();
  void DeleteBelt();
  void DeleteDescriptions();
  bool TryPlace(int px, int py);
  void MoveBelt(float dt);
  bool MoveTrays(float dt);
};
