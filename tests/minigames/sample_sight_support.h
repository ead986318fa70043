// What the sample's sight checks share: the screen read back as 8-bit RGB, the distance of two
// pixels, and a fixture that works inside the generated sample folder.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "first_fixture.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "platform/file.h"
#include "platform/ini.h"

// The screen as 0xRRGGBB pixels, read in one lock.
struct SightShot {
  std::vector<uint32_t> px;
  // Positions off the screen read its nearest edge.
  uint32_t at(int x, int y) const { return px[size_t(std::clamp(y, 0, 599)) * 800 + size_t(std::clamp(x, 0, 799))]; }
  // The sum of the channels at the pixel nearest to (x, y).
  int brightness(double x, double y) const {
    const uint32_t p = at(int(std::lround(x)), int(std::lround(y)));
    return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
  }
};

inline SightShot TakeSightShot() {
  SightShot shot;
  shot.px.resize(800 * 600);
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  grLockSurface(s);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const uint16_t p = s->pixels[size_t(y) * size_t(s->pitch / 2) + size_t(x)];
      shot.px[size_t(y) * 800 + size_t(x)] =
          (uint32_t(p >> 11) * 255 / 31) << 16 | (uint32_t((p >> 5) & 63) * 255 / 63) << 8 | uint32_t(p & 31) * 255 / 31;
    }
  grUnlockSurface(s);
  return shot;
}

// The largest difference of one colour channel between two pixels.
inline int SightDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

// Runs a check inside the generated sample folder (GAME_SAMPLE_DIR).
class SampleSightFixture : public FirstTest {
 protected:
  // Enters the sample folder; false (and back in the test's folder) without a sample holding probe.
  bool EnterSample(const char* probe) {
    const char* sample = std::getenv("GAME_SAMPLE_DIR");
    if (!sample || chdir(sample) != 0) return false;
    iniCacheFree();
    if (fileExists(probe)) return true;
    LeaveSample();
    return false;
  }
  void LeaveSample() { ASSERT_EQ(chdir(dir.path().c_str()), 0); }
};
