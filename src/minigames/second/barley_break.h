// The fifteen-tile sliding puzzle: fifteen numbered bricks and a gap on a 4 x 4 board. A brick
// next to the gap slides into it; a bonus meter fills with time and, when full, its button lets
// the player swap two neighbouring bricks once (the only way out of an odd deal).
#pragma once

#include "minigames/framework/minigame.h"
#include "platform/array.h"

struct CSprite;

class CMinigameBarleyBreak : public CMinigame {
 public:
  // The numbers are not in the order of play: won and fading out come before playing and moving.
  enum { kIdle = 0, kFadingIn = 1, kWon = 2, kFadingOut = 3, kPlaying = 4, kMoving = 5 };
  // Sprite table indices.
  enum {
    kBackground = 0,
    kBrick,
    kBrickHighlight,
    kBar,
    kBarHighlight,
    kButton,
    kButtonHighlight,
    kArrows,
    kDigits,                // 15 digits, brick 1 first
    kObjects = kDigits + 15,  // 8 object pictures
    kSpriteCount = kObjects + 8,
  };

  explicit CMinigameBarleyBreak(const char* identifier);
  ~CMinigameBarleyBreak() override;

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

  int& Cell(int col, int row) { return board[col * 4 + row]; }
  int CellValue(int col, int row) const { return board[col * 4 + row]; }
  bool IsSolved() const;
  // Slides (or, in swap mode, swaps) the brick of cell a with cell b.
  void Move(int aCol, int aRow, int bCol, int bRow);
  static int CellLeft(int col) { return 164 + 87 * col; }
  static int CellTop(int row) { return 159 + 86 * row; }

  int32_t board[16] = {};
  float fade = 0.0f;
  CArray<CSprite*> sprites;
  int32_t hoverCol = -1, hoverRow = -1;
  int32_t state = kIdle;
  float fadeInTime = 1.2f, fadeOutTime = 1.2f, winTime = 4.5f, slideTime = 0.1f, swapTime = 0.5f;
  float stateTimer = 0.0f;
  int32_t movingFirst = -1, movingSecond = -1;
  int32_t firstFrom[2] = {}, firstTo[2] = {};
  float firstAt[2] = {};
  int32_t secondFrom[2] = {}, secondTo[2] = {};
  float secondAt[2] = {};
  int32_t objectPlaces[8][2] = {{173, 35}, {258, 35}, {346, 35}, {432, 35},
                                {37, 164}, {37, 252}, {37, 339}, {37, 428}};
  uint8_t swapMode = 0;
  int32_t partnerCol = -1, partnerRow = -1;
  float charge = 0.0f;
  int32_t arrowTime = 0;
  int32_t arrowX = -1000, arrowY = -1000;
  float pulse = 0.0f;
  uint8_t bonusReady = 0;
};
