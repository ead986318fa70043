/*
 * Loads the input as a sprite, drawn at the origin and near the far corner, then as the alpha of a
 * base picture written once per process.
 */
#include "picture.h"

#include "fuzz_common.h"
#include "graphics/gr.h"
#include "graphics/image.h"

void fuzzPicture(const char* name, const uint8_t* data, size_t size) {
  fuzzGraphics();
  fuzzWrite(name, data, size);
  if (CSprite* s = grLoadSprite(name, nullptr, 1)) {
    grDrawSprite(0, 0, s, 0);
    grDrawSprite(790, 595, s, 0);
    grReleaseSprite(s);
  }
  static bool base = false;
  if (!base) {
    fuzzWriteFont("base.tga");
    base = true;
  }
  if (CSprite* s = grLoadSprite("base.tga", name, 1)) {
    grDrawSprite(3, 3, s, 0);
    grReleaseSprite(s);
  }
}
