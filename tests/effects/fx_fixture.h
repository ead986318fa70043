// Fixture of the effect tests: a temporary data folder with the catalogue the effects draw
// from (star, glow, hint-star, brush and sparkle textures, nine fonts, the global texts and the
// translation keys), a current world that has loaded it, the 800x600 screen as render target,
// a fixed clock and recording sound service.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "graphics/gr.h"
#include "support/temp_dir.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Sizes of the generated pictures (tests check drawn rectangles against them).
constexpr int FX_STAR_SIZE = 16;       // textures 36, 37, 38
constexpr int FX_GLOW_SIZE = 32;       // texture 39
constexpr int FX_HINT_SIZE = 16;       // texture 55: 4 frames, 400 ms
constexpr int FX_HINT_FRAME_MS = 400;
constexpr int FX_BRUSH_SIZE = 100;     // texture 57: 2 frames, 500 ms
constexpr int FX_SPARKLE_SIZE = 12;    // texture 133: 3 frames, 300 ms
constexpr int FX_SPARKLE_FRAME_MS = 300;
constexpr int FX_BALL_SIZE = 20;       // data/l14/minigame1/ball_N.tga

// Keys before the first section of data/translation.ini.
extern const char* const FX_WIN_TITLES[3];
constexpr const char* FX_LEVEL_WIN_TEXT = "CASE CLOSED";
constexpr const char* FX_LOST_TEXT = "LOST";

struct FxContentOptions {
  int fontCount = 9;           // rows of data/font_list.csv
  bool textures = true;        // the catalogue textures of the effects
  bool loseFont = true;        // data/font/bigfont2.jpg
  bool translations = true;    // the '#' keys
};

// Writes the data folder under root.
void fxWriteContent(const std::string& root, const FxContentOptions& options);

class FxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the content and reloads the world's catalogues.
  void Reload(const FxContentOptions& options);

  // Fills the screen with one RGB565 value.
  void ClearScreen(uint16_t value = 0);
  uint16_t Pixel(int x, int y) const;
  // The bounding box of the pixels that differ from value; false when none does.
  bool ChangedBox(uint16_t value, int& x1, int& y1, int& x2, int& y2) const;
  uint64_t ScreenHash() const;
  // Message boxes shown since the display was set up ("caption: text").
  const std::vector<std::string>& MessageBoxes() const;
  // Writes the screen as a 24-bit TGA.
  void WriteScreen(const std::string& path) const;

 public:
  void WriteScreenForTest(const std::string& path) const { WriteScreen(path); }

 protected:
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<ScopedUserHome> home;
  CTriggerSystem* world = nullptr;
  CTriggerSystem* savedWorld = nullptr;
  WorldServices savedServices;
  std::vector<std::string> sounds;
  // Set by tests that remove content on purpose.
  bool allowMessageBoxes = false;
};

// The fixed clock value (milliseconds) that effectCreate and the score effect seed from.
constexpr uint32_t FX_CLOCK_MS = 4242;

// Runs Update(dt) until finished or maxSteps; returns the number of steps taken.
int fxRunUntilFinished(CEffect* e, float dt, int maxSteps);

// The first step count n for which n additions of dt to start (in float, as the effects add)
// reach or pass limit (strictly pass when strict is set).
int fxStepsToReach(float start, float dt, float limit, bool strict);

// UTF-8 of a wide string (ASCII only in these tests).
std::string fxNarrow(const char16_t* s);
