// The deck of level 6: ten boxes and containers on a 7 x 7 deck with three holes. The player
// selects a piece and pushes it with an arrow; it slides until something stops it. Won when
// every piece rests on its own marked place.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"

struct CSprite;

class CSokobanFieldDesc {
 public:
  virtual ~CSokobanFieldDesc() = default;

  int32_t free = 1;            // no piece covers the cell (recomputed every step)
  int32_t solutionPiece = -1;  // piece whose top-left cell belongs here in the solution
  int32_t spare = -1;
  int32_t zonePiece = -1;  // piece whose solution area covers the cell
  uint32_t colour = 0xFFFFFFFFu;
};

class CSokobanObject {
 public:
  virtual ~CSokobanObject() = default;

  int32_t sprite = -1;
  uint32_t colour = 0xFFFFFFFFu;
  int32_t column = -1, row = -1;  // top-left cell
  int32_t width = 1, height = 1;  // in cells
  int32_t moving = 0;
  int32_t targetColumn = -1, targetRow = -1;
  float x = 0.0f, y = 0.0f;  // screen position of the top-left corner
};

class CMinigameSokoban : public CStagedMinigame {
 public:
  explicit CMinigameSokoban(const char* identifier);
  ~CMinigameSokoban() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void Restart() override;
  void BeforeStage(float dt) override;
  void AfterStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  Point2f GetCellPos(int column, int row) const;
  // Null outside the deck and for a hole.
  CSokobanFieldDesc* GetCell(int column, int row) const;
  CSokobanObject* GetObjectAt(int i) const;
  void UpdateFreeCells();
  // Direction 0 up, 1 right, 2 down, 3 left.
  bool CanMove(int piece, int direction) const;
  void MoveObject(int piece, int direction);
  // The arrow's box beside the selected piece; false when the arrow does not show.
  bool ArrowBox(int direction, int& x, int& y, int& w, int& h) const;
  // The first arrow of the selected piece under the point, -1 none.
  int ArrowAt(int px, int py) const;
  // The first piece under the point, -1 none.
  int PieceAt(int px, int py) const;
  bool AnySliding() const;
  // 1 when every piece rests on its own solution cell.
  bool Solved() const;

  float originX = 58.0f, originY = 90.0f;
  int32_t columns = 7, rows = 7;
  int32_t cellWidth = 59, cellHeight = 59;
  CArray<CSokobanFieldDesc*> cells;
  CArray<CSokobanObject*> pieces;
  float pulse = 0.0f;
  int32_t busy = 0;
  int32_t selected = -1, hovered = -1, hoveredArrow = -1;
  CArray<CSprite*> sprites;

 private:
  void DeleteBoard();
  Point2f Centre(const CSokobanObject& p) const;
};
