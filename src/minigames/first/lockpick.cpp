/*
 * Runs the lockpick puzzle for CMinigameLockpick. Each catch is down, rising, up or falling, and
 * one shared motion value from 0 to 1 animates whichever catches are in motion, with moving
 * blocking input until it ends. A click on a down catch raises it. When the rise ends, Play checks
 * that the raised catches are exactly the first entries of liftOrder. If they are not, all raised
 * catches fall back with the fail sound; if every catch is up, the game is won and the bolt slides
 * open as winTimer grows.
 */
#include "minigames/first/lockpick.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

static const char* const kLockFiles[] = {
    "data\\l14\\minigame3\\14_mg_LOCK_back.jpg",     "data\\l14\\minigame3\\14_mg_LOCK_bail.tga",
    "data\\l14\\minigame3\\14_mg_LOCK_bolt.tga",     "data\\l14\\minigame3\\14_mg_LOCK_catch.tga",
    "data\\l14\\minigame3\\14_mg_LOCK_lockpick.tga",
};

CMinigameLockpick::CMinigameLockpick(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL14_MINIGAME03_RULES";
  hintNameKey = "LEVEL14_MINIGAME03_HINT_NAME";
  pickupSound = "mg14_3_move";
  winSound = "mg14_3_open";
  failSound = "mg14_3_back";
  // Deviation: Start clears the win timer as well, so a new game after a win begins with the bolt shut.
  winTimerKept = 0;
}

CMinigameLockpick::~CMinigameLockpick() {
  ReleaseSprites();
  sprites.Free();
}

CSprite* CMinigameLockpick::GetSprite(int i) const {
  return mgSprite(sprites, i);
}

// Only catches that are down can be hit, each over the rectangle of the catch sprite at its rest
// point.
int CMinigameLockpick::CatchAt(int x, int y) const {
  CSprite* s = GetSprite(3);
  if (!s) return -1;
  float fx = float(x), fy = float(y);
  for (int k = 0; k < kCatches; ++k) {
    if (catches[k] != kDown) continue;
    float px = restPoints[k][0], py = restPoints[k][1];
    if (px <= fx && fx < px + float(s->width) && py <= fy && fy < py + float(s->height)) return k;
  }
  return -1;
}

void CMinigameLockpick::PickUnder(int k) {
  CSprite* s = GetSprite(3);
  // The pick is placed from the right edge of the catch sprite at that catch's rest point, so it
  // sits under the catch.
  pickX = float(s ? s->width : 0) + restPoints[k][0] - 392.0f;
  pickY = 324.0f;
}

void CMinigameLockpick::Solve() {
  if (won) return;
  // Putting every catch into the rising state with motion at 1 makes the next Play finish the rise
  // at once. With every catch up the order check passes for all of liftOrder, so the game is won.
  motion = 1.0f;
  moving = 1;
  for (int k = 0; k < kCatches; ++k) catches[k] = kRising;
}

int CMinigameLockpick::OnMouseMove(uint32_t, uint32_t pos) {
  hoveredCatch = -1;
  // The pick freezes during any catch motion and after the win.
  if (won || moving) return 1;
  int x = mgPosX(pos);
  int k = CatchAt(x, mgPosY(pos));
  if (k >= 0) {
    hoveredCatch = k;
    PickUnder(k);
  } else {
    float px = float(x) - 392.0f;
    // The pick follows the mouse, offset by -392 and clamped to -226 .. 119. Example: mouse x 100
    // gives -292, which is clamped to -226.
    pickX = px < -226.0f ? -226.0f : (px > 119.0f ? 119.0f : px);
    pickY = 324.0f;
  }
  return 1;
}

int CMinigameLockpick::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  hoveredCatch = -1;
  if (won || moving || key != UI_KEY_MOUSE_LEFT) return 1;
  int k = CatchAt(mgPosX(pos), mgPosY(pos));
  if (k < 0) return 1;
  PickUnder(k);
  mgPlaySound(pickupSound);
  catches[k] = kRising;
  // Restarting motion at 0 with moving set makes Play run the rise.
  motion = 0.0f;
  moving = 1;
  return 1;
}

