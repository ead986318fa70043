// The burst of a found object (stars fly out of it while a glow swells and fades), and the
// same burst played backwards at double speed when an object is put down.
#pragma once

#include <vector>

#include "effects/effect.h"

class CPickObjectEffect : public CEffect {
 public:
  // pos: the centre; params: four int32 left, top, right, bottom. Starts itself.
  CPickObjectEffect(const char* name, const Point2f* pos, const void* params);
  ~CPickObjectEffect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  // Resets the clock and draws new star targets and textures.
  uint32_t Start() override;
  uint32_t Stop() override;
  // Deletes the stars.
  uint32_t Release() override;

  struct Star {
    float start = 0.0f, end = 0.0f;
    float fromX = 0.0f, fromY = 0.0f;
    float toX = 0.0f, toY = 0.0f;
    int32_t texture = 0;
  };

  float size = 50.0f;
  float lifetime = 0.5f;
  float unused = 0.3f;
  std::vector<Star> stars;
  float elapsed = 0.0f;
  float glowScale = 0.6f;
  float cx = 0.0f, cy = 0.0f;
};

class CDropObjectEffect : public CEffect {
 public:
  CDropObjectEffect(const char* name, const Point2f* pos, const void* params);
  ~CDropObjectEffect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  // Deletes the inner burst.
  uint32_t Release() override;

  CPickObjectEffect* inner = nullptr;
};

// The glow texture of the burst.
constexpr int PICK_GLOW_TEXTURE = 39;
