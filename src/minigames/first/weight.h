// The balance scales of level 3: eight objects of various weights go, one at a time, onto the
// eight places of the two pans; the needle turns with the difference between the pans. Won when
// every object lies on a pan and the needle rests at zero.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"

struct CSprite;

class CMinigameWeightElement {
 public:
  virtual ~CMinigameWeightElement() = default;

  float x = 0.0f, y = 0.0f;  // top-left corner of its 70 x 70 box
  int32_t kind = -1;
  float weight = 1.0f;
  int32_t place = -1;  // pan place it lies on, -1 none
};

class CMinigameWeight : public CStagedMinigame {
 public:
  static constexpr int kPlaces = 8;
  static constexpr float kBox = 70.0f;

  explicit CMinigameWeight(const char* identifier);
  ~CMinigameWeight() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  // Every button does the same.
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void BeforeStage(float dt) override;
  void AfterStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // The first element whose box holds the point, -1 none; placedOnly skips elements off the pans.
  int ElementAt(int px, int py, bool placedOnly) const;
  // The first pan place whose box holds the point, -1 none.
  int PlaceAt(int px, int py) const;
  // The needle's turn in radians.
  float NeedleAngle() const;

  float pulse = 0.0f;
  float balanceOffset = 0.0f;
  float needle = 0.0f;
  float balance = 0.0f;
  int32_t hovered = -1, held = -1;
  CArray<CMinigameWeightElement*> elements;
  CArray<Point2f> places;  // the pan places, then the needle's pivot
  CArray<CSprite*> sprites;

 private:
  void DeleteElements();
};
