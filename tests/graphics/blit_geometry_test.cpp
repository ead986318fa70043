// Scaling by 16.16 stepping, clipping, mirroring, frame selection, the region warnings,
// extreme coordinates, and fills, lines and pixels.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gfx_test_util.h"
#include "graphics/blit_span.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

std::vector<uint16_t> row(const CSpriteExt* t, int y = 0) {
  std::vector<uint16_t> out;
  for (int x = 0; x < t->width; ++x) out.push_back(pixelAt(t, x, y));
  return out;
}

using Row = std::vector<uint16_t>;

struct ScaleCase {
  const char* name;
  int targetW;
  int clipX1, clipX2;
  int dx, dw;
  int sx, sw;
  Row expected;
};

TEST(BlitGeometry, ScalingClippingAndMirroringAlongX) {
  // With 16.16 stepping, "three to five" steps 3 x 65536 / 5 = 39321 per column. Positions 0,
  // 39321, 78642, 117963 and 157284 give source columns 0, 0, 1, 1, 2, which reads 1 1 2 2 3. When
  // clipped left, column 1 restarts at source column 0, so every value shifts right by one.
  const ScaleCase cases[] = {
      {"unscaled", 6, 0, 6, 1, 4, 0, 4, {0, 1, 2, 3, 4, 0}},
      {"doubled", 8, 0, 8, 0, 8, 0, 4, {1, 1, 2, 2, 3, 3, 4, 4}},
      {"halved", 2, 0, 2, 0, 2, 0, 4, {1, 3}},
      {"three to five", 5, 0, 5, 0, 5, 0, 3, {1, 1, 2, 2, 3}},
      // Clipping restarts the stepping at the clipped source column (the fraction is lost).
      {"three to five clipped left", 5, 1, 5, 0, 5, 0, 3, {0, 1, 1, 2, 2}},
      {"clipped right", 4, 0, 3, 0, 4, 0, 4, {1, 2, 3, 0}},
      {"part of the source", 3, 0, 3, 0, 3, 1, 3, {2, 3, 4}},
      {"mirrored", 4, 0, 4, 0, -4, 0, 4, {4, 3, 2, 1}},
      {"mirrored clipped right", 4, 0, 3, 0, -4, 0, 4, {4, 3, 2, 0}},
      {"mirrored clipped left", 4, 1, 4, 0, -4, 0, 4, {0, 3, 2, 1}},
      {"mirrored doubled", 8, 0, 8, 0, -8, 0, 4, {4, 4, 3, 3, 2, 2, 1, 1}},
      {"outside left", 4, 0, 4, -10, 4, 0, 4, {0, 0, 0, 0}},
      {"outside right", 4, 0, 4, 4, 4, 0, 4, {0, 0, 0, 0}},
  };
  for (bool fast : {false, true}) {
    for (const ScaleCase& c : cases) {
      TargetGuard guard;
      g_grBlitFast = fast;
      SpritePtr t = makeTarget(c.targetW, 1, 0);
      t->clipX1 = int16_t(c.clipX1);
      t->clipX2 = int16_t(c.clipX2);
      SpritePtr s = makeSprite(4, 1, {1, 2, 3, 4});
      // A time of 0 selects frame 0 of the source sprite.
      grDrawScaled(c.dx, 0, c.dw, 1, grSpriteHandle(s.get()), c.sx, 0, c.sw, 1, 0);
      EXPECT_EQ(row(t.get()), c.expected) << c.name << (fast ? " fast" : " scalar");
    }
  }
  // Leaves the fast path on for the tests that follow.
  g_grBlitFast = true;
}

TEST(BlitGeometry, VerticalMirrorAndClip) {
  TargetGuard guard;
  SpritePtr t = makeTarget(1, 4, 0);
  SpritePtr s = makeSprite(1, 4, {1, 2, 3, 4});
  grDrawScaled(0, 0, 1, -4, grSpriteHandle(s.get()), 0, 0, 1, 4, 0);
  EXPECT_EQ(pixelsOf(t.get()), (Row{4, 3, 2, 1}));
  std::fill(t->pixels, t->pixels + 4, 0);
  // A clipY2 of 3 excludes the bottom row, so the mirrored value 1 is not drawn.
  t->clipY2 = 3;
  grDrawScaled(0, 0, 1, -4, grSpriteHandle(s.get()), 0, 0, 1, 4, 0);
  EXPECT_EQ(pixelsOf(t.get()), (Row{4, 3, 2, 0}));
}

