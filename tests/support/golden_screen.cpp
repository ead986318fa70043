/*
 * Hashes test screens and builds paths relative to the running test program. Both hash overloads
 * end in one FNV-1a loop over the pixel rows, and goldenSampleDir falls back to a path from
 * besideTheProgram when the environment names no folder.
 */
#include "support/golden_screen.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "graphics/sprite.h"

uint64_t goldenScreenHash(const uint16_t* pixels, int w, int h, int pitch) {
  if (!pixels) return 0;
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch in bytes, not by w, so any padding after the w pixels of a row
    // stays out of the hash.
    const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * pitch);
    for (int x = 0; x < w; ++x) {
      hash = (hash ^ (row[x] & 0xFF)) * 1099511628211ull;
      hash = (hash ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return hash;
}

uint64_t goldenScreenHash(const CSpriteExt* screen) {
  return screen ? goldenScreenHash(screen->pixels, screen->width, screen->height, screen->pitch) : 0;
}

std::string besideTheProgram(const char* file) {
  std::vector<char> buf(4096, 0);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink does not end the text with a NUL, so only n bytes are taken; if it fails, "./x" makes
  // the result relative to the working folder.
  std::string exe = n > 0 ? std::string(buf.data(), size_t(n)) : std::string("./x");
  // Keeps everything up to and including the last slash, e.g. "/b/tests/sound/t" with
  // "../../sample" gives "/b/tests/sound/../../sample".
  return exe.substr(0, exe.rfind('/') + 1) + file;
}

std::string goldenSampleDir() {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  return env && env[0] ? env : besideTheProgram("../../sample");
}
