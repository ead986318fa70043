#include "entry/harness.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "graphics/gr.h"
#include "host/host_sys.h"
#include "host/host_window.h"
#include "entry/entry.h"

namespace {

// Read by the sound thread through the tick source while the test advances it.
std::atomic<uint32_t> g_clock{0};
std::string g_savedDir;
bool g_loopEnded = false;

uint32_t steppedClock() { return g_clock.load(); }

}  // namespace

int harnessStart(const char* workDir) {
  char cwd[4096];
  g_savedDir = getcwd(cwd, sizeof cwd) ? cwd : "";
  if (workDir && chdir(workDir) != 0) return 0;
  g_clock = 1000;
  hostSetTickSource(steppedClock);
  g_loopEnded = false;
  int r = entryStartup();
  if (!entryHasWindow()) g_loopEnded = true;
  return r;
}

void harnessAdvance(uint32_t ms) { g_clock += ms; }

bool harnessPump() {
  if (g_loopEnded) return false;
  if (!entryDispatchMessages()) g_loopEnded = true;
  return !g_loopEnded;
}

int harnessFrame(uint32_t ms) {
  harnessAdvance(ms);
  if (!harnessPump()) return -1;
  return entryIdlePass(false);
}

int harnessRunFor(uint32_t ms) {
  const uint32_t end = g_clock + ms;
  entrySetMessageWait([](int waitMs) { g_clock += uint32_t(waitMs); });
  int passes = 0;
  while (int32_t(g_clock - end) <= 0) {
    if (!harnessPump()) {
      passes = -1;
      break;
    }
    // An inactive game would wait for messages, which never come here.
    if (!entryIdlePass(true)) break;
    ++passes;
    // A loop that does not wait (presents paced by the display) still sees time pass.
    if (entryIdleWaitMs() == 0) ++g_clock;
  }
  entrySetMessageWait(nullptr);
  return passes;
}

void harnessClose() {
  if (g_loopEnded) return;
  hostInjectCloseRequest();
  // The close request, WM_DESTROY and WM_QUIT take a few dispatches at most.
  for (int i = 0; i < 8 && harnessPump(); ++i) {
  }
}

void harnessStop() {
  entryShutdown();
  hostSetTickSource(nullptr);
  if (!g_savedDir.empty() && chdir(g_savedDir.c_str()) != 0) {
  }
  g_loopEnded = true;
}

const uint16_t* harnessScreen(int* width, int* height, int* pitchBytes) {
  CSpriteExt* t = grSpriteObject(grGetRenderTarget());
  if (!t) return nullptr;
  const uint16_t* bits = t->surface ? t->surface->bits : t->pixels;
  if (width) *width = t->width;
  if (height) *height = t->height;
  if (pitchBytes) *pitchBytes = t->surface ? t->surface->pitch : t->pitch;
  return bits;
}
