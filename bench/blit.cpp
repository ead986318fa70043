// Throughput of the software blitters in pixels per second: the default material (sprite
// alpha plane, blended over) on an 800x600 sprite with sprite-like alpha, unscaled and
// scaled, an opaque copy, an additive and a tinted material and a rotated sprite, with two
// references measured in the same run: memcpy of the same bytes and pixman compositing an
// r5g6b5 source through an a8 mask OVER an r5g6b5 target. A table of the ratios closes the run.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "graphics/blit_span.h"
#include "graphics/gr.h"
#include "graphics/image.h"
#include "platform/memory.h"

namespace {

// Every blitter case draws into the full 800 x 600 target and counts W * H = 480000 pixels per
// iteration, and the planes, the pictures and the pixman images are all sized from these two
// values.
constexpr int W = 800, H = 600;

// The vectors own every plane, and the three sprites only point into them: the source gets the
// blob alpha, the target gets no alpha, and the rotated sprite gets its own copies of both planes.
struct Scene {
  CSpriteExt source;
  CSpriteExt target;
  CSpriteExt rotated;  // 512 x 512: the triangle path needs power-of-two sizes
  // rotPixels and rotAlpha take the first 512 * 512 = 262144 values of the 800-wide planes and
  // read them with a 512-wide row, so their rows do not line up with the source's rows.
  std::vector<uint16_t> srcPixels, dstPixels, rotPixels;
  std::vector<uint8_t> alpha, rotAlpha;

