/*
 * Turns the ring-drop engine into the saucepan game. It supplies the sprite files, a fixed peg
 * layout and three pans, and overrides the hooks for catching, falling, peg sounds and the cover
 * animation. Load fills the engine's pegs and catchers. Once a pan is filled its catch radius
 * turns negative, which stops it catching and starts its cover closing.
 */
#include "minigames/second/saucepans.h"

#include <cmath>
#include <initializer_list>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"

namespace {

// Indices used by GetSprite: 0 background, 1 peg dot, 2 peg glow, 3 .. 5 the rings, 6 pan front, 7
// pan back, 8 cover, 9 .. 11 pan icons.
const char* const kSaucepanFiles[] = {
    "data/l9_1/minigame01/back.jpg",          "data/l9_1/minigame01/dot.tga",
    "data/l9_1/minigame01/spiral.tga",        "data/l9_1/minigame01/ring_1.tga",
    "data/l9_1/minigame01/ring_2.tga",        "data/l9_1/minigame01/ring_3.tga",
    "data/l9_1/minigame01/saucepan.tga",      "data/l9_1/minigame01/saucepan_back.tga",
    "data/l9_1/minigame01/cover.tga",         "data/l9_1/minigame01/saucepan_icon_1.tga",
    "data/l9_1/minigame01/saucepan_icon_2.tga", "data/l9_1/minigame01/saucepan_icon_3.tga",
};

const float kSaucepanPegs[48][2] = {
    {466, 486}, {572, 259}, {613, 450}, {503, 224}, {629, 413}, {224, 380}, {540, 398}, {148, 403},
    {35, 442},  {70, 278},  {146, 308}, {11, 404},  {219, 190}, {117, 172}, {265, 316}, {335, 395},
    {401, 274}, {316, 229}, {449, 168}, {449, 389}, {85, 377},  {505, 305}, {353, 168}, {83, 559},
    {600, 489}, {465, 485}, {393, 487}, {259, 481}, {187, 482}, {55, 481},  {485, 537}, {496, 556},
    {483, 512}, {583, 513}, {582, 536}, {574, 555}, {275, 515}, {278, 539}, {289, 559}, {363, 560},
    {372, 541}, {375, 515}, {164, 515}, {167, 538}, {157, 555}, {72, 517},  {72, 540},  {632, 337},
};

// Catch centres of the three pans, left to right.
const float kPans[3][2] = {{121, 553}, {329, 553}, {535, 553}};


}  // namespace

CMinigameSaucepans::CMinigameSaucepans(const char* id) : CMinigameDropCircle(id) {}

void CMinigameSaucepans::Start() {
  active = 1;
  won = 0;
  mgShowText(rulesKey);
}

void CMinigameSaucepans::Catch() {
  for (int b = 0; b < catcherCount; ++b) {
    if (!(catchRadius[b] > 0.0f)) continue;
    float dx = ringX - catcherX[b], dy = ringY - catcherY[b];
    // A hit needs the ring circle and the catch circle to overlap; only pans with a positive
    // radius are tested.
    if (sqrtf(dx * dx + dy * dy) > ringRadius + catchRadius[b]) continue;
    RingToStart();
    // Any touched pan sends the ring back, but the ring counts only for the pan in turn: with 3
    // left only pan 0, with 2 only pan 1, with 1 only pan 2. Negating the radius stops that pan
    // catching again.
    if (b == 3 - ringsLeft) {
      mgPlaySoundPos("mg09_3_success", catcherX[b], catcherY[b]);
      --ringsLeft;
      NextRing();
      catchRadius[b] = -catchRadius[b];
    }
  }
}

void CMinigameSaucepans::PegSound(int peg) { mgPlaySoundPos("mg15_2_spring", pegs[peg].x, pegs[peg].y); }

void CMinigameSaucepans::Fallen() {
  RingToStart();
  mgPlaySoundPos("mg09_3_past", startX, startY);
}

void CMinigameSaucepans::StepCatchers(float dt) {
  bool allClosed = true;
  for (int b = 0; b < catcherCount; ++b) {
    if (catchRadius[b] < 0.0f && catcherAlpha[b] < 1.0f) {
      // At 0.7 per second a cover takes about 1.4 seconds to close; the close sound plays once,
      // when the cover reaches 1.
      catcherAlpha[b] += 0.7f * dt;
      if (catcherAlpha[b] >= 1.0f) {
        catcherAlpha[b] = 1.0f;
        mgPlaySoundPos("mg09_3_close", catcherX[b], catcherY[b]);
      }
    }
    if (catcherAlpha[b] < 1.0f) allClosed = false;
  }
  // The won flag makes Win and Close run only once after every cover is shut.
  if (allClosed && !won) {
    Win();
    won = 1;
    Close();
  }
}

