// One piece of a jigsaw minigame: where it lies, how it is turned and whether it is in place.
#pragma once

#include <cstdint>

#include "platform/random.h"

// The random word of the jigsaw engine's source: piece turns, tray positions and the shuffle
// of the engine, the puzzles of levels 8 to 10 and the archive. Load reseeds it from the clock.
extern CRandom g_JigsawRandom;

class CMiniGamePuzzleElement {
 public:
  // Loose at (0, 0) with a random turn 0..3 drawn from g_JigsawRandom.
  CMiniGamePuzzleElement();
  virtual ~CMiniGamePuzzleElement() = default;

  int32_t state = 0;  // 0 loose (tray or carried), 2 placed
  int32_t spriteIndex = 0;
  float scale = 1.0f;
  float x = 0.0f;  // centre of the image on screen
  float y = 0.0f;
  int32_t rotation = 0;  // quarter turns clockwise
};

constexpr int JIGSAW_PIECE_PLACED = 2;
