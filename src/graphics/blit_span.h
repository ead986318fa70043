// Span kernels of the rectangle blitter: one per material, applied to n contiguous pixels.
// The scalar kernels are the reference; the fast table holds SIMD kernels where they exist
// and must give the same results.
#pragma once

#include <cstdint>

#include "graphics/gr.h"

enum BlitMat : int {
  BM_1_2_30,
  BM_1_4_30,
  BM_1_7_30,
  BM_2_3_30,
  BM_2_2_30,
  BM_2_4_30,
  BM_2_7_30,
  BM_4_2_30,
  BM_4_4_30,
  BM_3_2_30,
  BM_3_4_30,
  BM_1_2_31,
  BM_2_2_31,
  BM_2_4_31,
  BM_X_7_31,  // any other with colour operation 7 and blend mode 31
  BM_X_4_31,  // any other with colour operation 4 and blend mode 31
  BM_COUNT,
  BM_UNKNOWN = -1
};

// The material of the table that a reduced material selects, tried in the table's order.
BlitMat grBlitMaterialId(sMaterial m);

struct SpanArgs {
  uint16_t* dst;
  const uint16_t* src;
  const uint8_t* alpha;  // null for materials without the alpha plane
  int n;
  uint32_t colour;
  bool key;  // the source sprite's key flag
};

using SpanFn = void (*)(const SpanArgs&);

SpanFn grSpanScalar(BlitMat m);

// The pixels from i to the end of the span through the material's scalar loop (the tails of
// the vector kernels).
inline void grSpanScalarFrom(const SpanArgs& g, int i, BlitMat m) {
  if (i >= g.n) return;
  SpanArgs rest = g;
  rest.dst += i;
  rest.src += i;
  if (rest.alpha) rest.alpha += i;
  rest.n -= i;
  grSpanScalar(m)(rest);
}
// The fastest kernel for the material: AVX2 where chosen and present, else SSE2, else the
// scalar loop.
SpanFn grSpanFast(BlitMat m);
// The SSE2 kernels (scalar where there is none) and the AVX2 ones (null where there is none).
SpanFn grSpanSse2(BlitMat m);
SpanFn grSpanAvx2(BlitMat m);

// Whether the processor runs AVX2 code; g_grBlitAvx2 starts with it and selects the AVX2
// kernels in grSpanFast. Tests clear it to run the SSE2 kernels on an AVX2 machine.
bool grCpuHasAvx2();
extern bool g_grBlitAvx2;

// Whether blits use the fast kernels and direct spans (default) or the scalar reference with
// gathered spans, and triangles their tiled and vector loops or the plain row walk; tests
// switch it to compare the two.
extern bool g_grBlitFast;
