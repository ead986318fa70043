// Hit masks over any bytes, read at the sizes a catalogue may give (fitting, short, absurd):
// every hit test answers from the bytes held.
#include <climits>

#include "animation/anim_mask.h"
#include "fuzz_common.h"
#include "world/animation_mask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSetup();
  fuzzWrite("m.msk", data, size);
  struct Size {
    int w, h, frames, cycle;
  };
  static const Size sizes[] = {{64, 64, 1, 1000}, {32, 32, 4, 1000}, {16, 16, 3, 0},   {0, 64, 1, 1000},
                               {-1, -1, -1, -1},  {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {7, 9, 2, -1000}};
  for (const Size& s : sizes) {
    CAnimationMaskDesc world("m.msk", s.w, s.h, s.frames, s.cycle);
    world.Load();
    C_MaskDesc anim("m.msk", s.w, s.h, s.frames, s.cycle);
    // The animation mask holds its whole size; the catalogue gives it sizes a sprite can have.
    const bool animFits = s.w <= 4096 && s.h <= 4096 && s.frames <= 64;
    if (animFits) anim.Load();
    for (int y = -2; y < 70; y += 5) {
      for (int x = -2; x < 70; x += 5) {
        for (int t : {-1500, 0, 999, INT_MAX}) {
          world.HitTest(x, y, t);
          if (animFits) anim.HitTest(x, y, t);
        }
      }
    }
    world.HitTest(INT_MIN, INT_MAX, INT_MIN);
  }
  return 0;
}