void CMinigameLockpick::Play(float dt) {
  if (moving) {
    bool rising = false;
    for (int k = 0; k < kCatches; ++k) rising = rising || catches[k] == kRising;
    if (rising) {
      // A rise takes 0.5 s at the rate of 2, and a fall below takes 0.25 s at the rate of 4.
      motion += 2.0f * dt;
      if (motion >= 1.0f) {
        motion = 1.0f;
        moving = 0;
        int up = 0;
        for (int k = 0; k < kCatches; ++k) {
          if (catches[k] == kRising) catches[k] = kUp;
          if (catches[k] == kUp) ++up;
        }
        bool inOrder = true;
        // Example: with two catches up, the check passes only if liftOrder[0] and liftOrder[1] are
        // the ones up, whichever was clicked last.
        for (int i = 0; i < up && i < kCatches; ++i) inOrder = inOrder && catches[liftOrder[i]] == kUp;
        if (inOrder) {
          if (up >= kCatches && !won) {
            Win();
            mgPlaySound(winSound);
            won = 1;
            winTimer = 0.0f;
          }
        } else {
          for (int k = 0; k < kCatches; ++k) {
            if (catches[k] == kUp) catches[k] = kFalling;
          }
          motion = 0.0f;
          moving = 1;
          mgPlaySound(failSound);
        }
      }
    } else {
      motion += 4.0f * dt;
      if (motion >= 1.0f) {
        motion = 1.0f;
        moving = 0;
        for (int k = 0; k < kCatches; ++k) {
          if (catches[k] == kFalling) catches[k] = kDown;
        }
      }
    }
  }
  HoldWin(dt, 1.0f);
}

int CMinigameLockpick::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t white = mgWhite(a);
    if (CSprite* s = GetSprite(0)) mgDrawOwn(MG_BLEND, s, 0, 0, white);
    if (CSprite* s = GetSprite(2)) {
      // The bolt slides left by 58 px over the first second of winTimer, from x = 58 to x = 0.
      float c = winTimer < 0.0f ? 0.0f : (winTimer > 1.0f ? 1.0f : winTimer);
      mgDrawOwn(MG_BLEND, s, int(58.0f - 58.0f * c), 288, white);
    }
    if (CSprite* s = GetSprite(3)) {
      for (int k = 0; k < kCatches; ++k) {
        float rx = restPoints[k][0], ry = restPoints[k][1];
        float lx = liftedPoints[k][0], ly = liftedPoints[k][1];
        float x = rx, y = ry, shade = 1.0f;
        switch (catches[k]) {
          case kRising:
            x = rx + (lx - rx) * motion;
            y = ry + (ly - ry) * motion;
            shade = 1.0f - motion;
            break;
          case kUp:
            x = lx;
            y = ly;
            shade = 0.0f;
            break;
          case kFalling:
            x = rx + (lx - rx) * (1.0f - motion);
            y = ry + (ly - ry) * (1.0f - motion);
            shade = motion;
            break;
          default:
            break;
        }
        // shade maps to a grey of 155 .. 255: a catch at rest is drawn at 255, and a catch that is
        // fully up is drawn at 155.
        int grey = int(shade * 100.0f + 155.0f);
        if (grey > 255) grey = 255;
        mgDrawOwn(MG_BLEND, s, int(x), int(y), mgArgb(mgByte(a * 255.0f), grey, grey, grey));
        if (k == hoveredCatch) {
          int glow = mgByte(a * float(grey));
          mgDrawOwn(MG_ADD, s, int(x), int(y), mgArgb(255, glow, glow, glow));
        }
      }
    }
    if (CSprite* s = GetSprite(4)) {
      float p = 0.0f;
      bool rising = false;
      for (int k = 0; k < kCatches; ++k) rising = rising || catches[k] == kRising;
      // The pick bobs only during the first half of a rise. It peaks 15 px higher at motion 0.25
      // and is back down at 0.5; for example, motion 0.125 gives p = 0.5, which is 7.5 px.
      if (rising && motion < 0.5f) {
        p = 4.0f * motion;
        if (p > 1.0f) p = 2.0f - 4.0f * motion;
      }
      mgDrawOwn(MG_BLEND, s, int(pickX), int(pickY - 15.0f * p), white);
    }
    // The bail is drawn last, so it covers the catches and the pick.
    if (CSprite* s = GetSprite(1)) mgDrawOwn(MG_BLEND, s, 576, 229, white);
  }
  DrawEffect(a);
  return 1;
}

void CMinigameLockpick::Clear() {
  ReleaseSprites();
}

int CMinigameLockpick::Load() {
  randSeedAFromClock();
  hoveredCatch = -1;
  mgLoadSprites(sprites, kLockFiles, 5);
  // Each load resets the catches to down with no motion and puts the pick back at its start point.
  for (int k = 0; k < kCatches; ++k) catches[k] = kDown;
  motion = 0.0f;
  moving = 0;
  pickX = 19.0f;
  pickY = 324.0f;
  return 1;
}

int CMinigameLockpick::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