TEST(BlitGeometry, NegativePartSizeMirrorsInPlace) {
  TargetGuard guard;
  SpritePtr t = makeTarget(6, 1, 0);
  SpritePtr s = makeSprite(4, 1, {1, 2, 3, 4});
  // A width of -4 at x 1 covers columns 1 to 4, drawn right to left.
  grDrawPart(1, 0, -4, 1, grSpriteHandle(s.get()), 0, 0, 0);
  EXPECT_EQ(row(t.get()), (Row{0, 4, 3, 2, 1, 0}));
}

TEST(BlitGeometry, FrameSelectedByTime) {
  struct Case {
    int time;
    uint16_t frameTime;
    uint16_t expected;
  };
  const Case cases[] = {
      {250, 1000, 11}, {0, 1000, 10}, {999, 1000, 13}, {1250, 1000, 11}, {250, 0, 10}, {-250, 1000, 10},
  };
  for (const Case& c : cases) {
    TargetGuard guard;
    SpritePtr t = makeTarget(1, 1, 0);
    // The sprite has four 1 x 1 frames with the values 10 to 13.
    SpritePtr s = makeSprite(1, 1, {10, 11, 12, 13}, {}, false, 4);
    s->frameTime = c.frameTime;
    grDrawSprite(0, 0, grSpriteHandle(s.get()), c.time);
    EXPECT_EQ(pixelAt(t.get(), 0, 0), c.expected) << "time " << c.time << " frame time " << c.frameTime;
  }
}

TEST(BlitGeometry, RegionPastTheFrameLogsAndDrawsNothing) {
  TempDir dir(true);
  logClose();
  {
    TargetGuard guard;
    SpritePtr t = makeTarget(8, 8, 0x1234);
    SpritePtr s = makeSprite(4, 4, {0xFFFF});
    // The file name is copied into the sprite because it appears in the warning text.
    std::strcpy(s->file, "data\\obj\\cup.tga");
    // A width of 5 is past the 4-wide frame.
    grDrawRegion(GR_MATERIAL_DEFAULT, 0, 0, 5, 4, grSpriteHandle(s.get()), 0, 0, 5, 4, GR_WHITE, 0);
    grDrawPart(0, 0, 2, 2, grSpriteHandle(s.get()), -1, 0, 0);
    // A negative width mirrors in grDrawPart, but in this tinted part call it is logged as a bad
    // region.
    grDrawPartTinted(GR_MATERIAL_DEFAULT, 0, 0, -2, 2, grSpriteHandle(s.get()), 0, 0, GR_WHITE, 0);
    // None of the three calls may touch the target.
    for (uint16_t p : pixelsOf(t.get())) ASSERT_EQ(p, 0x1234);
  }
  // The log is closed before reading so that the warnings are in the file.
  logClose();
  const std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("WARNING: grDraw() have problem with region (0,0,5,4) from Sprite(data\\obj\\cup.tga, 4, 4).\n"),
            std::string::npos);
  EXPECT_NE(log.find("WARNING: grDraw() have problem with region (-1,0) from Sprite(data\\obj\\cup.tga, 4, 4).\n"),
            std::string::npos);
  EXPECT_NE(log.find("WARNING: grDraw() have problem with region (0,0,-2,2)"), std::string::npos);
}

