/*
 * Runs the DNA comparison as a state machine driven by Update: fade in, play, show a match or
 * mismatch, then a win effect and a fade out. Load builds the whole board, reading ball centres
 * from an ini file and dealing random colours, and each right ball copies a left one.
 * ReleaseSprites tears down sprites, buttons and balls alike, so the two calls are paired whenever
 * a new board is dealt. Mouse moves set hover flags on buttons and balls, and clicks either change
 * group shifts or arm a pending check that Update resolves in the playing state.
 */
#include "minigames/second/dna.h"

#include <cmath>

#include "graphics/font.h"
#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/ini.h"
#include "platform/strings.h"

namespace {

const char* const kDnaFiles[11] = {
    "data/l5_4/minigame02/back.jpg",         "data/l5_4/minigame02/button_toggle.tga",
    "data/l5_4/minigame02/button_toggle_a.tga", "data/l5_4/minigame02/button_check.tga",
    "data/l5_4/minigame02/ball_glow.tga",    "data/l5_4/minigame02/ball_red.tga",
    "data/l5_4/minigame02/ball_blue.tga",    "data/l5_4/minigame02/ball_green.tga",
    "data/l5_4/minigame02/ball_yellow.tga",  "data/l5_4/minigame02/check_anim.tga",
    "data/l5_4/minigame02/blank_white.jpg",
};
const char* const kCoords = "data/l5_4/minigame02/coords.ini";

// Inclusive ranges of left-ball indices, covering 0 .. 31 without gaps in groups of 6, 6, 7, 7 and
// 6 balls.
const int kGroupRanges[CMinigameDNA::kGroups][2] = {{0, 5}, {6, 11}, {12, 18}, {19, 25}, {26, 31}};

constexpr sMaterial kText{4, 4, 1, 30};
constexpr sMaterial kSheet{1, 4, 1, 31};

// Inside the sprite's box at (x, y), edges included; never for a missing sprite.
bool inBox(const CSprite* s, int bx, int by, int x, int y) {
  return s && bx <= x && x <= bx + s->width && by <= y && y <= by + s->height;
}

}  // namespace

// A shift outside the colour list falls back to code 0.
int DnaBall::Shown() const { return (shift >= 0 && shift < colours.count) ? colours[shift] : 0; }

CMinigameDNA::CMinigameDNA(const char* id) : CMinigame(id) {}

CMinigameDNA::~CMinigameDNA() {
  ReleaseSprites();
  buttons.Free();
  balls.Free();
}

int CMinigameDNA::GroupFirst(int g) { return kGroupRanges[g][0]; }
int CMinigameDNA::GroupLast(int g) { return kGroupRanges[g][1]; }

// Right balls keep shift 0 and show colours[0] of the left ball they copy, so a left ball at shift
// 0 shows the same colour as its partner.
bool CMinigameDNA::Aligned() const {
  for (int i = 0; i < kLeftBalls && i < balls.count; ++i)
    if (balls[i]->shift != 0) return false;
  return true;
}

void CMinigameDNA::Start() {
  stateTimer = 0.0f;
  active = 1;
  state = kFadingIn;
}

int CMinigameDNA::OnMouseMove(uint32_t, uint32_t pos) {
  int x = mgPosX(pos), y = mgPosY(pos);
  bool was = checkHovered;
  // The sound plays only when the pointer enters a button, not while it stays there.
  checkHovered = inBox(sprites[3], checkX, checkY, x, y);
  if (checkHovered && !was) mgPlaySoundPos("mg05_3_toggle", float(x), float(y));
  for (int b = 0; b < buttons.count; ++b) {
    DnaButton& btn = buttons[b];
    bool before = btn.hovered;
    btn.hovered = inBox(sprites[1], btn.x, btn.y, x, y);
    if (btn.hovered && !before) mgPlaySoundPos("mg05_3_toggle", float(x), float(y));
    // Hovering a group button lights that group's left balls and their partners 32 places later.
    if (b >= kGroups) continue;
    for (int i = GroupFirst(b); i <= GroupLast(b); ++i) {
      if (i < balls.count) balls[i]->highlighted = btn.hovered;
      if (i + kLeftBalls < balls.count) balls[i + kLeftBalls]->highlighted = btn.hovered;
    }
  }
  return 0;
}

