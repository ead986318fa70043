/*
 * Runs the memory game of twenty cards. Load fills positions and partners from the card table,
 * loads the sprites and sets the start state; Update shows the rules and steps from fade-in to
 * play. A press turns a card through TurnCard, which fills first and then second; Update judges
 * the pair once both are set and the flip time has passed, keeping a right pair face up. Draw
 * cross-fades the back and face of turning cards and lays a glow over the hovered and turning
 * ones. faceUp, first and second are shared by all of these.
 */
#include "minigames/second/memory.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"

namespace {

// partner is the index of the matching card; the table pairs both ways, for example card 0 with 12
// and 12 with 0.
struct CardDesc {
  const char* face;
  int x, y, partner;
};

const CardDesc kCardTable[CMinigameMemory::kCards] = {
    {"savanna.tga", 24, 183, 12},   {"ice.tga", 24, 303, 13},      {"coral.tga", 124, 63, 18},
    {"nest.tga", 124, 183, 11},     {"bamboo.tga", 124, 303, 16},  {"desert.tga", 124, 423, 17},
    {"log.tga", 224, 63, 19},       {"mountain.tga", 224, 183, 15}, {"hive.tga", 224, 303, 14},
    {"palm.tga", 224, 423, 10},     {"monkey.tga", 339, 63, 9},    {"bird.tga", 339, 183, 3},
    {"elephant.tga", 339, 303, 0},  {"wbear.tga", 339, 423, 1},    {"bee.tga", 439, 63, 8},
    {"goat.tga", 439, 183, 7},      {"panda.tga", 439, 303, 4},    {"camel.tga", 439, 423, 5},
    {"fish.tga", 539, 183, 2},      {"beaver.tga", 539, 303, 6},
};

constexpr sMaterial kMemoryGlow{1, 4, 1, 31};

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

// Marks the game active and neither won nor closed.
CMinigameMemory::CMinigameMemory(const char* id) : CMinigame(id) {
  active = 1;
  won = inputEnabled = closed = 0;
}

CMinigameMemory::~CMinigameMemory() {
  ReleaseSprites();
  sprites.Free();
}

CSprite* CMinigameMemory::GetSprite(int i) const { return mgSprite(sprites, i); }

// Face-up cards end the game on the next Update while it is playing.
void CMinigameMemory::Solve() {
  for (int c = 0; c < kCards; ++c) faceUp[c] = 1;
  // A lone turned card could never get its second (face-up cards take no hover): back to play.
  if (state == kTurning && second < 0) {
    first = hoveredCard = -1;
    state = kPlaying;
    stateTimer = 0.0f;
  }
}

void CMinigameMemory::Close() {
  active = 0;
  closed = 1;
}

// Every card is tested with the size of the first back sprite, edges inclusive; the lowest index
// wins.
int CMinigameMemory::CardAt(float x, float y) const {
  CSprite* back = GetSprite(1);
  float w = back ? float(back->width) : 0.0f, h = back ? float(back->height) : 0.0f;
  for (int c = 0; c < kCards; ++c) {
    if (float(cardX[c]) <= x && x <= float(cardX[c]) + w && float(cardY[c]) <= y && y <= float(cardY[c]) + h) return c;
  }
  return -1;
}

// A press while both cards are set is ignored. Each accepted turn restarts the state timer, so the
// flip time counts from the second card.
void CMinigameMemory::TurnCard(int c) {
  if (first < 0) {
    first = c;
  } else if (second < 0) {
    second = c;
  } else {
    return;
  }
  mgPlaySoundPos("mg09_1_push", mouseX, mouseY);
  stateTimer = 0.0f;
  state = kTurning;
}

int CMinigameMemory::OnMouseMove(uint32_t, uint32_t pos) {
  if (state != kPlaying && state != kTurning) return 0;
  mouseX = float(mgPosX(pos));
  mouseY = float(mgPosY(pos));
  int c = CardAt(mouseX, mouseY);
  // The hover sound plays when the pointer reaches a different card, at most once per 0.3 seconds.
  if (c != hoveredCard && c != first && c != second && hoverSoundTimer >= 0.3f) {
    mgPlaySoundPos("mg09_1_toggle", mouseX, mouseY);
    hoverSoundTimer = 0.0f;
  }
  hoveredCard = Hoverable(c);
  return 0;
}

int CMinigameMemory::Hoverable(int c) const { return (c >= 0 && (faceUp[c] || c == first)) ? -1 : c; }

// The win effect is checked on every left press, before the state test.
int CMinigameMemory::OnKeyDown(uint32_t key, uint32_t pos) {
  if (key != UI_KEY_MOUSE_LEFT) return 0;
  CheckWinEffectDone();
  if (state != kPlaying && state != kTurning) return 0;
  // Deviation: the press turns the card it lands on, not the hovered one, which a pointer at rest never set.
  // The moves made while the rules bubble held the game or while the cards faded in never set
  // the hover, and a pointer at rest sends no more.
  mouseX = float(mgPosX(pos));
  mouseY = float(mgPosY(pos));
  hoveredCard = Hoverable(CardAt(mouseX, mouseY));
  if (hoveredCard >= 0) {
    TurnCard(hoveredCard);
    hoveredCard = -1;
  }
  return 0;
}

// Both timers run in every state; the rules are shown once, on the first Update after Load.
int CMinigameMemory::Update(float dt) {
  stateTimer += dt;
  hoverSoundTimer += dt;
  UpdateEffect(dt);
  switch (state) {
    case kStart:
      stateTimer = 0.0f;
      state = kFadingIn;
      ShowRules();
      break;
    case kFadingIn:
      if (stateTimer >= fadeInTime) {
        state = kPlaying;
        stateTimer = 0.0f;
      }
      break;
    case kPlaying: {
      bool all = true;
      for (int c = 0; c < kCards; ++c) all = all && faceUp[c];
      if (all) {
        stateTimer = 0.0f;
        state = kWon;
        won = 1;
        Win();
      }
      break;
    }
    case kTurning:
      // A single turned card waits here until a second is chosen; a wrong pair simply loses its
      // turned status and shows its backs.
      if (first >= 0 && second >= 0 && stateTimer >= flipTime) {
        if (partner[first] == second) {
          faceUp[first] = faceUp[second] = 1;
          mgPlaySound("mg09_1_success");
        } else {
          mgPlaySound("mg09_1_turn");
        }
        first = second = -1;
        state = kPlaying;
        stateTimer = 0.0f;
      }
      break;
    case kWon:
      if (stateTimer >= wonWait) {
        state = kFadingOut;
        stateTimer = 0.0f;
      }
      break;
    case kFadingOut:
      if (stateTimer >= fadeOutTime) Close();
      break;
    default:
      break;
  }
  return 0;
}

// With flipTime 0.6, the second card's face fades in over the first 0.12 seconds, both faces stay
// full until 0.48, then fade to nothing at 0.6; the first card is full from the start.
float CMinigameMemory::FaceVisibility(bool isSecond) const {
  float T = flipTime, t = stateTimer, v;
  if (isSecond && t <= 0.2f * T) v = t / (0.2f * T);
  else if (t <= 0.8f * T) v = 1.0f;
  else v = 1.0f - (t - 0.8f * T) / (0.2f * T);
  return clamp01(v);
}

int CMinigameMemory::Draw(float alpha) {
  // Nothing is drawn before the first Update.
  if (state == kStart) return 0;
  float f = 1.0f;
  if (state == kFadingIn) f = stateTimer / fadeInTime;
  if (state == kFadingOut) f = 1.0f - stateTimer / fadeOutTime;
  float A = alpha * f;
  uint32_t white = mgWhiteByte(A * 255.0f);
  mgDrawOwn(MG_PLAIN, GetSprite(0), 0, 0, white);
  float T = flipTime, t = stateTimer;
  // A right pair stays face up through the end of its flip.
  if (state == kTurning && t > 0.8f * T && first >= 0 && second >= 0 && partner[first] == second) {
    faceUp[first] = faceUp[second] = 1;
  }
  for (int c = 0; c < kCards; ++c) {
    CSprite* face = GetSprite(4 + c);
    // Cards 0 to 9 use the first back, 10 to 19 the second.
    CSprite* base = faceUp[c] ? face : GetSprite(c < 10 ? 1 : 2);
    if (state == kTurning && (c == first || c == second)) {
      float v = FaceVisibility(c == second);
      mgDrawOwn(MG_PLAIN, base, cardX[c], cardY[c], mgWhiteByte((1.0f - v) * A * 255.0f));
      mgDrawOwn(MG_PLAIN, face, cardX[c], cardY[c], mgWhiteByte(v * A * 255.0f));
    } else {
      mgDrawOwn(MG_PLAIN, base, cardX[c], cardY[c], white);
    }
  }
  CSprite* glow = GetSprite(3);
  // The glow brightness goes into the colour channels at full alpha, not into the alpha.
  auto highlight = [&](int c, float level) {
    if (c < 0) return;
    int v = mgByte(level);
    mgDrawOwn(kMemoryGlow, glow, cardX[c], cardY[c], mgArgb(255, v, v, v));
  };
  highlight(hoveredCard, A * 255.0f);
  // The turning cards' glow fades with their faces during the last fifth of the flip.
  float u = clamp01(t <= 0.8f * T ? 1.0f : 1.0f - (t - 0.8f * T) / (0.2f * T));
  highlight(first, u * A * 255.0f);
  highlight(second, u * A * 255.0f);
  DrawEffect(alpha);
  return 0;
}

int CMinigameMemory::Load() {
  stateTimer = 0.0f;
  fadeInTime = 1.2f;
  flipTime = 0.6f;
  fadeOutTime = 1.1f;
  wonWait = 4.5f;
  hoverSoundTimer = 0.0f;
  rulesKey = "LEVEL09_MINIGAME01_RULES";
  wonTextKey = "LEVEL09_MINIGAME01_WIN";
  hintNameKey = "LEVEL09_MINIGAME01_HINT_NAME";
  // The names array holds pointers into files, which lives until the end of Load, past
  // mgLoadSprites.
  std::string files[4 + kCards];
  const char* names[4 + kCards];
  const std::string dir = "data/l9/minigame1/";
  files[0] = dir + "back.jpg";
  files[1] = dir + "rev1.tga";
  files[2] = dir + "rev2.tga";
  files[3] = dir + "rev_add.tga";
  for (int c = 0; c < kCards; ++c) files[4 + c] = dir + kCardTable[c].face;
  for (int i = 0; i < 4 + kCards; ++i) names[i] = files[i].c_str();
  mgLoadSprites(sprites, names, 4 + kCards);
  state = kStart;
  for (int c = 0; c < kCards; ++c) {
    cardX[c] = kCardTable[c].x;
    cardY[c] = kCardTable[c].y;
    partner[c] = kCardTable[c].partner;
    faceUp[c] = 0;
  }
  first = second = hoveredCard = -1;
  CheckWinEffectDone();
  return 0;
}

int CMinigameMemory::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
