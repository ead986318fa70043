// The game shell: start-up, input routing, one frame of fixed 25 ms logic steps, shutdown.
#pragma once

#include <cstdint>

// Frames run only while set (set by gameInit, cleared by gameDone).
extern int g_GameInited;
// Set to end the game: the next frame reports it and the main loop closes the window.
extern int g_GameQuit;
// Milliseconds of game time not yet stepped (below 0 once a step ran ahead).
extern float g_FrameAccumulator;
// The last mouse position (screen coordinates).
extern int g_MouseX, g_MouseY;

// Length of one logic step and the most time one frame may step, in milliseconds.
constexpr float GAME_STEP_MS = 25.0f;
constexpr float GAME_MAX_FRAME_MS = 50.0f;

int gameInit();
// code 256 key down, 257 key up, 258 character, 512 mouse move (position in extra); the
// other codes are ignored. Returns 1 when a screen used the event.
int gameInput(uint32_t code, uint32_t value, uint32_t extra);
// Returns 1 when a quit was requested, otherwise steps, draws, presents and returns 0.
int gameFrame();
void gameDone();
