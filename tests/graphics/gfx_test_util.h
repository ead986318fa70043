// Helpers of the graphics tests: sprites built in memory, a render target, pixel access.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/blit_span.h"
#include "graphics/gr.h"
#include "platform/memory.h"

struct SpriteDeleter {
  void operator()(CSpriteExt* s) const { delete s; }
};
using SpritePtr = std::unique_ptr<CSpriteExt, SpriteDeleter>;

// A sprite with an owned RGB565 buffer (frames stacked vertically) and an optional alpha
// plane; not registered.
inline SpritePtr makeSprite(int w, int frameH, const std::vector<uint16_t>& px, const std::vector<uint8_t>& alpha = {},
                            bool key = false, int frames = 1) {
  SpritePtr s(new CSpriteExt());
  s->width = int16_t(w);
  s->height = int16_t(frameH);
  s->frameCount = uint16_t(frames);
  s->pitch = uint16_t(2 * w);
  const size_t n = size_t(w) * size_t(frameH) * size_t(frames);
  s->pixels = static_cast<uint16_t*>(memAlloc(n * 2 + 2));
  for (size_t i = 0; i < n; ++i) s->pixels[i] = px.empty() ? 0 : px[i % px.size()];
  s->ownsPixels = true;
  if (!alpha.empty()) {
    s->alpha = static_cast<uint8_t*>(memAlloc(n + 1));
    for (size_t i = 0; i < n; ++i) s->alpha[i] = alpha[i % alpha.size()];
  }
  s->flags = key ? 3u : 2u;
  s->clipX2 = int16_t(w);
  s->clipY2 = int16_t(frameH);
  return s;
}

// A target of w x h pixels filled with one value, made the render target.
inline SpritePtr makeTarget(int w, int h, uint16_t fill) {
  SpritePtr t = makeSprite(w, h, {fill});
  grSetRenderTarget(grSpriteHandle(t.get()));
  return t;
}

inline uint16_t pixelAt(const CSpriteExt* s, int x, int y) {
  return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch)[x];
}

inline std::vector<uint16_t> pixelsOf(const CSpriteExt* s) {
  std::vector<uint16_t> out;
  for (int y = 0; y < s->height * s->frameCount; ++y)
    for (int x = 0; x < s->width; ++x) out.push_back(pixelAt(s, x, y));
  return out;
}

// FNV-1a over the pixel words of a sprite.
inline uint64_t hashPixels(const CSpriteExt* s) {
  uint64_t h = 1469598103934665603ull;
  for (uint16_t p : pixelsOf(s)) {
    h = (h ^ (p & 0xFF)) * 1099511628211ull;
    h = (h ^ (p >> 8)) * 1099511628211ull;
  }
  return h;
}

// Releases every sprite still in the registry (whatever its reference count) and resets the
// render target, so that each test starts with an empty registry.
inline void releaseAllSprites() {
  for (int i = 0; i < grRegistryCount(); ++i)
    if (CSpriteExt* s = grRegistryAt(i)) {
      s->flags = (s->flags & 1u) | 2u;
      grReleaseSprite(grSpriteHandle(s));
    }
  grSetRenderTarget(nullptr);
}

inline sMaterial mat(int a, int c, int t, int b) {
  return sMaterial{uint8_t(a), uint8_t(c), uint8_t(t), uint8_t(b)};
}

// The kernel sets a test runs: SSE2 always, AVX2 where the processor has it. The fast blits
// and triangles follow g_grBlitAvx2, so whole draws are checked with each set.
struct KernelSet {
  const char* name;
  bool avx2;
};
inline std::vector<KernelSet> kernelSets() {
  std::vector<KernelSet> sets{{"sse2", false}};
  if (grCpuHasAvx2()) sets.push_back({"avx2", true});
  return sets;
}

// Selects the kernel set for the scope of a test.
struct KernelSetGuard {
  bool saved = g_grBlitAvx2;
  explicit KernelSetGuard(bool avx2) { g_grBlitAvx2 = avx2; }
  ~KernelSetGuard() { g_grBlitAvx2 = saved; }
};

// Clears the render target on scope exit so no test leaves a dangling target behind.
struct TargetGuard {
  ~TargetGuard() { grSetRenderTarget(nullptr); }
};

#include "host/host_sys.h"

// Collects the message boxes shown while it lives (text and caption).
struct MessageCapture {
  struct Box {
    std::string text, caption;
  };
  static std::vector<Box>& boxes() {
    static std::vector<Box> list;
    return list;
  }
  static int record(const char* text, const char* caption, unsigned) {
    boxes().push_back({text ? text : "", caption ? caption : ""});
    return HOST_IDOK;
  }
  MessageCapture() {
    boxes().clear();
    hostSetMessageBoxBackend(record);
  }
  ~MessageCapture() { hostSetMessageBoxBackend(nullptr); }
  bool has(const std::string& text, const std::string& caption) const {
    for (const Box& b : boxes())
      if (b.text == text && b.caption == caption) return true;
    return false;
  }
  size_t count() const { return boxes().size(); }
};