  Scene() {
    // A fixed seed gives the same pixels, and so the same work, on every run.
    std::mt19937 rng(7);
    srcPixels.resize(size_t(W * H));
    dstPixels.resize(size_t(W * H));
    alpha.resize(size_t(W * H));
    // Forcing the lowest bit means no source pixel is ever 0.
    for (auto& p : srcPixels) p = uint16_t(rng() | 1);
    for (auto& p : dstPixels) p = uint16_t(rng());
    // Sprite-like alpha: a soft-edged blob per 100 x 100 cell, so rows have long transparent
    // and opaque runs with a few partial pixels at the edges.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // cx and cy run from -50 to 49 around the centre of each 100 x 100 cell.
        const int cx = x % 100 - 50, cy = y % 100 - 50;
        const int d2 = cx * cx + cy * cy;
        // Inside radius 30 (d2 < 900) the pixel is opaque and beyond radius 36 (d2 > 1296) it is
        // clear; between them alpha falls linearly with d2, e.g. d2 = 1100 gives 255 - 200 * 255 /
        // 396 = 255 - 128 = 127.
        alpha[size_t(y * W + x)] = d2 < 30 * 30 ? 255 : d2 > 36 * 36 ? 0 : uint8_t(255 - (d2 - 900) * 255 / 396);
      }
    setup(source, W, H, srcPixels.data(), alpha.data());
    setup(target, W, H, dstPixels.data(), nullptr);
    rotPixels.assign(srcPixels.begin(), srcPixels.begin() + 512 * 512);
    rotAlpha.assign(alpha.begin(), alpha.begin() + 512 * 512);
    setup(rotated, 512, 512, rotPixels.data(), rotAlpha.data());
  }
  // This runs before any member is destroyed; the vectors are declared after the sprites and so
  // are destroyed first, which is why no sprite is left pointing into them.
  ~Scene() {
    for (CSpriteExt* s : {&source, &target, &rotated}) {
      s->pixels = nullptr;
      s->alpha = nullptr;
    }
  }
  // The pitch is in bytes at 2 per RGB565 pixel (800 wide gives 1600), and the clip rectangle's
  // far edges are set to the full size, so nothing drawn into the sprite is clipped.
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

// The scene is a function-local static, built on the first call and shared by every case, so
// memcpy, pixman and the blitters all write the same dstPixels.
Scene& scene() {
  static Scene s;
  return s;
}

// Kernel sets: the scalar reference, SSE2 only, or the fastest the processor has.
enum Kernels { SCALAR, SSE2, BEST };

void blitCase(benchmark::State& state, sMaterial m, uint32_t colour, int sw, int sh, Kernels k, bool withAlpha) {
  Scene& s = scene();
  const bool saved = g_grBlitFast, savedAvx2 = g_grBlitAvx2;
  g_grBlitFast = k != SCALAR;
  // AVX2 is used only for BEST and only when the processor reports it; otherwise g_grBlitFast
  // alone selects the SSE2 kernels.
  g_grBlitAvx2 = k == BEST && grCpuHasAvx2();
  // Materials measured without alpha draw a source with no alpha plane at all, rather than one
  // that is fully opaque.
  s.source.alpha = withAlpha ? s.alpha.data() : nullptr;
  // The target is set on every call because the pixman and memcpy cases in between do not touch
  // the render target.
  grSetRenderTarget(grSpriteHandle(&s.target));
  for (auto _ : state) {
    grDrawRegion(m, 0, 0, W, H, grSpriteHandle(&s.source), 0, 0, sw, sh, colour, 0);
    // ClobberMemory keeps the compiler from treating the target writes as dead between iterations.
    benchmark::ClobberMemory();
  }
  s.source.alpha = s.alpha.data();
  g_grBlitFast = saved;
  g_grBlitAvx2 = savedAvx2;
  // Items count destination pixels, so the scaled cases report 480000 per draw even though they
  // read only 640 x 480 = 307200 source pixels.
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

// kAdd and kAddAlpha differ only in their first field; the cases pair kAddAlpha and both tints
// with the sprite's alpha plane, and kOpaque and kAdd with none.
constexpr sMaterial kOpaque{1, 2, 1, 30}, kAdd{1, 2, 1, 31}, kAddAlpha{2, 2, 1, 31};
constexpr sMaterial kFadedTint{4, 4, 1, 30}, kTint{2, 4, 1, 30};
// kFadedColour goes with kFadedTint and kTintColour with kTint, and the two colours differ in
// their top two bytes.
constexpr uint32_t kFadedColour = 0xC0FF8040, kTintColour = 0xFFC08040;

void BM_AlphaBlit(benchmark::State& st) {
  blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, W, H, BEST, true);
}
void BM_AlphaBlitSse2(benchmark::State& st) {
  blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, W, H, SSE2, true);
}
void BM_AlphaBlitScalar(benchmark::State& st) {
  blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, W, H, SCALAR, true);
}
// The 640 x 480 source matches the 0.8 source-per-destination scale that BM_PixmanOverScaled sets,
// so the two scaled rows of the table compare the same stretch.
void BM_AlphaBlitScaled(benchmark::State& st) {
  blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, 640, 480, BEST, true);
}
void BM_AlphaBlitScaledScalar(benchmark::State& st) {
  blitCase(st, GR_MATERIAL_DEFAULT, GR_WHITE, 640, 480, SCALAR, true);
}
// Without an alpha plane this is the case that the table sets against the plain memcpy of the same
// 960000 bytes.
void BM_OpaqueCopy(benchmark::State& st) {
  blitCase(st, kOpaque, GR_WHITE, W, H, BEST, false);
}
void BM_Additive(benchmark::State& st) {
  blitCase(st, kAdd, GR_WHITE, W, H, BEST, false);
}
void BM_AdditiveSse2(benchmark::State& st) {
  blitCase(st, kAdd, GR_WHITE, W, H, SSE2, false);
}
void BM_AdditiveScalar(benchmark::State& st) {
  blitCase(st, kAdd, GR_WHITE, W, H, SCALAR, false);
}
void BM_Tinted(benchmark::State& st) {
  blitCase(st, kFadedTint, kFadedColour, W, H, BEST, true);
}
void BM_TintedSse2(benchmark::State& st) {
  blitCase(st, kFadedTint, kFadedColour, W, H, SSE2, true);
}
void BM_TintedScalar(benchmark::State& st) {
  blitCase(st, kFadedTint, kFadedColour, W, H, SCALAR, true);
}
void BM_TintedSprite(benchmark::State& st) {
  blitCase(st, kTint, kTintColour, W, H, BEST, true);
}
void BM_TintedSpriteSse2(benchmark::State& st) {
  blitCase(st, kTint, kTintColour, W, H, SSE2, true);
}
void BM_TintedSpriteScalar(benchmark::State& st) {
  blitCase(st, kTint, kTintColour, W, H, SCALAR, true);
}
void BM_AdditiveAlpha(benchmark::State& st) {
  blitCase(st, kAddAlpha, GR_WHITE, W, H, BEST, true);
}
void BM_AdditiveAlphaSse2(benchmark::State& st) {
  blitCase(st, kAddAlpha, GR_WHITE, W, H, SSE2, true);
}
void BM_AdditiveAlphaScalar(benchmark::State& st) {
  blitCase(st, kAddAlpha, GR_WHITE, W, H, SCALAR, true);
}

