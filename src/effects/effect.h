// The effect interface: every short-lived visual over the game screen (score texts, stars,
// hint rings, highlights, win and lose texts) derives from CEffect. The owner calls Start once,
// then Update(dt seconds) every logic step and Draw(alpha) every frame, and deletes the effect
// right after the Update that set finished.
#pragma once

#include <cstdint>

#include "platform/math.h"
#include "platform/random.h"

class CEffect {
 public:
  // Copies the name (none for a null or empty name); finished starts at 0.
  explicit CEffect(const char* name);
  CEffect(const CEffect&) = delete;
  CEffect& operator=(const CEffect&) = delete;

  virtual uint32_t Update(float dt);
  virtual uint32_t Draw(float alpha);
  virtual uint32_t Start();
  virtual uint32_t Stop();
  // Calls Stop and answers its result.
  virtual uint32_t Release();
  // A plain CEffect with a copy of the name and the same finished value.
  virtual CEffect* Clone();
  virtual ~CEffect();

  char* name = nullptr;
  uint32_t finished = 0;
};

// The effects' own random state (starts at 125423; effectCreate reseeds it from the clock).
extern CRandom g_EffectRandom;

// Reseeds g_EffectRandom with the clock's milliseconds, truncated.
void effectReseedFromClock();

// Creates the effect of that name (exact bytes, case matters), unstarted: the caller calls
// Start and owns the result. pos points at two floats (x, y); params at data of the class
// (four int32 left, top, right, bottom for most). Null for a null, empty or unknown name.
// Every call reseeds g_EffectRandom from the clock first.
CEffect* effectCreate(const char* name, const Point2f* pos, const void* params);

// The factory names.
constexpr const char* EFFECT_FLY = "FLY_EFFECT";
constexpr const char* EFFECT_GET = "GET_EFFECT";
constexpr const char* EFFECT_PUT = "PUT_EFFECT";
constexpr const char* EFFECT_TEST = "TEST_EFFECT";
constexpr const char* EFFECT_MATCH3 = "L14MG1_EFFECT";
constexpr const char* EFFECT_MINIGAME_WIN_HP = "MINIGAME_WIN_HP";
constexpr const char* EFFECT_MINIGAME_WIN = "MINIGAME_WIN";
constexpr const char* EFFECT_MINIGAME_LOST = "MINIGAME_LOST";
constexpr const char* EFFECT_LEVEL_WIN = "LEVEL_WIN";
constexpr const char* EFFECT_RECT_HL = "RECT_HL";
// The brush's name is Cyrillic, stored in code page 1251 (see effect_factory.cpp).
const char* effectBrushName();
