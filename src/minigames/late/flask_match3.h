// The laboratory match-three: balls of six colours on a 6 x 6 board; swapping neighbours makes
// runs of three or more, which are removed; balls of the first three colours fly into three
// flasks. Every flask holding 25 balls wins.
#pragma once

#include "minigames/framework/minigame.h"

class SpriteExtender;

struct KolbaCell {
  int32_t type = -1;  // 0 .. 5, -1 empty
  int32_t mark = -1;  // 0 normal, 255 marked for removal, -1 empty
  float x = 0.0f, y = 0.0f;
  int32_t column = -1, row = -1;
};

struct KolbaFlight {
  int32_t type = -1;
  int32_t active = -1;  // 0 flying, -1 idle
  float x = 0.0f, y = 0.0f;
  int32_t target = 77;
  int32_t flask = -1;
};

class CKolbyMatch3Minigame : public CMinigame {
 public:
  static constexpr int kSize = 6;
  // Started, then the rules are shown; checking and moving alternate while balls move, fall or
  // fly, and clicks wait while they move. Nothing leads to 6, which goes back to checking; 3 is
  // not used. Won goes on to closing after 1 s, closing ends the game after 2 s.
  enum {
    kIdle = 0,
    kStarted = 1,
    kRules = 2,
    kChecking = 4,
    kMoving = 5,
    kBackToChecking = 6,
    kWon = 7,
    kClosing = 8,
  };

  explicit CKolbyMatch3Minigame(const char* identifier);
  ~CKolbyMatch3Minigame() override;

  void Solve() override { state = kWon; }
  void Start() override;
  void Close() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int OnKeyUp(uint32_t key, uint32_t packedPos) override;
  int OnChar(uint32_t, uint32_t) override { return 1; }
  int Update(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  KolbaCell& Cell(int c, int r) { return cells[c * kSize + r]; }
  const KolbaCell& Cell(int c, int r) const { return cells[c * kSize + r]; }
  // The cell under a screen point; false for none.
  static bool CellAt(int x, int y, int* c, int* r);
  static float CornerX(int c) { return float(66 + 69 * c); }
  static float CornerY(int r) { return float(50 + 75 * r); }
  bool InRun(int c, int r) const;
  bool HasMove();
  void RemoveRuns();
  void Refill();
  void Reshuffle();
  int Rand(int n);

  SpriteExtender* background = nullptr;
  SpriteExtender* selectionMark = nullptr;
  SpriteExtender* balls[6] = {};
  SpriteExtender* flasks[3] = {};
  SpriteExtender* flaskTops[3] = {};
  KolbaCell cells[kSize * kSize];
  int32_t counts[3] = {};
  KolbaFlight flights[3];
  int32_t state = kIdle;
  int32_t selCol = -1, selRow = -1;
  int32_t mouseX = 0, mouseY = 0;
  int32_t dragging = 0;
  int32_t swapPending = 0;
  int32_t fromCol = -1, fromRow = -1, toCol = -1, toRow = -1;
  int32_t matched = 0;
  int32_t falling = 0;
  float pauseTimer = 0.0f;
  float winTimer = 0.0f;
  float secondTimer = 0.0f;
  uint32_t randState = 125423u;

 private:
  bool IsNeighbour(int c, int r) const;
  void Swap(int c, int r, bool sounds);
  static void Exchange(KolbaCell& a, KolbaCell& b);
  bool MoveFlights(float dt);
  void UpdateFlaskDisplay();
};