// A sprite turned by 0.3 radians and a quarter turn of the 512 x 512 sprite, each also with
// SSE2 only and through the triangle path's reference (the scalar row walk) that the tiled and
// vector loops replaced.
void triangleCase(benchmark::State& state, bool quarter, Kernels k) {
  // The alpha pointer is left alone here because the rotated sprite always carries rotAlpha.
  Scene& s = scene();
  const bool saved = g_grBlitFast, savedAvx2 = g_grBlitAvx2;
  g_grBlitFast = k != SCALAR;
  g_grBlitAvx2 = k == BEST && grCpuHasAvx2();
  grSetRenderTarget(grSpriteHandle(&s.target));
  for (auto _ : state) {
    if (quarter)
      grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 400, 300, 512, 512, grSpriteHandle(&s.rotated), 0, 0, 512, 512, GR_WHITE,
                        0, 1);
    else
      grDrawRotated(GR_MATERIAL_DEFAULT, 400, 300, 512, 512, grSpriteHandle(&s.rotated), 0, 0, 512, 512, GR_WHITE, 0,
                    0.3f);
    benchmark::ClobberMemory();
  }
  g_grBlitFast = saved;
  g_grBlitAvx2 = savedAvx2;
  // Items are the 512 * 512 = 262144 source pixels per draw, whatever area the turned sprite
  // covers on the target.
  state.SetItemsProcessed(int64_t(state.iterations()) * 512 * 512);
}

void BM_Rotated(benchmark::State& st) {
  triangleCase(st, false, BEST);
}
void BM_RotatedSse2(benchmark::State& st) {
  triangleCase(st, false, SSE2);
}
void BM_RotatedScalar(benchmark::State& st) {
  triangleCase(st, false, SCALAR);
}
void BM_QuarterTurn(benchmark::State& st) {
  triangleCase(st, true, BEST);
}
void BM_QuarterTurnSse2(benchmark::State& st) {
  triangleCase(st, true, SSE2);
}
void BM_QuarterTurnScalar(benchmark::State& st) {
  triangleCase(st, true, SCALAR);
}

// Picture conversion at load: a 32-bit bottom-up picture into RGB565 and its alpha plane
// into bytes, and a bottom-up RGB565 picture into RGB565 (equal formats: a copy), unscaled,
// each against a plain loop giving the same bytes.
struct Picture {
  std::vector<uint8_t> bgra;  // 32-bit B, G, R, A rows
  std::vector<uint16_t> in565;
  std::vector<uint16_t> out565;
  std::vector<uint8_t> outAlpha;
  // bgra holds 800 * 600 * 4 = 1920000 bytes; the outputs are written by both the library and the
  // loop cases, so they always hold the latest case's result.
  Picture() : bgra(size_t(W * H * 4)), in565(size_t(W * H)), out565(size_t(W * H)), outAlpha(size_t(W * H)) {
    // The seed differs from the scene's, and the picture is built once on first use, just as the
    // scene is.
    std::mt19937 rng(3);
    for (auto& b : bgra) b = uint8_t(rng());
    for (auto& p : in565) p = uint16_t(rng());
  }
};
Picture& picture() {
  static Picture p;
  return p;
}

