// The jigsaw puzzles of levels 8, 9 and 10: the jigsaw engine with other pictures, layouts
// and piece counts. The carnival puzzle turns most quarter-turned pieces upside down.
#pragma once

#include "minigames/framework/jigsaw.h"

class CMinigameCarnivalPuzzle : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigameCarnivalPuzzle(const char* identifier);
  ~CMinigameCarnivalPuzzle() override;
  int Load() override;
};

class CMinigameOldDirectorPuzzle : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigameOldDirectorPuzzle(const char* identifier);
  ~CMinigameOldDirectorPuzzle() override;
  int Load() override;
};

class CMiniGamePowerFieldControlPuzzle : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMiniGamePowerFieldControlPuzzle(const char* identifier);
  ~CMiniGamePowerFieldControlPuzzle() override;
  int Load() override;
};

// The carnival rule for a new piece's turn: a quarter turn becomes upside down with chance
// 7 in 10 (drawn from g_JigsawRandom).
void jigsawCarnivalTurn(CMiniGamePuzzleElement* piece);
