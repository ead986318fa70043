// What the picture jigsaws (ship, fish, the two late jigsaws and the police letter) differ in:
// folder, piece count, layout of the layers, the assembled picture, tray, rotate button,
// sound panning and the text printed on the sheet.
#pragma once

#include "minigames/framework/jigsaw.h"
#include "platform/random.h"

// The random word of the picture jigsaws' source; their Load reseeds it from the clock.
extern CRandom g_PictureJigsawRandom;

struct PictureJigsawDesc {
  const char* dir;  // folder, with the closing backslash
  int pieces;
  int backX, backY;      // sprite 0, "back.jpg"
  const char* layer;     // sprite 1
  int layerX, layerY;
  const char* finished;  // the assembled picture; null for none
  int finishedX, finishedY;
  int trayLeft, trayWidth, trayTop, trayHeight;
  float defaultSize;
  int buttonType;
  bool buttonAt54;   // placed at (54, 335) with a rectangular hit shape
  bool buttonLast;   // drawn after the ending instead of before the pieces
  bool guide;        // the picture shown faintly during play
  bool pictureEnding;
  const char* sheetKey;  // text printed on the sheet; null for none
  float sheetW, sheetH;
  int sheetX, sheetY;  // centre of the text; -1 centres it on the picture
  JigsawPressPanning panning;
};
