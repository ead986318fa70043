// Every material of the rectangle blitter on one pixel, against hand-computed RGB565 words,
// including the alpha thresholds 15/16 and 239/240 and the reductions of the material.
#include <gtest/gtest.h>

#include "gfx_test_util.h"
#include "graphics/blit_span.h"
#include "host/host_sys.h"

namespace {

// One row of the one-pixel table: the material, the single source word s, whether the sprite has a
// key, the colour passed to the draw, the destination word d before the draw, and the word
// expected after it.
struct MaterialCase {
  const char* name;
  sMaterial m;
  uint16_t s;
  int alpha;  // -1: the sprite has no alpha plane
  bool key;
  uint32_t colour;
  uint16_t d;
  uint16_t expected;
};

// Each row is run by OnePixel on both the scalar and the fast path, so both paths must give the
// same expected word. Worked example, "modulate": grey 0x80 halves each field of 0xFFFF with
// truncation (red 31→15, green 63→31, blue 31→15), giving 0x7800 + 0x03E0 + 0x000F = 0x7BEF. In
// "add colour", 0x8410 (16, 32, 16) plus 0x404040 as 565 (8, 16, 8) gives (24, 48, 24) = 0xC618.
const MaterialCase kCases[] = {
    {"copy", {1, 2, 1, 30}, 0x1234, -1, false, 0xFFFFFFFF, 0xFFFF, 0x1234},
    {"copy key skips 0", {1, 2, 1, 30}, 0x0000, -1, true, 0xFFFFFFFF, 0xABCD, 0xABCD},
    {"copy without key stores 0", {1, 2, 1, 30}, 0x0000, -1, false, 0xFFFFFFFF, 0xABCD, 0x0000},
    {"modulate", {1, 4, 1, 30}, 0xFFFF, -1, false, 0xFF808080, 0x0000, 0x7BEF},
    {"modulate key", {1, 4, 1, 30}, 0x0000, -1, true, 0xFF808080, 0x1111, 0x1111},
    {"add colour", {1, 7, 1, 30}, 0x8410, -1, false, 0xFF404040, 0x0000, 0xC618},
    {"colour shaped 240 stores", {2, 3, 1, 30}, 0x0000, 240, false, 0xFF336699, 0x07E0, 0x3333},
    {"colour shaped 16 blends", {2, 3, 1, 30}, 0x0000, 16, false, 0xFF336699, 0x07E0, 0x0F81},
    {"colour shaped 15 skips", {2, 3, 1, 30}, 0x0000, 15, false, 0xFF336699, 0x07E0, 0x07E0},
    {"alpha 240 stores", {2, 2, 1, 30}, 0xF81F, 240, false, 0xFFFFFFFF, 0x07E0, 0xF81F},
    {"alpha 239 blends", {2, 2, 1, 30}, 0xF81F, 239, false, 0xFFFFFFFF, 0x07E0, 0xE89C},
    {"alpha 128 blends", {2, 2, 1, 30}, 0xF81F, 128, false, 0xFFFFFFFF, 0x07E0, 0x7BEF},
    {"alpha 16 blends", {2, 2, 1, 30}, 0xF81F, 16, false, 0xFFFFFFFF, 0x07E0, 0x0F61},
    {"alpha 15 skips", {2, 2, 1, 30}, 0xF81F, 15, false, 0xFFFFFFFF, 0x07E0, 0x07E0},
    {"alpha blend carry", {2, 2, 1, 30}, 0x0000, 128, false, 0xFFFFFFFF, 0x07E0, 0x0BE0},
    {"alpha modulated", {2, 4, 1, 30}, 0xF81F, 200, false, 0x10808080, 0x07E0, 0x59AB},
    {"alpha add colour", {2, 7, 1, 30}, 0x8410, 100, false, 0xFF404040, 0x07E0, 0x4F29},
    {"alpha x A", {4, 2, 1, 30}, 0xF81F, 255, false, 0x80FFFFFF, 0x07E0, 0x7BEF},
    {"alpha x A modulated", {4, 4, 1, 30}, 0xF81F, 200, false, 0xC8808080, 0x07E0, 0x4B09},
    {"colour alpha", {3, 2, 1, 30}, 0xF81F, -1, false, 0x80FFFFFF, 0x07E0, 0x7BEF},
    {"colour alpha 240 is a copy", {3, 2, 1, 30}, 0xF81F, -1, false, 0xF0FFFFFF, 0x07E0, 0xF81F},
    {"colour alpha key", {3, 2, 1, 30}, 0x0000, -1, true, 0x80FFFFFF, 0x07E0, 0x07E0},
    {"colour alpha modulated", {3, 4, 1, 30}, 0xF81F, -1, false, 0x64808080, 0x07E0, 0x2CC5},
    {"colour alpha modulated skips 0", {3, 4, 1, 30}, 0x0000, -1, false, 0x64808080, 0x07E0, 0x07E0},
    {"additive", {1, 2, 1, 31}, 0x8410, -1, false, 0xFFFFFFFF, 0x4208, 0xC618},
    {"additive skips 0", {1, 2, 1, 31}, 0x0000, -1, false, 0xFFFFFFFF, 0x4208, 0x4208},
    {"additive alpha", {2, 2, 1, 31}, 0xFFFF, 128, false, 0xFFFFFFFF, 0x0000, 0x73CF},
    {"additive alpha 200", {2, 2, 1, 31}, 0x8410, 200, false, 0xFFFFFFFF, 0x4208, 0xA514},
    {"additive alpha 15 skips", {2, 2, 1, 31}, 0xFFFF, 15, false, 0xFFFFFFFF, 0x4208, 0x4208},
    {"additive modulated", {2, 4, 1, 31}, 0xFFFF, 255, false, 0xFF808080, 0x0000, 0x73CF},
    {"additive modulated white is additive alpha", {2, 4, 1, 31}, 0xFFFF, 128, false, 0xFFFFFFFF, 0x0000, 0x73CF},
    {"other add colour additive", {1, 7, 1, 31}, 0x2104, -1, false, 0xFF202020, 0x4208, 0x8410},
    {"other add colour saturates", {1, 7, 1, 31}, 0x1000, -1, false, 0xFF808080, 0xF000, 0xFC10},
    {"other modulated additive", {1, 4, 1, 31}, 0xFFFF, -1, false, 0xFF808080, 0x4208, 0xBDF7},
    {"no alpha plane: sprite alpha is a copy", {2, 2, 1, 30}, 0xF81F, -1, false, 0xFFFFFFFF, 0x07E0, 0xF81F},
    {"white opaque tint is the default", {4, 4, 1, 30}, 0xF81F, 128, false, 0xFFFFFFFF, 0x07E0, 0x7BEF},
    {"dark added colour is plain", {2, 7, 1, 30}, 0x8410, 240, false, 0xFF0F0F0F, 0x0000, 0x8410},
};

// A parameterised fixture with no state of its own; each instance receives one MaterialCase
// through GetParam.
class Materials : public ::testing::TestWithParam<MaterialCase> {};

// Draws one case into a fresh 1 x 1 target. fast selects the scalar path (false) or the fast path
// (true) through the global g_grBlitFast.
void runCase(const MaterialCase& c, bool fast) {
  TargetGuard guard;
  // The global flag is saved here and put back after the draw, so later cases and tests see the
  // value they started with.
  const bool saved = g_grBlitFast;
  g_grBlitFast = fast;
  SpritePtr target = makeTarget(1, 1, c.d);
  // An empty alpha vector gives a sprite with no alpha plane, which is what alpha = -1 in the
  // table means. Any other value becomes the plane's only byte.
  SpritePtr src = makeSprite(1, 1, {c.s}, c.alpha < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>{uint8_t(c.alpha)},
                             c.key);
  // The whole 1 x 1 source is drawn at 0,0 with the case's colour, so the result depends only on
  // the material, s, alpha, key, colour and d.
  grDrawRegion(c.m, 0, 0, 1, 1, grSpriteHandle(src.get()), 0, 0, 1, 1, c.colour, 0);
  g_grBlitFast = saved;
  // The failure message carries the case name and the path, because each case runs twice.
  EXPECT_EQ(pixelAt(target.get(), 0, 0), c.expected) << c.name << (fast ? " (fast)" : " (scalar)");
}

// Scalar first, then fast. The expected word is shared, so any divergence between the paths fails
// here.
TEST_P(Materials, OnePixel) {
  runCase(GetParam(), false);
  runCase(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Table, Materials, ::testing::ValuesIn(kCases));

// Shows that the colour's alpha byte gates the draw. For material 1,2 the threshold is 15, and for
// material 3,2 it is 16.
TEST(MaterialsEdge, ColourAlphaBelow15DrawsNothingFrom15Draws) {
  TargetGuard guard;
  SpritePtr target = makeTarget(1, 1, 0x1111);
  SpritePtr src = makeSprite(1, 1, {0xFFFF});
  // grDrawRegion refuses A < 15; the reduction then refuses A < 16 for colour alpha.
  grDrawRegion(mat(1, 2, 1, 30), 0, 0, 1, 1, grSpriteHandle(src.get()), 0, 0, 1, 1, 0x0EFFFFFF, 0);
  // Alpha byte 0x0E is 14, below 15, so the pixel keeps 0x1111.
  EXPECT_EQ(pixelAt(target.get(), 0, 0), 0x1111);
  // Alpha byte 0x0F is 15, so this material draws, and the white source lands as 0xFFFF.
  grDrawRegion(mat(1, 2, 1, 30), 0, 0, 1, 1, grSpriteHandle(src.get()), 0, 0, 1, 1, 0x0FFFFFFF, 0);
  EXPECT_EQ(pixelAt(target.get(), 0, 0), 0xFFFF);
  // The tinted entry points must refuse alpha 14 in the same way, leaving the 0xFFFF from the
  // previous draw.
  grDrawTinted(mat(1, 2, 1, 30), 0, 0, grSpriteHandle(src.get()), 0x0E000000, 0);
  grDrawPartTinted(mat(1, 2, 1, 30), 0, 0, 1, 1, grSpriteHandle(src.get()), 0, 0, 0x0E000000, 0);
  EXPECT_EQ(pixelAt(target.get(), 0, 0), 0xFFFF);
  *target->pixels = 0x1111;
  // At alpha 15 the colour-alpha material still draws nothing, because its own limit is 16.
  grDrawRegion(mat(3, 2, 1, 30), 0, 0, 1, 1, grSpriteHandle(src.get()), 0, 0, 1, 1, 0x0FFFFFFF, 0);
  EXPECT_EQ(pixelAt(target.get(), 0, 0), 0x1111);
}

// A material outside the known set reports once through the host message box and leaves the target
// untouched.
TEST(MaterialsEdge, UnknownMaterialShowsTheMessageAndDrawsNothing) {
  TargetGuard guard;
  SpritePtr target = makeTarget(1, 1, 0x2222);
  SpritePtr src = makeSprite(1, 1, {0xFFFF}, {255});
  // The count is read before the draw so that only the increase caused by this draw is checked.
  const int before = hostMessageBoxCount();
  grDrawRegion(mat(1, 3, 1, 30), 0, 0, 1, 1, grSpriteHandle(src.get()), 0, 0, 1, 1, 0xFFFFFFFF, 0);
  EXPECT_EQ(hostMessageBoxCount(), before + 1);
  EXPECT_EQ(pixelAt(target.get(), 0, 0), 0x2222);
}

// Checks the mapping from material values to ids. A change in either of the last two values, as in
// 2,2,1,32 or 2,2,2,30, maps to BM_UNKNOWN.
TEST(MaterialsEdge, MaterialIdsFollowTheTableOrder) {
  EXPECT_EQ(grBlitMaterialId(mat(2, 2, 1, 30)), BM_2_2_30);
  EXPECT_EQ(grBlitMaterialId(mat(4, 7, 1, 31)), BM_X_7_31);
  EXPECT_EQ(grBlitMaterialId(mat(3, 4, 1, 31)), BM_X_4_31);
  EXPECT_EQ(grBlitMaterialId(mat(2, 2, 1, 32)), BM_UNKNOWN);
  EXPECT_EQ(grBlitMaterialId(mat(2, 2, 2, 30)), BM_UNKNOWN);
}

}  // namespace
