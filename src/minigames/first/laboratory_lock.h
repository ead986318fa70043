// The laboratory lock: a grid of square stair pieces, each turned by a random quarter turn; a
// left click turns a piece a further quarter turn, and the lock opens when every piece stands
// at turn 0. CMinigameLaboratoryLock2 is the same lock with another board.
#pragma once

#include "minigames/framework/staged_minigame.h"
#include "platform/array.h"

struct CSprite;

// What differs between the lock boards.
struct LaboratoryLockLayout {
  int columns, rows;
  float originX, originY;
  int fixedCell;
  const char* rulesKey;
  const char* hintNameKey;
  const char* panelFile;
  float panelX, panelY;
  int lampCount;
  const float (*lamps)[2];
  const int* stairs;          // stair picture number (1 .. 12) per cell, row by row
  const char* const* hLines;  // rows + 1 lines of columns characters, 'X' = connector
  const char* const* vRows;   // rows lines of columns + 1 characters
};

class CMinigameLaboratoryLock : public CStagedMinigame {
 public:
  explicit CMinigameLaboratoryLock(const char* identifier);
  ~CMinigameLaboratoryLock() override;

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

  // Turns of every cell drawn from g_RandSeedA (the first two zeros drawn again).
  void DealTurns();
  // Top-left screen point of a cell.
  void GetCellPos(int column, int row, float* x, float* y) const;
  // The turnable cell under the point; -1 in a gap, outside or on the fixed cell.
  int CellAt(int x, int y) const;
  CSprite* GetSprite(int i) const;

  int32_t columns = 0, rows = 0;
  float cellWidth = 42.0f, cellHeight = 42.0f;
  float pitchX = 44.0f, pitchY = 44.0f;
  float originX = 0.0f, originY = 0.0f;
  float turnProgress = 0.0f;
  int32_t fixedCell = 0;
  int32_t hoveredCell = -1;
  int32_t turningCell = -1;
  CArray<int32_t> turns;
  CArray<int32_t> kinds;
  CArray<int32_t> vConnectors;  // (columns + 1) x rows: 18 in the gap left of a cell, else -1
  CArray<int32_t> hConnectors;  // (rows + 1) x columns: 17 in the gap above a cell, else -1
  int32_t turning = 0;
  CArray<CSprite*> sprites;

  // The opacity factor of a connector between two cells (-1 for a neighbour outside the
  // board); below 0 when it is not drawn.
  float ConnectorFactor(int cellA, int cellB) const;

 protected:
  CMinigameLaboratoryLock(const char* identifier, const LaboratoryLockLayout& layout);

 private:
  void Setup(const LaboratoryLockLayout& layout);

  const LaboratoryLockLayout* layout_ = nullptr;
};
