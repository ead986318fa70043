/*
 * Runs spot the difference in stages. Clicks are mapped to left-photograph coordinates and tested
 * against each difference circle. A hit starts a one-second fade-in of its marks, and a miss adds
 * a cross that lasts two seconds. Play advances both timers and wins once every difference has
 * finished fading in, while Draw shows marks on both photographs, one counter icon per open
 * difference and the loupe at the mirrored pointer.
 */
#include "minigames/first/photo_compare.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "world/trigger_system.h"

static const char* const kPhotoFiles[4] = {
    "data\\l14\\minigame2\\14_mg_FOTO_back.jpg",
    "data\\l14\\minigame2\\14_mg_FOTO_loupe.tga",
    "data\\l14\\minigame2\\14_mg_FOTO_no.tga",
    "data\\l14\\minigame2\\14_mg_FOTO_yes.tga",
};

CMinigamePhotoCompare::CMinigamePhotoCompare(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL14_MINIGAME02_RULES";
  hintNameKey = "LEVEL14_MINIGAME02_HINT_NAME";
}

CMinigamePhotoCompare::~CMinigamePhotoCompare() {
  ReleaseSprites();
  misses.Free();
  missTimers.Free();
  sprites.Free();
}

Point2f CMinigamePhotoCompare::MirrorPoint(int x, int y) {
  // Points on the left photograph (x up to 334) move right by 347 and the others move left; for
  // example x 100 gives 447 and x 500 gives 153.
  if (x >= 660) return Point2f(-100.0f, -100.0f);
  return Point2f(x <= 334 ? float(x) + kOffset : float(x) - kOffset, float(y));
}

int CMinigamePhotoCompare::FoundCount() const {
  int n = 0;
  for (int i = 0; i < kDiffs; ++i) n += diffState[i] != 0;
  return n;
}

void CMinigamePhotoCompare::Solve() {
  if (won) return;
  for (int i = 0; i < kDiffs; ++i) {
    // Open differences become found with a zero timer, so Play still fades them in and then wins.
    if (diffState[i] != 0) continue;
    diffState[i] = 1;
    diffTimer[i] = 0.0f;
  }
  misses.Free();
  missTimers.Free();
}

int CMinigamePhotoCompare::OnMouseMove(uint32_t, uint32_t pos) {
  if (won) return 1;
  Point2f p = MirrorPoint(mgPosX(pos), mgPosY(pos));
  loupeX = p.x;
  loupeY = p.y;
  return 1;
}

int CMinigamePhotoCompare::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  if (won || key != UI_KEY_MOUSE_LEFT) return 1;
  int x = mgPosX(pos), y = mgPosY(pos);
  Point2f m = MirrorPoint(x, y);
  loupeX = m.x;
  loupeY = m.y;
  // Clicks on the right photograph are shifted back by 347, so both photographs share the
  // difference table's coordinates.
  float lx = x > 334 ? float(x) - kOffset : float(x), ly = float(y);
  for (int i = 0; i < kDiffs; ++i) {
    if (diffState[i] != 0) continue;
    float dx = diffs[i][0] - lx, dy = diffs[i][1] - ly;
    // A hit needs the squared distance, truncated, to be within the radius squared; difference 0
    // at (108, 410) with radius 24 accepts a click at (455, 420), whose lx is 108 and distance 10.
    if (int(dx * dx + dy * dy) > diffs[i][2] * diffs[i][2]) continue;
    diffState[i] = 1;
    diffTimer[i] = 0.0f;
    mgPlaySoundPos(findSound, diffs[i][0], diffs[i][1]);
    if (CTriggerSystem* world = g_TriggerSystem) {
      int n = FoundCount();
      // n already counts this hit, so the first find puts the effect at x 290 and each later one
      // 38 pixels further left.
      int cx = 328 - 38 * n;
      float at[2] = {float(cx), 26.0f};
      int32_t box[4] = {cx - 17, 7, cx + 17, 45};
      world->AddEffect("GET_EFFECT", at, box);
    }
    return 1;
  }
  int n = misses.GetSize();
  misses.SetSize(n + 1);
  missTimers.SetSize(n + 1);
  misses[n] = Point2f(lx, ly);
  missTimers[n] = 0.0f;
  mgPlaySoundPos(missSound, lx, ly);
  return 1;
}

