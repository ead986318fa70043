/*
 * Runs a gear-chain puzzle on seven pins: gear 0 sits on pin 0 and turns from the start, and the
 * player drags gears 1 .. 6 from the tray at the bottom onto pins 1 .. 6. Each Play pass walks the
 * pins in order, and a gear turns only when the previous pin's gear turns and its size class
 * equals the pin's required size; a turning gear on the last pin wins. Slots 0 .. 2 of the sprite
 * list hold the back, the tray and the pin, and slots 3 .. 6 hold one gear picture per size class.
 * Turning gears keep looped sounds; the main sound belongs to gear 0.
 */
#include "minigames/late/gears.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "platform/ini.h"
#include "world/trigger_system.h"

namespace {

constexpr const char* kGearsDir = "data\\l1_2\\minigame02\\";
constexpr const char* kGearsIni = "data\\l1_2\\minigame02\\gears.ini";

struct GearPicture {
  const char* section;
  const char* file;
  const char* alpha;
  int defaultFrames;
  int defaultTime;
};
// Only the smallest size has defaults; the other sizes need their "frame" and "time" keys in the
// ini, or they never turn.
constexpr GearPicture kPictures[4] = {
    {"gear200", "gear200.jpg", "_gear200.tga", 0, 0},
    {"gear150", "gear150.jpg", "_gear150.tga", 0, 0},
    {"gear122", "gear122.jpg", "_gear122.tga", 0, 0},
    {"gear88", "gear88.jpg", "_gear88.tga", 4, 1000},
};

struct PinRow {
  int x, y, required, direction;
};
// Each row gives point, required size and turning direction; directions alternate, so neighbouring
// gears turn opposite ways. Sizes 1, 2 and 3 are each required by two pins.
constexpr PinRow kPinRows[7] = {{530, 280, 0, 1}, {435, 171, 3, -1}, {326, 219, 1, 1}, {256, 99, 2, -1},
                                {122, 131, 1, 1}, {180, 234, 3, -1}, {99, 301, 2, 1}};

struct GearRow {
  int size, x, y;
};
// Gear 0 starts on pin 0's point; the other six wait in the tray below y 436, two per size class,
// matching the pins' requirements.
constexpr GearRow kGearRows[7] = {{0, 530, 280}, {1, 205, 510}, {1, 540, 510}, {2, 430, 510},
                                  {2, 100, 510}, {3, 340, 540}, {3, 320, 480}};

std::string dataPath(const char* file) {
  return std::string(kGearsDir) + file;
}

// Milliseconds per turn of a gear of that size class, from the size's section.
int gearTime(int size) {
  return iniGetInt(kGearsIni, kPictures[size].section, "time", kPictures[size].defaultTime);
}

// Distance of two points as the truncated square root of the integer sum of squares.
int truncDist(int dx, int dy) {
  return int(std::sqrt(double(dx * dx + dy * dy)));
}

const char* gearSoundName(int g) {
  static const char* const names[7] = {nullptr,        "mg01_3_gear1", "mg01_3_gear2", "mg01_3_gear3",
                                       "mg01_3_gear4", "mg01_3_gear5", "mg01_3_gear6"};
  // Index 0 is null because gear 0 uses the main sound; Play asks only for gears 1 .. 6.
  return names[g];
}

}  // namespace

CMinigameGears::CMinigameGears(const char* identifier) : CStagedMinigame(identifier) {
  rulesKey = "LEVEL01_2_MINIGAME02_RULES";
  hintNameKey = "LEVEL01_2_MINIGAME02_HINT_NAME";
}

CMinigameGears::~CMinigameGears() {
  ReleaseSprites();
  sprites.SetSize(0);
}

