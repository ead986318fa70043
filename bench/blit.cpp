// Throughput of the software blitters in pixels per second: the default material (sprite
// alpha plane, blended over) on an 800x600 sprite with sprite-like alpha, unscaled and
// scaled, an opaque copy, an additive and a tinted material and a rotated sprite, with two
// references measured in the same run: memcpy of the same bytes and pixman compositing an
// r5g6b5 source through an a8 mask OVER an r5g6b5 target. A table of the ratios closes the run.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "graphics/blit_span.h"
#include "graphics/gr.h"
#include "platform/memory.h"

namespace {

constexpr int W = 800, H = 600;

struct Scene {
  CSpriteExt source;
  CSpriteExt target;
  CSpriteExt rotated;  // 512 x 512: the triangle path needs power-of-two sizes
  std::vector<uint16_t> srcPixels, dstPixels, rotPixels;
  std::vector<uint8_t> alpha, rotAlpha;

  Scene() {
    std::mt19937 rng(7);
    srcPixels.resize(size_t(W * H));
    dstPixels.resize(size_t(W * H));
    alpha.resize(size_t(W * H));
    for (auto& p : srcPixels) p = uint16_t(rng() | 1);
    for (auto& p : dstPixels) p = uint16_t(rng());
    // Sprite-like alpha: a soft-edged blob per 100 x 100 cell, so rows have long transparent
    // and opaque runs with a few partial pixels at the edges.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int cx = x % 100 - 50, cy = y % 100 - 50;
        const int d2 = cx * cx + cy * cy;
        alpha[size_t(y * W + x)] = d2 < 30 * 30 ? 255 : d2 > 36 * 36 ? 0 : uint8_t(255 - (d2 - 900) * 255 / 396);
      }
    setup(source, W, H, srcPixels.data(), alpha.data());
    setup(target, W, H, dstPixels.data(), nullptr);
    rotPixels.assign(srcPixels.begin(), srcPixels.begin() + 512 * 512);
    rotAlpha.assign(alpha.begin(), alpha.begin() + 512 * 512);
    setup(rotated, 512, 512, rotPixels.data(), rotAlpha.data());
  }
  ~Scene() {
    for (CSpriteExt* s : {&source, &target, &rotated}) {
      s->pixels = nullptr;
      s->alpha = nullptr;
    }
  }
  static void setup(CSpriteExt& s, int w, int h, uint16_t* px, uint8_t* a) {
    s.width = int16_t(w);
    s.height = int16_t(h);
    s.pitch = uint16_t(w * 2);
    s.pixels = px;
    s.alpha = a;
    s.flags = 2;
    s.clipX2 = int16_t(w);
    s.clipY2 = int16_t(h);
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void blitCase(benchmark::State& state, sMaterial m, uint32_t colour, int sw, int sh, bool fast, bool withAlpha) {
  Scene& s = scene();
  const bool saved = g_grBlitFast;
  g_grBlitFast = fast;
  s.source.alpha = withAlpha ? s.alpha.data() : nullptr;
  grSetRenderTarget(grSpriteHandle(&s.target));
  for (auto _ : state) {
    grDrawRegion(m, 0, 0, W, H, grSpriteHandle(&s.source), 0, 0, sw, sh, colour, 0);
    benchmark::ClobberMemory();
  }
  s.source.alpha = s.alpha.data();
  g_grBlitFast = saved;
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

void BM_AlphaBlit(benchmark::State& st) { blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, W, H, true, true); }
void BM_AlphaBlitScalar(benchmark::State& st) { blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, W, H, false, true); }
void BM_AlphaBlitScaled(benchmark::State& st) { blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, 640, 480, true, true); }
void BM_AlphaBlitScaledScalar(benchmark::State& st) {
  blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, 640, 480, false, true);
}
void BM_OpaqueCopy(benchmark::State& st) { blitCase(st, sMaterial{1, 2, 1, 30}, GR_WHITE, W, H, true, false); }
void BM_Additive(benchmark::State& st) { blitCase(st, sMaterial{1, 2, 1, 31}, GR_WHITE, W, H, true, false); }
void BM_AdditiveScalar(benchmark::State& st) { blitCase(st, sMaterial{1, 2, 1, 31}, GR_WHITE, W, H, false, false); }
void BM_Tinted(benchmark::State& st) { blitCase(st, sMaterial{4, 4, 1, 30}, 0xC0FF8040, W, H, true, true); }
void BM_TintedScalar(benchmark::State& st) { blitCase(st, sMaterial{4, 4, 1, 30}, 0xC0FF8040, W, H, false, true); }