int CMinigameSaucepans::Draw(float alpha) {
  // Load sets closingTimer to 4.5, which gives a full 255.
  float a = closingTimer * 255.0f / 4.5f * alpha;
  uint32_t white = mgWhiteByte(a);
  mgDrawOwn(MG_PLAIN, GetSprite(0), 0, 0, white);
  for (int x : {49, 257, 463}) mgDrawOwn(MG_PLAIN, GetSprite(7), x, 461, white);
  CSprite* r1 = GetSprite(3);
  int rw = r1 ? r1->width : 0, rh = r1 ? r1->height : 0;
  // Previews the waiting rings centred on x = 320. With 3 left and a ring width of 40, queue[1] is
  // drawn at 320 - 60 + 40 - 20 = 280 and queue[2] at 320, spanning 280 .. 360.
  for (int i = 0; i <= ringsLeft - 2 && i + 1 < queueLength; ++i) {
    mgDraw(MG_PLAIN, GetSprite(queue[i + 1]), 320 - (rw * ringsLeft) / 2 + (i + 1) * rw - rw / 2, 31 - rh / 2, rw,
           rh, white);
  }
  CSprite* glow = GetSprite(2);
  CSprite* dot = GetSprite(1);
  for (int p = 0; p < pegs.GetSize() && p < kMaxPegs; ++p) {
    int px = int(pegs[p].x), py = int(pegs[p].y);
    if (glow) mgDrawOwn(MG_PLAIN, glow, px - glow->width / 2, py - glow->height / 2, mgWhiteByte(a * pegGlow[p]));
    if (dot) mgDrawOwn(MG_PLAIN, dot, px - dot->width / 2, py - dot->height / 2, white);
  }
  if (ringsLeft > 0) {
    int x = int(ringX), y = int(ringY);
    grDrawLine(x - 10, y - 10, x + 10, y + 10, 0xFFFF0000u);
    grDrawLine(x - 10, y + 10, x + 10, y - 10, 0xFFFF0000u);
    if (queueLength > 0) mgDraw(MG_PLAIN, GetSprite(queue[0]), x - rw / 2, y - rh / 2, rw, rh, white);
  }
  const int coverX[3] = {56, 264, 470};
  // Each cover's opacity follows its close progress, so an open pan shows no cover.
  for (int b = 0; b < 3; ++b) mgDrawOwn(MG_PLAIN, GetSprite(8), coverX[b], 453, mgWhiteByte(a * catcherAlpha[b]));
  const int panX[3] = {21, 229, 435};
  const int iconXY[3][2] = {{87, 516}, {295, 514}, {500, 515}};
  // Pan fronts and icons are drawn after the ring and covers, so they sit on top.
  for (int b = 0; b < 3; ++b) {
    mgDrawOwn(MG_PLAIN, GetSprite(6), panX[b], 480, white);
    mgDrawOwn(MG_PLAIN, GetSprite(9 + b), iconXY[b][0], iconXY[b][1], white);
  }
  DrawEffect(alpha);
  return 1;
}

int CMinigameSaucepans::Load() {
  mgLoadSprites(sprites, kSaucepanFiles, 12);
  // Deviation: a game won and closed keeps its state when its level is activated again; only its pictures load.
  if (won && closed) return 1;
  rulesKey = "LEVEL09_1_MINIGAME01_RULES";
  wonTextKey = "LEVEL09_1_MINIGAME01_WIN";
  lostTextKey = "LEVEL09_1_MINIGAME01_LOST";
  hintNameKey = "LEVEL09_1_MINIGAME01_HINT_NAME";
  inputEnabled = 1;
  queueLength = 3;
  // Sprite indices 3, 4, 5 are ring_1 .. ring_3 in order.
  for (int k = 0; k < 3; ++k) queue[k] = 3 + k;
  ringsLeft = 3;
  ResetFlight(320.0f);
  pegs.SetSize(48);
  for (int p = 0; p < kMaxPegs; ++p) {
    pegs[p].x = kSaucepanPegs[p][0];
    pegs[p].y = kSaucepanPegs[p][1];
    pegVisible[p] = 1;
    pegGlow[p] = 1.0f;
  }
  catcherCount = kCatchers;
  for (int b = 0; b < kCatchers; ++b) {
    catcherX[b] = kPans[b][0];
    catcherY[b] = kPans[b][1];
    catchRadius[b] = 40.0f;
    catcherAlpha[b] = 0.0f;
  }
  closingTimer = 4.5f;
  return 1;
}
