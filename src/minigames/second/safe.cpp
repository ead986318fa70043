/*
 * Runs the safe puzzle. Load sets the timings and deals each ring a random turn, and each click
 * turns one ring a step. Update then drives the states from fade-in through play, lever, wait and
 * fade-out to Close. The rings are drawn into one off-screen picture whenever a turn changes, so
 * Draw only blits that picture and adds the hover highlight and the lever frame. The rings array
 * runs outermost first, and both hit-testing and drawing order depend on that.
 */
#include "minigames/second/safe.h"

#include <cmath>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/strings.h"
#include "platform/timer.h"

namespace {

// Materials for a ring at step 0, a turned ring, and the hover highlight drawn over a ring.
constexpr sMaterial kInPlace{2, 2, 1, 30};
constexpr sMaterial kDark{2, 4, 1, 30};
constexpr sMaterial kBright{2, 4, 1, 31};

// Outer radius of each ring, outermost first; entry i - 1 belongs to ring_i.tga.
const float kRadii[7] = {187.5f, 163.5f, 138.5f, 116.5f, 91.5f, 67.5f, 44.5f};

}  // namespace

CMinigameSafe::CMinigameSafe(const char* id) : CMinigame(id) {}

CMinigameSafe::~CMinigameSafe() {
  ReleaseSprites();
  rings.Free();
}

void CMinigameSafe::Solve() {
  for (int r = 0; r < rings.count; ++r) rings[r].step = 0;
  RedrawRings();
}

void CMinigameSafe::Start() {
  active = 1;
  closed = 0;
  won = 0;
}

void CMinigameSafe::Close() {
  active = 0;
  closed = 1;
  won = 1;
}

// Scans from the innermost ring outward and returns the first whose radius reaches the truncated
// distance. A point 100 pixels from the centre fails 44.5, 67.5 and 91.5 and lands on ring 3
// (116.5); beyond 187.5 the result is -1.
int CMinigameSafe::RingAtPoint(int x, int y) const {
  int dx = x - centreX, dy = y - centreY;
  int d = int(sqrt(double(dx * dx + dy * dy)));
  for (int r = rings.count - 1; r >= 0; --r) {
    if (rings[r].radius >= float(d)) return r;
  }
  return -1;
}

float CMinigameSafe::RingAngle(int r) const {
  // Falls back to 20 steps when stepsPerTurn is unset; step 5 of 20 gives half pi.
  return 2.0f * MG_PI * float(rings[r].step) / float(stepsPerTurn > 0 ? stepsPerTurn : 20);
}

void CMinigameSafe::RotateRing(int r, bool clockwise) {
  mgPlaySound(clockwise ? "mg01_2_2_rotate_clock" : "mg01_2_2_rotate_anticlock");
  int n = stepsPerTurn > 0 ? stepsPerTurn : 20;
  // C++ % keeps the sign, so turning anticlockwise from 0 gives -1, not 19; the angle is the same,
  // and step 0 can still be reached from either side.
  rings[r].step = (rings[r].step + (clockwise ? 1 : -1)) % n;
  if (rings[r].step == 0) mgPlaySound("mg01_2_2_fix");
  RedrawRings();
}

void CMinigameSafe::RedrawRings() {
  if (!ringPicture) return;
  // Draws into the ring picture and restores the previous target afterwards. Inner rings come
  // later and sit on top, and rings out of place are tinted grey.
  CSprite* saved = grGetRenderTarget();
  grSetRenderTarget(ringPicture);
  mgDrawOwn(MG_PLAIN, background, 0, 0, 0xFFFFFFFFu);
  for (int r = 0; r < rings.count; ++r) {
    CSprite* s = rings[r].sprite;
    if (!s) continue;
    bool inPlace = rings[r].step == 0;
    grDrawRotated(inPlace ? kInPlace : kDark, centreX, centreY, s->width, s->height, s, 0, 0, s->width, s->height,
                  inPlace ? 0xFFFFFFFFu : 0xFF808080u, 0, RingAngle(r));
  }
  grSetRenderTarget(saved);
}

int CMinigameSafe::OnMouseMove(uint32_t, uint32_t pos) {
  if (state == kPlaying) {
    int r = RingAtPoint(mgPosX(pos), mgPosY(pos));
    if (r != hovered) mgPlaySound("mg01_2_2_toggle");
    hovered = r;
  }
  return 1;
}

int CMinigameSafe::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  if (state != kPlaying || (key != UI_KEY_MOUSE_LEFT && key != UI_KEY_MOUSE_RIGHT)) return 0;
  int r = RingAtPoint(mgPosX(pos), mgPosY(pos));
  // Clicks outside every ring, or on the centre ring, are ignored; LoadRings never turns the
  // centre ring.
  if (r < 0 || r == rings.count - 1) return 0;
  RotateRing(r, key == UI_KEY_MOUSE_LEFT);
  return 1;
}

