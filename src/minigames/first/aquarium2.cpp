/*
 * Builds the letters variant of the magnet-rod aquarium. The constructor sets its text keys,
 * starts the rod tip at 52 and leaves every item without a picture. Build then runs the shared
 * reset, places five piranhas at fixed depths and two at random depths, loads the letter pictures
 * and gives the five items letter01 to letter05.
 */
#include "minigames/first/aquarium2.h"

#include "minigames/first/bubble.h"
#include "minigames/first/fish.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

static const char* const kLettersFiles[] = {
    "data\\l1\\minigame1\\1_mg_back.jpg",   "data\\l1\\minigame1\\swim.jpg",
    "data\\l1\\minigame1\\flip.jpg",        "data\\l1\\minigame1\\bite.jpg",
    "data\\l1\\minigame1\\1_mg_bubble.tga", "data\\l1\\minigame1\\letter01.tga",
    "data\\l1\\minigame1\\1_mg_magnet.tga", "data\\l1\\minigame1\\1_mg_magnet_light.tga",
    "data\\l1\\minigame1\\1_mg_rod.tga",    "data\\l1\\minigame1\\letter02.tga",
    "data\\l1\\minigame1\\letter03.tga",    "data\\l1\\minigame1\\letter04.tga",
    "data\\l1\\minigame1\\letter05.tga",
};

CMiniGameAquarium2::CMiniGameAquarium2(const char* id) : CMiniGameAquarium(id) {
  rulesKey = "LEVEL01_2_MINIGAME01_RULES";
  hintNameKey = "LEVEL01_2_MINIGAME01_HINT_NAME";
  loadTipY_ = 52.0f;
  // Until Build runs, the items have no picture, so ItemSprite yields null for them.
  for (int i = 0; i < kItems; ++i) itemSprites[i] = -1;
}

void CMiniGameAquarium2::Build() {
  Clear();
  ResetItems();
  bubbleTimer = 0.0f;
  static const float kFishY[] = {220, 270, 320, 370, 420};
  for (float y : kFishY) *fish.At(fish.GetSize()) = new CFish(y);
  for (int i = 0; i < 2; ++i) {
    // The extra depth starts at 220 and adds randInt(240) from g_RandSeedA, which Load has just
    // reseeded.
    float y = 220.0f + float(g_RandSeedA.randInt(240));
    *fish.At(fish.GetSize()) = new CFish(y);
  }
  fishBalanceAndShuffle(fish);
  mgLoadSprites(sprites, kLettersFiles, 13);
  SetAnimationFrames();
  static const int32_t kLetterSprites[kItems] = {5, 9, 10, 11, 12};
  // 5, 9, 10, 11 and 12 are the positions of letter01 to letter05 in kLettersFiles.
  for (int i = 0; i < kItems; ++i) itemSprites[i] = kLetterSprites[i];
}
