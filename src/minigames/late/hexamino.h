// The packing puzzle: sixteen figures of square cells are dragged from the tray onto a 10 x 6
// board until it is covered.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

struct HexaminoFigure {
  int32_t x = 0, y = 0;
  int32_t grabX = 0, grabY = 0;
  int32_t flag = 0;
  CSprite* sprite = nullptr;
  int32_t shape[5 * 4] = {};  // cell (c, r) at c x 4 + r
  int32_t anchorCol = 0, anchorRow = 0;
  int32_t width = 0, height = 0;

  int Square(int c, int r) const { return (c >= 0 && c < 5 && r >= 0 && r < 4) ? shape[c * 4 + r] : 0; }
};

class CMinigameHexamino : public CStagedMinigame {
 public:
  static constexpr int kFigures = 16;
  static constexpr int kCols = 10;
  static constexpr int kRows = 6;

  explicit CMinigameHexamino(const char* identifier);
  ~CMinigameHexamino() override;

  void Solve() override {}
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  // Board cell under a screen point: false when x or y is below 0 or beyond column 10 / row 6.
  static bool CellAt(int x, int y, int* col, int* row);
  // Whether figure f fits with its anchor on board cell (col, row).
  bool Fits(int f, int col, int row) const;

  CArray<CSprite*> sprites;
  HexaminoFigure* figures[kFigures] = {};
  TArray<int32_t> order;
  int32_t board[kCols * kRows];
  int32_t held = -1;
  int32_t mouseX = 0, mouseY = 0;

 private:
  int FigureAt(int x, int y) const;
};
