/*
 * Runs the coffee machine assembly scene. Load builds the 25 sprite paths and resets five timers,
 * and it copies each part's target point and snap radius from kPartRows. OnKeyDown takes a part
 * from the tray band below y 500 into held. A later left click in the scene fits that part when
 * the click lies within its snap distance of its target. Play switches timers 1 and 2 on while
 * parts 1 and 2 are fitted, and it runs the one-shot timer 3 once all six are in; its finish wins
 * the game. Draw reads fitted, held and the timer times to layer the scene.
 */
#include "minigames/late/coffee_construct.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "platform/math.h"
#include "platform/timer.h"

namespace {

// Indices into the sprite table, in the same order as kFiles; kIcon0 + p is the tray icon of part
// p, so entries 2 to 7 are the six icons.
enum {
  kBack = 0,
  kTray = 1,
  kIcon0 = 2,
  kRetort2 = 8,
  kGreenAdd = 9,
  kRedAdd = 10,
  kLightAdd = 11,
  kCoffee = 12,
  kRetort = 13,
  kDrink = 14,
  kStir = 15,
  kWire = 16,
  kTransformer = 17,
  kGlowAdd = 18,
  kBlock = 19,
  kSpiral = 20,
  kGlass = 21,
  kFull = 22,
  kStream = 23,
  kSunlight = 24,
};

// Entry kTray is null because Load substitutes a path from the interface folder for that index.
const char* const kFiles[25] = {
    "back.jpg",       nullptr,          "wire_ico.tga",    "transformer_ico.tga", "managementblock_ico.tga",
    "coffee_ico.tga", "spiral_ico.tga", "glass_ico.tga",   "retort2.tga",         "green_add.tga",
    "red_add.tga",    "light_add.tga",  "coffee.tga",      "retort.tga",          "drink.tga",
    "stir.tga",       "wire.tga",       "transformer.tga", "glow_add.tga",        "managementblock.tga",
    "spiral.tga",     "glass.tga",      "full.tga",        "stream.tga",          "sunlight.tga"};

// One part: its target point, the snap radius in pixels within which a click fits it, and the
// sound played when it is fitted.
struct PartRow {
  int x, y, snap;
  const char* sound;
};
// Row p belongs to part p, the same index as its tray slot, its fitted flag and its icon kIcon0 +
// p.
constexpr PartRow kPartRows[6] = {{45, 85, 25, "mg04_1_power"},  {172, 413, 20, "mg07_2_set"},
                                  {172, 351, 20, "mg07_2_set"},  {183, 103, 40, "mg04_1_pour"},
                                  {500, 265, 45, "mg04_1_coil"}, {500, 440, 50, "lvl02_bottle_drop"}};

// Colour for the additive glows: white scaled by the scene factor a, so the glows fade together
// with the rest of the picture.
uint32_t added(float a) {
  return ColorRGBA(255, 255, 255, 255).Scale(a).Word();
}

}  // namespace

// A timer advances only while running and not finished; a looping timer keeps its overshoot
// (duration 2, time 1.9, dt 0.3 gives 2.2, then 0.2). A one-shot timer sets finished and returns
// to 0, and then it stops, because nothing here clears finished again.
void CoffeeTimer::Step(float dt) {
  if (!running || finished) return;
  time += dt;
  if (time >= duration) {
    if (oneShot) {
      finished = 1;
      time = 0.0f;
    } else {
      time -= duration;
    }
  }
}

CMinigameCoffeeMachineConstruct::CMinigameCoffeeMachineConstruct(const char* identifier) : CStagedMinigame(identifier) {
  rulesKey = "LEVEL05_MINIGAME03_RULES";
  hintNameKey = "LEVEL05_MINIGAME03_HINT_NAME";
}

// Releases the loaded pictures before the sprite array is emptied.
CMinigameCoffeeMachineConstruct::~CMinigameCoffeeMachineConstruct() {
  ReleaseSprites();
  sprites.SetSize(0);
}

