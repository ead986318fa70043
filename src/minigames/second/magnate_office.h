// Placing objects in the scene: eight objects wait as icons in a bottom panel; the player
// carries an icon over the picture and drops it near the object's place, where the object
// fades in. Hovering an icon shows a hint picture above it. All eight placed wins. The sea-wolf
// examination is the same game with its own data.
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

struct PlaceObjectDesc {
  enum { kInPanel = 1, kCarried = 2, kPlacing = 3, kPlaced = 4 };
  // The hint's numbers: shown is 4, after fading out.
  enum { kHintHidden = 1, kHintFadingIn = 2, kHintFadingOut = 3, kHintShown = 4 };

  int32_t targetX = 0, targetY = 0;
  int32_t pictureX = 0, pictureY = 0;
  CSprite* picture = nullptr;
  int32_t iconX = 0, iconY = 0;
  CSprite* icon = nullptr;
  CSprite* hint = nullptr;
  int32_t state = kInPanel;
  int32_t hintState = kHintHidden;
  float hintTimer = 0.0f;
  float placingTimer = 0.0f;
};

// What differs between the two games.
struct PlaceObjectsLayout {
  const char* folder;
  const char* rulesKey;
  const char* hintKey;
  float snap;
  const char* names[8];  // object names; null: obj_N / icon_N / hint_N
  int32_t picture[8][2];
  int32_t target[8][2];
};

class CMinigameMagnateOffice : public CMinigame {
 public:
  enum { kIdle = 0, kFadingIn = 1, kPlaying = 2, kWon = 3, kFadingOut = 4 };

  explicit CMinigameMagnateOffice(const char* identifier);
  ~CMinigameMagnateOffice() override;

  void Solve() override;
  void Start() override;
  void Close() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t, uint32_t) override { return 0; }
  int OnChar(uint32_t, uint32_t) override { return 0; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override {}
  int Load() override;
  int ReleaseSprites() override;

  bool IconHit(int k) const;

  int32_t state = kIdle;
  float stateTimer = 0.0f;
  float fadeInTime = 1.0f, fadeOutTime = 1.0f, winTime = 4.5f, placingTime = 0.5f, hintInTime = 0.5f,
        hintOutTime = 0.5f;
  CSprite* background = nullptr;
  CSprite* panel = nullptr;
  TArray<PlaceObjectDesc> objects;
  int32_t carried = -1;
  float snapDistance = 35.0f;
  int32_t hintOffset = -85;
  int32_t iconBox = 70;
  int32_t cursorX = 0, cursorY = 0;

 protected:
  void DrawLayer(int k, int layer, float alpha, float fade);
  // Loads the background, the panel and the eight object records, each in the panel.
  void LoadObjects();
  const PlaceObjectsLayout* layout;
};

class CMinigameSeaWolfExamination : public CMinigameMagnateOffice {
 public:
  explicit CMinigameSeaWolfExamination(const char* identifier);
};
