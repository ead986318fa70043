/*
 * Runs a figure-matching game with two layouts. A target figure is drawn from family 0, beside
 * five player parts that are each cycled through the variants by arrow clicks, and in the robot
 * layout by clicks on the face. When every part shows the target's variant, the OK button counts a
 * stage; a stage with differing parts flashes an error. Update drives the state machine through
 * fade-in, play, success or error, won and fade-out, timed by stateTimer, and Load draws the
 * target order and sets up the first stage. CMinigamePhotoRobot changes only the layout and the
 * stage count.
 */
#include "minigames/second/auto_clown.h"

#include <cmath>
#include <cstring>
#include <string>

#include "graphics/font.h"
#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/cp1251.h"
#include "platform/ini.h"
#include "platform/strings.h"

namespace {

const FigureLayout kClown = {
    "data/l16/minigame01/",
    5,
    {"shadow%i.tga", "head%i.tga", "neck%i.tga", "body%i.tga", "legs%i.tga", "feet%i.tga"},
    nullptr,
    "LEVEL16_MINIGAME01_RULES",
    "LEVEL16_MINIGAME01_HINT_NAME",
    305,
    11,
    {385, 106},
    {{115, 105}, {130, 163}, {87, 181}, {124, 267}, {97, 384}},
    {4, 3, 1, 2, 5},
    {337, 466},
    false,
};

const FigureLayout kRobot = {
    "data/l5_1/minigame2/",
    10,
    {"face_%i.tga", "faceU_%i.tga", "eyes_%i.tga", "nose_%i.tga", "lips_%i.tga", "faceD_%i.tga"},
    "ok.tga",
    "LEVEL05_2_MINIGAME02_RULES",
    "LEVEL05_2_MINIGAME02_HINT_NAME",
    315,
    14,
    {374, 94},
    {{62, 94}, {62, 180}, {62, 239}, {62, 303}, {62, 362}},
    {1, 2, 3, 4, 5},
    {341, 460},
    true,
};

constexpr sMaterial kClownGlow{1, 4, 1, 31};

// Multiplies a random draw by n and drops 15 bits, so a draw of 16384 with n 5 gives 2.
int draw(int n) { return (g_RandSeedB.randNext() * n) >> 15; }

}  // namespace

CMinigameAutoClown::CMinigameAutoClown(const char* id) : CMinigame(id), layout(&kClown) {}

CMinigamePhotoRobot::CMinigamePhotoRobot(const char* id) : CMinigameAutoClown(id) {
  layout = &kRobot;
  rulesKey = kRobot.rulesKey;
  hintNameKey = kRobot.hintKey;
  // The identifier equal to that text plays four stages; any other plays three.
  stages = (id && strcmp(id, CP1251("Фоторобот1")) == 0) ? 4 : 3;
}

CMinigameAutoClown::~CMinigameAutoClown() { ReleaseSprites(); }

bool CMinigameAutoClown::AllEqual() const {
  for (int p = 1; p < 6; ++p)
    if (values[p] != values[0]) return false;
  return true;
}

void CMinigameAutoClown::StepPart(int p, bool forward) {
  int V = Variants();
  // Steps wrap around: with 5 variants, 4 forward gives 0 and 0 back gives 4.
  values[p] = forward ? (values[p] + 1) % V : (values[p] + V - 1) % V;
  mgPlaySound("mg05_1_change");
  if (AllEqual()) mgPlaySound("mg05_1_ok");
}

void CMinigameAutoClown::SetUpStage() {
  int V = Variants();
  // The target cycles through targetOrder. Each player part is redrawn until it differs from the
  // target, which needs at least two variants to end.
  values[0] = targetOrder[stage % V];
  for (int p = 1; p < 6; ++p) {
    do {
      values[p] = draw(V);
    } while (values[p] == values[0]);
  }
}

void CMinigameAutoClown::Solve() {
  // Meeting the stage count lets the next Update in play state win.
  stage = stages;
  for (int p = 1; p < 6; ++p) values[p] = values[0];
}

void CMinigameAutoClown::Start() {
  state = kFadingIn;
  stateTimer = 0.0f;
}

void CMinigameAutoClown::Close() {
  active = 0;
  closed = 1;
  won = 1;
}

int CMinigameAutoClown::OnMouseMove(uint32_t, uint32_t pos) {
  mouseX = mgPosX(pos);
  mouseY = mgPosY(pos);
  return 1;
}

