/*
 * Holds the swimming fish logic shared by the aquarium minigames, with every random draw taken
 * from g_RandSeedA. Each CFish is in one of three modes: swimming, turning (turning set, turnTimer
 * running) or biting (biting set, biteTimer running). fishStep moves the fish between those modes,
 * and fishDraw picks the swim, flip or bite animation from the same flags. A caller fills the
 * array with new CFish, may balance it with fishBalanceAndShuffle, and then steps and draws it
 * each frame. fishDeleteAll frees the fish.
 */
#include "minigames/first/fish.h"

#include <cmath>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

// The two walls bound x; 559 - 87 = 472, which is the span the constructor spreads the starting x
// over.
static constexpr float kLeftWall = 87.0f;
static constexpr float kRightWall = 559.0f;

float fishFraction() {
  return float(g_RandSeedA.randNext()) / 32768.0f;
}

CFish::CFish(float yIn) : y(yIn) {
  // The position and the speed each use their own fraction, so two fish made on the same y still
  // start apart.
  x = kLeftWall + fishFraction() * 472.0f;
  // The speed magnitude is 100 .. 300 px/s, and a coin flip then picks the heading; flipped
  // records a left heading.
  speedX = 100.0f + fishFraction() * 200.0f;
  if (g_RandSeedA.randInt(2) == 0) {
    speedX = -speedX;
    flipped = 1;
  } else {
    flipped = 0;
  }
  swimPhase = fishFraction();
  // A fish at 150 px/s completes one swim cycle per second, and faster fish cycle faster in
  // proportion.
  swimRate = std::fabs(speedX) / 150.0f;
}

void CFish::CompleteTurn() {
  turning = 0;
  flipped = !flipped;
  // The new magnitude has the opposite sign to the old speed, so the fish always reverses.
  float s = 150.0f + fishFraction() * 100.0f;
  speedX = speedX > 0.0f ? -s : s;
  swimRate = std::fabs(speedX) / 150.0f;
}

// A fish count of 1 never swaps, because a always equals b.
void fishShuffle(CArray<CFish*>& fish) {
  int count = fish.GetSize();
  for (int i = 0; i < 100; ++i) {
    int a = g_RandSeedA.randInt(count);
    int b = g_RandSeedA.randInt(count);
    if (a != b) {
      CFish* t = fish[a];
      fish[a] = fish[b];
      fish[b] = t;
    }
  }
}

// Fish marked turning here count as already turned, although speedX only changes when fishStep
// finishes the turn. Example: 5 fish with none heading right gives half = 2, so the first two
// left-heading fish in array order get turning = 1.
void fishBalanceAndShuffle(CArray<CFish*>& fish) {
  int count = fish.GetSize();
  int half = count / 2;
  int right = 0;
  for (int i = 0; i < count; ++i) right += fish[i]->speedX > 0.0f ? 1 : 0;
  // Each loop stops early once right reaches half, so for an even count only enough fish turn to
  // balance. For an odd count the extra fish stays on the majority side.
  for (int i = 0; i < count && right < half; ++i) {
    if (fish[i]->speedX < 0.0f) {
      fish[i]->turning = 1;
      ++right;
    }
  }
  for (int i = 0; i < count && right > half; ++i) {
    if (fish[i]->speedX > 0.0f) {
      fish[i]->turning = 1;
      --right;
    }
  }
  fishShuffle(fish);
}

void fishStep(CArray<CFish*>& fish, float dt) {
  for (int i = 0; i < fish.GetSize(); ++i) {
    CFish* f = fish[i];
    f->x += f->speedX * dt;
    f->y += f->speedY * dt;
    // A fish is clamped to the wall and starts a turn only when it is heading into that wall and
    // not already turning. It rests against the wall until CompleteTurn reverses it, which takes
    // 1/3 s at the rate of 3 below.
    if (f->x <= kLeftWall) {
      f->x = kLeftWall;
      if (f->speedX < 0.0f && !f->turning) {
        f->turning = 1;
        f->turnTimer = 0.0f;
      }
    } else if (f->x >= kRightWall) {
      f->x = kRightWall;
      if (f->speedX > 0.0f && !f->turning) {
        f->turning = 1;
        f->turnTimer = 0.0f;
      }
    }
    // swimPhase wraps within 0 .. 1 by subtracting 1, which keeps the fractional overshoot.
    f->swimPhase += f->swimRate * dt;
    if (f->swimPhase >= 1.0f) f->swimPhase -= 1.0f;
    // A bite lasts 2/3 s at the rate of 1.5. While it lasts, the turn timer is held at 0, so a
    // turn left under half done starts over once the bite ends.
    if (f->biting) {
      f->biteTimer += 1.5f * dt;
      if (f->biteTimer >= 1.0f) {
        f->biting = 0;
        f->biteTimer = 0.0f;
      }
      // A bite cuts a turn short: one past its middle completes, an earlier one restarts.
      float before = f->turnTimer;
      f->turnTimer = 0.0f;
      if (before >= 0.5f) f->CompleteTurn();
    } else if (f->turning) {
      f->turnTimer += 3.0f * dt;
      if (f->turnTimer >= 1.0f) {
        f->turnTimer = 0.0f;
        f->CompleteTurn();
      }
    }
  }
}

void fishDraw(const CArray<CFish*>& fish, CSprite* swim, CSprite* flip, CSprite* bite, float a) {
  for (int i = 0; i < fish.GetSize(); ++i) {
    const CFish* f = fish[i];
    if (f->biting) {
      if (!bite) continue;
      int w = bite->width, h = bite->height;
      int x = int(f->x - float(w / 2)), y = int(f->y - float(h / 2));
      int time = int(1000.0f * f->biteTimer);
      float p = 2.0f * f->biteTimer;
      // p rises from 0 to 1 over the first half of the bite and falls back to 0. Example:
      // biteTimer 0.75 gives p = 2 - 1.5 = 0.5.
      if (p > 1.0f) p = 2.0f - 2.0f * f->biteTimer;
      if (p < 0.0f) p = 0.0f;
      // At the peak of the bite, green and blue drop to 155 and an additive red of 150 is laid on
      // top, which tints the fish red.
      int gb = mgByte(255.0f - 100.0f * p);
      int dw = f->flipped ? -w : w;
      grDrawRegion(MG_BLEND, x, y, dw, h, bite, 0, 0, w, h, mgArgb(mgByte(255.0f * a), 255, gb, gb), time);
      grDrawRegion(MG_ADD, x, y, dw, h, bite, 0, 0, w, h, mgArgb(mgByte(255.0f * a), mgByte(150.0f * p), 0, 0), time);
    } else if (f->turning) {
      if (!flip) continue;
      int w = flip->width, h = flip->height;
      // A flipped fish plays the flip animation backwards, so the same strip serves a turn in
      // either direction.
      float t = f->flipped ? 1.0f - f->turnTimer : f->turnTimer;
      grDrawRegion(MG_BLEND, int(f->x - float(w / 2)), int(f->y - float(h / 2)), w, h, flip, 0, 0, w, h, mgWhite(a),
                   int(1000.0f * t));
    } else {
      if (!swim) continue;
      int w = swim->width, h = swim->height;
      grDrawRegion(MG_BLEND, int(f->x - float(w / 2)), int(f->y - float(h / 2)), f->flipped ? -w : w, h, swim, 0, 0, w,
                   h, mgWhite(a), int(1000.0f * f->swimPhase));
    }
  }
}

void fishDeleteAll(CArray<CFish*>& fish) {
  for (int i = 0; i < fish.GetSize(); ++i) delete fish[i];
  fish.SetSize(0);
}
