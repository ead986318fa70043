// The hint effects: a ring of pulsing, animated stars circling a scene object
// (CHintObjectEffect), and two such rings on a scene object and on the inventory slot where it
// is used, joined by a stream of stars (CHintInvObjectEffect).
#pragma once

#include <vector>

#include "effects/effect.h"

class CStarsAlongSplineEffect;

class CHintObjectEffect : public CEffect {
 public:
  // A radius below 30 becomes 30; three stars per pixel of radius. Starts itself.
  CHintObjectEffect(const char* name, float x, float y, float radius);
  ~CHintObjectEffect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  uint32_t Start() override;
  // Deletes the stars.
  uint32_t Release() override;
  // A new ring on the same centre with the current radius, at the same clock, angles and radii.
  CEffect* Clone() override;

  struct Star {
    float start = 0.0f, end = 0.0f;
    float timeOffset = 0.0f;
    float pulse = 0.0f;
    float lifetime = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float radius = 0.0f;
    float angle = 0.0f;       // degrees
    float angularSpeed = 0.0f;  // degrees per second
    float cx = 0.0f, cy = 0.0f;
    int32_t texture = 0;
  };

  uint32_t colour = 0xFF002666u;  // red 0, green 38, blue 102
  std::vector<Star> stars;
  float cx = 0.0f, cy = 0.0f;
  float timeOffsetScale = 1.0f;
  float lifetime = 5.0f;
  float elapsed = 0.0f;
  float angularSpeedScale = 150.0f;
  float pulse = 0.7f;
  float radius = 0.0f;  // after each Update: the largest star radius, -1 when none is active
  int32_t texture = 55;
};

class CHintInvObjectEffect : public CEffect {
 public:
  CHintInvObjectEffect(const char* name, float x1, float y1, float size1, float x2, float y2, float size2);
  ~CHintInvObjectEffect() override;

  // Never sets finished: the owner deletes it.
  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  // Deletes both rings and the link.
  uint32_t Release() override;
  CEffect* Clone() override;

  float x1, y1, size1;
  float x2, y2, size2;
  CHintObjectEffect* first = nullptr;
  CHintObjectEffect* second = nullptr;
  CStarsAlongSplineEffect* link = nullptr;
  // The second ring has been woken (it wakes once, 0.7 s after the first).
  bool secondWoken = false;
};

// The delay of the inventory ring after the scene ring, in seconds.
constexpr float HINT_SECOND_RING_DELAY = 0.7f;
