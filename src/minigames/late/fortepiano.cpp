/*
 * Runs a seven-key repeat-the-tune game in five stages, with stage s asking for the first 2s+1
 * notes of a fixed tune. Load places every picture at a point read from the layout ini and
 * registers one hit mask per key with the trigger system. Update alternates two phases: in the
 * tune phase it plays the notes itself, and in the repeat phase it checks each key that OnKeyDown
 * has recorded in currentKey against the tune, indexed by pressedCount. KeyAnimation moves the
 * key's sign and the two pinions from keyTimer, and Draw adds carvings and flowers as stages are
 * passed. A positive pause holds the stage logic for 0.3 s.
 */
#include "minigames/late/fortepiano.h"

#include <cmath>
#include <string>

#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/late/layout_ini.h"
#include "minigames/late/sprite_extender.h"
#include "platform/ini.h"
#include "platform/math.h"
#include "platform/strings.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"

namespace {

constexpr const char* kPianoDir = "data\\l10_1\\minigame\\";
constexpr const char* kPianoIni = "data\\l10_1\\minigame\\cut.ini";
// Key indices 0 .. 6, one per note; stage 1 uses the first 3 notes and stage 5 uses all 11.
constexpr int kTune[11] = {3, 2, 5, 0, 1, 4, 6, 0, 4, 2, 5};

// An extender of a file of the folder placed at the ini section's point.
SpriteExtender* placed(const char* file, const char* section, int mode) {
  // The caller owns the returned extender; PieceReset runs after the home point is set so the
  // piece starts there.
  SpriteExtender* e = new SpriteExtender((std::string(kPianoDir) + file).c_str(), mode);
  e->homeX = lateIniCoord(kPianoIni, section, "x");
  e->homeY = lateIniCoord(kPianoIni, section, "y");
  e->PieceReset();
  return e;
}

// A picture counts as loaded only with an extender, a sprite and a positive width.
bool loaded(const SpriteExtender* e) {
  return e && e->sprite && e->sprite->width > 0;
}

// Nulling after delete lets ReleaseSprites run any number of times, from Load, Clear and the
// destructor.
void dropPiano(SpriteExtender*& e) {
  delete e;
  e = nullptr;
}

}  // namespace

CFortepianoMinigame::CFortepianoMinigame(const char* identifier) : CMinigame(identifier) {}

CFortepianoMinigame::~CFortepianoMinigame() {
  ReleaseSprites();
}

