// One-shot sparkles sprinkled over the ellipse inscribed in a rectangle for 2 s.
#pragma once

#include <vector>

#include "effects/effect.h"

struct CSprite;

class CRectHighLightEffect : public CEffect {
 public:
  // pos is kept; params: four int32 left, top, right, bottom (null: an empty rectangle).
  CRectHighLightEffect(const char* name, const Point2f* pos, const void* params);

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  uint32_t Start() override;
  // Removes the sparkles; the clock runs on.
  uint32_t Stop() override;
  uint32_t Release() override;

  struct Sparkle {
    float start = 0.0f;
    uint32_t colour = 0;
    int32_t x = 0, y = 0;
    bool placed = false;  // every third sparkle gets no point and is not drawn
  };

  float lifetime = 0.0f;
  float elapsed = 0.0f;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  float x = 0.0f, y = 0.0f;
  uint32_t colour1 = 0, colour2 = 0;
  std::vector<Sparkle> sparkles;
  CSprite* sprite = nullptr;  // catalogue texture 133, not owned (taken again at each Draw)
};

constexpr int RECT_HL_TEXTURE = 133;
// Random points outside the ellipse are drawn again at most this many times; a rectangle
// too thin to hold a point strictly inside its ellipse then takes its centre.
constexpr int RECT_HL_MAX_TRIES = 1000;
