#include "minigames/framework/jigsaw_picture_variants.h"

#include "graphics/gr.h"
#include "minigames/framework/jigsaw_picture.h"

namespace {

// Panning of the pickup and of an unturned drop.
constexpr JigsawPressPanning kAllPanned{true, true};
constexpr JigsawPressPanning kFishPanning{false, false};
constexpr JigsawPressPanning kLetterPanning{true, false};

constexpr PictureJigsawDesc kShip{"data\\l6_2\\minigame01\\", 31, 0, 0, "bottom.jpg", 0, 420, "safe_ship.jpg", 58, 75,
                                  50, 550, 470, 80, 200.0f, 11, true, true, false, true, nullptr, 0, 0, 0, 0,
                                  kAllPanned};
constexpr PictureJigsawDesc kFish{"data\\l5_3\\minigame01\\", 32, 0, 0, "bottom.jpg", 0, 420, "fish.jpg", 11, 26,
                                  50, 550, 470, 80, 200.0f, 11, true, true, true, true, nullptr, 0, 0, 0, 0,
                                  kFishPanning};
constexpr PictureJigsawDesc kNew{"data\\l11\\minigame01\\", 23, 167, 0, "interface.jpg", 0, 0, nullptr, 0, 0,
                                 10, 160, 10, 580, 100.0f, 10, false, false, false, false, nullptr, 0, 0, 0, 0,
                                 kAllPanned};
constexpr PictureJigsawDesc kVeryNew{"data\\l11\\minigame02\\", 23, 160, 0, "interface.jpg", 0, 0, "letter.jpg", 217, 30,
                                     10, 160, 10, 580, 100.0f, 11, false, false, false, true,
                                     "LEVEL11_MINIGAME02_TEXT_ON_SHEET", 350, 430, 415, 265, kLetterPanning};
constexpr PictureJigsawDesc kPoliceLetter{"data\\l5_2\\minigame02\\", 23, 148, 0, "interface.jpg", 0, 0, "letter.jpg",
                                          268, 89, 10, 160, 10, 580, 100.0f, 11, false, false, false, true,
                                          "LEVEL05_3_MINIGAME02_TEXT_ON_SHEET", 290, 430, -1, -1, kAllPanned};

void releasePicture(CSprite*& picture) {
  if (picture) grReleaseSprite(picture);
  picture = nullptr;
}

// The sound names of the first set (ship, fish and the letters).
void setFirstSounds(CMiniGamePlasmatronPuzzle* game) {
  game->turnSound = "mg11_1_turn";
  game->hoverSound = "mg11_1_toggle";
  game->pickupSound = "mg11_1_pickup";
  game->successSound = "mg11_1_success";
  game->failSound = "mg11_1_release";
}

}  // namespace

// ---- Ship

CMinigamePuzzleShip::CMinigamePuzzleShip(const char* identifierIn) : CMiniGamePlasmatronPuzzle(identifierIn) {
  setFirstSounds(this);
  winSound = nullptr;
  rulesKey = "LEVEL06_2_MINIGAME01_RULES";
  hintNameKey = "LEVEL06_2_MINIGAME01_HINT_NAME";
  ReplaceRotateButton(kShip.buttonType, kShip.buttonAt54);
}

CMinigamePuzzleShip::~CMinigamePuzzleShip() { releasePicture(finishedPicture); }

int CMinigamePuzzleShip::OnKeyDown(uint32_t key, uint32_t pos) { return PicturePress(kShip, key, pos); }

int CMinigamePuzzleShip::Update(float dt) {
  UpdatePicture(dt, false);
  return 1;
}

int CMinigamePuzzleShip::Draw(float d) {
  DrawPicture(kShip, d, finishedPicture);
  return 1;
}

int CMinigamePuzzleShip::Load() { return LoadPicture(kShip, finishedPicture); }

Point2f CMinigamePuzzleShip::GetRandomTrayPosition(int s, int t) { return PictureTrayPosition(kShip, s, t); }

// ---- Fish

CMinigamePuzzleFish::CMinigamePuzzleFish(const char* identifierIn) : CMiniGamePlasmatronPuzzle(identifierIn) {
  setFirstSounds(this);
  winSound = nullptr;
  rulesKey = "LEVEL05_3_MINIGAME01_RULES";
  hintNameKey = "LEVEL05_3_MINIGAME01_HINT_NAME";
  ReplaceRotateButton(kFish.buttonType, kFish.buttonAt54);
}

