// The triangle rasteriser: winding, degenerate triangles, texels outside the frame, the
// triangle materials, rotated drawing and quarter turns.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "gfx_test_util.h"
#include "graphics/blit_span.h"
#include "platform/file.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

// Builds a 4 x 4 sprite whose quadrants hold 1 to 4, so any mirroring or turn can be read off
// individual pixels.
std::vector<uint16_t> quadrantSprite() {
  // 4 x 4: top-left quadrant 1, top-right 2, bottom-left 3, bottom-right 4.
  std::vector<uint16_t> px(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) px[size_t(y * 4 + x)] = uint16_t(1 + (x >= 2 ? 1 : 0) + (y >= 2 ? 2 : 0));
  return px;
}

// The arguments to SpriteBlt are the material, three target vertices as x, y pairs, the sprite,
// three u, v pairs, the colour and a final 0. Only the winding differs between the two calls.
TEST(Triangles, OnlyClockwiseTrianglesDraw) {
  TargetGuard guard;
  SpritePtr t = makeTarget(8, 8, 0);
  SpritePtr s = makeSprite(4, 4, {9});
  CSprite* h = grSpriteHandle(s.get());
  SpriteBlt(mat(1, 2, 1, 30), 0, 0, 0, 8, 8, 8, h, 0, 0, 0, 1, 1, 1, GR_WHITE, 0);  // counter-clockwise
  for (uint16_t p : pixelsOf(t.get())) ASSERT_EQ(p, 0);
  SpriteBlt(mat(1, 2, 1, 30), 0, 0, 8, 8, 0, 8, h, 0, 0, 1, 1, 0, 1, GR_WHITE, 0);  // clockwise
  int lit = 0;
  for (uint16_t p : pixelsOf(t.get())) lit += p == 9;
  // Of the 64 pixels, more than 20 must show the texel value 9. A triangle over half of the 8 x 8
  // target covers about 32.
  EXPECT_GT(lit, 20);
}

// Three collinear vertices (0,0), (4,4) and (7,7), then three vertices on the line y = 3: neither
// call may write a pixel.
TEST(Triangles, DegenerateTriangleDrawsNothing) {
  TargetGuard guard;
  SpritePtr t = makeTarget(8, 8, 0);
  SpritePtr s = makeSprite(4, 4, {9});
  SpriteBlt(mat(1, 2, 1, 30), 0, 0, 4, 4, 7, 7, grSpriteHandle(s.get()), 0, 0, 1, 1, 1, 0, GR_WHITE, 0);
  SpriteBlt(mat(1, 2, 1, 30), 0, 3, 4, 3, 7, 3, grSpriteHandle(s.get()), 0, 0, 1, 1, 1, 0, GR_WHITE, 0);
  for (uint16_t p : pixelsOf(t.get())) ASSERT_EQ(p, 0);
}

TEST(Triangles, TexelsOutsideTheFrameLeaveTheTarget) {
  TargetGuard guard;
  SpritePtr t = makeTarget(4, 4, 0x5555);
  SpritePtr s = makeSprite(4, 4, {9});
  // The texture runs from u = 1 to 2: every texel is outside the frame.
  SpriteBlt(mat(1, 2, 1, 30), 0, 0, 4, 0, 4, 4, grSpriteHandle(s.get()), 1, 0, 2, 0, 2, 1, GR_WHITE, 0);
  // Every pixel keeps its 0x5555.
  for (uint16_t p : pixelsOf(t.get())) ASSERT_EQ(p, 0x5555);
}

// Rotating by 0 about the centre 2,2 at the sprite's own size must reproduce the sprite pixel for
// pixel.
TEST(Triangles, RotatedByZeroCopiesTheSprite) {
  TargetGuard guard;
  SpritePtr t = makeTarget(4, 4, 0);
  SpritePtr s = makeSprite(4, 4, quadrantSprite());
  grDrawRotated(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, grSpriteHandle(s.get()), 0, 0, 4, 4, GR_WHITE, 0, 0.0f);
  EXPECT_EQ(pixelsOf(t.get()), quadrantSprite());
}

