#include "app/game.h"

#include "graphics/gr.h"
#include "platform/settings.h"
#include "platform/syswindow.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "sound/snd.h"

int g_GameInited = 0;
int g_GameQuit = 0;
float g_FrameAccumulator = 0.0f;
int g_MouseX = 0, g_MouseY = 0;

namespace {

// One fixed logic step of GAME_STEP_MS.
void gameStep() {}

void gameDraw() {
  int w = 0, h = 0, bpp = 0, fs = 0;
  grGetMode(w, h, bpp, fs);
  if (w > 0 && h > 0) grFillRect(0, 0, w, h, 0xFF000000u);
}

}  // namespace

int gameInit() {
  int xs = 0, ys = 0, fullScreen = 0;
  gameIniGetInt("main", "xs", &xs);
  gameIniGetInt("main", "ys", &ys);
  gameIniGetInt("main", "fullscreen", &fullScreen);
  grInit(xs, ys, 16, fullScreen, nullptr);
  sndInit(nullptr);
  g_FrameAccumulator = 0.0f;
  g_GameQuit = 0;
  g_GameInited = 1;
  return 1;
}

int gameInput(uint32_t code, uint32_t value, uint32_t extra) {
  (void)value;
  if (!g_GameInited) return 0;
  // Only key down (256), key up (257), characters (258) and mouse moves (512) are routed;
  // the mouse position of a move is kept for the cursor.
  if (code == 512) {
    g_MouseX = packedX(extra);
    g_MouseY = packedY(extra);
  }
  return 0;
}

int gameFrame() {
  if (g_GameQuit) return 1;
  if (!g_GameInited) return 0;
  float dt = timerGetDelta();
  if (dt > GAME_MAX_FRAME_MS) dt = GAME_MAX_FRAME_MS;
  g_FrameAccumulator += dt;
  while (g_FrameAccumulator >= 0.0f) {
    gameStep();
    g_FrameAccumulator -= GAME_STEP_MS;
  }
  gameDraw();
  grFlip();
  return 0;
}

void gameDone() {
  g_GameInited = 0;
  sndDone();
  grDone();
}