int CMinigameSafe::Update(float dt) {
  bool solved = true;
  for (int r = 0; r < rings.count; ++r) solved = solved && rings[r].step == 0;
  // The solved test runs every frame but starts the lever only from kPlaying, so a Solve during
  // play takes effect on the next update.
  if (solved && state == kPlaying) {
    mgPlaySound("mg01_2_2_lever");
    stateTimer = 0.0f;
    state = kLeverMoving;
  }
  stateTimer += dt;
  switch (state) {
    case kFadingIn:
      if (stateTimer >= fadeInTime) {
        stateTimer = 0.0f;
        state = kPlaying;
        ShowRules();
      }
      break;
    case kLeverMoving:
      if (stateTimer >= leverTime) {
        Win();
        stateTimer = 0.0f;
        state = kWaiting;
      }
      break;
    case kWaiting:
      if (stateTimer >= waitTime) {
        stateTimer = 0.0f;
        state = kFadingOut;
      }
      break;
    case kFadingOut:
      if (stateTimer >= fadeOutTime) {
        // Clamping keeps the fade factor in Draw at 0 once the fade-out ends.
        stateTimer = fadeOutTime;
        Close();
      }
      break;
    default:
      break;
  }
  UpdateEffect(dt);
  return 0;
}

int CMinigameSafe::Draw(float alpha) {
  float f = 1.0f;
  if (state == kFadingIn) f = stateTimer / fadeInTime;
  if (state == kFadingOut) f = 1.0f - stateTimer / fadeOutTime;
  uint32_t white = mgWhiteByte(alpha * 255.0f * f);
  mgDrawOwn(MG_PLAIN, ringPicture, 0, 0, white);
  if (state == kPlaying && hovered >= 0 && hovered < rings.count - 1) {
    if (CSprite* s = rings[hovered].sprite) {
      grDrawRotated(kBright, centreX, centreY, s->width, s->height, s, 0, 0, s->width, s->height,
                    mgGrey4(alpha * 0.33f * f * 255.0f), 0, RingAngle(hovered));
    }
  }
  int frame = 0;
  // The lever frames run 0, 1, 2, 1, 0 over leverTime; with leverTime 1.0, t = 0.6 falls in the
  // 0.55 .. 0.7 band and shows frame 2.
  if (state == kLeverMoving) {
    float t = stateTimer, T = leverTime;
    if (t <= 0.4f * T) frame = 0;
    else if (t <= 0.55f * T) frame = 1;
    else if (t <= 0.7f * T) frame = 2;
    else if (t <= 0.85f * T) frame = 1;
    else frame = 0;
  }
  mgDrawOwn(MG_PLAIN, handles[frame], 435, 239, white);
  DrawEffect(alpha);
  return 0;
}

int CMinigameSafe::Load() {
  // Pictures load only when missing, so a repeated Load keeps the existing ones.
  if (!background) background = grLoadSprite("data/l1/minigame3/back.jpg");
  if (!ringPicture) ringPicture = grCreateSprite(800, 600, "");
  static const char* const kHandles[3] = {"data/l1/minigame3/handle1.tga", "data/l1/minigame3/handle2.tga",
                                          "data/l1/minigame3/handle3.tga"};
  for (int i = 0; i < 3; ++i)
    if (!handles[i]) handles[i] = grLoadSprite(kHandles[i]);
  // Deviation: a game won and closed keeps its state when its level is activated again; only its pictures load.
  if (won && closed) {
    LoadRings(false);
    return 1;
  }
  rulesKey = "LEVEL01_MINIGAME03_RULES";
  g_RandSeedB.setSeed(uint32_t(int64_t(timerGetTime())));
  stateTimer = 0.0f;
  fadeInTime = fadeOutTime = leverTime = 1.0f;
  waitTime = 4.2f;
  active = 1;
  won = closed = inputEnabled = 0;
  state = kFadingIn;
  centreX = 256;
  centreY = 308;
  stepsPerTurn = 20;
  hovered = -1;
  LoadRings(true);
  return 1;
}

void CMinigameSafe::LoadRings(bool turned) {
  // A reload replaces the rings rather than adding a second set.
  for (int r = 0; r < rings.count; ++r) mgRelease(rings[r].sprite);
  rings.count = 0;
  for (int i = 1; i <= 7; ++i) {
    char path[64];
    strFormat(path, sizeof path, "data/l1/minigame3/ring_%i.tga", i);
    SafeRing ring;
    ring.sprite = grLoadSprite(path);
    ring.radius = kRadii[i - 1];
    // If randNext stays below 32768, a turned ring gets 1 .. 19 steps and never 0, so it starts
    // out of place. A draw of 16384 gives 1 + 311296 / 32768 = 10.
    ring.step = turned && i < 7 ? 1 + (g_RandSeedB.randNext() * (stepsPerTurn - 1)) / 32768 : 0;
    rings.Add(ring);
  }
  RedrawRings();
}

int CMinigameSafe::ReleaseSprites() {
  mgRelease(background);
  mgRelease(ringPicture);
  for (CSprite*& h : handles) mgRelease(h);
  for (int r = 0; r < rings.count; ++r) mgRelease(rings[r].sprite);
  // With the count at 0, RingAtPoint finds no ring and RedrawRings draws none until LoadRings runs
  // again.
  rings.count = 0;
  return 1;
}
