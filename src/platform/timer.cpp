#include "platform/timer.h"

#include <cstdint>
#include <mutex>

#include "host/host_sys.h"

namespace {

// Deviation: the 32-bit counter is extended to 64 bits, so differences stay right when it wraps after 49.7 days.
uint32_t g_lastRaw = 0;
uint64_t g_now = 0;
uint64_t g_start = 0;
uint64_t g_last = 0;

std::mutex g_mutex;  // the sound thread reads the clock too

uint64_t now64() {
  std::lock_guard<std::mutex> lock(g_mutex);
  uint32_t raw = hostTicks();
  g_now += uint32_t(raw - g_lastRaw);
  g_lastRaw = raw;
  return g_now;
}

}  // namespace

void timerInit() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lastRaw = hostTicks();
    g_now = 0;
  }
  g_start = g_last = now64();
}

void timerDone() {}

float timerGetTime() { return float(int64_t(now64() - g_start)); }

float timerGetDelta() {
  uint64_t n = now64();
  float d = float(int64_t(n - g_last));
  g_last = n;
  return d;
}

void timerSleep(int ms) {
  if (ms > 0) hostSleep(uint32_t(ms));
}
