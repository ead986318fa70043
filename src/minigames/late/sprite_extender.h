// A small drawable of the late minigames: one shared sprite with the rectangle it is drawn
// into, the source rectangle taken from it, a home position and a drawing mode (0 blended,
// above 0 added).
#pragma once

#include <cstdint>

struct CSprite;

class SpriteExtender final {
 public:
  SpriteExtender(const char* file, int mode);
  ~SpriteExtender();
  SpriteExtender(const SpriteExtender&) = delete;
  SpriteExtender& operator=(const SpriteExtender&) = delete;

  // Faded additive draw: the colour is white with every channel times alpha x factor.
  virtual int DrawFaded(float alpha, float factor);
  virtual int Draw(float alpha);

  // Back at home, showing the whole sprite (one frame high).
  void PieceReset();

  CSprite* sprite = nullptr;
  int32_t homeX = 0, homeY = 0;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  int32_t srcX = 0, srcY = 0;
  int32_t srcWidth = 0, srcHeight = 0;
  int32_t mode = 0;
};
