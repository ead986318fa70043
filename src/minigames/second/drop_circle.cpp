/*
 * Runs a ring-drop board as a state machine stepped by Update. Load fills the pegs, the three
 * baskets and the ring queue. Each ring goes from kComing to kAiming to kFalling and back to
 * kComing; kClosing fades the board out. A click releases the ring. Catch and Fallen each use up a
 * ring, and StepCatchers fades filled baskets and declares the win. Draw renders from the same
 * fields, and the virtual hooks let a derived board change how rings are caught, sounded, lost and
 * supplied.
 */
#include "minigames/second/drop_circle.h"

#include <cmath>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/second/rand_seed_b.h"

namespace {

// Sprite slots by index: 0 is the background, 1 the peg dot, 2 the glow under a peg, 3 to 5 the
// baskets (GetSprite(3 + b)) and 6 to 10 the rings named by queue; Load passes the count 11.
const char* const kCircleFiles[] = {
    "data/l15/minigame2/back.jpg",    "data/l15/minigame2/dot.tga",     "data/l15/minigame2/spiral.tga",
    "data/l15/minigame2/basket1.tga", "data/l15/minigame2/basket2.tga", "data/l15/minigame2/basket3.tga",
    "data/l15/minigame2/ring1.tga",   "data/l15/minigame2/ring2.tga",   "data/l15/minigame2/ring3.tga",
    "data/l15/minigame2/ring4.tga",   "data/l15/minigame2/ring5.tga",
};

// The first 29 pegs are drawn (pegVisible). Entries 29 to 43 are the basket rims named by kRims;
// they collide but are never drawn.
const float kCirclePegs[44][2] = {
    {393, 481}, {503, 494}, {634, 223}, {621, 244}, {125, 492}, {31, 171},  {89, 302},  {282, 381}, {369, 209},
    {13, 416},  {548, 349}, {514, 158}, {229, 149}, {10, 144},  {251, 244}, {30, 447},  {385, 367}, {459, 243},
    {593, 445}, {115, 140}, {367, 161}, {329, 293}, {3, 337},   {649, 354}, {570, 321}, {54, 200},  {298, 351},
    {103, 405}, {243, 486}, {138, 535}, {122, 562}, {103, 587}, {245, 529}, {259, 560}, {278, 586}, {360, 586},
    {377, 564}, {396, 535}, {495, 532}, {512, 561}, {530, 588}, {612, 585}, {631, 561}, {645, 531},
};

// First and last rim peg of each basket.
const int kRims[3][2] = {{29, 31}, {32, 37}, {38, 43}};


}  // namespace

CMinigameDropCircle::CMinigameDropCircle(const char* id) : CMinigame(id) {}

// Sprites are released before the array itself is freed.
CMinigameDropCircle::~CMinigameDropCircle() {
  mgReleaseSprites(sprites);
  sprites.Free();
  pegs.SetSize(0);
}

CSprite* CMinigameDropCircle::GetSprite(int i) const { return mgSprite(sprites, i); }

// Negating every positive radius marks each basket filled, so StepCatchers fades them out and then
// calls Win.
void CMinigameDropCircle::Solve() {
  for (int b = 0; b < catcherCount; ++b) {
    if (!(catchRadius[b] < 0.0f)) catchRadius[b] = -catchRadius[b];
  }
}

void CMinigameDropCircle::Start() {
  active = 1;
  won = 0;
}

void CMinigameDropCircle::Close() { state = kClosing; }

int CMinigameDropCircle::OnMouseMove(uint32_t, uint32_t pos) {
  mouseX = float(mgPosX(pos));
  mouseY = float(mgPosY(pos));
  return 0;
}

// CheckWinEffectDone runs on every key. Only a left click while aiming releases the ring, with the
// release velocity (0, 100 after ResetFlight).
int CMinigameDropCircle::OnKeyDown(uint32_t key, uint32_t) {
  CheckWinEffectDone();
  if (key != UI_KEY_MOUSE_LEFT || state != kAiming) return 0;
  mgPlaySoundPos("mg15_1_start", ringX, ringY);
  state = kFalling;
  vx = releaseVX;
  vy = releaseVY;
  return 1;
}

