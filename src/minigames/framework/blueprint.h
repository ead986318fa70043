// The blueprint puzzle of level 7: a picture cut into 4 x 3 tiles in shuffled order; the
// player selects a tile and then another, and the two travel to each other's cells along
// circular arcs. A tile in its own cell is fixed; all tiles in place win.
#pragma once

#include <cstdint>

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"
#include "platform/math.h"
#include "platform/random.h"

struct CSprite;

// The random word of the blueprint's source; Load reseeds it from the clock.
extern CRandom g_BlueprintRandom;

// Angle of the vector (x, -y) counter-clockwise from the x axis, in [0, 2 pi).
float VectorAngle(float x, float y);

class CMinigamePlasmatronBlueprint : public CStagedMinigame {
 public:
  explicit CMinigamePlasmatronBlueprint(const char* identifier);
  ~CMinigamePlasmatronBlueprint() override;

  void Solve() override;
  int OnMouseMove(uint32_t flags, uint32_t packedPos) override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  void Play(float dt) override;
  void Restart() override;
  void BeforeStage(float dt) override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int index) const;
  // Top-left corner of a cell.
  Point2f GetCellPosition(int column, int row) const;
  Point2f GetCellPosition(int cell) const;
  // The cell under a screen point; -1 outside the grid.
  int CellAt(int x, int y) const;
  // The tile of the cell is its own.
  bool InPlace(int cell) const;
  // Top-left corners of the two moving tiles of the running exchange (the tile that lay in
  // swapTo, then the one that lay in swapFrom); false when nothing moves.
  bool GetSwapPositions(Point2f& fromSwapTo, Point2f& fromSwapFrom) const;

  float swapTime = 0.0f;
  int32_t columns = 4;
  int32_t rows = 3;
  float cellWidth = 120.0f;
  float cellHeight = 110.0f;
  float frameWidth = 120.0f;
  float frameHeight = 110.0f;
  float originX = 87.0f;
  float originY = 118.0f;
  int32_t hoverCell = -1;
  int32_t selectedCell = -1;
  int32_t swapFrom = -1;
  int32_t swapTo = -1;
  CArray<int32_t> tiles;  // cell (row x columns + column) -> tile number
  int32_t swapping = 0;
  CArray<CSprite*> sprites;

 private:
  bool ValidCell(int cell) const { return cell >= 0 && cell < tiles.GetSize(); }
  void ClearFixedSelection();
  void AddCellEffect(const char* name, int cell) const;
  void PlaySoundAt(const char* name, int x) const;
};
