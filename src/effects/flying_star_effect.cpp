/*
 * A star takes one of three catalogue textures. Each Update moves it a fixed step along its
 * direction, picking a new random direction every 0.1 to 0.4 s. It finishes after 0.7 s, and Draw
 * plays the sprite's animation once over that lifetime.
 */
#include "effects/flying_star_effect.h"

#include <cmath>

#include "effects/effect_util.h"

CFlyingStarEffect::CFlyingStarEffect(const char* n, const Point2f* pos, const void*) : CEffect(n) {
  // Texture 36, 37 or 38.
  texture = 36 + crtRand() % 3;
  // Deviation: a missing start point starts the star at the corner instead of reading through null.
  if (pos) {
    x = pos->x;
    y = pos->y;
  }
}

uint32_t CFlyingStarEffect::Update(float dt) {
  elapsed += dt;
  if (elapsed > lifetime) {
    finished = 1;
    return 1;
  }
  turnTimer -= dt;
  if (turnTimer <= 0.0f) {
    const float angle = float(crtRand() % 361) / 180.0f * 2.0f * 3.1415f;
    dirX = std::cos(angle);
    dirY = std::sin(angle);
    // crtRand() % 31 / 100 + 0.1 gives 0.10 to 0.40 s until the next turn.
    turnTimer = float(crtRand() % 31) / 100.0f + 0.1f;
  }
  // The step ignores dt: speed is per Update call.
  x += dirX * speed;
  y += dirY * speed;
  return 1;
}

uint32_t CFlyingStarEffect::Draw(float) {
  if (finished) return 1;
  const float p = elapsed / lifetime;
  CSprite* s = fx::texture(texture);
  if (p < 0.0f || p >= 1.0f || !fx::usable(s)) return 1;
  const int w = s->width, h = s->height;
  // The frame time follows progress; at p 0.5 it is half the sprite's frame time.
  const int time = int(float(grSpriteGetFrameTime(s)) * p);
  grDrawRegion(fx::MAT_ADD_TINT, int(x - float(w / 2)), int(y - float(h / 2)), w, h, s, 0, 0, w, h, colour, time);
  return 1;
}
