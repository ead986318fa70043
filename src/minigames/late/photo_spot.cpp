/*
 * Runs spot-the-difference for a config of circles. A click is mapped into left-photo coordinates.
 * A hit on an unfound circle starts it fading in and adds an effect near the counter; a miss adds
 * a "no" mark that Play ages and removes. Each difference goes from 0 (unfound) to 1 (fading in
 * over one second) to 2 (shown), and Play wins once every difference has reached 2.
 */
#include "minigames/late/photo_spot.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

CMinigamePhotoSpot::CMinigamePhotoSpot(const char* identifier, const PhotoSpotConfig& config_)
    : CStagedMinigame(identifier), config(config_) {
  rulesKey = config.rulesKey;
  hintNameKey = config.hintNameKey;
  successSound = "mg14_2_tick";
  failSound = "mg14_2_error";
}

CMinigamePhotoSpot::~CMinigamePhotoSpot() {
  ReleaseSprites();
  sprites.SetSize(0);
  misses.SetSize(0);
  missAges.SetSize(0);
}

int CMinigamePhotoSpot::Load() {
  rand.setSeed(uint32_t(int64_t(timerGetTime())));
  const std::string dir = config.folder;
  const std::string files[4] = {dir + "back.jpg", dir + "14_mg_FOTO_loupe.tga", dir + "14_mg_FOTO_no.tga",
                                dir + "14_mg_FOTO_yes.tga"};
  const char* names[4] = {files[0].c_str(), files[1].c_str(), files[2].c_str(), files[3].c_str()};
  mgLoadSprites(sprites, names, 4);
  // Resets every slot, including those beyond diffCount.
  for (int i = 0; i < kMaxDiffs; ++i) {
    diffState[i] = 0;
    diffTime[i] = 0.0f;
  }
  misses.SetSize(0);
  missAges.SetSize(0);
  return 1;
}

int CMinigamePhotoSpot::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}

void CMinigamePhotoSpot::Clear() {
  ReleaseSprites();
}

void CMinigamePhotoSpot::Solve() {
  if (won) return;
  // Unfound differences start fading in just as if clicked; Play then wins after one second. The
  // miss marks are dropped.
  for (int i = 0; i < config.diffCount; ++i) {
    if (diffState[i] == 0) {
      diffState[i] = 1;
      diffTime[i] = 0.0f;
    }
  }
  misses.SetSize(0);
  missAges.SetSize(0);
}

int CMinigamePhotoSpot::FoundCount() const {
  int n = 0;
  for (int i = 0; i < config.diffCount; ++i) n += diffState[i] != 0;
  return n;
}

void CMinigamePhotoSpot::MoveLoupe(int x, int y) {
  // The loupe shows the matching spot on the other photo. A mouse at x 100 puts it at 438, one at
  // 500 puts it at 162, and from x 660 on it is moved off screen to -100.
  if (x < 335) {
    loupeX = float(x + kRightPhotoOffset);
    loupeY = float(y);
  } else if (x < 660) {
    loupeX = float(x - kRightPhotoOffset);
    loupeY = float(y);
  } else {
    loupeX = -100.0f;
    loupeY = -100.0f;
  }
}

int CMinigamePhotoSpot::OnMouseMove(uint32_t, uint32_t packedPos) {
  if (!won) MoveLoupe(mgPosX(packedPos), mgPosY(packedPos));
  return 1;
}

int CMinigamePhotoSpot::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  if (won || key != UI_KEY_MOUSE_LEFT) return 1;
  const int x = mgPosX(packedPos), y = mgPosY(packedPos);
  MoveLoupe(x, y);
  // Clicks on the right photo are shifted left by 338, so each circle is tested once in left-photo
  // coordinates.
  const float lx = float(x >= 335 ? x - kRightPhotoOffset : x), ly = float(y);
  for (int i = 0; i < config.diffCount; ++i) {
    if (diffState[i] != 0) continue;
    const float* d = config.diffs[i];
    float dx = d[0] - lx, dy = d[1] - ly;
    // A hit is within the radius, tested by squared distance. Against {88, 119, 24}, a click at
    // (440, 125) maps to (102, 125): 14² + 6² = 232, which is at most 576, so it is a hit.
    if (dx * dx + dy * dy > d[2] * d[2]) continue;
    diffState[i] = 1;
    diffTime[i] = 0.0f;
    mgPlaySoundPos(successSound, d[0], d[1]);
    if (CTriggerSystem* world = g_TriggerSystem) {
      // The count already includes this difference. For the zoo table (base 344, step 32) the
      // first find puts the effect at x 312, the second at 280, each step left as the row of icons
      // shortens.
      int cx = int(float(config.effectBaseX - config.iconStep * FoundCount()));
      float at[2] = {float(cx), 26.0f};
      int32_t box[4] = {cx - 17, 7, cx + 17, 45};
      world->AddEffect("GET_EFFECT", at, box);
    }
    return 1;
  }
  // missAges grows to the same length as misses, and any new entries start at age 0.
  int n = misses.GetSize();
  misses.SetSize(n + 1);
  misses[n] = Point2f(lx, ly);
  int ages = missAges.GetSize();
  missAges.SetSize(n + 1);
  for (int i = ages; i <= n; ++i) missAges[i] = 0.0f;
  mgPlaySoundPos(failSound, lx, ly);
  return 1;
}