TEST(BlitGeometry, ExtremeCoordinatesClipSafely) {
  // Clip rectangles at the target's origin and away from it: the clip arithmetic of lines
  // and blits must not overflow for coordinates near the int range.
  struct Clip {
    int16_t x1, y1, x2, y2;
  };
  for (const Clip c : {Clip{0, 0, 4, 4}, Clip{1, 2, 3, 4}, Clip{3, 3, 4, 4}}) {
    SCOPED_TRACE(testing::Message() << "clip " << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    TargetGuard guard;
    SpritePtr t = makeTarget(4, 4, 0);
    t->clipX1 = c.x1, t->clipY1 = c.y1, t->clipX2 = c.x2, t->clipY2 = c.y2;
    SpritePtr s = makeSprite(2, 2, {7});
    CSprite* h = grSpriteHandle(s.get());
    // These calls only have to return without overflow. The checks below look at what reached the
    // target.
    grDrawScaled(INT_MAX - 1, 0, 4, 4, h, 0, 0, 2, 2, 0);
    grDrawScaled(INT_MIN, INT_MIN, INT_MAX, INT_MAX, h, 0, 0, 2, 2, 0);
    grDrawScaled(0, 0, INT_MIN, INT_MIN, h, 0, 0, 2, 2, 0);
    grDrawScaled(INT_MAX, INT_MAX, INT_MIN, INT_MIN, h, 0, 0, 2, 2, 0);
    grBlitNormal(GR_MATERIAL_DEFAULT, t.get(), 0, 0, 4, 4, s.get(), INT_MAX, INT_MAX, 2, 2, 0, GR_WHITE);
    grBlitNormal(GR_MATERIAL_DEFAULT, t.get(), 0, 0, 4, 4, s.get(), 0, 0, INT_MAX, INT_MAX, 0, GR_WHITE);
    int painted = 0;
    for (uint16_t p : pixelsOf(t.get())) painted += p == 7;
    EXPECT_GT(painted, 0);  // the huge rectangles that cover the target do draw it
    grDrawScaled(-(1 << 30), -(1 << 30), INT_MAX, INT_MAX, h, 0, 0, 2, 2, 0);
    grFillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFF000000);
    for (int m : {INT_MIN, INT_MIN + 1, -(1 << 30)})
      for (int p : {INT_MAX, INT_MAX - 1, 1 << 30}) {
        grDrawLine(m, m, p, p, 0xFFFFFFFF);
        grDrawLine(p, 3, m, 0, 0xFFFFFFFF);
        grDrawLine(m, p, p, m, 0xFFFFFFFF);
        grDrawLine(0, m, 3, p, 0xFFFFFFFF);
        grDrawLine(p, p, m, m + 2, 0xFFFFFFFF);
      }
    // The fill and the lines must stay inside the clip rectangle, so no white (0xFFFF) line pixel
    // may appear outside it.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (x < c.x1 || x >= c.x2 || y < c.y1 || y >= c.y2) {
          ASSERT_NE(pixelAt(t.get(), x, y), 0xFFFF) << x << "," << y;
        }
    // These last calls are checked only for returning normally.
    grPutPixel(INT_MIN, INT_MAX, 0xFFFFFFFF);
    grDrawPart(INT_MAX, INT_MIN, INT_MIN, INT_MIN, h, 0, 0, 0);
    grDrawPart(0, 0, INT_MAX, INT_MAX, h, 0, 0, 0);
  }
}

// A zero source width or height reads the one column or row at sx or sy: at the frame's
// right or bottom edge there is none, and nothing may be read or drawn.
TEST(BlitGeometry, ZeroSourceSizeAtTheFrameEdgeDrawsNothing) {
  struct Case {
    int sx, sy, sw, sh;
    bool draws;
  };
  const Case cases[] = {
      {4, 0, 0, 2, false}, {0, 2, 2, 0, false}, {4, 2, 0, 0, false}, {3, 0, 0, 2, true}, {0, 1, 2, 0, true},
  };
  for (bool fast : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "fast " << fast << " source " << c.sx << "," << c.sy << "," << c.sw << ","
                                      << c.sh);
      TargetGuard guard;
      SpritePtr t = makeTarget(4, 2, 0x1111);
      // Two frames of 4 x 2: frame 1 follows frame 0 in memory, so a read past frame 0's last
      // row or column would find the 0x2222 pixels.
      std::vector<uint16_t> px(16, 0x0101);
      for (size_t i = 8; i < 16; ++i) px[i] = 0x2222;
      SpritePtr s = makeSprite(4, 2, px, {}, false, 2);
      // A frameTime of 1000 with time 0 selects frame 0, the 0x0101 half.
      s->frameTime = 1000;
      // The global is saved and restored so the next case and test see the setting they expect.
      const bool saved = g_grBlitFast;
      g_grBlitFast = fast;
      // Both materials are tried; they differ only in their last field, 30 and 31.
      for (sMaterial m : {mat(1, 2, 1, 30), mat(1, 2, 1, 31)})
        grBlitNormal(m, t.get(), 0, 0, 4, 2, s.get(), c.sx, c.sy, c.sw, c.sh, 0, GR_WHITE);
      g_grBlitFast = saved;
      for (uint16_t p : pixelsOf(t.get())) {
        ASSERT_NE(p, 0x2222);
        if (!c.draws) {
          ASSERT_EQ(p, 0x1111);
        }
      }
      if (c.draws) {
        EXPECT_NE(pixelAt(t.get(), 0, 0), 0x1111);
      }
    }
  }
}

