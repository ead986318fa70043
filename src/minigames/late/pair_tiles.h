// Find-the-pair on twenty tiles: nineteen pictures are dealt with one shown twice; selecting
// the two tiles of the double picture finds a pair and deals anew. Five pairs win.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

// What differs between the games of this design.
struct PairTilesConfig {
  const char* folder;
  const char* hoverFrame;
  const char* glow;
  const char* tilePattern;     // file of tile picture n (1 .. 19), e.g. "print%.2i.tga"
  const char* sectionPattern;  // ini section of tile n (1 .. 20), e.g. "print%.2i"
  const char* rulesKey;
  const char* hintNameKey;
  const char* mistakeKey;
  const char* resultPattern;  // result key of pairs found n, e.g. "..._RESULT_%i_5"
  const char* hoverSound;
  bool hoverSoundAtMouse;
  const char* pushSound;
  const char* successSound;
  const char* errorSound;
};

struct PrintTile {
  int32_t x = 0, y = 0;
  int32_t selected = 0;
  int32_t picture = 0;

  bool Hit(int px, int py) const { return px > x && px < x + 100 && py > y && py < y + 100; }
};

class CMinigamePairTiles : public CStagedMinigame {
 public:
  static constexpr int kTiles = 20;

  CMinigamePairTiles(const char* identifier, const PairTilesConfig& config);
  ~CMinigamePairTiles() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  void Deal();
  int Rand(int n);

  const PairTilesConfig& config;
  CArray<CSprite*> sprites;  // 0 background, 1 hover frame, 2 glow, 3 .. 21 tile pictures
  PrintTile* tiles[kTiles] = {};
  int32_t deal[kTiles];
  int32_t answers[5];
  int32_t pairsFound = 0;
  int32_t selectedCount = 0;
  int32_t firstSelected = -1, secondSelected = -1;
  int32_t hover = -1;
  float successTimer = 0.0f;
  int32_t mouseX = 0, mouseY = 0;
  uint32_t randState = 125423u;
};
