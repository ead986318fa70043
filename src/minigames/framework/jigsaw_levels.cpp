/*
 * Defines three jigsaw puzzles that differ only in files, sounds, text keys and how new pieces
 * turn. Each constructor sets its sound and text keys, and each Load passes a file table and an
 * optional turn rule to LoadJigsaw. Only the carnival puzzle passes a turn rule,
 * jigsawCarnivalTurn, which draws from g_JigsawRandom.
 */
#include "minigames/framework/jigsaw_levels.h"

namespace {

// All three puzzles use the level 7 interface strip.
constexpr const char* kInterfaceStrip = "data\\l07\\mini_game\\7_mini_interface.jpg";

// The format strings take a number through strFormat-style formatting, so "blue%02i" with 7 gives
// "blue07".
constexpr JigsawFiles kCarnivalFiles{
    28,
    "data\\l10\\minigame1\\mg_CARNIVAL_back.jpg",
    kInterfaceStrip,
    "data\\l10\\minigame1\\koord.ini",
    "blue%02i",
    "data\\l10\\minigame1\\blue%02i.tga",
    "data\\l10\\minigame1\\blue%02i.raw",
};

constexpr JigsawFiles kOldDirectorFiles{
    30,
    "data\\l9\\minigame2\\mg_PUZZLE_back.jpg",
    kInterfaceStrip,
    "data\\l9\\minigame2\\MG_Puzzle.ini",
    "piece%i",
    "data\\l9\\minigame2\\piece%i.tga",
    "data\\l9\\minigame2\\piece%i.raw",
};

constexpr JigsawFiles kPowerFieldFiles{
    15,
    "data\\l8\\mirra\\mini_game\\8_mini_back.jpg",
    kInterfaceStrip,
    "data\\l8\\mirra\\mini_game\\koord.ini",
    "8_mg_chip%i",
    "data\\l8\\mirra\\mini_game\\8_mg_chip%i.tga",
    "data\\l8\\mirra\\mini_game\\8_mg_chip%i.raw",
};

}  // namespace

// Only quarter-turned pieces (1 or 3) can change. (randNext() * 10) >> 15 scales the random word
// to 0 to 9: 20000 gives 6 and turns the piece upside down, while 25000 gives 7 and leaves it as
// it is.
void jigsawCarnivalTurn(CMiniGamePuzzleElement* piece) {
  if (piece->rotation != 1 && piece->rotation != 3) return;
  if (((g_JigsawRandom.randNext() * 10) >> 15) < 7) piece->rotation = 2;
}

CMinigameCarnivalPuzzle::CMinigameCarnivalPuzzle(const char* identifierIn) : CMiniGamePlasmatronPuzzle(identifierIn) {
  turnSound = "mg10_1_turn";
  hoverSound = "mg10_1_toggle";
  pickupSound = "mg10_1_pickup";
  successSound = "mg10_1_set";
  failSound = "mg10_1_drop";
  rulesKey = "LEVEL10_MINIGAME01_RULES";
  hintNameKey = "LEVEL10_MINIGAME01_HINT_NAME";
  // A null key means no text is shown when the puzzle is won.
  wonTextKey = nullptr;
}

// The engine's Clear runs explicitly when the puzzle is destroyed.
CMinigameCarnivalPuzzle::~CMinigameCarnivalPuzzle() { CMiniGamePlasmatronPuzzle::Clear(); }

int CMinigameCarnivalPuzzle::Load() { return LoadJigsaw(kCarnivalFiles, jigsawCarnivalTurn); }

CMinigameOldDirectorPuzzle::CMinigameOldDirectorPuzzle(const char* identifierIn)
    : CMiniGamePlasmatronPuzzle(identifierIn) {
  turnSound = "mg09_2_turn";
  hoverSound = "mg09_2_toggle";
  pickupSound = "mg09_2_pickup";
  successSound = "mg09_2_set";
  failSound = "mg09_2_drop";
  rulesKey = "LEVEL09_MINIGAME02_RULES";
  hintNameKey = "LEVEL09_MINIGAME02_HINT_NAME";
  wonTextKey = nullptr;
}

CMinigameOldDirectorPuzzle::~CMinigameOldDirectorPuzzle() { CMiniGamePlasmatronPuzzle::Clear(); }

// No turn rule: pieces keep the turn the engine gives them.
int CMinigameOldDirectorPuzzle::Load() { return LoadJigsaw(kOldDirectorFiles, nullptr); }

CMiniGamePowerFieldControlPuzzle::CMiniGamePowerFieldControlPuzzle(const char* identifierIn)
    : CMiniGamePlasmatronPuzzle(identifierIn) {
  turnSound = "mg07_2_turn";
  hoverSound = "mg07_2_toggle";
  pickupSound = "mg07_2_pickup";
  successSound = "mg07_2_set";
  failSound = "mg07_2_drop";
  rulesKey = "LEVEL08_MINIGAME02_RULES";
  hintNameKey = "LEVEL08_MINIGAME02_HINT_NAME";
  wonTextKey = nullptr;
}

CMiniGamePowerFieldControlPuzzle::~CMiniGamePowerFieldControlPuzzle() { CMiniGamePlasmatronPuzzle::Clear(); }

int CMiniGamePowerFieldControlPuzzle::Load() { return LoadJigsaw(kPowerFieldFiles, nullptr); }