void BM_ImgConvert(benchmark::State& state) {
  Picture& p = picture();
  ImgSource src{p.bgra.data(), W * 4, 4, nullptr, W, H};
  ImgTarget rgb{reinterpret_cast<uint8_t*>(p.out565.data()), 0, 0, 2, W * 2, -1, -1};
  ImgTarget alpha{p.outAlpha.data(), 0, 0, 1, W, -1, -1};
  // These match BM_ImgConvertLoop: red is byte 2 (bits 16-23) cut to 5 bits at bit 11, green is
  // byte 1 cut to 6 bits at bit 5, and blue is byte 0 cut to 5 bits at bit 0.
  const ImgChannel ch[3] = {{8, 16, 5, 11}, {8, 8, 6, 5}, {8, 0, 5, 0}};
  // Alpha is byte 3 (bits 24-31), copied whole into a one-byte-per-pixel target.
  const ImgChannel a{8, 24, 8, 0};
  for (auto _ : state) {
    // The negative height goes with the bottom-up row order that the loop reproduces by reading
    // row H-1-y.
    imgConvert(src, ImgRegion{0, 0, W, -H}, rgb, ch, 3);
    imgConvert(src, ImgRegion{0, 0, W, -H}, alpha, &a, 1);
    benchmark::ClobberMemory();
  }
  // Each iteration runs two passes over the picture but counts its 480000 pixels once, the same
  // count the loop case reports.
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

void BM_ImgConvertLoop(benchmark::State& state) {
  Picture& p = picture();
  for (auto _ : state) {
    for (int y = 0; y < H; ++y) {
      // Output row 0 comes from input row 599, which turns the bottom-up picture upright.
      const uint8_t* in = p.bgra.data() + size_t(H - 1 - y) * W * 4;
      uint16_t* o = p.out565.data() + size_t(y) * W;
      uint8_t* oa = p.outAlpha.data() + size_t(y) * W;
      for (int x = 0; x < W; ++x, in += 4) {
        // For example, R = 0x40, G = 0x80 and B = 0xFF give 0x4000 | 0x0400 | 0x001F = 0x441F.
        o[x] = uint16_t((in[2] >> 3) << 11 | (in[1] >> 2) << 5 | in[0] >> 3);
        oa[x] = in[3];
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

void BM_ImgConvertSame(benchmark::State& state) {
  Picture& p = picture();
  ImgSource src{reinterpret_cast<const uint8_t*>(p.in565.data()), W * 2, 2, nullptr, W, H};
  ImgTarget rgb{reinterpret_cast<uint8_t*>(p.out565.data()), 0, 0, 2, W * 2, -1, -1};
  // Each channel keeps its width and position (5 at 11, 6 at 5, 5 at 0), so the output is the
  // flipped copy that BM_ImgConvertSameLoop makes.
  const ImgChannel ch[3] = {{5, 11, 5, 11}, {6, 5, 6, 5}, {5, 0, 5, 0}};
  for (auto _ : state) {
    imgConvert(src, ImgRegion{0, 0, W, -H}, rgb, ch, 3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

void BM_ImgConvertSameLoop(benchmark::State& state) {
  Picture& p = picture();
  for (auto _ : state) {
    for (int y = 0; y < H; ++y) {
      const uint16_t* in = p.in565.data() + size_t(H - 1 - y) * W;
      uint16_t* o = p.out565.data() + size_t(y) * W;
      for (int x = 0; x < W; ++x) o[x] = in[x];
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

// This copies 800 * 600 * 2 = 960000 bytes, the same bytes an opaque blit writes.
void BM_Memcpy(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    std::memcpy(s.dstPixels.data(), s.srcPixels.data(), size_t(W * H) * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * W * H);
}

// pixman wraps the scene's own planes with byte strides of 1600 for RGB565 and 800 for the a8
// mask. The images are made and released outside the timed loop, so only compositing is measured.
void pixmanCase(benchmark::State& state, bool scaled) {
  Scene& s = scene();
  pixman_image_t* src =
      pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(s.srcPixels.data()), W * 2);
  pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, W, H, reinterpret_cast<uint32_t*>(s.alpha.data()), W);
  pixman_image_t* dst =
      pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(s.dstPixels.data()), W * 2);
  if (scaled) {
    pixman_transform_t t;
    // pixman transforms map destination coordinates to source ones, so a 0.8 factor makes the 800
    // x 600 destination read a 640 x 480 source.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(640.0 / W), pixman_double_to_fixed(480.0 / H));
    pixman_image_set_transform(src, &t);
    pixman_image_set_transform(mask, &t);
    // Nearest filtering on both the source and the mask keeps the scaled reference to plain pixel
    // picking.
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

void BM_PixmanOver(benchmark::State& st) {
  pixmanCase(st, false);
}
void BM_PixmanOverScaled(benchmark::State& st) {
  pixmanCase(st, true);
}

BENCHMARK(BM_AlphaBlit);
BENCHMARK(BM_AlphaBlitSse2);
BENCHMARK(BM_AlphaBlitScalar);
BENCHMARK(BM_AlphaBlitScaled);
BENCHMARK(BM_AlphaBlitScaledScalar);
BENCHMARK(BM_OpaqueCopy);
BENCHMARK(BM_Additive);
BENCHMARK(BM_AdditiveSse2);
BENCHMARK(BM_AdditiveScalar);
BENCHMARK(BM_Tinted);
BENCHMARK(BM_TintedSse2);
BENCHMARK(BM_TintedScalar);
BENCHMARK(BM_TintedSprite);
BENCHMARK(BM_TintedSpriteSse2);
BENCHMARK(BM_TintedSpriteScalar);
BENCHMARK(BM_AdditiveAlpha);
BENCHMARK(BM_AdditiveAlphaSse2);
BENCHMARK(BM_AdditiveAlphaScalar);
BENCHMARK(BM_Rotated);
BENCHMARK(BM_RotatedSse2);
BENCHMARK(BM_RotatedScalar);
BENCHMARK(BM_QuarterTurn);
BENCHMARK(BM_QuarterTurnSse2);
BENCHMARK(BM_QuarterTurnScalar);
BENCHMARK(BM_ImgConvert);
BENCHMARK(BM_ImgConvertLoop);
BENCHMARK(BM_ImgConvertSame);
BENCHMARK(BM_ImgConvertSameLoop);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_PixmanOver);
BENCHMARK(BM_PixmanOverScaled);

// Keeps every benchmark's pixels per second for the closing table: the median of its
// repetitions, from the runs or from the median the library reports when it shows only that.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  // samples holds items_per_second from each repetition, and medians holds the library's own
  // median aggregate when it reports one.
  std::map<std::string, std::vector<double>> samples;
  std::map<std::string, double> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // A run without the counter, such as one that failed, is skipped.
      auto it = r.counters.find("items_per_second");
      if (it == r.counters.end()) continue;
      if (r.run_type == Run::RT_Iteration) samples[r.run_name.str()].push_back(it->second.value);
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians[r.run_name.str()] = it->second.value;
    }
    // The console output is passed on unchanged.
    ConsoleReporter::ReportRuns(runs);
  }
  // Prefers the library's median. Otherwise it sorts the samples and takes the upper middle one (4
  // samples give index 2), and it returns 0 when there are none, which drops that row from the
  // table.
  double rate(const std::string& name) {
    if (auto m = medians.find(name); m != medians.end()) return m->second;
    auto it = samples.find(name);
    if (it == samples.end() || it->second.empty()) return 0.0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Unless the command line says otherwise, every case runs five times in a random order
  // among the others and the table compares medians: a case and its reference then see the
  // same share of the machine's other load, which a single pass in a fixed order does not.
  std::vector<char*> args(argv, argv + argc);
  bool repetitionsGiven = false;
  // 23 is the length of "--benchmark_repetitions", so any value or form of the flag counts; when
  // it is given, none of the three defaults is added.
  for (int i = 1; i < argc; ++i) repetitionsGiven |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  char repetitions[] = "--benchmark_repetitions=5", interleave[] = "--benchmark_enable_random_interleaving=true",
       aggregates[] = "--benchmark_display_aggregates_only=true";
  // The defaults go right after the program name and ahead of the user's flags; they are char
  // arrays because argv needs writable char pointers.
  if (!repetitionsGiven) args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
  int count = int(args.size());
  // The trailing null keeps the argv[argc] == nullptr convention.
  args.push_back(nullptr);
  // Initialize may remove the flags it consumes and lower count.
  benchmark::Initialize(&count, args.data());
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto rate = [&](const char* n) { return reporter.rate(n); };
  struct Row {
    const char* name;
    const char* reference;
  };
  // Most cases are compared with pixman OVER; the two triangle rows near the end set each path
  // against its scalar walk, and the last three set each path against its plain equivalent.
  const Row rows[] = {{"BM_AlphaBlit", "BM_PixmanOver"},
                      {"BM_AlphaBlitSse2", "BM_PixmanOver"},
                      {"BM_AlphaBlitScalar", "BM_PixmanOver"},
                      {"BM_AlphaBlitScaled", "BM_PixmanOverScaled"},
                      {"BM_AlphaBlitScaledScalar", "BM_PixmanOverScaled"},
                      {"BM_Tinted", "BM_PixmanOver"},
                      {"BM_TintedSse2", "BM_PixmanOver"},
                      {"BM_TintedScalar", "BM_PixmanOver"},
                      {"BM_TintedSprite", "BM_PixmanOver"},
                      {"BM_TintedSpriteSse2", "BM_PixmanOver"},
                      {"BM_TintedSpriteScalar", "BM_PixmanOver"},
                      {"BM_Additive", "BM_PixmanOver"},
                      {"BM_AdditiveSse2", "BM_PixmanOver"},
                      {"BM_AdditiveScalar", "BM_PixmanOver"},
                      {"BM_AdditiveAlpha", "BM_PixmanOver"},
                      {"BM_AdditiveAlphaSse2", "BM_PixmanOver"},
                      {"BM_AdditiveAlphaScalar", "BM_PixmanOver"},
                      {"BM_Rotated", "BM_PixmanOver"},
                      {"BM_RotatedSse2", "BM_PixmanOver"},
                      {"BM_RotatedScalar", "BM_PixmanOver"},
                      {"BM_QuarterTurn", "BM_PixmanOver"},
                      {"BM_QuarterTurnSse2", "BM_PixmanOver"},
                      {"BM_QuarterTurnScalar", "BM_PixmanOver"},
                      {"BM_Rotated", "BM_RotatedScalar"},
                      {"BM_QuarterTurn", "BM_QuarterTurnScalar"},
                      {"BM_OpaqueCopy", "BM_Memcpy"},
                      {"BM_ImgConvert", "BM_ImgConvertLoop"},
                      {"BM_ImgConvertSame", "BM_ImgConvertSameLoop"}};
  std::printf("\n%-26s %12s  %-20s %12s  %7s\n", "case", "Mpixel/s", "reference", "Mpixel/s", "ratio");
  for (const Row& r : rows) {
    const double a = rate(r.name), b = rate(r.reference);
    // Rows whose case or reference did not run, for example because a filter left it out, are
    // skipped rather than divided by zero.
    if (a <= 0.0 || b <= 0.0) continue;
    // A ratio above 1 means the case processes more pixels per second than its reference.
    std::printf("%-26s %12.1f  %-20s %12.1f  %7.2f\n", r.name, a / 1e6, r.reference, b / 1e6, a / b);
  }
  benchmark::Shutdown();
  return 0;
}