TEST(Triangles, RotatedWithNegativeWidthIsMirrored) {
  TargetGuard guard;
  SpritePtr t = makeTarget(4, 4, 0);
  SpritePtr s = makeSprite(4, 4, quadrantSprite());
  grDrawRotated(GR_MATERIAL_DEFAULT, 2, 2, -4, 4, grSpriteHandle(s.get()), 0, 0, 4, 4, GR_WHITE, 0, 0.0f);
  // Mirrored left to right: the top-left quadrant now shows 2. (Decreasing u samples a
  // half texel toward the next column, so the first column falls outside the frame.)
  EXPECT_EQ(pixelAt(t.get(), 1, 0), 2);
  // The right-hand quadrants now hold the left-hand values, 1 at the top and 3 at the bottom.
  EXPECT_EQ(pixelAt(t.get(), 3, 0), 1);
  EXPECT_EQ(pixelAt(t.get(), 3, 3), 3);
}

TEST(Triangles, QuarterTurns) {
  TargetGuard guard;
  SpritePtr s = makeSprite(4, 4, quadrantSprite());
  CSprite* h = grSpriteHandle(s.get());
  {
    SpritePtr t = makeTarget(4, 4, 0);
    // Turn 0 is the identity.
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, 0, 0, 4, 4, GR_WHITE, 0, 0);
    EXPECT_EQ(pixelsOf(t.get()), quadrantSprite());
  }
  {
    SpritePtr t = makeTarget(4, 4, 0);
    // A half turn swaps opposite quadrants: 4 lands at the top-left, 3 at the top-right and 2 at
    // the bottom-left.
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, 0, 0, 4, 4, GR_WHITE, 0, 2);
    EXPECT_EQ(pixelAt(t.get(), 0, 0), 4);
    EXPECT_EQ(pixelAt(t.get(), 3, 0), 3);
    EXPECT_EQ(pixelAt(t.get(), 0, 3), 2);
  }
  {
    // One quarter turn counter-clockwise: the frame's top-right lands at the top-left.
    SpritePtr t = makeTarget(4, 4, 0);
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, 0, 0, 4, 4, GR_WHITE, 0, 1);
    EXPECT_EQ(pixelAt(t.get(), 0, 1), 2);
    EXPECT_EQ(pixelAt(t.get(), 3, 1), 4);
    EXPECT_EQ(pixelAt(t.get(), 0, 3), 1);
    EXPECT_EQ(pixelAt(t.get(), 3, 3), 3);
  }
  {
    // Three quarter turns: clockwise, the frame's top-left lands at the top-right.
    SpritePtr t = makeTarget(4, 4, 0);
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, 0, 0, 4, 4, GR_WHITE, 0, 3);
    EXPECT_EQ(pixelAt(t.get(), 3, 0), 1);
    EXPECT_EQ(pixelAt(t.get(), 1, 0), 3);
    EXPECT_EQ(pixelAt(t.get(), 1, 3), 4);
    EXPECT_EQ(pixelAt(t.get(), 3, 3), 2);
  }
  {
    SpritePtr t = makeTarget(4, 4, 0);
    // Turn 4 and turn -1 draw nothing, and neither does a null sprite in either entry point, so
    // the target stays all zero.
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, 0, 0, 4, 4, GR_WHITE, 0, 4);
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, 0, 0, 4, 4, GR_WHITE, 0, -1);
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, nullptr, 0, 0, 4, 4, GR_WHITE, 0, 1);
    grDrawRotated(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, nullptr, 0, 0, 4, 4, GR_WHITE, 0, 1.0f);
    for (uint16_t p : pixelsOf(t.get())) ASSERT_EQ(p, 0);
  }
}