int CFortepianoMinigame::Load() {
  rulesKey = "LEVEL10_1_MINIGAME01_RULES";
  hintNameKey = "LEVEL10_1_MINIGAME01_HINT_NAME";
  lostKey = "LEVEL10_1_MINIGAME01_LOST";
  attentionKey = "LEVEL10_1_MINIGAME01_ATTENTION";
  const std::string gameplay = std::string(kPianoDir) + "gameplay.ini";
  // The ini gives milliseconds, so 500 becomes 0.5 s; a missing key gives 0, which KeyAnimation
  // treats as nothing to animate.
  pressedTime = float(iniGetInt(gameplay.c_str(), "pressedtime", "t", 0)) / 1000.0f;
  pauseTime = float(iniGetInt(gameplay.c_str(), "pausetime", "t", 0)) / 1000.0f;
  for (int i = 0; i < kTuneLength; ++i) tune[i] = kTune[i];
  // A second Load replaces the pictures rather than leaking them.
  ReleaseSprites();

  background = new SpriteExtender((std::string(kPianoDir) + "back.jpg").c_str(), 0);
  background->PieceReset();
  frame = placed("frame.tga", "frame", 0);
  carvings[0] = placed("carvingadd.tga", "carvingadd", 1);
  carvings[1] = placed("carvingadd.tga", "carvingadd2", 1);
  // The second carving reuses the first carving's file at its own section, with its width negated.
  if (carvings[1]->sprite) carvings[1]->width = -carvings[1]->sprite->width;
  char file[64], section[64];
  for (int k = 1; k <= 5; ++k) {
    strFormat(file, sizeof file, "floweractiv%.1i.tga", k);
    strFormat(section, sizeof section, "floweractiv%.1i", k);
    flowers[k - 1] = placed(file, section, 0);
    strFormat(file, sizeof file, "flower_add%.1i.tga", k);
    strFormat(section, sizeof section, "flower_add%.1i", k);
    flowerGlows[k - 1] = placed(file, section, 1);
  }
  // Files and sections are numbered 1 .. 7 while arrays use k - 1; every sign is placed at the
  // single "label" point.
  for (int k = 1; k <= kKeys; ++k) {
    const int i = k - 1;
    strFormat(file, sizeof file, "notbottom%.1i.tga", k);
    strFormat(section, sizeof section, "notbottom%.1i", k);
    keyRest[i] = placed(file, section, 0);
    strFormat(file, sizeof file, "bottom%.1i.tga", k);
    strFormat(section, sizeof section, "bottom%.1i", k);
    keyPressed[i] = placed(file, section, 0);
    strFormat(file, sizeof file, "%.1i.tga", k);
    signs[i] = placed(file, "label", 1);
    masks[i] = -1;
    // A key with any of its three pictures missing is dropped entirely, so OnKeyDown skips it and
    // Draw has nothing to show for it.
    if (!loaded(keyRest[i]) || !loaded(keyPressed[i]) || !loaded(signs[i])) {
      dropPiano(keyRest[i]);
      dropPiano(keyPressed[i]);
      dropPiano(signs[i]);
      continue;
    }
    // Without a trigger system the mask stays -1 and OnKeyDown ignores clicks anyway; with one, an
    // existing mask of the same name is reused rather than added twice.
    if (CTriggerSystem* world = g_TriggerSystem) {
      char mask[160];
      strFormat(mask, sizeof mask, "%snotbottom%.1i.raw", kPianoDir, k);
      int index = world->FindAnimationMaskIndex(mask);
      if (index < 0)
        index = world->AddAnimationMask(mask, keyRest[i]->sprite->width, keyRest[i]->sprite->height, 1, 1000);
      masks[i] = index;
    }
  }
  // Sections are pinion0 and pinion1; the ini height makes each pinion a window onto a taller
  // strip that KeyAnimation scrolls.
  for (int p = 0; p < 2; ++p) {
    strFormat(section, sizeof section, "pinion%.1i", p);
    pinions[p] = placed("pinion.tga", section, 0);
    pinions[p]->height = pinions[p]->srcHeight = lateIniCoord(kPianoIni, section, "h");
  }
  return 1;
}

int CFortepianoMinigame::ReleaseSprites() {
  dropPiano(background);
  dropPiano(frame);
  for (int i = 0; i < kKeys; ++i) {
    dropPiano(keyRest[i]);
    dropPiano(keyPressed[i]);
    dropPiano(signs[i]);
  }
  for (int i = 0; i < 5; ++i) {
    dropPiano(flowers[i]);
    dropPiano(flowerGlows[i]);
  }
  for (int i = 0; i < 2; ++i) {
    dropPiano(carvings[i]);
    dropPiano(pinions[i]);
  }
  return 1;
}

void CFortepianoMinigame::Clear() {
  ReleaseSprites();
}

void CFortepianoMinigame::Start() {
  state = kPlaying;
  won = 0;
  active = 1;
}

void CFortepianoMinigame::Solve() {
  state = kSolved;
  won = 1;
}

void CFortepianoMinigame::PlayKeySound(int key, const char* name) {
  float x = 0.0f, y = 0.0f;
  if (key >= 0 && key < kKeys && keyRest[key]) {
    x = float(keyRest[key]->homeX);
    y = float(keyRest[key]->homeY);
  }
  mgPlaySoundPos(name, x, y);
}

namespace {

const char* keySound(int key) {
  static const char* const names[7] = {"mg18_1_key1", "mg18_1_key2", "mg18_1_key3", "mg18_1_key4",
                                       "mg18_1_key5", "mg18_1_key6", "mg18_1_key7"};
  return (key >= 0 && key < 7) ? names[key] : nullptr;
}

}  // namespace

