// Shared set-up of the fuzz targets: each input is written into a private temporary working
// folder and loaded by name, the way the game reads its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Once per process: a private temporary folder becomes the working folder (removed at exit),
// the user data folder lies inside it, and SDL runs with its dummy drivers.
void fuzzSetup();
// fuzzSetup, then an 800 x 600 screen for the targets that draw.
void fuzzGraphics();
// fuzzSetup, then the sound system mixing in software (no audio device, no sound thread).
void fuzzSound();
struct SndInitOptions fuzzSoundOptions();
// Writes bytes to a path of the working folder, or to an absolute path (folders made as needed).
void fuzzWrite(const std::string& relative, const uint8_t* data, size_t size);
void fuzzWrite(const std::string& relative, const std::string& text);
// Bytes of a file, empty when it cannot be read.
std::string fuzzRead(const std::string& path);
// The generated sample game ($GAME_SAMPLE_DIR, else the build's own), "" when missing.
std::string fuzzSampleDir();
// A 32-bit TGA of w x h (at most 65535 each), pixel i (row by row from the top) opaque white
// when white(i), else transparent black.
void fuzzWriteTga(const std::string& relative, int w, int h, const std::function<bool(int)>& white);
// A small picture with a font's metrics beside it, at relative (a .tga name).
void fuzzWriteFont(const std::string& relative);