int CMinigameDNA::OnKeyDown(uint32_t, uint32_t pos) {
  float x = float(mgPosX(pos)), y = float(mgPosY(pos));
  // The click only arms the check; Update resolves it on its next tick in play, because checkDelay
  // is 0.
  if (checkHovered) {
    checkElapsed = 0.0f;
    checkPending = 1;
    mgPlaySoundPos("mg05_3_push", x, y);
  }
  for (int b = 0; b < buttons.count && b < kGroups; ++b) {
    if (!buttons[b].hovered) continue;
    mgPlaySoundPos("mg05_3_push", x, y);
    for (int i = GroupFirst(b); i <= GroupLast(b) && i < balls.count; ++i)
      balls[i]->shift = (balls[i]->shift + 1) % coloursPerBall;
  }
  CheckWinEffectDone();
  return 0;
}

int CMinigameDNA::Update(float dt) {
  UpdateEffect(dt);
  stateTimer += dt;
  // A check armed outside the playing state keeps counting and resolves as soon as play resumes.
  if (checkPending) checkElapsed += dt;
  if (aligned) {
    pulseTimer += dt;
    if (pulseTimer > pulsePeriod) pulseTimer -= pulsePeriod;
  }
  switch (state) {
    case kStart:
      state = kFadingIn;
      stateTimer = 0.0f;
      break;
    case kFadingIn:
      if (stateTimer <= 2.0f) {
        // Fades in linearly over 2 seconds, with fadeAlpha reaching 1 at the end.
        fadeAlpha = stateTimer * 0.5f;
      } else {
        stateTimer = 0.0f;
        state = kPlaying;
        inputEnabled = 0;
        ShowRules();
      }
      break;
    case kPlaying: {
      bool ok = Aligned();
      if (checkPending && checkDelay <= checkElapsed) {
        stateTimer = 0.0f;
        if (ok) {
          ++matchesMade;
          state = kMatch;
          mgPlaySound("mg05_3_match");
        } else {
          state = kMismatch;
          mgPlaySound("mg05_3_error");
        }
        checkElapsed = 0.0f;
        checkPending = 0;
      }
      // aligned drives the pulsing glow on the check button in Draw, so a correct board shows
      // before check is pressed. The timer restarts only on the change into alignment.
      if (ok) {
        if (!aligned) {
          pulseTimer = 0.0f;
          aligned = 1;
        }
      } else {
        pulseTimer = 0.0f;
        aligned = 0;
      }
      break;
    }
    case kMatch:
      if (stateTimer >= resultTime) {
        if (matchesMade < matchesNeeded) {
          // ReleaseSprites and Load reset everything, including the match count, so that count is
          // saved around them. Load also reloads the pictures just released and deals fresh
          // colours and shifts.
          int made = matchesMade;
          ReleaseSprites();
          Load();
          matchesMade = made;
          stateTimer = 0.0f;
          state = kPlaying;
          inputEnabled = 0;
        } else {
          stateTimer = 0.0f;
          state = kWinEffect;
          Win();
        }
      }
      break;
    case kMismatch:
      if (stateTimer >= resultTime) {
        stateTimer = 0.0f;
        state = kPlaying;
        inputEnabled = 0;
        // A failed check shows the lost text as play resumes.
        mgShowText(lostTextKey);
      }
      break;
    case kWinEffect:
      if (stateTimer > 3.5f) {
        state = kFadingOut;
        stateTimer = 0.0f;
      }
      break;
    case kFadingOut:
      if (stateTimer <= 1.0f) {
        fadeAlpha = 1.0f - stateTimer;
      } else {
        state = kDone;
        stateTimer = 0.0f;
        won = 1;
        // Closed as well, so what waits for the minigame to go sees it go without a click.
        closed = 1;
        active = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}

int CMinigameDNA::Draw(float alpha) {
  if (won) return 1;
  float A = fadeAlpha * 255.0f * alpha;
  uint32_t white = mgWhiteByte(A);
  mgDrawOwn(MG_PLAIN, sprites[0], 0, 0, white);
  for (int b = 0; b < buttons.count; ++b) {
    mgDrawOwn(MG_PLAIN, sprites[1], buttons[b].x, buttons[b].y, white);
    if (buttons[b].hovered) mgDrawOwn(MG_PLAIN, sprites[2], buttons[b].x, buttons[b].y, white);
  }
  for (int i = 0; i < balls.count; ++i) {
    const DnaBall* ball = balls[i];
    int code = ball->Shown();
    // Codes 0 .. 3 map onto the red, blue, green and yellow pictures at sprites 5 .. 8.
    CSprite* s = (code >= 0 && code < 4) ? sprites[5 + code] : nullptr;
    if (s) mgDrawOwn(MG_PLAIN, s, ball->x - s->width / 2, ball->y - s->height / 2, white);
    if (ball->highlighted && sprites[4]) {
      CSprite* g = sprites[4];
      mgDrawOwn(MG_PLAIN, g, ball->x - g->width / 2, ball->y - g->height / 2, white);
    }
  }
  mgDrawOwn(MG_PLAIN, sprites[3], checkX, checkY, white);
  if (checkHovered) {
    int v = mgByte(fadeAlpha * 64.0f * alpha);
    mgDrawOwn(MG_ADD, sprites[3], checkX, checkY, mgArgb(255, v, v, v));
  }
  // The check animation is timed by checkElapsed, so it runs while a check is pending and restarts
  // from 0 once the check resolves.
  int animTime = int(checkElapsed * 1000.0f);
  mgDrawOwn(MG_PLAIN, sprites[9], 219, 504, white, animTime);
  mgDrawOwn(MG_PLAIN, sprites[9], 412, 504, white, animTime);
  if (font) {
    static const char* const kNumbers[kGroups] = {"1", "2", "3", "4", "5"};
    static const int kNumberY[kGroups] = {160, 219, 278, 337, 396};
    for (int g = 0; g < kGroups; ++g)
      CGraphFont::DrawTextA(kText, font, 330, kNumberY[g], 1.0f, 1.0f, kNumbers[g], white, 0, 0, 0);
    CGraphFont::DrawText(kText, font, 330, 515, 1.0f, 1.0f, checkLabel, white, 0, 0, 0);
    char score[32];
    // For example, "1/3" after the first match.
    strFormat(score, sizeof score, "%d/%d", matchesMade, matchesNeeded);
    CGraphFont::DrawTextA(kText, font, 330, 470, 1.0f, 1.0f, score, white, 0, 0, 0);
  }
  if (aligned) {
    // The glow follows half a sine turn per period, rising from 0 to 128 and back once each
    // pulsePeriod.
    int v = mgByte(sinf(pulseTimer / pulsePeriod * MG_PI) * 128.0f);
    mgDrawOwn(MG_ADD, sprites[3], checkX, checkY, mgArgb(255, v, v, v));
  }
  if ((state == kMatch || state == kMismatch) && sprites[10]) {
    // f rises and falls as a half sine over the result time. A match tints every channel at 64,
    // while a mismatch raises red to 196 for a reddish flash.
    float f = alpha * fadeAlpha * sinf(stateTimer * MG_PI / resultTime);
    int red = mgByte(f * (state == kMatch ? 64.0f : 196.0f)), other = mgByte(f * 64.0f);
    CSprite* bg = sprites[0];
    int w = bg ? bg->width : 0, h = bg ? bg->height : 0;
    mgDraw(kSheet, sprites[10], 0, 0, w, h, mgArgb(255, red, other, other));
  }
  DrawEffect(alpha);
  return 1;
}

int CMinigameDNA::Load() {
  rulesKey = "LEVEL05_4_MINIGAME02_RULES";
  lostTextKey = "LEVEL05_4_MINIGAME02_LOST";
  hintNameKey = "LEVEL05_4_MINIGAME02_HINTNAME";
  for (int i = 0; i < 11; ++i)
    if (!sprites[i]) sprites[i] = grLoadSprite(kDnaFiles[i]);
  if (!font) font = grLoadFont("data/font/interfacefont.tga");
  // A translated label longer than the buffer is cut to fit.
  const char16_t* label = iniGetText("data/translation.ini", "GlobalText", "LEVEL05_4_MINIGAME02_STRCHECK");
  int n = 0;
  // A missing text leaves the label empty.
  for (; label && label[n] && n < 31; ++n) checkLabel[n] = label[n];
  checkLabel[n] = 0;
  stateTimer = 0.0f;
  resultTime = 1.0f;
  matchesMade = 0;
  matchesNeeded = 3;
  buttons.count = 0;
  static const int kButtonY[kGroups] = {138, 197, 255, 314, 374};
  for (int b = 0; b < kGroups; ++b) {
    DnaButton btn;
    btn.x = 292;
    btn.y = kButtonY[b];
    buttons.Add(btn);
  }
  checkX = 206;
  checkY = 495;
  checkDelay = checkElapsed = pulseTimer = 0.0f;
  pulsePeriod = 1.0f;
  checkHovered = checkPending = aligned = 0;
  if (sprites[9]) grSpriteSetFrames(sprites[9], 2000, 4);
  coloursPerBall = 10;
  // Balls from an earlier board are deleted before new ones are made; after ReleaseSprites the
  // list is already empty.
  for (int i = 0; i < balls.count; ++i) delete balls[i];
  balls.count = 0;
  for (int i = 1; i <= kLeftBalls; ++i) {
    char section[8];
    strFormat(section, sizeof section, "Lb%.2d", i);
    DnaBall* ball = new DnaBall;
    ball->x = iniGetInt(kCoords, section, "center_x", 0);
    ball->y = iniGetInt(kCoords, section, "center_y", 0);
    // Each colour is a random value scaled to a code for the four ball pictures.
    for (int c = 0; c < coloursPerBall; ++c) ball->colours.Add((g_RandSeedB.randNext() * 4) >> 15);
    balls.Add(ball);
  }
  for (int g = 0; g < kGroups; ++g) {
    // The + 1 lifts the scaled random value off 0; with randNext below 32768, every group starts
    // at a shift of 1 .. 9, so a fresh board is never already aligned.
    int s = g_RandSeedB.randNext() * 9 / 32768 + 1;
    for (int i = GroupFirst(g); i <= GroupLast(g); ++i) balls[i]->shift = s;
  }
  for (int i = 1; i <= kLeftBalls; ++i) {
    char section[8];
    strFormat(section, sizeof section, "Rb%.2d", i);
    DnaBall* ball = new DnaBall;
    ball->x = iniGetInt(kCoords, section, "center_x", 0);
    ball->y = iniGetInt(kCoords, section, "center_y", 0);
    // Each right ball copies the colour list of left ball i - 1 and keeps shift 0, so it always
    // shows that ball's first colour.
    for (int c = 0; c < balls[i - 1]->colours.count; ++c) ball->colours.Add(balls[i - 1]->colours[c]);
    balls.Add(ball);
  }
  return 1;
}

int CMinigameDNA::ReleaseSprites() {
  // Besides the pictures and the font, this also clears the buttons and deletes the balls, so Load
  // must run before the board is used again.
  for (CSprite*& s : sprites) {
    if (s) grReleaseSprite(s);
    s = nullptr;
  }
  if (font) grReleaseFont(font);
  font = nullptr;
  buttons.count = 0;
  for (int i = 0; i < balls.count; ++i) delete balls[i];
  balls.count = 0;
  return 1;
}