void CMinigamePhotoCompare::Play(float dt) {
  for (int i = 0; i < kDiffs; ++i) {
    if (diffState[i] != 1) continue;
    diffTimer[i] += dt;
    if (diffTimer[i] >= 1.0f) {
      diffState[i] = 2;
      diffTimer[i] = 1.0f;
    }
  }
  // Misses older than 2 s go; the later ones move up.
  int kept = 0;
  for (int i = 0; i < misses.GetSize(); ++i) {
    missTimers[i] += dt;
    // Expired misses are skipped without advancing kept, which compacts both arrays in step and
    // keeps their order.
    if (missTimers[i] > 2.0f) continue;
    misses[kept] = misses[i];
    missTimers[kept] = missTimers[i];
    ++kept;
  }
  misses.SetSize(kept);
  missTimers.SetSize(kept);
  bool all = true;
  for (int i = 0; i < kDiffs; ++i) all = all && diffState[i] == 2;
  // Testing won makes Win run only once.
  if (all && !won) {
    Win();
    won = 1;
    winTimer = 0.0f;
  }
  HoldWin(dt, 1.0f);
}

static void DrawCentred(CSprite* s, float x, float y, uint32_t colour) {
  if (!s) return;
  mgDrawOwn(MG_BLEND, s, int(x - float(s->width / 2)), int(y - float(s->height / 2)), colour);
}

int CMinigamePhotoCompare::Draw(float alpha) {
  float a = alpha * fade;
  if (a > 0.0f) {
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, mgWhite(a));
    CSprite* no = mgSprite(sprites, 2);
    for (int i = 0; i < misses.GetSize(); ++i) {
      // Full opacity for the first second, then linear down to zero at two seconds; for example
      // 1.5 s gives 0.5.
      float f = missTimers[i] <= 1.0f ? 1.0f : 2.0f - missTimers[i];
      DrawCentred(no, misses[i].x, misses[i].y, mgWhite(a * f));
      DrawCentred(no, misses[i].x + kOffset, misses[i].y, mgWhite(a * f));
    }
    CSprite* yes = mgSprite(sprites, 3);
    int k = 0;
    for (int i = 0; i < kDiffs; ++i) {
      if (diffState[i] == 0) continue;
      DrawCentred(yes, diffs[i][0], diffs[i][1], mgWhite(a * diffTimer[i]));
      DrawCentred(yes, diffs[i][0] + kOffset, diffs[i][1], mgWhite(a * diffTimer[i]));
    }
    // One icon per still-open difference, placed left to right 38 pixels apart from x 7.
    for (int i = 0; i < kDiffs; ++i) {
      if (diffState[i] != 0) continue;
      mgDrawOwn(MG_BLEND, yes, 7 + 38 * k, 7, mgWhite(a));
      ++k;
    }
    if (!won && state == kPlaying)
      mgDrawOwn(MG_BLEND, mgSprite(sprites, 1), int(loupeX - 31.0f), int(loupeY - 19.0f), mgWhite(a));
  }
  DrawEffect(alpha);
  return 1;
}

void CMinigamePhotoCompare::Clear() {
  ReleaseSprites();
}

int CMinigamePhotoCompare::Load() {
  randSeedAFromClock();
  mgLoadSprites(sprites, kPhotoFiles, 4);
  for (int i = 0; i < kDiffs; ++i) {
    diffState[i] = 0;
    diffTimer[i] = 0.0f;
  }
  misses.Free();
  missTimers.Free();
  winTimer = 0.0f;
  loupeX = loupeY = -100.0f;
  return 1;
}

int CMinigamePhotoCompare::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
