/*
 * Builds five picture jigsaws from PictureJigsawDesc tables. CMinigamePictureJigsaw keeps a
 * pointer to its table and sends Load, Draw and tray placement to the shared picture routines. Key
 * presses and updates go to PicturePress and UpdatePicture only when the table has a picture
 * ending; otherwise they go to the engine. The finished picture sprite is held in finishedPicture
 * and released in the destructor. The subclasses set sound and text keys, and the police letter
 * reuses the VERYNEW constructor with its own table and a win sound that plays once.
 */
#include "minigames/framework/jigsaw_picture_variants.h"

#include "graphics/gr.h"
#include "minigames/framework/jigsaw_picture.h"

namespace {

// Panning of the pickup and of an unturned drop.
constexpr JigsawPressPanning kAllPanned{true, true};
// The fish pans neither the pickup nor the drop.
constexpr JigsawPressPanning kFishPanning{false, false};
constexpr JigsawPressPanning kLetterPanning{true, false};

// In the ship table, the tray spans x 50 to 600 and y 470 to 550. Button type 11 is placed at (54,
// 335) and drawn last, there is no guide, and the picture ending is on.
constexpr PictureJigsawDesc kShip{"data\\l6_2\\minigame01\\", 31, 0, 0, "bottom.jpg", 0, 420, "safe_ship.jpg", 58, 75,
                                  50, 550, 470, 80, 200.0f, 11, true, true, false, true, nullptr, 0, 0, 0, 0,
                                  kAllPanned};
// The fish table matches the ship's apart from the guide, which shows the picture faintly during
// play.
constexpr PictureJigsawDesc kFish{"data\\l5_3\\minigame01\\", 32, 0, 0, "bottom.jpg", 0, 420, "fish.jpg", 11, 26,
                                  50, 550, 470, 80, 200.0f, 11, true, true, true, true, nullptr, 0, 0, 0, 0,
                                  kFishPanning};
// This table has no assembled picture and no picture ending, so this puzzle keeps the engine's
// press and update. Its tray is the strip from x 10 to 170 and y 10 to 590.
constexpr PictureJigsawDesc kNew{"data\\l11\\minigame01\\", 23, 167, 0, "interface.jpg", 0, 0, nullptr, 0, 0,
                                 10, 160, 10, 580, 100.0f, 10, false, false, false, false, nullptr, 0, 0, 0, 0,
                                 kAllPanned};
// The sheet text fits a 350 x 430 box centred at (415, 265).
constexpr PictureJigsawDesc kVeryNew{"data\\l11\\minigame02\\", 23, 160, 0, "interface.jpg", 0, 0, "letter.jpg", 217, 30,
                                     10, 160, 10, 580, 100.0f, 11, false, false, false, true,
                                     "LEVEL11_MINIGAME02_TEXT_ON_SHEET", 350, 430, 415, 265, kLetterPanning};
// Sheet centre -1 centres the text on the letter picture.
constexpr PictureJigsawDesc kPoliceLetter{"data\\l5_2\\minigame02\\", 23, 148, 0, "interface.jpg", 0, 0, "letter.jpg",
                                          268, 89, 10, 160, 10, 580, 100.0f, 11, false, false, false, true,
                                          "LEVEL05_3_MINIGAME02_TEXT_ON_SHEET", 290, 430, -1, -1, kAllPanned};

// Nulling the pointer makes a second release do nothing.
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

// ---- Shared by every picture jigsaw

CMinigamePictureJigsaw::CMinigamePictureJigsaw(const char* identifierIn, const PictureJigsawDesc& desc,
                                               bool winSoundOnceIn)
    : CMiniGamePlasmatronPuzzle(identifierIn), picture(&desc), winSoundOnce(winSoundOnceIn) {
  ReplaceRotateButton(desc.buttonType, desc.buttonAt54);
  // Without a picture ending, the engine's fade-out is kept.
  if (desc.pictureEnding) fadeOutPastOne = 0;  // its fade-out ends at 1, the engine's above 1
}

CMinigamePictureJigsaw::~CMinigamePictureJigsaw() { releasePicture(finishedPicture); }

int CMinigamePictureJigsaw::OnKeyDown(uint32_t key, uint32_t pos) {
  if (!picture->pictureEnding) return CMiniGamePlasmatronPuzzle::OnKeyDown(key, pos);
  return PicturePress(*picture, key, pos);
}

int CMinigamePictureJigsaw::Update(float dt) {
  if (!picture->pictureEnding) return CMiniGamePlasmatronPuzzle::Update(dt);
  UpdatePicture(dt, winSoundOnce);
  return 1;
}

int CMinigamePictureJigsaw::Draw(float d) {
  DrawPicture(*picture, d, finishedPicture);
  return 1;
}

// finishedPicture is passed by reference, so LoadPicture fills it once and it is kept across
// reloads.
int CMinigamePictureJigsaw::Load() { return LoadPicture(*picture, finishedPicture); }

Point2f CMinigamePictureJigsaw::GetRandomTrayPosition(int s, int t) { return PictureTrayPosition(*picture, s, t); }

// ---- Ship

CMinigamePuzzleShip::CMinigamePuzzleShip(const char* identifierIn) : CMinigamePictureJigsaw(identifierIn, kShip) {
  setFirstSounds(this);
  // A null win sound means none plays on winning.
  winSound = nullptr;
  rulesKey = "LEVEL06_2_MINIGAME01_RULES";
  hintNameKey = "LEVEL06_2_MINIGAME01_HINT_NAME";
}

// ---- Fish

CMinigamePuzzleFish::CMinigamePuzzleFish(const char* identifierIn) : CMinigamePictureJigsaw(identifierIn, kFish) {
  setFirstSounds(this);
  winSound = nullptr;
  rulesKey = "LEVEL05_3_MINIGAME01_RULES";
  hintNameKey = "LEVEL05_3_MINIGAME01_HINT_NAME";
}

// ---- Stained glass (NEW)

CMinigamePuzzleNEW::CMinigamePuzzleNEW(const char* identifierIn) : CMinigamePictureJigsaw(identifierIn, kNew) {
  turnSound = "mg11_2_turn";
  hoverSound = "mg11_2_toggle";
  pickupSound = "mg11_2_pickup";
  successSound = "mg11_2_success";
  failSound = "mg11_2_release";
  winSound = "mg11_2_win";
  rulesKey = "LEVEL11_MINIGAME01_RULES";
  hintNameKey = "LEVEL11_MINIGAME01_HINT_NAME";
}

// ---- Letter (VERYNEW)

CMinigamePuzzleVERYNEW::CMinigamePuzzleVERYNEW(const char* identifierIn)
    : CMinigamePuzzleVERYNEW(identifierIn, kVeryNew, false) {}

// Lets the police letter share these settings with its own table. The rules and hint keys set here
// are then replaced by the police letter's.
CMinigamePuzzleVERYNEW::CMinigamePuzzleVERYNEW(const char* identifierIn, const PictureJigsawDesc& desc,
                                               bool winSoundOnceIn)
    : CMinigamePictureJigsaw(identifierIn, desc, winSoundOnceIn) {
  setFirstSounds(this);
  winSound = nullptr;
  rulesKey = "LEVEL11_MINIGAME02_RULES";
  hintNameKey = "LEVEL11_MINIGAME02_HINT_NAME";
}

// ---- Police letter

CMinigamePoliceLetter::CMinigamePoliceLetter(const char* identifierIn)
    : CMinigamePuzzleVERYNEW(identifierIn, kPoliceLetter, true) {
  // The police letter passes winSoundOnce true, so UpdatePicture clears this sound after its first
  // play.
  winSound = "mg11_1_win";
  rulesKey = "LEVEL05_3_MINIGAME02_RULES";
  hintNameKey = "LEVEL05_3_MINIGAME02_HINT_NAME";
}