// Setting kComing makes Update bring the ring back up to the aiming line.
void CMinigameDropCircle::RingToStart() {
  ringX = startX;
  ringY = startY;
  state = kComing;
}

// Shifts the queue one place to the left. The last entry stays duplicated and queueLength is
// unchanged; ringsLeft decides how many rings are drawn.
void CMinigameDropCircle::NextRing() {
  for (int k = 0; k + 1 < queueLength; ++k) queue[k] = queue[k + 1];
}

// A basket is open while its radius is positive. The ring is caught when the centre distance is at
// most ringRadius + catchRadius, for example 20 + 60 = 80 after Load.
void CMinigameDropCircle::Catch() {
  for (int b = 0; b < catcherCount; ++b) {
    if (!(catchRadius[b] > 0.0f)) continue;
    float dx = ringX - catcherX[b], dy = ringY - catcherY[b];
    if (sqrtf(dx * dx + dy * dy) > ringRadius + catchRadius[b]) continue;
    mgPlaySoundPos("mg15_2_success", ringX, ringY);
    --ringsLeft;
    RingToStart();
    NextRing();
    // The negative radius marks the basket filled. Its rim pegs are moved off-board to -1000 so
    // they no longer deflect rings.
    catchRadius[b] = -catchRadius[b];
    for (int p = kRims[b][0]; p <= kRims[b][1] && p < pegs.GetSize(); ++p) pegs[p].x = pegs[p].y = -1000.0f;
  }
}

void CMinigameDropCircle::PegSound(int) { mgPlaySoundPos("mg15_2_spring", ringX, ringY); }

void CMinigameDropCircle::Fallen() {
  mgPlaySoundPos("mg09_3_past", ringX, ringY);
  --ringsLeft;
  RingToStart();
  NextRing();
}

// A filled basket's alpha falls by 0.7 per second, so from 1 it reaches 0 after about 1.43 s. Once
// no basket has any alpha left, the won flag makes sure Win and Close run only once.
void CMinigameDropCircle::StepCatchers(float dt) {
  bool shown = false;
  for (int b = 0; b < catcherCount; ++b) {
    if (catchRadius[b] < 0.0f) {
      catcherAlpha[b] -= 0.7f * dt;
      if (catcherAlpha[b] < 0.0f) catcherAlpha[b] = 0.0f;
    }
    if (catcherAlpha[b] > 0.0f) shown = true;
  }
  if (!shown && !won) {
    Win();
    won = 1;
    Close();
  }
}