int CMinigameGears::Load() {
  // The list grows to seven null slots; slots already loaded are kept, so a second Load reloads
  // nothing.
  int old = sprites.GetSize();
  if (old < 7) {
    sprites.SetSize(7);
    for (int i = old; i < 7; ++i) sprites[i] = nullptr;
  }
  static const char* const plain[3] = {"back.jpg", "bottom.jpg", "pin.tga"};
  for (int i = 0; i < 3; ++i) {
    if (!sprites[i]) sprites[i] = grLoadSprite(dataPath(plain[i]).c_str(), nullptr, 0);
  }
  for (int s = 0; s < 4; ++s) {
    if (sprites[3 + s]) continue;
    std::string alpha = dataPath(kPictures[s].alpha);
    sprites[3 + s] = grLoadSprite(dataPath(kPictures[s].file).c_str(), alpha.c_str(), 0);
    int frames = iniGetInt(kGearsIni, kPictures[s].section, "frame", kPictures[s].defaultFrames);
    grSpriteSetFrames(sprites[3 + s], uint16_t(gearTime(s)), frames);
  }
  for (int p = 0; p < kPins; ++p) {
    pins[p].x = kPinRows[p].x;
    pins[p].y = kPinRows[p].y;
    pins[p].requiredSize = kPinRows[p].required;
    pins[p].direction = kPinRows[p].direction;
    pins[p].placedSize = -1;
  }
  // Pin 0 always holds gear 0 and is never checked for size, since Play starts its walk at pin 1.
  pins[0].gear = 0;
  for (int g = 0; g < kGears; ++g) {
    GearWheel& w = gears[g];
    w.sizeClass = kGearRows[g].size;
    w.sprite = mgSprite(sprites, 3 + w.sizeClass);
    w.homeX = w.x = kGearRows[g].x;
    w.homeY = w.y = kGearRows[g].y;
    w.cycleTime = gearTime(w.sizeClass);
  }
  gears[0].turning = 1;
  // Every gear is back home, so no pin past the first still names one as its gear.
  for (int p = 1; p < kPins; ++p) pins[p].gear = -1;
  for (int g = 1; g < kGears; ++g) {
    StopGearSound(g);
    gears[g].pin = -1;
    gears[g].turning = 0;
  }
  return 1;
}

void CMinigameGears::StopGearSound(int g) {
  // Clearing the handle lets Play start the sound anew when the gear turns again.
  if (gearSounds[g] && g_TriggerSystem) {
    g_TriggerSystem->StopSound(gearSounds[g]);
    gearSounds[g] = nullptr;
  }
}

void CMinigameGears::StopSounds() {
  if (!g_TriggerSystem) return;
  if (mainSound) {
    g_TriggerSystem->StopSound(mainSound);
    mainSound = nullptr;
  }
  for (int g = 1; g < kGears; ++g) StopGearSound(g);
}

int CMinigameGears::ReleaseSprites() {
  mgReleaseSprites(sprites);
  StopSounds();
  return 1;
}

void CMinigameGears::Clear() {
  ReleaseSprites();
}

int CMinigameGears::OnMouseMove(uint32_t, uint32_t packedPos) {
  // The held gear's centre follows the cursor, since DrawGear centres the sprite on x and y.
  if (!won && held >= 0) {
    gears[held].x = mgPosX(packedPos);
    gears[held].y = mgPosY(packedPos);
  }
  return 1;
}

int CMinigameGears::OnKeyDown(uint32_t key, uint32_t packedPos) {
  int x = mgPosX(packedPos), y = mgPosY(packedPos);
  // After winning any key starts the fade-out.
  if (won) {
    StopSounds();
    state = kFadingOut;
  } else if (key == UI_KEY_MOUSE_LEFT) {
    if (held < 0) {
      // The first loose gear within its pick radius is taken; gear 0 can never be picked, and
      // taking a gear off a pin frees the pin and stops that gear.
      for (int g = 1; g < kGears; ++g) {
        GearWheel& w = gears[g];
        if (truncDist(x - w.x, y - w.y) > PickRadius(w.sizeClass)) continue;
        held = g;
        mgPlaySound("mg01_3_pickup");
        if (w.pin >= 1) {
          StopGearSound(g);
          pins[w.pin].gear = -1;
          pins[w.pin].placedSize = -1;
          w.pin = -1;
          w.turning = 0;
        }
        break;
      }
    } else if (y < 436) {
      for (int p = 1; p < kPins; ++p) {
        GearPin& pin = pins[p];
        if (pin.gear != -1 || truncDist(x - pin.x, y - pin.y) >= 36) continue;
        GearWheel& w = gears[held];
        mgPlaySound("mg01_3_pickup");
        pin.placedSize = w.sizeClass;
        w.pin = p;
        pin.gear = held;
        w.x = pin.x;
        w.y = pin.y;
        held = -1;
        break;
      }
    } else {
      // A click on the tray sends the held gear home.
      GearWheel& w = gears[held];
      w.x = w.homeX;
      w.y = w.homeY;
      w.turning = 0;
      mgPlaySound("mg01_3_pickup");
      held = -1;
    }
  }
  CheckWinEffectDone();
  return 1;
}