// Turned drawing needs power-of-two sizes: a sprite of another size is named once in the log,
// however often it is turned; half turns and whole sprites of power-of-two sizes are not.
TEST(Triangles, TurningASpriteOfAnotherSizeIsLoggedOnce) {
  // Power-of-two sizes are never logged. 6 x 4 turned by half (turn 2) is not logged either, while
  // free rotations and odd quarter turns of sizes that are not powers of two are.
  const struct {
    int w, h;
    int turn;  // quarter turns, or -1 for a free rotation
    bool logged;
  } cases[] = {
      {6, 4, -1, true}, {4, 6, 1, true}, {4, 12, 3, true}, {6, 4, 2, false}, {4, 4, -1, false}, {8, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " turn " << c.turn);
    // Each case gets its own log directory, so a line from one case cannot satisfy the next.
    TempDir dir(true);
    logClose();
    {
      TargetGuard guard;
      SpritePtr t = makeTarget(16, 16, 0);
      SpritePtr s = makeSprite(c.w, c.h, std::vector<uint16_t>(size_t(c.w * c.h), 7));
      // Gives the sprite a file name, so that the log line can name it.
      std::strcpy(s->file, "data\\mg\\ring.tga");
      // Three draws per case, so a line that is written each time would appear more than once.
      for (int i = 0; i < 3; ++i) {
        if (c.turn < 0)
          grDrawRotated(GR_MATERIAL_DEFAULT, 8, 8, c.w, c.h, grSpriteHandle(s.get()), 0, 0, c.w, c.h, GR_WHITE, 0, 0.5f);
        else
          grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 8, 8, c.w, c.h, grSpriteHandle(s.get()), 0, 0, c.w, c.h, GR_WHITE, 0,
                            c.turn);
      }
    }
    logClose();
    const std::string log = fileExists("gerr.log") ? readFile(dir.file("gerr.log")) : std::string();
    const std::string line = "Sprite(data\\mg\\ring.tga, " + std::to_string(c.w) + ", " + std::to_string(c.h) +
                             ") is turned, but its size is not a power of two";
    size_t at = log.find(line);
    if (!c.logged) {
      EXPECT_EQ(at, std::string::npos) << log;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << log;
    // A search starting after the first match must find nothing, which proves the line was written
    // only once.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said more than once";
  }
}

// Materials on the triangle path, read at pixel 1,0, which lies inside the triangle (0,0), (2,0),
// (2,2). Unlike the rectangle path, the modulated forms store only above 240.
TEST(Triangles, MaterialsOfTheTrianglePath) {
  struct Case {
    const char* name;
    sMaterial m;
    uint16_t texel;
    int alpha;
    uint32_t colour;
    uint16_t d;
    uint16_t expected;
  };
  // "modulated additive alpha" is half of the modulated 0x7BEF, field by field with truncation:
  // 15→7, 31→15, 15→7, which gives 0x39E7.
  const Case cases[] = {
      {"copy skips 0", {1, 2, 1, 30}, 0x0000, -1, GR_WHITE, 0x1111, 0x1111},
      {"copy", {1, 2, 1, 30}, 0xF81F, -1, GR_WHITE, 0x1111, 0xF81F},
      {"colour alpha", {3, 2, 1, 30}, 0xF81F, -1, 0x80FFFFFF, 0x07E0, 0x7BEF},
      {"alpha 240 stores", {2, 2, 1, 30}, 0xF81F, 240, GR_WHITE, 0x07E0, 0xF81F},
      {"alpha 15 skips", {2, 2, 1, 30}, 0xF81F, 15, GR_WHITE, 0x07E0, 0x07E0},
      {"alpha x A", {4, 2, 1, 30}, 0xF81F, 255, 0x80FFFFFF, 0x07E0, 0x7BEF},
      // The modulated forms store only above 240: 240 still blends here.
      {"modulated alpha 240 blends", {2, 4, 1, 30}, 0xFFFF, 240, 0xFF808080, 0x0000, 0x73AE},
      {"modulated alpha 241 stores", {2, 4, 1, 30}, 0xFFFF, 241, 0xFF808080, 0x0000, 0x7BEF},
      {"modulated colour alpha", {3, 4, 1, 30}, 0xF81F, -1, 0x64808080, 0x07E0, 0x2CC5},
      {"modulated alpha x A", {4, 4, 1, 30}, 0xF81F, 200, 0xC8808080, 0x07E0, 0x4B09},
      {"additive", {1, 2, 1, 31}, 0x8410, -1, GR_WHITE, 0x4208, 0xC618},
      {"modulated additive", {1, 4, 1, 31}, 0xFFFF, -1, 0xFF808080, 0x4208, 0xBDF7},
      {"modulated additive alpha", {2, 4, 1, 31}, 0xFFFF, 128, 0xFF808080, 0x0000, 0x39E7},
  };
  for (const Case& c : cases) {
    TargetGuard guard;
    SpritePtr t = makeTarget(2, 2, c.d);
    SpritePtr s =
        makeSprite(2, 2, {c.texel}, c.alpha < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>{uint8_t(c.alpha)});
    // The texture coordinates (0,0), (1,0) and (1,1) span the whole sprite frame.
    SpriteBlt(c.m, 0, 0, 2, 0, 2, 2, grSpriteHandle(s.get()), 0, 0, 1, 0, 1, 1, c.colour, 0);
    EXPECT_EQ(pixelAt(t.get(), 1, 0), c.expected) << c.name;
  }
}

}  // namespace

