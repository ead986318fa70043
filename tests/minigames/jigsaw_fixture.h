// Fixture of the jigsaw tests: a temporary working folder for generated puzzle data, a
// current world whose sounds, bubbles and effects are recorded, a frozen clock (so Load
// reseeds the same way twice) and an 800 x 600 headless screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/content_jigsaw.h"
#include "scene/level_effects.h"
#include "support/temp_dir.h"
#include "world/world_services.h"

class CTriggerSystem;
class CMiniGamePlasmatronPuzzle;
class CMiniGamePuzzleElement;

class JigsawTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes background, strip, koord entries, piece images (solid colours) and masks. A mask
  // byte is solid unless maskHole(piece number, x, y) says otherwise.
  void WriteJigsaw(const JigsawDataPaths& paths, const std::vector<JigsawPieceData>& pieces,
                   const std::function<bool(int, int, int)>& maskHole = nullptr);
  // A global text of the world's catalogue (written to data/translation.ini and added).
  void AddText(const char* key, const char* text);
  // A font of one glyph ('A', 10 wide) as the world's font 0, the given line height.
  void AddFont(int lineHeight);
  // Sounds recorded with that name ("name@pan" panned, "name@-" unpanned).
  int SoundCount(const std::string& name) const;
  std::vector<std::string> SoundsNamed(const std::string& name) const;
  // The screen pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y);
  // FNV-1a of the 800 x 600 screen; on a mismatch with expected the screen is written as TGA.
  uint64_t ScreenHash(const char* name, uint64_t expected);
  void ClearScreen();

  TempDir dir{true};
  CTriggerSystem* world = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> bubbles;
  std::vector<std::string> worldEffects;
  std::string translation = "[GlobalText]\n";

 private:
  WorldServices savedServices_;
  SceneEffectHooks savedEffects_;
  CTriggerSystem* savedWorld_ = nullptr;
};

uint32_t jigsawPack(int x, int y);
// Sets the frozen clock to ms milliseconds after the test's start (Load seeds from it).
void jigsawSetClock(uint32_t ms);
// Steps the minigame n times with dt 0.025.
void jigsawSteps(CMiniGamePlasmatronPuzzle& game, int n);
// Starts the minigame and steps through the fade-in into play.
void jigsawStartPlay(CMiniGamePlasmatronPuzzle& game);
// The index in pieces of the piece with that sprite index; -1 when none.
int jigsawPieceIndex(const CMiniGamePlasmatronPuzzle& game, int spriteIndex);
CMiniGamePuzzleElement* jigsawPieceBySprite(const CMiniGamePlasmatronPuzzle& game, int spriteIndex);
// Writes a 32-bit TGA of a solid colour (0xAARRGGBB) or of colour(x, y).
void jigsawWriteTga(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour);
void jigsawWriteText(const std::string& path, const std::string& text);
// A data path with the piece number filled in.
std::string jigsawFormat(const std::string& pattern, int n);

// Every jigsaw of the sample game, each with its layout file and a maker of its game.
struct SampleJigsaw {
  const char* layout;
  std::function<CMiniGamePlasmatronPuzzle*()> make;
};
const std::vector<SampleJigsaw>& sampleJigsaws();