void CMinigameGears::Turn(GearWheel& g, float dt) {
  // Deviation: a gear with cycle time 0 (missing "time" key) keeps its frame rather than divide by zero.
  if (!g.turning || g.cycleTime <= 0) return;
  // Phase grows by one per cycle and wraps keeping the direction's sign: with a 1000 ms cycle,
  // 0.95 plus 0.1 s gives 0.05, and -0.95 gives -0.05.
  g.phase += float(g.direction) * dt * 1000.0f / float(g.cycleTime);
  float a = std::fabs(g.phase);
  if (a > 1.0f) g.phase = float(g.direction) * (a - 1.0f);
}

// The wheels keep turning while the board is held; the sounds stop as it fades out.
void CMinigameGears::BeforeStage(float dt) {
  if (state == kHolding) {
    for (int g = 0; g < kGears; ++g) Turn(gears[g], dt);
  } else if (state == kFadingOut) {
    StopSounds();
  }
}

// A win effect still running ends with the fade-out (the idle stage clears the closed flag, so
// idle and closed together mean the fade-out has just ended).
void CMinigameGears::AfterStage(float) {
  if (state == kIdle && closed) CheckWinEffectDone();
}

void CMinigameGears::Play(float dt) {
  CTriggerSystem* world = g_TriggerSystem;
  Turn(gears[0], dt);
  if (world) {
    // A finished main sound is restarted, so it loops while the game plays.
    if (mainSound && !world->IsSoundPlaying(mainSound)) {
      world->StopSound(mainSound);
      mainSound = nullptr;
    }
    if (!mainSound) mainSound = world->StartSoundPos("mg01_3_gear_main", float(gears[0].x));
  }
  for (int p = 1; p < kPins; ++p) {
    int g = pins[p].gear;
    if (g < 0 || g >= kGears) continue;
    GearWheel& w = gears[g];
    int prev = pins[p - 1].gear;
    // Pins are walked in order and the previous pin's flag is already updated, so a whole correct
    // chain starts in one pass and a break stops every gear after it.
    bool turns = prev >= 0 && prev < kGears && gears[prev].turning && pins[p].placedSize == pins[p].requiredSize;
    if (turns) {
      w.turning = 1;
      w.direction = pins[p].direction;
      if (world && g >= 1) {
        if (gearSounds[g] && !world->IsSoundPlaying(gearSounds[g])) {
          world->StopSound(gearSounds[g]);
          gearSounds[g] = nullptr;
        }
        if (!gearSounds[g]) gearSounds[g] = world->StartSoundPos(gearSoundName(g), float(pins[p].x));
      }
    } else {
      w.turning = 0;
      if (g >= 1) StopGearSound(g);
    }
  }
  // The loop starts at 1 because gear 0 was already turned above.
  for (int g = 1; g < kGears; ++g) Turn(gears[g], dt);
  int last = pins[6].gear;
  // Winning happens once; the won flag keeps later passes from calling Win again.
  if (last >= 0 && last < kGears && gears[last].turning && !won) {
    Win();
    won = 1;
    winTimer = 0.0f;
  }
  HoldWin(dt, 1.0f);
}

void CMinigameGears::DrawGear(const GearWheel& g, int time, uint32_t colour) const {
  CSprite* s = g.sprite;
  if (!s) return;
  mgDrawOwn(MG_BLEND, s, g.x - s->width / 2, g.y - s->height / 2, colour, time);
}

int CMinigameGears::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t c = mgWhite(a);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, c);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 1), 0, 420, c);
    for (int g = 0; g < kGears; ++g) {
      if (g == held) continue;
      const GearWheel& w = gears[g];
      int time = 0;
      if (w.turning) {
        // A phase of -0.25 with a 1000 ms cycle gives -250, shifted to frame time 750.
        time = int(w.phase * float(w.cycleTime));
        if (time < 0) time += w.cycleTime;
        time = std::abs(time);
      }
      DrawGear(w, time, c);
    }
    if (CSprite* pin = mgSprite(sprites, 2)) {
      for (const GearPin& p : pins) mgDrawOwn(MG_BLEND, pin, p.x - 36, p.y - 22, c);
    }
    // The held gear is skipped in the loop and drawn last so it lies over the pins, on its first
    // frame.
    if (held >= 0) DrawGear(gears[held], 0, c);
  }
  DrawEffect(a);
  return 1;
}
