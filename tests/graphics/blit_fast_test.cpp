// The fast blit paths against the scalar reference on random pixels, alpha, colours,
// positions, scales, mirroring and clip rectangles: the results must be identical.
#include <gtest/gtest.h>

#include <random>

#include "gfx_test_util.h"
#include "graphics/blit_span.h"

namespace {

// These materials are sampled for the whole-blit rounds. The failure message prints their
// alphaSource, colorOp and blendMode.
const sMaterial kMaterials[] = {
    {1, 2, 1, 30}, {1, 4, 1, 30}, {1, 7, 1, 30}, {2, 3, 1, 30}, {2, 2, 1, 30}, {2, 4, 1, 30},
    {2, 7, 1, 30}, {4, 2, 1, 30}, {4, 4, 1, 30}, {3, 2, 1, 30}, {3, 4, 1, 30}, {1, 2, 1, 31},
    {2, 2, 1, 31}, {2, 4, 1, 31}, {1, 7, 1, 31}, {1, 4, 1, 31}, {4, 4, 1, 31},
};

// Alpha like a sprite's: runs of 0 and 255 with some partial values, or plain random.
std::vector<uint8_t> spriteAlpha(std::mt19937& rng, size_t n) {
  std::vector<uint8_t> a(n);
  size_t i = 0;
  while (i < n) {
    // kind picks the run type: 0 is transparent, 1 is opaque, 2 is random, and 3 is values near
    // the ends (15 to 17 or 238 to 241).
    int kind = int(rng() % 4);
    // Runs are 1 to 40 long, and a run is cut short when the vector is full.
    size_t run = 1 + rng() % 40;
    for (size_t k = 0; k < run && i < n; ++k, ++i)
      a[i] = kind == 0   ? 0
             : kind == 1 ? 255
             : kind == 2 ? uint8_t(rng())
                         : uint8_t(rng() % 2 ? 15 + rng() % 3 : 238 + rng() % 4);
  }
  return a;
}

TEST(BlitFast, SpanKernelsEqualScalar) {
  for (const KernelSet& set : kernelSets()) {
    SCOPED_TRACE(set.name);
    // The guard selects this kernel set for the scope of one loop pass.
    KernelSetGuard use(set.avx2);
    // The fixed seed makes any failing round repeatable.
    std::mt19937 rng(1234);
    for (int m = 0; m < BM_COUNT; ++m) {
      for (int round = 0; round < 60; ++round) {
        // n ranges from 0 to 139, so empty spans are tested too.
        const int n = int(rng() % 140);
        // Buffers hold n + 1 elements and are compared whole. A write at index n by only one of
        // the two paths therefore fails the test.
        std::vector<uint16_t> src(size_t(n) + 1), d0(size_t(n) + 1);
        for (auto& v : src) v = rng() % 8 == 0 ? 0 : uint16_t(rng());
        for (auto& v : d0) v = uint16_t(rng());
        std::vector<uint8_t> alpha = spriteAlpha(rng, size_t(n) + 1);
        std::vector<uint16_t> d1 = d0;
        const uint32_t colour = uint32_t(rng());
        const bool key = rng() % 2;
        SpanArgs a{d0.data(), src.data(), alpha.data(), n, colour, key};
        SpanArgs b{d1.data(), src.data(), alpha.data(), n, colour, key};
        // Both paths get identical arguments and copies of the same destination, so any difference
        // comes from the kernel.
        grSpanScalar(BlitMat(m))(a);
        grSpanFast(BlitMat(m))(b);
        ASSERT_EQ(d0, d1) << "material " << m << " n " << n;
      }
    }
  }
}

TEST(BlitFast, WholeBlitsEqualScalar) {
  for (const KernelSet& set : kernelSets()) {
    SCOPED_TRACE(set.name);
    KernelSetGuard use(set.avx2);
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
      const int sw = 1 + int(rng() % 90), sh = 1 + int(rng() % 12);
      const int frames = 1 + int(rng() % 3);
      std::vector<uint16_t> px(size_t(sw * sh * frames));
      for (auto& v : px) v = rng() % 6 == 0 ? 0 : uint16_t(rng());
      const bool withAlpha = rng() % 4 != 0;
      std::vector<uint8_t> alpha = withAlpha ? spriteAlpha(rng, px.size()) : std::vector<uint8_t>{};
      SpritePtr s = makeSprite(sw, sh, px, alpha, rng() % 2, frames);
      s->frameTime = uint16_t(rng() % 3000);

      // Every fifth round whole rows onto a target of the sprite's width (a backdrop copy).
      const bool whole = round % 5 == 0;
      // In a whole round the target is as wide as the sprite, the clip spans 0 to tw, and sx, dx,
      // rw and dw keep full rows unmirrored in x.
      const int tw = whole ? sw : 1 + int(rng() % 100), th = 1 + int(rng() % 20);
      std::vector<uint16_t> base(size_t(tw * th));
      for (auto& v : base) v = uint16_t(rng());
      SpritePtr t0 = makeSprite(tw, th, base), t1 = makeSprite(tw, th, base);
      // Clip bounds stay within [0, tw] and [0, th] with x2 >= x1 and y2 >= y1, so an empty clip
      // rectangle can occur.
      const int cx1 = whole ? 0 : int(rng() % (unsigned(tw) + 1)), cy1 = int(rng() % (unsigned(th) + 1));
      const int cx2 = whole ? tw : cx1 + int(rng() % (unsigned(tw - cx1) + 1));
      const int cy2 = cy1 + int(rng() % (unsigned(th - cy1) + 1));
      for (CSpriteExt* t : {t0.get(), t1.get()}) {
        t->clipX1 = int16_t(cx1), t->clipY1 = int16_t(cy1), t->clipX2 = int16_t(cx2), t->clipY2 = int16_t(cy2);
      }
      const sMaterial m =
          whole && rng() % 2 ? kMaterials[0] : kMaterials[rng() % (sizeof kMaterials / sizeof kMaterials[0])];
      const int sx = whole ? 0 : int(rng() % unsigned(sw)), sy = int(rng() % unsigned(sh));
      // These bounds keep the source rectangle inside the sprite: sx + rw <= sw and sy + rh <= sh.
      const int rw = whole ? sw : 1 + int(rng() % unsigned(sw - sx)), rh = 1 + int(rng() % unsigned(sh - sy));
      int dw = whole || rng() % 2 ? rw : 1 + int(rng() % 120), dh = rng() % 2 ? rh : 1 + int(rng() % 25);
      if (!whole && rng() % 4 == 0) dw = -dw;
      if (rng() % 4 == 0) dh = -dh;
      // dx from -10 to 109 and dy from -5 to 24 let the drawn area stick out past every edge of
      // the target.
      const int dx = whole ? 0 : int(rng() % 120) - 10, dy = int(rng() % 30) - 5;
      const uint32_t colour = uint32_t(rng()) | (rng() % 3 == 0 ? 0xFF000000u : 0u);
      const int time = int(rng() % 5000);

      // The same draw is made once with the scalar path into t0 and once with the fast path into
      // t1.
      g_grBlitFast = false;
      grSetRenderTarget(grSpriteHandle(t0.get()));
      grDrawRegion(m, dx, dy, dw, dh, grSpriteHandle(s.get()), sx, sy, rw, rh, colour, time);
      g_grBlitFast = true;
      grSetRenderTarget(grSpriteHandle(t1.get()));
      grDrawRegion(m, dx, dy, dw, dh, grSpriteHandle(s.get()), sx, sy, rw, rh, colour, time);
      // Clearing the render target keeps the target sprites, which are freed at the end of the
      // round, from staying current.
      grSetRenderTarget(nullptr);
      ASSERT_EQ(pixelsOf(t0.get()), pixelsOf(t1.get())) << "round " << round << " material " << int(m.alphaSource)
                                                        << "," << int(m.colorOp) << "," << int(m.blendMode);
    }
  }
}

}  // namespace