int CFortepianoMinigame::OnKeyDown(uint32_t key, uint32_t packedPos) {
  if (won) CheckWinEffectDone();
  if (active) mgDropCarriedObject();
  // Clicks count only during the repeat phase, before a wrong key has been handled, and until the
  // stage's notes are all pressed.
  if (phase == kPhaseTune || wrongKey || pressedCount >= StageNotes() || key != UI_KEY_MOUSE_LEFT) return 1;
  const int x = mgPosX(packedPos), y = mgPosY(packedPos);
  CTriggerSystem* world = g_TriggerSystem;
  for (int k = 0; k < kKeys; ++k) {
    const SpriteExtender* rest = keyRest[k];
    if (!rest || !rest->sprite || !world) continue;
    // Strict comparisons leave the key's outer pixel rows and columns unclickable; the mask then
    // tests the point in key-local coordinates.
    if (x <= rest->homeX || y <= rest->homeY || x >= rest->homeX + rest->sprite->width ||
        y >= rest->homeY + rest->sprite->height)
      continue;
    const CAnimationMaskDesc* mask = world->GetAnimationMask(masks[k]);
    if (!mask || !mask->HitTest(x - rest->homeX, y - rest->homeY, 0)) continue;
    // A new press restarts the timer and clears both sound flags so Update plays the drum and the
    // note again.
    keyTimer = 0.0f;
    currentKey = k;
    if (signs[k]) signs[k]->PieceReset();
    ++pressedCount;
    drumPlayed = 0;
    keySoundPlayed = 0;
    return 1;
  }
  return 1;
}

void CFortepianoMinigame::KeyAnimation() {
  if (currentKey < 0 || currentKey >= kKeys) return;
  SpriteExtender* sign = signs[currentKey];
  if (!sign || !sign->sprite || !pinions[0] || !pinions[0]->sprite || !pinions[1] || !pinions[1]->sprite) return;
  // Without a pressed time there is no press to animate.
  if (!(pressedTime > 0.0f)) return;
  // p is the percent of the press elapsed; for example T = 0.5 s and t = 0.05 s give p = 10 and n
  // = h / 2, so the bottom half of the sign shows at home.
  const float T = pressedTime, t = keyTimer;
  const float p = t / T * 100.0f;
  const int h = sign->sprite->height;
  int n;
  // First fifth: the sign grows from its bottom rows (srcY = h - n) until n = h.
  if (p <= 20.0f) {
    if (!drumPlayed) {
      drumPlayed = 1;
      PlayKeySound(currentKey, "mg18_1_drum");
    }
    n = int(std::lrint(float(h) * t * 100.0f / (T * 20.0f)));
    sign->x = sign->homeX;
    sign->y = sign->homeY;
    sign->height = sign->srcHeight = n;
    sign->srcY = h - n;
  } else if (p < 80.0f) {
    drumPlayed = 0;
    sign->PieceReset();
    return;
  } else {
    if (!drumPlayed) {
      drumPlayed = 1;
      PlayKeySound(currentKey, "mg18_1_drum");
    }
    // Last fifth: n runs from h at p = 80 to 2h at p = 100, so the top of the sign slides down by
    // n - h while its visible height shrinks to zero.
    n = int(std::lrint(float(h) * (t - 0.6f * T) * 100.0f / (T * 20.0f)));
    sign->x = sign->homeX;
    sign->y = sign->homeY - h + n;
    sign->srcY = 0;
    sign->height = sign->srcHeight = 2 * h - n;
  }
  for (SpriteExtender* pin : pinions) {
    const int H = pin->sprite->height, w = pin->srcHeight;
    // The strip scrolls with n modulo its spare height; with H = 100 and w = 40, n = 70 gives r =
    // 10 and srcY = 50. A strip no taller than its window stays at srcY = H - w.
    const int r = (H <= w || n < 0) ? 0 : n % (H - w);
    pin->srcY = (H - w) - r;
  }
}

