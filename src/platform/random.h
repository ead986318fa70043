// The linear congruential generator. Every source file (or object) keeps its own state word,
// starting at 125423, so sequences are reproducible per file.
#pragma once

#include <cstdint>

struct CRandom {
  uint32_t state = 125423u;

  int randNext() {
    state = state * 214013u + 2531011u;
    return int((state >> 16) & 0x7FFFu);
  }
  // 0 .. n - 1 for positive n.
  int randInt(int n) { return int((int64_t(randNext()) * n) / 32768); }
  // 0 <= result < x.
  float randFloat(float x) { return float(randNext()) * x * (1.0f / 32768.0f); }
  void setSeed(uint32_t seed) { state = seed; }
};

// The C runtime's rand()/srand() of the original platform (same recurrence, seed 1), used
// where the game calls the library generator; glibc's rand() gives other numbers.
int crtRand();
void crtSrand(uint32_t seed);
