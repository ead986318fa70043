// A stream of animated stars along an S-shaped curve between two points, tinted from the
// first colour at the start to the second at the end; it fades in and out over 1.666 s.
#pragma once

#include <vector>

#include "effects/effect.h"

class CStarsAlongSplineEffect : public CEffect {
 public:
  // params: four int32 a, b, c, d; the curve runs from (c, b) to (a, d) (null: all 0).
  // The constructor starts the effect.
  CStarsAlongSplineEffect(const char* name, const Point2f* pos, const void* params);
  ~CStarsAlongSplineEffect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  // Restarts the clock and the stars' queue, offsets, speeds and colours.
  uint32_t Start() override;
  // Deletes the stars.
  uint32_t Release() override;

  // Sets the end points and computes the middle and the two control points.
  void SetEnds(Point2f p0, Point2f p2);
  // The point at s (0 = start, 1 = end) of the two Bezier pieces.
  Point2f PointAt(float s) const;

  struct Star {
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t second = 0xFFFFFFFFu;
    float s = 0.0f;
    float speed = 0.0f;
    float timeOffset = 0.0f;
  };

  uint32_t colour1 = 0xFFFFFFFFu, colour2 = 0xFFFFFFFFu;
  int32_t texture = 55;
  float unused = 1.0f;
  Point2f p0, p2, c1, m, c2;
  float lifetime = 1.666f;
  float elapsed = 0.0f;
  std::vector<Star> stars;
  uint32_t reserved = 0;
};

// The curve length used for the star count: the summed distances from the start to the
// eleven points of the first piece at 0, 0.1, .. 1.0.
float splineEffectLength(const CStarsAlongSplineEffect& e);
