/*
 * The base effect owns a copy of its name and a finished flag, and every virtual hook does nothing
 * and answers 1; the shared effect random state is defined here.
 */
#include "effects/effect.h"

#include <cstring>

#include "platform/timer.h"

CRandom g_EffectRandom;

void effectReseedFromClock() { g_EffectRandom.setSeed(uint32_t(int64_t(timerGetTime()))); }

CEffect::CEffect(const char* n) {
  if (n && n[0]) {
    const size_t len = std::strlen(n);
    name = new char[len + 1];
    std::memcpy(name, n, len + 1);
  }
}

CEffect::~CEffect() {
  delete[] name;
  name = nullptr;
  // The qualified call runs the base Stop, which is what a destructor's call would reach anyway
  // once the subclass part is gone.
  CEffect::Stop();
}

uint32_t CEffect::Update(float) { return 1; }
uint32_t CEffect::Draw(float) { return 1; }
uint32_t CEffect::Start() { return 1; }
uint32_t CEffect::Stop() { return 1; }
uint32_t CEffect::Release() { return Stop(); }

CEffect* CEffect::Clone() {
  CEffect* c = new CEffect(name);
  c->finished = finished;
  return c;
}
