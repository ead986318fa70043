/*
 * Draws a region of a loaded sprite tinted white by alpha, scaling every channel when mode is
 * above 0 and only the alpha channel otherwise. PieceReset has to run first to put both rectangles
 * at home over the whole picture.
 */
#include "minigames/late/sprite_extender.h"

#include <cmath>

#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "platform/math.h"

SpriteExtender::SpriteExtender(const char* file, int mode_) : mode(mode_) {
  if (file) sprite = grLoadSprite(file, nullptr, 0);
}

SpriteExtender::~SpriteExtender() {
  if (sprite) {
    grReleaseSprite(sprite);
    sprite = nullptr;
  }
}

void SpriteExtender::PieceReset() {
  x = homeX;
  y = homeY;
  srcX = 0;
  srcY = 0;
  // Without a sprite the sizes keep their earlier values.
  if (sprite) {
    width = srcWidth = int16_t(sprite->width);
    height = srcHeight = int16_t(sprite->height);
  }
}

int SpriteExtender::Draw(float alpha) {
  // Alpha at or below 0.01, or NaN, draws nothing; every path returns 1.
  if (!(alpha > 0.01f) || !sprite) return 1;
  uint32_t colour;
  sMaterial m;
  if (mode > 0) {
    colour = ColorRGBA(255, 255, 255, 255).Scale(alpha).Word();
    m = sMaterial{1, 4, 1, 31};
  } else {
    // Alpha 0.5 gives lrint(127.5), which is 128.
    long a = std::lrint(alpha * 255.0f);
    if (a > 255) a = 255;
    colour = ColorRGBA(255, 255, 255, int(a)).Word();
    m = sMaterial{4, 2, 1, 30};
  }
  grDrawRegion(m, x, y, width, height, sprite, srcX, srcY, srcWidth, srcHeight, colour, 0);
  return 1;
}

int SpriteExtender::DrawFaded(float alpha, float factor) {
  if (!(alpha > 0.01f) || !sprite) return 1;
  uint32_t colour = ColorRGBA(255, 255, 255, 255).Scale(alpha * factor).Word();
  grDrawRegion(sMaterial{2, 4, 1, 30}, x, y, width, height, sprite, srcX, srcY, srcWidth, srcHeight, colour, 0);
  return 1;
}
