// The labyrinth minigames: item icons stand in a strip at the bottom of a picture and the
// player drags each onto one of a fixed set of target points, following the picture's paths.
// When every target holds an item the arrangement is judged: all right wins, anything wrong
// shows the lost text and puts every item back into the strip. The three variants share this
// code and differ in data (see the layout records).
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

struct LabyrinthPoint {
  int32_t x = 0, y = 0;
};

struct LabyrinthItem {
  int32_t homeX = 0, homeY = 0;
  int32_t x = 0, y = 0;
  int32_t ownTarget = 0;
};

// What differs between the variants.
struct LabyrinthLayout {
  const char* folder;
  const char* rulesKey;
  const char* winKey;
  const char* lostKey;
  const char* hintKey;
  int count;
  const char* icons[8];
  int homeX[8];
  int homeY;
  int targets[8][2];  // used unless computeTargets
  bool computeTargets;
  int ownTarget[8];
  const char* extra;  // decoration layer file, or null
};

class CMinigameLabyrinth : public CMinigame {
 public:
  explicit CMinigameLabyrinth(const char* identifier);
  ~CMinigameLabyrinth() override;

  void Solve() override;
  void Start() override;
  void Close() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 0; }
  int OnChar(uint32_t, uint32_t) override { return 0; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // The item standing exactly on the point, other than `except`; -1 when none.
  int ItemOn(int x, int y, int except = -1) const;
  int ItemCount() const { return items.GetSize(); }
  CSprite* Icon(int i) const;

  CArray<LabyrinthPoint> targets;
  CArray<LabyrinthItem> items;
  int32_t mouseX = 0, mouseY = 0;
  int32_t held = -1;
  int32_t hovered = -1;
  float fade = 0.0f;
  // 0 background, 1 bottom strip, 2 flash, 3 extra layer, 4.. item icons.
  CArray<CSprite*> sprites;
  float closingDuration = 0.0f;
  float closingTimer = 0.0f;
  const char* lostTextKey = nullptr;

 protected:
  const LabyrinthLayout* layout;
};

class CMinigameLabyrinth2 : public CMinigameLabyrinth {
 public:
  explicit CMinigameLabyrinth2(const char* identifier);
};

class CMinigameLabyrinth3 : public CMinigameLabyrinth {
 public:
  explicit CMinigameLabyrinth3(const char* identifier);
};