int CFortepianoMinigame::Update(float dt) {
  mgDefaultCursor();
  // Starting pause at dt keeps it positive; while it counts to 0.3 s the stage logic is skipped
  // but the effect still updates.
  if (pause > 0.0f) {
    pause += dt;
    if (pause >= 0.3f) pause = 0.0f;
  } else if (stage == 0) {
    mgShowText(rulesKey);
    stage = 1;
    pause = dt;
    phase = kPhaseTune;
  } else if (stage >= 1 && stage <= 5) {
    // Runs once the wrong press has finished and the tune phase is set, so the warning is followed
    // by a fresh playback from note one.
    if (wrongKey && currentKey < 0) {
      mgShowText(lostKey);
      wrongKey = 0;
      pause = dt;
      pressedCount = 0;
    }
    if (phase == kPhaseTune) {
      if (currentKey < 0) {
        mgShowText(attentionKey);
        pause = dt;
        playPosition = 1;
        currentKey = tune[0];
        KeyAnimation();
      } else {
        // Only the first note's sound is started here, on the frame after the pause; the later
        // notes start when the position advances.
        if (playPosition == 1 && keyTimer == 0.0f) PlayKeySound(currentKey, keySound(currentKey));
        keyTimer += dt;
        if (keyTimer > pressedTime) {
          ++playPosition;
          keyTimer = 0.0f;
          // With stage 2, five notes play and position 6 hands over to the player.
          if (playPosition > StageNotes()) {
            pause = dt;
            currentKey = -1;
            phase = kPhaseRepeat;
          } else {
            // Deviation: a play position outside the tune (a key clicked before the first playback) gives no key.
            currentKey = playPosition >= 1 && playPosition <= kTuneLength ? tune[playPosition - 1] : -1;
            PlayKeySound(currentKey, keySound(currentKey));
          }
        }
        KeyAnimation();
      }
    } else if (phase == kPhaseRepeat && currentKey >= 0) {
      // The n-th press must equal the n-th note; the check repeats every frame of the press, and
      // once set, wrongKey stays set until the warning.
      const int expect = pressedCount >= 1 && pressedCount <= kTuneLength ? tune[pressedCount - 1] : -1;
      if (currentKey != expect) wrongKey = 1;
      keyTimer += dt;
      if (keyTimer > pressedTime) {
        if (!wrongKey) {
          keySoundPlayed = 0;
          // After the last correct note, stage 6 leaves the phase unchanged and the next Update
          // enters the win branch.
          if (pressedCount == StageNotes()) {
            ++stage;
            pressedCount = 0;
            if (stage < 6) phase = kPhaseTune;
          }
          keyTimer = 0.0f;
          currentKey = -1;
        } else {
          pause = dt;
          phase = kPhaseTune;
          currentKey = -1;
          keyTimer = 0.0f;
        }
      } else {
        KeyAnimation();
        if (!keySoundPlayed) {
          keySoundPlayed = 1;
          // A wrong key plays the fail sound instead of its note, once per press.
          PlayKeySound(currentKey, wrongKey ? "mg18_1_fail" : keySound(currentKey));
        }
      }
    }
  } else if (stage >= 6) {
    currentKey = -1;
    if (!won) {
      state = kWon;
      Win();
      won = 1;
    }
    // Two seconds after winning the won text is shown and the timer restarts; two seconds more and
    // the game is solved and closed.
    winTimer += dt;
    if (winTimer >= 2.0f) {
      if (state == kWonTextShown) {
        Solve();
        active = 0;
        closed = 1;
        Close();
      } else {
        mgShowText(wonTextKey);
        state = kWonTextShown;
        winTimer = 0.0f;
      }
    }
  }
  UpdateEffect(dt);
  return 1;
}

int CFortepianoMinigame::Draw(float alpha) {
  if (background) background->Draw(alpha);
  // The first carving shows after stage 1, the second after stage 3, and one flower with its glow
  // is added per completed stage, up to five.
  if (stage > 1 && carvings[0]) carvings[0]->Draw(alpha);
  if (stage > 3 && carvings[1]) carvings[1]->Draw(alpha);
  for (int i = 0; i < stage - 1 && i < 5; ++i) {
    if (flowers[i]) flowers[i]->Draw(alpha);
    if (flowerGlows[i]) flowerGlows[i]->Draw(alpha);
  }
  // The pressed key and its sign are hidden while paused.
  if (currentKey >= 0 && currentKey < kKeys && !(pause > 0.0f)) {
    if (SpriteExtender* k = keyPressed[currentKey]) {
      k->Draw(alpha);
      // A wrong key gets a red overlay drawn over its pressed picture with the same geometry,
      // faded with alpha.
      if (wrongKey && k->sprite) {
        grDrawRegion(sMaterial{1, 4, 1, 31}, k->x, k->y, k->width, k->height, k->sprite, k->srcX, k->srcY, k->srcWidth,
                     k->srcHeight, ColorRGBA(255, 0, 0, 255).Scale(alpha).Word(), 0);
      }
    }
    if (signs[currentKey]) signs[currentKey]->Draw(alpha);
  }
  if (pinions[0] && pinions[1]) {
    pinions[0]->Draw(alpha);
    pinions[1]->Draw(alpha);
  }
  if (frame) frame->Draw(alpha);
  DrawEffect(alpha);
  return 1;
}
