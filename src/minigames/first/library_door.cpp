/*
 * Runs the six-key door puzzle. A click on a key sets turnRequests for every key in that key's
 * kTurnGroups row. Play then advances those turns together over 1/3 s, each ending one position
 * further on (mod 4), and wins once nothing is turning and every position matches targets. busy is
 * recomputed each frame and blocks clicks while any key turns. Draw shows each key by its position
 * as sprites 3 .. 6 and cross-fades to the next position during a turn.
 */
#include "minigames/first/library_door.h"

#include <cmath>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

static const char* const kDoorFiles[] = {
    "data\\black01.tga",
    "data\\minigame_glow.jpg",
    "data\\l13\\door\\l13_door01.jpg",
    "data\\l13\\key\\l13_minigame_key01.jpg",
    "data\\l13\\key\\l13_minigame_key02.jpg",
    "data\\l13\\key\\l13_minigame_key03.jpg",
    "data\\l13\\key\\l13_minigame_key04.jpg",
    "data\\l13\\key\\l13_minigame_key01_glow.jpg",
};

// The keys a click on key k turns, -1 ended.
static const int kTurnGroups[CMinigameLibraryDoor::kKeys][5] = {
    {0, 1, 2, 3, -1}, {1, -1}, {1, 2, 4, -1}, {3, 5, -1}, {4, 5, -1}, {5, 0, -1},
};

CMinigameLibraryDoor::CMinigameLibraryDoor(const char* id) : CStagedMinigame(id) {
  playInput = 0;
  rulesKey = "LEVEL13_MINIGAME_RULES";
  hintNameKey = "LEVEL13_MINIGAME_HINT_NAME";
  successEffect = nullptr;
  // successSound serves as the click sound in OnKeyDown.
  successSound = "lvl13_rotate";
}

CMinigameLibraryDoor::~CMinigameLibraryDoor() {
  ReleaseSprites();
  sprites.Free();
}

CSprite* CMinigameLibraryDoor::GetSprite(int i) const {
  return mgSprite(sprites, i);
}

void CMinigameLibraryDoor::Solve() {
  busy = 0;
  for (int k = 0; k < kKeys; ++k) {
    turnProgress[k] = 0.0f;
    turnRequests[k] = 0;
    // Setting positions to targets with busy cleared lets the next Play find the door open and
    // win.
    positions[k] = targets[k];
  }
}

int CMinigameLibraryDoor::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  if (active) mgDropCarriedObject();
  // A click is refused while any key is still turning, so requests never stack on a turn already
  // running.
  if (state != kPlaying || key != UI_KEY_MOUSE_LEFT || busy) return 1;
  float x = float(mgPosX(pos)), y = float(mgPosY(pos));
  for (int k = 0; k < kKeys; ++k) {
    float dx = KeyX(k) - x, dy = KeyY(k) - y;
    // Keys are hit-tested as circles of hitRadius around their centres; the first key in index
    // order within reach takes the click.
    if (sqrtf(dx * dx + dy * dy) < hitRadius) {
      mgPlaySound(successSound);
      for (int j = 0; j < 5 && kTurnGroups[k][j] >= 0; ++j) turnRequests[kTurnGroups[k][j]] = 1;
      break;
    }
  }
  return 1;
}

void CMinigameLibraryDoor::Restart() {
  busy = 0;
}

// Keys turn only while playing.
void CMinigameLibraryDoor::BeforeStage(float) {
  if (state != kPlaying) busy = 0;
}

void CMinigameLibraryDoor::Play(float dt) {
  busy = 0;
  bool lit = false;
  for (int k = 0; k < kKeys; ++k) {
    if (!turnRequests[k]) continue;
    busy = 1;
    turnProgress[k] += 3.0f * dt;
    if (turnProgress[k] >= 1.0f) {
      positions[k] = (positions[k] + 1) % 4;
      turnProgress[k] = 0.0f;
      turnRequests[k] = 0;
      // The lighting sound plays at most once per frame, even if several keys reach their targets
      // together.
      if (positions[k] == targets[k]) lit = true;
    }
  }
  if (lit) mgPlaySound("lvl13_lighting");
  if (!busy) {
    bool open = true;
    for (int k = 0; k < kKeys; ++k) open = open && positions[k] == targets[k];
    if (open) {
      Win();
      won = 1;
      // The door closes right after the win.
      Close();
    }
  }
}

int CMinigameLibraryDoor::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    mgDrawBackdrop(GetSprite(0), GetSprite(1), a, -29, 4);
    if (CSprite* s = GetSprite(2)) mgDrawOwn(MG_BLEND, s, int(doorX), int(doorY), mgWhite(a));
    CSprite* light = GetSprite(7);
    for (int k = 0; k < kKeys; ++k) {
      float f = 1.0f, g = 0.0f;
      int next = -1;
      if (turnRequests[k]) {
        f = 1.0f - turnProgress[k];
        g = turnProgress[k];
        next = (positions[k] + 1) % 4;
      }
      auto drawCentred = [&](CSprite* s, sMaterial m, uint32_t colour) {
        if (!s) return;
        mgDrawOwn(m, s, int(KeyX(k) - float(s->width / 2)), int(KeyY(k) - float(s->height / 2)), colour);
      };
      drawCentred(GetSprite(positions[k] + 3), MG_BLEND, mgWhiteByte(a * 255.0f * f));
      if (next >= 0) drawCentred(GetSprite(next + 3), MG_BLEND, mgWhiteByte(a * 255.0f * g));
      if (positions[k] == targets[k]) {
        // The glow fades out together with the key when a key on its target turns away. It fades
        // in when the next position is the target.
        drawCentred(light, MG_ADD, mgGrey4(a * 255.0f * f));
      } else if (next >= 0 && next == targets[k]) {
        drawCentred(light, MG_ADD, mgGrey4(a * 255.0f * g));
      }
    }
  }
  DrawEffect(a);
  return 1;
}

void CMinigameLibraryDoor::Clear() {
  ReleaseSprites();
}

int CMinigameLibraryDoor::Load() {
  randSeedAFromClock();
  // A replay starts from the same locked door, not from the door a previous play opened.
  static const int32_t kStart[kKeys] = {1, 1, 3, 2, 1, 3};
  busy = 0;
  for (int k = 0; k < kKeys; ++k) {
    positions[k] = kStart[k];
    turnProgress[k] = 0.0f;
    turnRequests[k] = 0;
  }
  // This load fills 8 sprites: 0 black, 1 glow, 2 the door, 3 .. 6 the four key positions and 7
  // the key glow.
  mgLoadSprites(sprites, kDoorFiles, 8);
  return 1;
}

int CMinigameLibraryDoor::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