int CMinigameAutoClown::OnKeyDown(uint32_t key, uint32_t) {
  CheckWinEffectDone();
  if (state != kPlaying) return 1;
  // The OK box is judged first, and the arrow tests below still run for the same click.
  if (208 < mouseX && mouseX < 469 && 485 < mouseY && mouseY < 532) {
    if (AllEqual()) {
      mgPlaySound("mg05_1_success");
      state = kSuccess;
    } else {
      mgPlaySound("mg05_1_error");
      state = kError;
    }
    stateTimer = 0.0f;
  }
  int w = arrow ? arrow->width : 0, h = arrow ? arrow->height : 0;
  for (int k = 0; k < 5; ++k) {
    int cy = 142 + 56 * k + h / 2;
    // An arrow counts as hit within a circle of half its width around its centre; with width 40, a
    // click 20 pixels from the centre still counts.
    auto within = [&](int left) {
      int dx = mouseX - (left + w / 2), dy = mouseY - cy;
      return int(sqrtf(float(dx * dx + dy * dy))) <= w / 2;
    };
    if (within(layout->rightX)) {
      StepPart(k + 1, true);
    } else if (within(layout->leftX)) {
      StepPart(k + 1, false);
    } else if (layout->faceClicks && 60 < mouseX && mouseX < 308 && 94 < mouseY && mouseY < 434) {
      int p = mouseY < 184 ? 1 : mouseY < 245 ? 2 : mouseY < 309 ? 3 : mouseY < 368 ? 4 : 5;
      StepPart(p, key == UI_KEY_MOUSE_LEFT);
      return 1;
    }
  }
  return 1;
}

int CMinigameAutoClown::Update(float dt) {
  UpdateEffect(dt);
  pulse += dt;
  if (pulse > 1.0f) pulse -= 1.0f;
  // While the parts differ, pulse stays at 0.75, where the glow sine is at its low point and the
  // OK glow goes dark.
  if (!AllEqual()) pulse = 0.75f;
  // This is reached after the last success, or after Solve.
  if (stage >= stages && state == kPlaying) {
    Win();
    stateTimer = 0.0f;
    state = kWon;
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
    case kSuccess:
      if (stateTimer >= resultTime) {
        // Success advances the stage. A new one is set up only while stages remain; otherwise the
        // check above wins on the next Update.
        ++stage;
        stateTimer = 0.0f;
        state = kPlaying;
        if (stage < stages) SetUpStage();
      }
      break;
    case kError:
      if (stateTimer >= resultTime) {
        state = kPlaying;
        stateTimer = 0.0f;
      }
      break;
    case kWon:
      if (stateTimer >= wonTime) {
        stateTimer = 0.0f;
        state = kFadingOut;
      }
      break;
    case kFadingOut:
      if (stateTimer >= fadeOutTime) Close();
      break;
    default:
      break;
  }
  return 1;
}

int CMinigameAutoClown::Draw(float alpha) {
  float f = 1.0f;
  // f fades the whole scene in and out, so halfway through a one-second fade-in drawing runs at
  // half strength.
  if (state == kFadingIn) f = stateTimer / fadeInTime;
  if (state == kFadingOut) f = 1.0f - stateTimer / fadeOutTime;
  uint32_t white = mgWhiteByte(alpha * f * 255.0f);
  mgDrawOwn(MG_PLAIN, background, 0, 0, white);
  if (font) {
    char counter[32];
    strFormat(counter, sizeof counter, "%i / %i", stage, stages);
    CGraphFont::DrawTextA(MG_BLEND, font, layout->counter[0], layout->counter[1], 1.0f, 1.0f, counter, white, 0, 0, 0);
  }
  if (arrow) {
    int w = arrow->width, h = arrow->height;
    for (int k = 0; k < 5; ++k) {
      int y = 142 + 56 * k, cy = y + h / 2;
      for (int side = 0; side < 2; ++side) {
        int left = side == 0 ? layout->rightX : layout->leftX;
        int dx = mouseX - (left + w / 2), dy = mouseY - cy;
        bool under = int(sqrtf(float(dx * dx + dy * dy))) <= w / 2;
        // An arrow under the cursor is drawn twice, and the left-side arrow is mirrored by its
        // negative width.
        for (int n = 0; n < (under ? 2 : 1); ++n)
          grDrawRegion(MG_PLAIN, left, y, side == 0 ? w : -w, h, arrow, 0, 0, w, h, white, 0);
      }
    }
  }
  int V = Variants();
  auto partPicture = [&](int p) -> CSprite* {
    int v = values[p];
    // A variant outside the loaded range draws nothing.
    return (v >= 0 && v < V) ? parts[p][v] : nullptr;
  };
  mgDrawOwn(MG_PLAIN, partPicture(0), layout->target[0], layout->target[1], white);
  for (int i = 0; i < 5; ++i) {
    int p = layout->drawOrder[i];
    mgDrawOwn(MG_PLAIN, partPicture(p), layout->parts[p - 1][0], layout->parts[p - 1][1], white);
  }
  float glow = (sinf(2.0f * MG_PI * pulse) + 1.0f) * 0.5f;
  int g = mgByte(glow * 255.0f * alpha * f);
  if (!okLabel) {
    if (f > 0.1f) mgDrawOwn(MG_PLAIN, okButton, 253, 476, white);
    if (font) CGraphFont::DrawText(MG_BLEND, font, 337, 510, 1.0f, 1.0f, okText, white, 0, 0, 0);
    mgDrawOwn(kClownGlow, okGlow, 253, 476, mgArgb(255, g, g, g));
  } else {
    mgDrawOwn(MG_BLEND, okButton, 210, 472, white);
    mgDrawOwn(MG_BLEND, okLabel, 315, 490, white);
    mgDrawOwn(kClownGlow, okGlow, 210, 472, mgArgb(255, g, g, g));
  }
  // wave rises from 0 to 1 at half the result time and falls back. The success brightening and the
  // red error fill both peak at 128.
  float wave = sinf(MG_PI * stateTimer / resultTime);
  if (state == kSuccess) {
    int v = mgByte(wave * 128.0f * alpha);
    mgDrawOwn(kClownGlow, background, 0, 0, mgArgb(255, v, v, v));
  } else if (state == kError) {
    grFillRect(0, 0, 700, 600, mgArgb(mgByte(wave * 128.0f * alpha), 255, 0, 0));
  }
  DrawEffect(alpha);
  return 1;
}