CMinigamePuzzleFish::~CMinigamePuzzleFish() { releasePicture(finishedPicture); }

int CMinigamePuzzleFish::OnKeyDown(uint32_t key, uint32_t pos) { return PicturePress(kFish, key, pos); }

int CMinigamePuzzleFish::Update(float dt) {
  UpdatePicture(dt, false);
  return 1;
}

int CMinigamePuzzleFish::Draw(float d) {
  DrawPicture(kFish, d, finishedPicture);
  return 1;
}

int CMinigamePuzzleFish::Load() { return LoadPicture(kFish, finishedPicture); }

Point2f CMinigamePuzzleFish::GetRandomTrayPosition(int s, int t) { return PictureTrayPosition(kFish, s, t); }

// ---- Stained glass (NEW)

CMinigamePuzzleNEW::CMinigamePuzzleNEW(const char* identifierIn) : CMiniGamePlasmatronPuzzle(identifierIn) {
  turnSound = "mg11_2_turn";
  hoverSound = "mg11_2_toggle";
  pickupSound = "mg11_2_pickup";
  successSound = "mg11_2_success";
  failSound = "mg11_2_release";
  winSound = "mg11_2_win";
  rulesKey = "LEVEL11_MINIGAME01_RULES";
  hintNameKey = "LEVEL11_MINIGAME01_HINT_NAME";
  ReplaceRotateButton(kNew.buttonType, kNew.buttonAt54);
}

CMinigamePuzzleNEW::~CMinigamePuzzleNEW() = default;

int CMinigamePuzzleNEW::Draw(float d) {
  CSprite* none = nullptr;
  DrawPicture(kNew, d, none);
  return 1;
}

int CMinigamePuzzleNEW::Load() {
  CSprite* none = nullptr;
  return LoadPicture(kNew, none);
}

Point2f CMinigamePuzzleNEW::GetRandomTrayPosition(int s, int t) { return PictureTrayPosition(kNew, s, t); }

// ---- Letter (VERYNEW)

CMinigamePuzzleVERYNEW::CMinigamePuzzleVERYNEW(const char* identifierIn) : CMiniGamePlasmatronPuzzle(identifierIn) {
  setFirstSounds(this);
  winSound = nullptr;
  rulesKey = "LEVEL11_MINIGAME02_RULES";
  hintNameKey = "LEVEL11_MINIGAME02_HINT_NAME";
  ReplaceRotateButton(kVeryNew.buttonType, kVeryNew.buttonAt54);
}

CMinigamePuzzleVERYNEW::~CMinigamePuzzleVERYNEW() { releasePicture(finishedPicture); }

int CMinigamePuzzleVERYNEW::OnKeyDown(uint32_t key, uint32_t pos) { return PicturePress(kVeryNew, key, pos); }

int CMinigamePuzzleVERYNEW::Update(float dt) {
  UpdatePicture(dt, false);
  return 1;
}

int CMinigamePuzzleVERYNEW::Draw(float d) {
  DrawPicture(kVeryNew, d, finishedPicture);
  return 1;
}

int CMinigamePuzzleVERYNEW::Load() { return LoadPicture(kVeryNew, finishedPicture); }

Point2f CMinigamePuzzleVERYNEW::GetRandomTrayPosition(int s, int t) { return PictureTrayPosition(kVeryNew, s, t); }

// ---- Police letter

CMinigamePoliceLetter::CMinigamePoliceLetter(const char* identifierIn) : CMinigamePuzzleVERYNEW(identifierIn) {
  setFirstSounds(this);
  winSound = "mg11_1_win";
  rulesKey = "LEVEL05_3_MINIGAME02_RULES";
  hintNameKey = "LEVEL05_3_MINIGAME02_HINT_NAME";
  ReplaceRotateButton(kPoliceLetter.buttonType, kPoliceLetter.buttonAt54);
}

CMinigamePoliceLetter::~CMinigamePoliceLetter() { releasePicture(finishedPicture); }

int CMinigamePoliceLetter::OnKeyDown(uint32_t key, uint32_t pos) { return PicturePress(kPoliceLetter, key, pos); }

int CMinigamePoliceLetter::Update(float dt) {
  UpdatePicture(dt, true);
  return 1;
}

int CMinigamePoliceLetter::Draw(float d) {
  DrawPicture(kPoliceLetter, d, finishedPicture);
  return 1;
}

int CMinigamePoliceLetter::Load() { return LoadPicture(kPoliceLetter, finishedPicture); }
