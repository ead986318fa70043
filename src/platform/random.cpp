/*
 * Mirrors CRandom's recurrence on one shared state word seeded with 1.
 */
#include "platform/random.h"

namespace {
uint32_t g_crtState = 1u;
}

int crtRand() {
  g_crtState = g_crtState * 214013u + 2531011u;
  return int((g_crtState >> 16) & 0x7FFFu);
}

void crtSrand(uint32_t seed) { g_crtState = seed; }
