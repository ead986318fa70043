// The notebook match-three: balls of six colours on a 6 x 6 board; swapping two neighbours that
// makes a run of three or more removes the run, the balls above fall and new ones drop in.
// Removed balls fill a progress bar; each time it passes full one letter of a six-letter word
// is earned, and the sixth letter wins.
#pragma once

#include "minigames/framework/minigame.h"

struct CSprite;

struct NotebookCell {
  int32_t type = 0;  // 1 .. 6
  float x = 0.0f, y = 0.0f;
  int32_t col = 0, row = 0;
};

class CMinigameNotebookM3 : public CMinigame {
 public:
  static constexpr int kSize = 6;
  static constexpr int kSprites = 21;
  static constexpr int kPitch = 69;
  // Still: nothing moved and no cell was empty in the last update, so the board may be tested.
  enum { kMoving = 0, kStill = 1, kClosing = 2 };

  explicit CMinigameNotebookM3(const char* identifier);
  ~CMinigameNotebookM3() override;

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

  NotebookCell*& At(int col, int row) { return board[col * kSize + row]; }
  NotebookCell* Get(int col, int row) const { return board[col * kSize + row]; }
  float CentreX(int col) const;
  float CentreY(int row) const;
  // A run of three or more equal types anywhere on the board.
  bool HasRun() const;
  // Some swap of two neighbours makes a run.
  bool HasMove();
  void Reshuffle();
  // Exchanges the balls of two cells with their cell fields.
  void Exchange(int c1, int r1, int c2, int r2);
  // Removes every ball of a run (mode 1); returns the count removed.
  int RemoveRuns();

  CSprite* sprites[kSprites] = {};
  float progressTarget = 0.0f, progress = 0.0f;
  float letterInterval = 0.0f, letterTimer = 0.0f;
  int32_t letterIndex = 0, lettersEarned = 0;
  uint8_t letterPending = 0;
  int32_t selCol = -1, selRow = -1;
  uint8_t swapPending = 0;
  int32_t swapFromCol = 0, swapFromRow = 0, swapToCol = 0, swapToRow = 0;
  int32_t mode = kMoving;
  NotebookCell* board[kSize * kSize] = {};
  float closeTimer = 0.0f;

 private:
  void DeleteBalls();
  void CellUnder(int x, int y, int& col, int& row) const;
};
