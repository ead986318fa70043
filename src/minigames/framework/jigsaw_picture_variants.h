// The picture jigsaws: the ship, the fish, the stained glass (NEW), the letter (VERYNEW) and
// the police letter. All but the stained glass show the assembled picture when the last
// piece is in place (the letters print their text on it) and wait for a click before the win.
#pragma once

#include "minigames/framework/jigsaw.h"

struct PictureJigsawDesc;

// The engine with the layout, files and ending of one picture description; a jigsaw without
// the picture ending keeps the engine's input and states.
class CMinigamePictureJigsaw : public CMiniGamePlasmatronPuzzle {
 public:
  ~CMinigamePictureJigsaw() override;
  int OnKeyDown(uint32_t key, uint32_t packedPos) override;
  int Update(float dt) override;
  int Draw(float alpha) override;
  int Load() override;
  Point2f GetRandomTrayPosition(int spriteIndex, int rotation) override;
  // Where this variant draws its background, layer and finished picture, its files and tray.
  const PictureJigsawDesc& Layout() const { return *picture; }

  CSprite* finishedPicture = nullptr;

 protected:
  // winSoundOnce: the win sound plays with the first win only.
  CMinigamePictureJigsaw(const char* identifier, const PictureJigsawDesc& desc, bool winSoundOnce = false);

  const PictureJigsawDesc* picture;
  bool winSoundOnce;
};

class CMinigamePuzzleShip : public CMinigamePictureJigsaw {
 public:
  explicit CMinigamePuzzleShip(const char* identifier);
};

class CMinigamePuzzleFish : public CMinigamePictureJigsaw {
 public:
  explicit CMinigamePuzzleFish(const char* identifier);
};

// Keeps the engine's input and ending; only layout, data and sounds differ.
class CMinigamePuzzleNEW : public CMinigamePictureJigsaw {
 public:
  explicit CMinigamePuzzleNEW(const char* identifier);
};

class CMinigamePuzzleVERYNEW : public CMinigamePictureJigsaw {
 public:
  explicit CMinigamePuzzleVERYNEW(const char* identifier);

 protected:
  CMinigamePuzzleVERYNEW(const char* identifier, const PictureJigsawDesc& desc, bool winSoundOnce);
};

class CMinigamePoliceLetter : public CMinigamePuzzleVERYNEW {
 public:
  explicit CMinigamePoliceLetter(const char* identifier);
};
