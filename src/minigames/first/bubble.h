// The bubbles rising in a column at the left of the aquarium. Random numbers come from
// g_RandSeedA.
#pragma once

#include "platform/array.h"

struct CSprite;

class CBubble {
 public:
  CBubble();
  virtual ~CBubble() = default;

  float x = 0.0f, y = 0.0f;
  float scale = 1.0f;
  float alpha = 0.0f;
  float speedY = 0.0f;
  float wobblePhase = 0.0f;
  float wobbleRate = 0.0f;
};

// The opacity of a bubble at height y: fades in over its first 40 px and out above y 200.
float bubbleAlphaAt(float y);
// The timer adds 6 per second; each time it reaches 1, three new bubbles are born. Then every
// bubble wobbles, rises and fades; one above y 150 is deleted.
void bubbleStep(CArray<CBubble*>& bubbles, float* timer, float dt);
void bubbleDraw(const CArray<CBubble*>& bubbles, CSprite* sprite, float a);
void bubbleDeleteAll(CArray<CBubble*>& bubbles);