TEST(Fills, OpaqueFromA240AndAtA0BlendedBetween) {
  TargetGuard guard;
  SpritePtr t = makeTarget(4, 1, 0x001F);
  grFillRect(0, 0, 1, 1, 0x00FF0000);  // A = 0 fills opaque
  grFillRect(1, 0, 2, 1, 0xF0FF0000);
  // An alpha of 0x80 blends the red fill with the blue background, giving 0x782F.
  grFillRect(2, 0, 3, 1, 0x80FF0000);
  EXPECT_EQ(row(t.get()), (Row{0xF800, 0xF800, 0x782F, 0x001F}));
  // Narrowing clipX2 to 2 limits the oversized fill to columns 0 and 1.
  t->clipX2 = 2;
  grFillRect(-5, -5, 10, 10, 0xFF00FF00);
  EXPECT_EQ(row(t.get()), (Row{0x07E0, 0x07E0, 0x782F, 0x001F}));
}

// Unlike fills, grPutPixel treats A = 0 as drawing nothing.
TEST(Fills, PutPixelAndLine) {
  TargetGuard guard;
  SpritePtr t = makeTarget(5, 3, 0x001F);
  grPutPixel(0, 0, 0x00FF0000);  // A = 0 changes nothing
  grPutPixel(1, 0, 0xF0FF0000);
  grPutPixel(2, 0, 0x80FF0000);
  grPutPixel(5, 0, 0xFFFF0000);  // outside the clip rectangle
  EXPECT_EQ(row(t.get()), (Row{0x001F, 0xF800, 0x782F, 0x001F, 0x001F}));
  grDrawLine(4, 1, 0, 1, 0xFFFF0000);  // ends swapped; the second end is not drawn
  EXPECT_EQ(row(t.get(), 1), (Row{0xF800, 0xF800, 0xF800, 0xF800, 0x001F}));
  grDrawLine(0, 2, 3, 2, 0xFEFF0000);  // any A below 255 blends
  EXPECT_NE(pixelAt(t.get(), 0, 2), 0xF800);
  EXPECT_NE(pixelAt(t.get(), 0, 2), 0x001F);
  // The rectangle's far corner lands at (3, 1) and column 4 stays unchanged, which matches x2 = 4
  // being exclusive.
  grDrawRect(0, 0, 4, 2, 0xFF00FF00, 1);
  EXPECT_EQ(pixelAt(t.get(), 3, 1), 0x07E0);
  EXPECT_EQ(pixelAt(t.get(), 4, 1), 0x001F);
}

TEST(Fills, DiagonalLineSteps) {
  TargetGuard guard;
  SpritePtr t = makeTarget(4, 4, 0);
  // For k = 0 to 3 the rows are 0, 0, 1, 1, and the end point x = 4 is not drawn, so exactly four
  // pixels light.
  grDrawLine(0, 0, 4, 2, 0xFFFFFFFF);  // along x: y = k * 2 / 4
  EXPECT_EQ(pixelAt(t.get(), 0, 0), 0xFFFF);
  EXPECT_EQ(pixelAt(t.get(), 1, 0), 0xFFFF);
  EXPECT_EQ(pixelAt(t.get(), 2, 1), 0xFFFF);
  EXPECT_EQ(pixelAt(t.get(), 3, 1), 0xFFFF);
  int lit = 0;
  for (uint16_t p : pixelsOf(t.get())) lit += p != 0;
  EXPECT_EQ(lit, 4);
}

}  // namespace