int CMinigameDropCircle::Update(float dt) {
  UpdateEffect(dt);
  switch (state) {
    case kComing: {
      // RingWaiting is a hook; the base board always has a ring ready.
      if (!RingWaiting()) break;
      if (ringY > aimY) ringY = aimY;
      if (fabsf(ringY - aimY) < 1.0f) {
        state = kAiming;
        break;
      }
      // The step is the distance times aimGain·dt, stretched to a length of at least 10, and then
      // scaled by aimGain·dt again. With dt 0.016 the factor is 0.192, so a 59-pixel rise gives sy
      // 11.3 and a move of about 2.2 px.
      float sx = (mouseX - ringX) * aimGain * dt, sy = (aimY - ringY) * aimGain * dt;
      float len = sqrtf(sx * sx + sy * sy);
      if (len < 10.0f && len > 0.0f) {
        sx = sx * 10.0f / len;
        sy = sy * 10.0f / len;
      }
      ringX += sx * aimGain * dt;
      ringY += sy * aimGain * dt;
      break;
    }
    case kAiming:
      // Clamps the ring to [aimLeft, aimLeft + aimWidth], which is [20, 630] after ResetFlight.
      ringX = mouseX < aimLeft ? aimLeft : (mouseX > aimLeft + aimWidth ? aimLeft + aimWidth : mouseX);
      ringY = aimY;
      break;
    case kFalling: {
      vy += dt * gravity;
      // A ring that has almost stopped gets a random kick on both axes so it keeps moving.
      if (sqrtf(vx * vx + vy * vy) < 7.0f) {
        vx += float(g_RandSeedB.randInt(51) - 25);
        vy += float(25 - g_RandSeedB.randInt(51));
      }
      ringX += vx * dt;
      ringY += vy * dt;
      // Catch runs before the peg test. A caught ring is already back at the start point when the
      // pegs are checked.
      Catch();
      // On a peg hit the frame's step is undone, and the velocity is pointed from the peg centre
      // to the ring at 70% of the old speed (200 becomes 140). Several pegs can act in one frame.
      for (int p = 0; p < pegs.GetSize(); ++p) {
        float dx = ringX - pegs[p].x, dy = ringY - pegs[p].y;
        if (sqrtf(dx * dx + dy * dy) > ringRadius + pegRadius) continue;
        PegSound(p);
        if (p < kMaxPegs) pegGlow[p] = 1.0f;
        float speed = sqrtf(vx * vx + vy * vy);
        ringX -= vx * dt;
        ringY -= vy * dt;
        float nx = ringX - pegs[p].x, ny = ringY - pegs[p].y;
        float len = sqrtf(nx * nx + ny * ny);
        if (len > 0.0f) {
          nx /= len;
          ny /= len;
        }
        vx = nx * speed * 0.7f;
        vy = ny * speed * 0.7f;
      }
      // Below y 600 the ring is lost. The wall test that follows then sees the reset ring.
      if (ringY > 600.0f) Fallen();
      // Outside the aiming span the x step is undone and vx reversed, so the span edges act as
      // walls.
      if (!(ringX >= aimLeft && ringX <= aimLeft + aimWidth)) {
        ringX -= vx * dt;
        vx = -vx;
      }
      break;
    }
    case kClosing:
      inputEnabled = 0;
      // closingTimer counts down from 4.5, and Draw uses it as the overall fade.
      closingTimer -= dt;
      if (closingTimer <= 0.0f) {
        closingTimer = 0.0f;
        active = 0;
        closed = 1;
      }
      break;
    default:
      break;
  }
  // Peg glows fade by 1 per second down to zero.
  for (int p = 0; p < kMaxPegs; ++p) {
    pegGlow[p] -= dt;
    if (pegGlow[p] < 0.0f) pegGlow[p] = 0.0f;
  }
  StepCatchers(dt);
  bool open = false;
  for (int b = 0; b < catcherCount; ++b) open = open || catchRadius[b] >= 0.0f;
  // Out of rings with any basket still open (radius ≥ 0) shows the lost text and reloads, and Load
  // restores six rings.
  if (ringsLeft <= 0 && open) {
    mgShowText(lostTextKey);
    ReleaseSprites();
    Load();
  }
  return 1;
}

