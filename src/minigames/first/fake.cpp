#include "minigames/first/fake.h"

#include "minigames/first/mg_util.h"

static const char* const kFakeFiles[] = {"data\\black01.tga"};

CMinigameFake::CMinigameFake(const char* id) : CMinigame(id) {}

CMinigameFake::~CMinigameFake() {
  ReleaseSprites();
  sprites.Free();
}

void CMinigameFake::Start() {
  if (state != 0) return;
  stateTimer = 0.0f;
  opacity = 0.0f;
  active = 1;
  inputEnabled = 0;
  won = 0;
  closed = 0;
  state = 1;
}

void CMinigameFake::Close() {
  if (state != 2) return;
  state = 3;
  stateTimer = 0.0f;
}

int CMinigameFake::OnKeyDown(uint32_t, uint32_t) {
  if (state == 2) {
    won = 1;
    Close();
  }
  return 1;
}

int CMinigameFake::Update(float dt) {
  mgDefaultCursor();
  switch (state) {
    case 0:
      active = inputEnabled = won = closed = 0;
      stateTimer = 0.0f;
      opacity = 0.0f;
      break;
    case 1:
      inputEnabled = 0;
      stateTimer += 2.0f * dt;
      opacity = stateTimer;
      if (stateTimer >= 1.0f) {
        stateTimer = 0.0f;
        state = 2;
        opacity = 1.0f;
      }
      break;
    case 2:
      opacity = 1.0f;
      inputEnabled = 1;
      break;
    case 3:
      inputEnabled = 0;
      opacity = 1.0f;
      stateTimer += 10.0f * dt;
      if (stateTimer >= 1.0f) {
        active = 0;
        state = 0;
        opacity = 0.0f;
        stateTimer = 0.0f;
        closed = 1;
      }
      break;
    default:
      break;
  }
  return 1;
}

int CMinigameFake::Draw(float alpha) {
  float a = opacity * alpha;
  CSprite* picture = GetSprite(0);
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
