// Golden screen checks of the headless tests: a hash of the RGB565 screen memory, the folder
// of the generated sample game, and paths beside the test program (where a failing check
// leaves the actual picture).
#pragma once

#include <cstdint>
#include <string>

// FNV-1a over w x h RGB565 pixels, row by row (rows pitch bytes apart), each pixel's low byte
// first; 0 for null pixels.
uint64_t goldenScreenHash(const uint16_t* pixels, int w, int h, int pitch);
// The same over the pixels of a sprite (a locked screen, say); 0 for null.
class CSpriteExt;
uint64_t goldenScreenHash(const CSpriteExt* screen);

// The path of a file in the folder of the running test program.
std::string besideTheProgram(const char* file);

// The sample folder of this build: GAME_SAMPLE_DIR, else <build>/sample beside
// <build>/tests/<subsystem> where the program lives.
std::string goldenSampleDir();