int CMinigameCoffeeMachineConstruct::Load() {
  const std::string dir = "data\\l5\\minigame3\\";
  std::string files[25];
  const char* names[25];
  for (int i = 0; i < 25; ++i) {
    // files keeps the strings alive while names points into them, so the paths stay valid through
    // mgLoadSprites below.
    files[i] = i == kTray ? std::string("data\\interface\\bottom.tga") : dir + kFiles[i];
    names[i] = files[i].c_str();
  }
  // Checked before loading, so that the stir animation frames are set only when this call fills
  // the previously empty stir entry.
  const bool stirNew = mgSprite(sprites, kStir) == nullptr;
  mgLoadSprites(sprites, names, 25);
  if (stirNew && sprites[kStir]) grSpriteSetFrames(sprites[kStir], 2000, 22);
  randState = uint32_t(int64_t(timerGetTime()));
  // Timer 0 loops every 2 s for the lamp, timer 1 drives the transformer glow, timer 2 the stir
  // animation, timer 3 is the 3 s brew, and timer 4 loops every 0.4 s.
  const float durations[5] = {2.0f, 2.0f, 4.0f, 3.0f, 0.4f};
  for (int i = 0; i < 5; ++i) {
    timers[i] = CoffeeTimer{};
    timers[i].duration = durations[i];
  }
  // Timers 0 and 4 run from the start, Play switches timers 1 and 2 each frame, and Play starts
  // timer 3 once every part is fitted.
  timers[0].running = 1;
  timers[3].oneShot = 1;
  timers[4].running = 1;
  for (int p = 0; p < kParts; ++p) {
    targetX[p] = kPartRows[p].x;
    targetY[p] = kPartRows[p].y;
    snap[p] = kPartRows[p].snap;
  }
  return 1;
}

int CMinigameCoffeeMachineConstruct::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}

void CMinigameCoffeeMachineConstruct::Clear() {
  ReleaseSprites();
}

bool CMinigameCoffeeMachineConstruct::AllFitted() const {
  for (int f : fitted) {
    if (!f) return false;
  }
  return true;
}

// Once the game is won the cursor is no longer tracked.
int CMinigameCoffeeMachineConstruct::OnMouseMove(uint32_t, uint32_t packedPos) {
  if (!won) {
    mouseX = mgPosX(packedPos);
    mouseY = mgPosY(packedPos);
  }
  return 1;
}

int CMinigameCoffeeMachineConstruct::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  if (won) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  const float mx = float(mouseX), my = float(mouseY);
  // A right click empties the hand at any point in the scene, with the drop sound even when
  // nothing is held.
  if (key == UI_KEY_MOUSE_RIGHT) {
    held = -1;
    mgPlaySoundPos("mg02_1_food_drop", mx, my);
    return 1;
  }
  if (key != UI_KEY_MOUSE_LEFT) return 1;
  // The tray band lies below y 500, with slots 78 px wide from x 20; x 120 gives (120 - 20) / 78 =
  // 1, which is slot 1. Clicking the band while holding a part puts it back, and a fitted part
  // cannot be picked up again.
  if (mouseY > 500) {
    if (held >= 0) {
      mgPlaySoundPos("mg02_1_food_drop", mx, my);
      held = -1;
    } else if (mouseX > 20 && mouseX < 487) {
      int slot = (mouseX - 20) / 78;
      if (slot < kParts && !fitted[slot]) {
        held = slot;
        mgPlaySoundPos("mg02_1_food_pickup", mx, my);
      }
    }
    return 1;
  }
  // A click that misses keeps the part in hand. For part 0 (target 45, 85, snap 25), a click at
  // 60, 100 lies about 21 px away, so the part fits.
  if (held >= 0) {
    int d = PointDistInt(Point2i{mouseX, mouseY}, Point2i{targetX[held], targetY[held]});
    if (d <= snap[held]) {
      fitted[held] = 1;
      mgPlaySound(kPartRows[held].sound);
      held = -1;
    }
  }
  return 1;
}

void CMinigameCoffeeMachineConstruct::Play(float dt) {
  // After the win only the win hold runs, so the timers freeze.
  if (won) {
    HoldWin(dt, 1.0f);
    return;
  }
  // Refreshed every frame, so the block's stir and the transformer glow animate only once parts 2
  // and 1 are in.
  timers[2].running = fitted[2];
  timers[1].running = fitted[1];
  for (CoffeeTimer& t : timers) t.Step(dt);
  // Set after stepping, so on the frame all parts become fitted the brew time is still 0 and the
  // pour sound plays once; from the next frame the time advances.
  timers[3].running = AllFitted();
  if (timers[3].running && timers[3].time == 0.0f) mgPlaySound("mg04_1_coffee");
  // Timer 3 finishes 3 s after the brew starts; won is set on that frame, so Play returns early
  // from then on.
  if (timers[3].finished) {
    Win();
    won = 1;
    winTimer = 0.0f;
  }
}

