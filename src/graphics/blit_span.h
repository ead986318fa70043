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
SpanFn grSpanFast(BlitMat m);

// Whether blits use the fast kernels and direct spans (default) or the scalar reference with
// gathered spans; tests switch it to compare the two.
extern bool g_grBlitFast;