void CMinigamePhotoSpot::RemoveMiss(int i) {
  int n = misses.GetSize();
  // Shifts both arrays together so that ages stay matched to their marks.
  for (int k = i; k + 1 < n; ++k) {
    misses[k] = misses[k + 1];
    missAges[k] = missAges[k + 1];
  }
  misses.SetSize(n - 1);
  missAges.SetSize(n - 1);
}

void CMinigamePhotoSpot::Play(float dt) {
  bool all = true;
  for (int i = 0; i < config.diffCount; ++i) {
    if (diffState[i] == 1) {
      diffTime[i] += dt;
      if (diffTime[i] >= 1.0f) {
        diffTime[i] = 1.0f;
        diffState[i] = 2;
      }
    }
    all = all && diffState[i] == 2;
  }
  int n = misses.GetSize();
  int ages = missAges.GetSize();
  // Brings missAges back to the length of misses before aging.
  if (ages != n) {
    missAges.SetSize(n);
    for (int i = ages; i < n; ++i) missAges[i] = 0.0f;
  }
  // i advances only when nothing was removed, because removal moves the next mark into slot i.
  for (int i = 0; i < misses.GetSize();) {
    missAges[i] += dt;
    if (missAges[i] > 2.0f)
      RemoveMiss(i);
    else
      ++i;
  }
  if (all && !won) {
    Win();
    won = 1;
    winTimer = 0.0f;
  }
  HoldWin(dt, 1.0f);
}

namespace {

void drawCentred(CSprite* s, float cx, float cy, float a) {
  if (!s) return;
  // Centres using integer half sizes, so an odd width rounds the offset down.
  mgDrawOwn(MG_BLEND, s, int(cx - float(s->width / 2)), int(cy - float(s->height / 2)), mgWhite(a));
}

}  // namespace

int CMinigamePhotoSpot::Draw(float alpha) {
  const float a = fade * alpha;
  if (a > 0.0f) {
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, mgWhite(a));
    CSprite* no = mgSprite(sprites, 2);
    CSprite* yes = mgSprite(sprites, 3);
    for (int i = 0; i < misses.GetSize(); ++i) {
      float f = 1.0f;
      // Marks fade out over their second second: at age 1.5 the factor is 0.5, and at 2.0 Play
      // removes the mark.
      if (i < missAges.GetSize() && missAges[i] > 1.0f) f = 2.0f - missAges[i];
      drawCentred(no, misses[i].x, misses[i].y, f * a);
      drawCentred(no, misses[i].x + float(kRightPhotoOffset), misses[i].y, f * a);
    }
    // m counts the unfound differences; one counter icon per unfound difference is drawn, iconStep
    // apart from x 7.
    int m = 0;
    for (int i = 0; i < config.diffCount; ++i) {
      if (diffState[i] == 0) {
        ++m;
        continue;
      }
      const float* d = config.diffs[i];
      drawCentred(yes, d[0], d[1], a * diffTime[i]);
      drawCentred(yes, d[0] + float(kRightPhotoOffset), d[1], a * diffTime[i]);
    }
    for (int j = 0; j < m; ++j) mgDrawOwn(MG_BLEND, yes, 7 + config.iconStep * j, 7, mgWhite(a));
    // The loupe is hidden once won and outside the playing state.
    if (!won && state == kPlaying)
      mgDrawOwn(MG_BLEND, mgSprite(sprites, 1), int(loupeX - 31.0f), int(loupeY - 19.0f), mgWhite(a));
  }
  DrawEffect(a);
  return 1;
}