int CMinigameCoffeeMachineConstruct::Draw(float alpha) {
  // The scene is skipped at zero fade, but the win effect is still drawn below.
  const float a = fade * alpha;
  if (a > 0.0f) {
    const uint32_t c = mgWhite(a);
    auto pic = [this](int i) { return mgSprite(sprites, i); };
    mgDrawOwn(MG_BLEND, pic(kBack), 0, 0, c);
    mgDrawOwn(MG_BLEND, pic(kTray), 0, 500, c);
    for (int p = 0; p < kParts; ++p) {
      // Uses the same 78 px grid from x 20 that OnKeyDown hit-tests; a held icon is drawn at the
      // cursor instead.
      if (!fitted[p] && p != held) mgDrawOwn(MG_BLEND, pic(kIcon0 + p), 20 + 78 * p, 520, c);
    }
    mgDrawOwn(MG_BLEND, pic(kRetort2), 136, 63, c);
    if (fitted[3]) mgDrawOwn(MG_ADD, pic(kCoffee), 135, 62, added(a));
    if (fitted[1]) mgDrawOwn(MG_BLEND, pic(kTransformer), 150, 395, c);
    if (fitted[2]) mgDrawOwn(MG_BLEND, pic(kBlock), 154, 324, c);
    if (fitted[4]) mgDrawOwn(MG_BLEND, pic(kSpiral), 465, 181, c);
    if (fitted[5]) mgDrawOwn(MG_BLEND, pic(kGlass), 466, 427, c);
    const CoffeeTimer& brew = timers[3];
    if (brew.running) {
      if (!brew.finished) {
        mgDrawOwn(MG_BLEND, pic(kStream), 494, 396, c);
        // Steps the scene's own generator each frame; the top 15 bits times 17 over 32768 give an
        // offset from 0 to 16 px that makes the sunlight sprite flicker.
        randState = randState * 214013u + 2531011u;
        int r = int((((randState >> 16) & 0x7FFFu) * 17u) >> 15);
        mgDrawOwn(MG_BLEND, pic(kSunlight), 497, 396 + r, c);
      } else {
        mgDrawOwn(MG_BLEND, pic(kFull), 472, 431, c);
      }
    }
    // The stir frame is chosen by timer 2's time in milliseconds, which repeats every 4 s.
    mgDrawOwn(MG_BLEND, pic(kStir), 274, 148, c, int(timers[2].time * 1000.0f));
    if (CSprite* drink = pic(kDrink)) {
      int n = 0;
      if (fitted[4]) n = 14;
      // n is how many rows the top band of the drink sinks: 0 before the spiral, 14 with it, then
      // 14 to 32 during the brew; at 1.5 s this gives 14 + int(18 * 0.5) = 23.
      if (brew.running) n = brew.finished ? 32 : 14 + int(18.0f * (brew.time / 3.0f));
      uint32_t dc = mgWhiteByte(a * 255.0f * 0.9f);
      int w = drink->width;
      // The first 38 - n source rows are drawn n rows lower, so the level drops while the part of
      // the picture below row 38 stays at y 303 (265 + 38).
      if (38 - n > 0) grDrawRegion(MG_BLEND, 267, 265 + n, w, 38 - n, drink, 0, 0, w, 38 - n, dc, 0);
      int rest = drink->height - 38;
      if (rest > 0) grDrawRegion(MG_BLEND, 267, 303, w, rest, drink, 0, 38, w, rest, dc, 0);
    }
    mgDrawOwn(MG_BLEND, pic(kRetort), 262, 144, mgWhiteByte(a * 255.0f * 0.8f));
    if (fitted[0]) {
      mgDrawOwn(MG_BLEND, pic(kWire), 19, 66, c);
      mgDrawOwn(MG_ADD, pic(kLightAdd), 130, 45, added(a));
    }
    // The lamp is lit in the second half of each 2 s cycle of timer 0, green once part 3 is fitted
    // and red before that.
    if (timers[0].time > timers[0].duration * 0.5f) {
      if (fitted[3])
        mgDrawOwn(MG_ADD, pic(kGreenAdd), 148, 123, added(a));
      else
        mgDrawOwn(MG_ADD, pic(kRedAdd), 163, 124, added(a));
    }
    if (fitted[1]) {
      // With the 2 s duration div is 500, so q is 0 up to 0.5 s, then -1, -2 and -3; the glow
      // steps right in 13 px steps, through x 149, 162, 175 and 188.
      int div = int(250.0f * timers[1].duration);
      int q = div != 0 ? int(-1000.0f * timers[1].time) / div : 0;
      mgDrawOwn(MG_ADD, pic(kGlowAdd), 149 - 13 * q, 478, added(a));
    }
    // The held icon is drawn last and centred on the cursor, so it covers the scene.
    if (held >= 0) {
      if (CSprite* icon = pic(kIcon0 + held))
        mgDrawOwn(MG_BLEND, icon, mouseX - icon->width / 2, mouseY - icon->height / 2, c);
    }
  }
  DrawEffect(a);
  return 1;
}