namespace {

// Passes as long as none of these calls crashes. Their pixels are not inspected.
TEST(Triangles, ExtremeArgumentsAreSafe) {
  TargetGuard guard;
  SpritePtr t = makeTarget(4, 4, 0);
  SpritePtr s = makeSprite(4, 4, {9}, {255});
  CSprite* h = grSpriteHandle(s.get());
  for (int turn = 0; turn < 4; ++turn) {
    // Centres and sizes at the ends of the int range, for every quarter turn.
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, INT_MIN, INT_MAX, INT_MIN, INT_MIN, h, 0, 0, 4, 4, GR_WHITE, 0, turn);
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, INT_MAX, INT_MIN, INT_MAX, INT_MAX, h, 0, 0, 4, 4, GR_WHITE, 0, turn);
  }
  grDrawRotated(GR_MATERIAL_DEFAULT, INT_MIN, INT_MIN, INT_MIN, INT_MAX, h, 0, 0, 4, 4, GR_WHITE, 0, 0.5f);
  // Source positions and sizes whose sums pass the int range.
  for (int turn : {1, 3}) {
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, INT_MAX, INT_MAX, INT_MAX, INT_MAX, GR_WHITE, 0, turn);
    grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 2, 2, -4, -4, h, 1, 1, INT_MAX, INT_MAX, GR_WHITE, 0, turn);
  }
  grDrawRotated(GR_MATERIAL_DEFAULT, 2, 2, 4, 4, h, INT_MAX, INT_MAX, INT_MAX, INT_MAX, GR_WHITE, 0, 0.5f);
  // Vertex coordinates of ±3e9 are beyond the int range.
  SpriteBlt(GR_MATERIAL_DEFAULT, -3e9f, -3e9f, 3e9f, -3e9f, 3e9f, 3e9f, h, 0, 0, 1, 0, 1, 1, GR_WHITE, 0);
  // Texture coordinates of 1e30 are also far beyond the int range.
  SpriteBlt(GR_MATERIAL_DEFAULT, 0, 0, 4, 0, 4, 4, h, 0, 0, 1e30f, 0, 1e30f, 1e30f, GR_WHITE, 0);
  SUCCEED();
}

}  // namespace

