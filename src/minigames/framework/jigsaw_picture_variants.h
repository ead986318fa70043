// The picture jigsaws: the ship, the fish, the stained glass (NEW), the letter (VERYNEW) and
// the police letter. All but the stained glass show the assembled picture when the last
// piece is in place (the letters print their text on it) and wait for a click before the win.
#pragma once

#include "minigames/framework/jigsaw.h"

class CMinigamePuzzleShip : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigamePuzzleShip(const char* identifier);
  ~CMinigamePuzzleShip() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  int Load() override;
  Point2f GetRandomTrayPosition(int spriteIndex, int rotation) override;

  CSprite* finishedPicture = nullptr;
};

class CMinigamePuzzleFish : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigamePuzzleFish(const char* identifier);
  ~CMinigamePuzzleFish() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  int Load() override;
  Point2f GetRandomTrayPosition(int spriteIndex, int rotation) override;

  CSprite* finishedPicture = nullptr;
};

// Keeps the engine's input and ending; only layout, data and sounds differ.
class CMinigamePuzzleNEW : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigamePuzzleNEW(const char* identifier);
  ~CMinigamePuzzleNEW() override;
  int Draw(float alpha) override;
  int Load() override;
  Point2f GetRandomTrayPosition(int spriteIndex, int rotation) override;
};

class CMinigamePuzzleVERYNEW : public CMiniGamePlasmatronPuzzle {
 public:
  explicit CMinigamePuzzleVERYNEW(const char* identifier);
  ~CMinigamePuzzleVERYNEW() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  int Load() override;
  Point2f GetRandomTrayPosition(int spriteIndex, int rotation) override;

  CSprite* finishedPicture = nullptr;
};

class CMinigamePoliceLetter : public CMinigamePuzzleVERYNEW {
 public:
  explicit CMinigamePoliceLetter(const char* identifier);
  ~CMinigamePoliceLetter() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  int Load() override;
};