int CMinigameDropCircle::Draw(float alpha) {
  // Alpha scales with the remaining closing time: at closingTimer 2.25 and alpha 1, a is 127.5.
  float a = closingTimer * 255.0f / 4.5f * alpha;
  uint32_t white = mgWhiteByte(a);
  mgDrawOwn(MG_PLAIN, GetSprite(0), 0, 0, white);
  // The size of the first ring sprite is used for every ring.
  CSprite* r1 = GetSprite(6);
  int rw = r1 ? r1->width : 0, rh = r1 ? r1->height : 0;
  // Waiting rings queue[1..] go right to left along the top, one fewer than ringsLeft. With rw 40
  // they sit at x 590, 548 and so on.
  for (int i = 0; i <= ringsLeft - 2 && i + 1 < queueLength; ++i) {
    mgDraw(MG_PLAIN, GetSprite(queue[i + 1]), int(float(610 - rw / 2) - float(i) * 1.05f * float(rw)), 31 - rh / 2,
           rw, rh, white);
  }
  for (int b = 0; b < catcherCount; ++b) {
    CSprite* s = GetSprite(3 + b);
    if (!s) continue;
    // Baskets are drawn 30 px above their catch centre and fade with catcherAlpha.
    mgDrawOwn(MG_PLAIN, s, int(catcherX[b]) - s->width / 2, int(catcherY[b]) - s->height / 2 - 30,
              mgWhiteByte(a * catcherAlpha[b]));
  }
  CSprite* glow = GetSprite(2);
  CSprite* dot = GetSprite(1);
  for (int p = 0; p < pegs.GetSize() && p < kMaxPegs; ++p) {
    if (!pegVisible[p]) continue;
    int px = int(pegs[p].x), py = int(pegs[p].y);
    if (glow) mgDrawOwn(MG_PLAIN, glow, px - glow->width / 2, py - glow->height / 2, mgWhiteByte(a * pegGlow[p]));
    if (dot) mgDrawOwn(MG_PLAIN, dot, px - dot->width / 2, py - dot->height / 2, white);
  }
  // The ring in play is always queue[0].
  if (queueLength > 0) {
    mgDraw(MG_PLAIN, GetSprite(queue[0]), int(ringX) - rw / 2, int(ringY) - rh / 2, rw, rh, white);
  }
  DrawEffect(alpha);
  return 1;
}

void CMinigameDropCircle::Clear() { pegs.SetSize(0); }

void CMinigameDropCircle::ResetFlight(float x) {
  aimGain = 12.0f;
  ringRadius = 20.0f;
  gravity = 300.0f;
  releaseVX = 0.0f;
  releaseVY = 100.0f;
  vx = vy = 0.0f;
  startX = x;
  startY = 31.0f;
  aimLeft = 20.0f;
  aimWidth = 610.0f;
  aimY = 90.0f;
  state = kComing;
  ringX = startX;
  ringY = startY;
  pegRadius = 10.0f;
}

int CMinigameDropCircle::Load() {
  // Sprites load on every call, even when the saved state is kept.
  mgLoadSprites(sprites, kCircleFiles, 11);
  // Deviation: a game won and closed keeps its state when its level is activated again; only its pictures load.
  if (won && closed) return 1;
  rulesKey = "LEVEL15_MINIGAME02_RULES";
  wonTextKey = "LEVEL15_MINIGAME02_WIN";
  lostTextKey = "LEVEL15_MINIGAME02_LOST";
  hintNameKey = "LEVEL15_MINIGAME02_HINT_NAME";
  inputEnabled = 1;
  // Six throws use the five ring sprites, with ring1 used twice.
  static const int kQueue[kMaxQueue] = {6, 7, 8, 9, 10, 6};
  queueLength = kMaxQueue;
  for (int k = 0; k < kMaxQueue; ++k) queue[k] = kQueue[k];
  ringsLeft = 6;
  ResetFlight(610.0f);
  pegs.SetSize(44);
  // The visibility and glow arrays cover all 48 slots, but only the 44 pegs get positions.
  for (int p = 0; p < kMaxPegs; ++p) {
    if (p < 44) {
      pegs[p].x = kCirclePegs[p][0];
      pegs[p].y = kCirclePegs[p][1];
    }
    pegVisible[p] = p < 29 ? 1 : 0;
    pegGlow[p] = 1.0f;
  }
  static const float kBaskets[3][2] = {{62, 585}, {320, 585}, {570, 585}};
  catcherCount = kCatchers;
  for (int b = 0; b < kCatchers; ++b) {
    catcherX[b] = kBaskets[b][0];
    catcherY[b] = kBaskets[b][1];
    // A positive radius means the basket is open.
    catchRadius[b] = 60.0f;
    catcherAlpha[b] = 1.0f;
  }
  // 4.5 matches the divisor in Draw, so the board starts fully opaque.
  closingTimer = 4.5f;
  return 1;
}

int CMinigameDropCircle::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
