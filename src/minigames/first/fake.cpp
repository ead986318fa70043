/*
 * Shows one full-screen picture for CMinigameFake: Load fills sprites with that single picture,
 * and Draw stretches it over 800 x 600 at the minigame's opacity. The destructor and Clear both
 * release the sprites.
 */
#include "minigames/first/fake.h"

#include "minigames/first/mg_util.h"

static const char* const kFakeFiles[] = {"data\\black01.tga"};

CMinigameFake::CMinigameFake(const char* id) : CMinigameNotice(id) {}

CMinigameFake::~CMinigameFake() {
  ReleaseSprites();
  sprites.Free();
}

int CMinigameFake::Draw(float alpha) {
  float a = opacity * alpha;
  CSprite* picture = GetSprite(0);
  // Draw reports 1 even when it draws nothing, because the picture is fully faded out or did not
  // load.
  if (a <= 0.0f || !picture) return 1;
  mgDraw(MG_BLEND, picture, 0, 0, 800, 600, mgWhite(a));
  return 1;
}

void CMinigameFake::Clear() {
  ReleaseSprites();
}

int CMinigameFake::Load() {
  mgLoadSprites(sprites, kFakeFiles, 1);
  return 1;
}

int CMinigameFake::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}

CSprite* CMinigameFake::GetSprite(int i) const {
  return mgSprite(sprites, i);
}
