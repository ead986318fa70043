// Where a jigsaw piece's box lies inside its image for each quarter turn, and the points the
// engine derives from it: the box centre, the clamped carry position and a tray position.
#include <algorithm>
#include <cstdint>

#include "minigames/framework/jigsaw.h"

JigsawTurnedSizes jigsawTurnedSizes(float imageW, float imageH, float boxW, float boxH, int turn) {
  JigsawTurnedSizes z{imageW, imageH, boxW, boxH, 0.0f, 0.0f};
  if (turn == 1 || turn == 3) {
    std::swap(z.sw, z.sh);
    std::swap(z.kw, z.kh);
  }
  switch (turn) {
    case 1:
      z.offY = z.sh - z.kh;
      break;
    case 2:
      z.offX = z.sw - z.kw;
      z.offY = z.sh - z.kh;
      break;
    case 3:
      z.offX = z.sw - z.kw;
      break;
    default:
      break;
  }
  return z;
}

Point2f jigsawBoxCentre(const JigsawTurnedSizes& z, float x, float y) {
  return Point2f(x - z.sw / 2 + z.offX + z.kw / 2, y - z.sh / 2 + z.offY + z.kh / 2);
}

Point2f jigsawClampedCentre(const JigsawTurnedSizes& z, float x, float y) {
  y = std::max(y, z.kh / 2);
  y = std::min(y, 600.0f - z.kh / 2);
  x = std::max(x, z.kw / 2);
  x = std::min(x, 650.0f - z.kw / 2);
  return Point2f(x - z.kw / 2 - z.offX + z.sw / 2, y - z.kh / 2 - z.offY + z.sh / 2);
}

int jigsawScreenInt(float v) { return int(std::clamp(v, -1.0e6f, 1.0e6f)); }

int jigsawRandomOffset(CRandom& random, float range) {
  // Deviation: ranges from layout files are limited before the conversion and multiplied in 64 bits.
  const int64_t r = int64_t(std::clamp(range, 0.0f, 1.0e9f));
  return int((int64_t(random.randNext()) * r) >> 15);
}

Point2f jigsawTrayCentre(CRandom& random, const JigsawTurnedSizes& z) {
  const int ry = jigsawRandomOffset(random, 142.0f - z.kh);
  const int rx = jigsawRandomOffset(random, 608.0f - z.kw);
  return Point2f(float(23 + rx) - z.offX + z.sw / 2, float(440 + ry) - z.offY + z.sh / 2);
}