int CMinigameAutoClown::Load() {
  const FigureLayout& L = *layout;
  const std::string dir = L.folder;
  // Each picture loads only when it is missing, so a repeated Load keeps the ones it has.
  if (!background) background = grLoadSprite((dir + "back.jpg").c_str());
  if (!arrow) arrow = grLoadSprite((dir + "arrow.tga").c_str());
  if (!okButton) okButton = grLoadSprite((dir + "ok_butt.tga").c_str());
  if (!okGlow) okGlow = grLoadSprite((dir + "ok_add.tga").c_str());
  if (L.okPicture && !okLabel) okLabel = grLoadSprite((dir + L.okPicture).c_str());
  if (!font) font = grLoadFont("data/font/interfacefont.tga");
  int V = L.variants;
  for (int k = 1; k <= V; ++k) {
    for (int fam = 0; fam < 6; ++fam) {
      if (parts[fam][k - 1]) continue;
      char name[64];
      strFormat(name, sizeof name, L.families[fam], k);
      parts[fam][k - 1] = grLoadSprite((dir + name).c_str());
    }
  }
  // Deviation: a game won and closed keeps its state when its level is activated again; only its pictures load.
  if (won && closed) return 1;
  stateTimer = 0.0f;
  fadeInTime = fadeOutTime = resultTime = 1.0f;
  wonTime = 4.2f;
  pulse = 0.75f;
  active = 1;
  won = closed = inputEnabled = 0;
  state = kIdle;
  stage = 0;
  mouseX = mouseY = 0;
  if (!L.okPicture) {
    rulesKey = L.rulesKey;
    hintNameKey = L.hintKey;
    // A translated label longer than the buffer is cut to fit.
    const char16_t* label = iniGetText("data/translation.ini", "GlobalText", "LEVEL16_MINIGAME01_OKBUTTON");
    int n = 0;
    for (; label && label[n] && n < 63; ++n) okText[n] = label[n];
    okText[n] = 0;
  }
  // Builds targetOrder as a permutation of the variants by redrawing any value already taken; with
  // 5 variants, each draw for the last entry has a one-in-five chance.
  for (int k = 1; k <= V; ++k) {
    int v;
    bool seen;
    do {
      v = draw(V);
      seen = false;
      for (int j = 0; j < k - 1; ++j) seen = seen || targetOrder[j] == v;
    } while (seen);
    targetOrder[k - 1] = v;
  }
  SetUpStage();
  // The clown layout always plays three stages, while the robot keeps the count its constructor
  // set.
  if (!L.okPicture) stages = 3;
  return 1;
}

int CMinigameAutoClown::ReleaseSprites() {
  mgRelease(background);
  mgRelease(arrow);
  mgRelease(okButton);
  mgRelease(okGlow);
  mgRelease(okLabel);
  for (auto& family : parts)
    for (CSprite*& s : family) mgRelease(s);
  // The font is released only when loaded, and is then cleared.
  if (font) grReleaseFont(font);
  font = nullptr;
  return 1;
}