namespace {

// The tiled, vector and quarter-turn loops of each kernel set against the plain row walk on
// random sprites, materials, angles, sizes, mirroring and clip rectangles: the results must
// be identical.
TEST(Triangles, FastLoopsEqualTheRowWalk) {
  // These are the same ten materials as in the one-pixel table. Turned rounds use only the first
  // or the third.
  const sMaterial kMaterials[] = {{1, 2, 1, 30}, {3, 2, 1, 30}, {2, 2, 1, 30}, {4, 2, 1, 30}, {2, 4, 1, 30},
                                  {3, 4, 1, 30}, {4, 4, 1, 30}, {1, 2, 1, 31}, {1, 4, 1, 31}, {2, 4, 1, 31}};
  for (const KernelSet& set : kernelSets()) {
    SCOPED_TRACE(set.name);
    // The kernel set stays selected while the guard is alive, that is, for every round of this
    // set.
    KernelSetGuard use(set.avx2);
    // A fixed seed makes each round, and the round number in a failure message, reproducible.
    std::mt19937 rng(4711);
    for (int round = 0; round < 400; ++round) {
      // Every third round a quarter turn at the sprite's size in the default or the opaque
      // material: the case of the 8 x 8 tiles.
      const bool turned = round % 3 == 0;
      // Turned rounds use 8, 16, 32 or 64. Every fifth round otherwise uses an odd width from 3 to
      // 22, and all other rounds use a power of two from 2 to 64.
      const int sw = turned ? 8 << (rng() % 4) : round % 5 == 4 ? 3 + int(rng() % 20) : 1 << (1 + rng() % 6);
      const int sh = turned ? 8 << (rng() % 4) : round % 7 == 6 ? 3 + int(rng() % 20) : 1 << (1 + rng() % 6);
      std::vector<uint16_t> px(size_t(sw * sh));
      // About one pixel in five is zero, the key value.
      for (auto& v : px) v = rng() % 5 == 0 ? 0 : uint16_t(rng());
      std::vector<uint8_t> alpha;
      // Three sprites in four get an alpha plane, mixing 0, 255 and random bytes.
      if (rng() % 4 != 0) {
        alpha.resize(px.size());
        for (auto& a : alpha) {
          const int k = int(rng() % 4);
          a = k == 0 ? 0 : k == 1 ? 255 : uint8_t(rng());
        }
      }
      SpritePtr s = makeSprite(sw, sh, px, alpha);
      const int tw = 40 + int(rng() % 90), th = 30 + int(rng() % 80);
      std::vector<uint16_t> base(size_t(tw * th));
      for (auto& v : base) v = uint16_t(rng());
      // Two identical targets, one for each path.
      SpritePtr t0 = makeSprite(tw, th, base), t1 = makeSprite(tw, th, base);
      if (rng() % 3 == 0) {
        const int cx1 = int(rng() % 20), cy1 = int(rng() % 15);
        for (CSpriteExt* t : {t0.get(), t1.get()}) {
          t->clipX1 = int16_t(cx1), t->clipY1 = int16_t(cy1);
          t->clipX2 = int16_t(tw - int(rng() % 20)), t->clipY2 = int16_t(th - int(rng() % 15));
        }
        // Both clip ends above were drawn from the random stream separately for each target, so t1
        // copies t0's values to make the rectangles equal.
        t1->clipX2 = t0->clipX2, t1->clipY2 = t0->clipY2;
      }
      const sMaterial m = turned ? kMaterials[rng() % 2 ? 0 : 2] : kMaterials[rng() % 10];
      // Half of the colours have their alpha byte forced to 0xFF, and the rest keep a random top
      // byte.
      const uint32_t colour = uint32_t(rng()) | (rng() % 2 ? 0xFF000000u : 0u);
      const int cx = int(rng() % unsigned(tw)), cy = int(rng() % unsigned(th));
      // Drawn at the sprite's size (the quarter-turn tiles) or scaled, sometimes mirrored.
      int w = turned || rng() % 2 ? sw : 1 + int(rng() % 70), h = turned || rng() % 2 ? sh : 1 + int(rng() % 70);
      if (rng() % 4 == 0) w = -w;
      if (rng() % 4 == 0) h = -h;
      const int kind = turned ? 0 : int(rng() % 3);
      const int turn = int(rng() % 4);
      const float angle = float(rng() % 6283) / 1000.0f;
      // Pass 0 uses the row walk (g_grBlitFast false) and pass 1 the fast loops. Both draw the
      // same call into their own target.
      for (int pass = 0; pass < 2; ++pass) {
        g_grBlitFast = pass == 1;
        grSetRenderTarget(grSpriteHandle(pass == 0 ? t0.get() : t1.get()));
        if (kind == 0)
          grDrawQuarterTurn(m, cx, cy, w, h, grSpriteHandle(s.get()), 0, 0, sw, sh, colour, 0, turn);
        else
          grDrawRotated(m, cx, cy, w, h, grSpriteHandle(s.get()), 0, 0, sw, sh, colour, 0,
                        kind == 1 ? angle : float(turn) * 1.5707963f);
      }
      // The fast flag and the render target are put back before the comparison, whether or not it
      // fails.
      g_grBlitFast = true;
      grSetRenderTarget(nullptr);
      ASSERT_EQ(pixelsOf(t0.get()), pixelsOf(t1.get()))
          << "round " << round << " kind " << kind << " turn " << turn << " size " << w << "x" << h;
    }
  }
}

}  // namespace