void BM_Rotated(benchmark::State& state) {
  Scene& s = scene();
  grSetRenderTarget(grSpriteHandle(&s.target));
  for (auto _ : state) {
    grDrawRotated(GR_MATERIAL_DEFAULT, 400, 300, 512, 512, grSpriteHandle(&s.rotated), 0, 0, 512, 512, GR_WHITE, 0,
                  0.3f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 512 * 512);
}

void BM_Memcpy(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    std::memcpy(s.dstPixels.data(), s.srcPixels.data(), size_t(W * H) * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

void pixmanCase(benchmark::State& state, bool scaled) {
  Scene& s = scene();
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(s.srcPixels.data()), W * 2);
  pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, W, H, reinterpret_cast<uint32_t*>(s.alpha.data()), W);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(s.dstPixels.data()), W * 2);
  if (scaled) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(640.0 / W), pixman_double_to_fixed(480.0 / H));
    pixman_image_set_transform(src, &t);
    pixman_image_set_transform(mask, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_filter(mask, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, W, H);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(mask);
  pixman_image_unref(dst);
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

void BM_PixmanOver(benchmark::State& st) { pixmanCase(st, false); }
void BM_PixmanOverScaled(benchmark::State& st) { pixmanCase(st, true); }

BENCHMARK(BM_AlphaBlit);
BENCHMARK(BM_AlphaBlitScalar);
BENCHMARK(BM_AlphaBlitScaled);
BENCHMARK(BM_AlphaBlitScaledScalar);
BENCHMARK(BM_OpaqueCopy);
BENCHMARK(BM_Additive);
BENCHMARK(BM_AdditiveScalar);
BENCHMARK(BM_Tinted);
BENCHMARK(BM_TintedScalar);
BENCHMARK(BM_Rotated);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_PixmanOver);
BENCHMARK(BM_PixmanOverScaled);

// Keeps every benchmark's pixels per second for the closing table.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> rates;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      auto it = r.counters.find("items_per_second");
      if (it != r.counters.end() && r.run_type == Run::RT_Iteration) rates[r.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto rate = [&](const char* n) { return reporter.rates.count(n) ? reporter.rates[n] : 0.0; };
  struct Row {
    const char* name;
    const char* reference;
  };
  const Row rows[] = {{"BM_AlphaBlit", "BM_PixmanOver"},         {"BM_AlphaBlitScalar", "BM_PixmanOver"},
                      {"BM_AlphaBlitScaled", "BM_PixmanOverScaled"}, {"BM_AlphaBlitScaledScalar", "BM_PixmanOverScaled"},
                      {"BM_Tinted", "BM_PixmanOver"},            {"BM_Additive", "BM_PixmanOver"},
                      {"BM_Rotated", "BM_PixmanOver"},           {"BM_OpaqueCopy", "BM_Memcpy"}};
  std::printf("\n%-26s %12s  %-20s %12s  %7s\n", "case", "Mpixel/s", "reference", "Mpixel/s", "ratio");
  for (const Row& r : rows) {
    const double a = rate(r.name), b = rate(r.reference);
    if (a <= 0.0 || b <= 0.0) continue;
    std::printf("%-26s %12.1f  %-20s %12.1f  %7.2f\n", r.name, a / 1e6, r.reference, b / 1e6, a / b);
  }
  benchmark::Shutdown();
  return 0;
}
