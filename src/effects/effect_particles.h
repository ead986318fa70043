// The particles of the letter-reveal effects: sparks thrown from a letter once it has
// appeared, and the glow that flares behind a letter while it appears.
#pragma once

#include <cstdint>

struct CSprite;

class EffectSpark {
 public:
  // Draws its offsets, velocity, optional burst and sprite from g_EffectRandom and its
  // gravity from the runtime generator; g scales the gravity.
  EffectSpark(float x, float y, float start, float end, float g);
  ~EffectSpark();
  EffectSpark(const EffectSpark&) = delete;
  EffectSpark& operator=(const EffectSpark&) = delete;

  void Update(float dt);
  void Draw();

  float x, y;
  float vx = 0.0f, vy = 0.0f;
  float t = 0.0f;
  float start, end;
  CSprite* sprite = nullptr;  // one registry reference, dropped on destruction
  int32_t gravity = 0;
};

class EffectGlow {
 public:
  EffectGlow(float x, float y, float start, float end);
  ~EffectGlow();
  EffectGlow(const EffectGlow&) = delete;
  EffectGlow& operator=(const EffectGlow&) = delete;

  void Draw();

  float x, y;
  float t = 0.0f;
  float start, end;
  CSprite* sprite = nullptr;  // one registry reference, dropped on destruction
};

constexpr const char* EFFECT_GLOW_FILE = "data/fx/star_glow_add.tga";
constexpr const char* EFFECT_SPARK_FILES[3] = {"data/fx/Part_small2.tga", "data/fx/Part_small3.tga",
                                               "data/fx/Part_small4.tga"};
