// Fixture of the first-batch minigame tests: a temporary working folder for generated
// pictures, a current world whose sounds, bubbles and world effects are recorded, a frozen
// clock, recorded minigame effects (the win effect) and an 800 x 600 headless screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/level_effects.h"
#include "support/temp_dir.h"
#include "world/world_services.h"

class CTriggerSystem;
class CMinigame;
struct CSprite;

class FirstTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A picture of w x h in one colour (0xAARRGGBB) at a data path ('\' or '/'); ".jpg" paths
  // are written as JPEG, others as 32-bit TGA.
  void Picture(const std::string& dataPath, int w, int h, uint32_t colour = 0xFF808080u);
  // A global text of the world's catalogue (written to data/translation.ini and added).
  void AddText(const char* key, const char* text);
  // A catalogue font of that line height at index 0: blanks advance by half the height, 'A'
  // by 80 pixels.
  void AddFont(int lineHeight);
  // Sounds recorded with that name ("name@pan" panned, "name@-" unpanned).
  int SoundCount(const std::string& name) const;
  // Names of every recorded sound, in order.
  std::vector<std::string> SoundNames() const;
  // Names of the minigame effects created (the win effect).
  std::vector<std::string> effects;
  // FNV-1a of the screen; on a mismatch with expected the screen is written as TGA.
  uint64_t ScreenHash(const char* name, uint64_t expected);
  uint32_t Pixel(int x, int y);
  void ClearScreen();

  static uint32_t At(int x, int y) { return (uint32_t(uint16_t(int16_t(y))) << 16) | uint16_t(int16_t(x)); }
  // Restarts the clock and moves it to ms: timerGetTime reads ms until the test ends.
  static void ClockAt(uint32_t ms);
  // Steps n times with dt 0.025.
  static void Steps(CMinigame& game, int n, float dt = 0.025f);
  // Starts the minigame and steps until its state word reads 2 (at most 2 s).
  template <class T>
  static void StartPlay(T& game) {
    game.Start();
    for (int i = 0; i < 80 && game.state != 2; ++i) game.Update(0.025f);
    ASSERT_EQ(game.state, 2);
  }

  TempDir dir{true};
  CTriggerSystem* world = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> bubbles;
  std::vector<std::string> worldEffects;
  std::vector<std::string> cursors;
  std::string translation = "[GlobalText]\n";

 private:
  WorldServices savedServices_;
  SceneEffectHooks savedEffects_;
  CTriggerSystem* savedWorld_ = nullptr;
};
