// The game shell: start-up, input routing, one frame of fixed 25 ms logic steps, shutdown,
// and the application globals through which the screens, the tips and the cursor meet.
#pragma once

#include <cstdint>

class UIWnd;
class UIAppRoot;
class UIGame;
class UIGamePuzzle;
class cTips;
class CCursor;

extern UIAppRoot* g_AppRoot;
// The desktop root: an invisible window the game screens offer events to before the world.
extern UIWnd* g_Desktop;
extern UIGame* g_GameScreen;
extern UIGamePuzzle* g_PuzzleScreen;
extern cTips g_Tips;
extern CCursor* g_Cursor;
// Frames run only while set (set last by gameInit).
extern uint8_t g_GameInitialised;
// Set by gameQuit, never cleared: the next frame reports it and the main loop ends.
extern uint8_t g_GameQuit;
// Milliseconds of game time not yet stepped (below 0 once a step ran ahead).
extern float g_FrameAccumulator;
// The next frame draws (set by gameRedraw and gameInit, cleared by the drawing frame).
extern uint8_t g_FrameRedraw;

// Length of one logic step and the most time one frame may step, in milliseconds.
constexpr float GAME_STEP_MS = 25.0f;
constexpr float GAME_MAX_FRAME_MS = 50.0f;

// The game's messages, as the window procedure hands them to gameInput; gameInput routes the
// key, character and mouse-move messages. Mouse buttons come as GAME_MSG_KEYDOWN / KEYUP with
// the key codes UI_KEY_MOUSE_*. GAME_MSG_NONCLIENT carries GAME_NONCLIENT_CURSOR with 1 when
// the cursor comes over the window and 0 when it goes over its frame.
enum : uint32_t {
  GAME_MSG_NONCLIENT = 0,
  GAME_MSG_ACTIVATE = 0x1C,
  GAME_MSG_KEYDOWN = 0x100,
  GAME_MSG_KEYUP = 0x101,
  GAME_MSG_CHAR = 0x102,
  GAME_MSG_MOUSEMOVE = 0x200,
  GAME_MSG_MOUSEWHEEL = 0x20A,
};
enum : uint32_t { GAME_NONCLIENT_CURSOR = 3 };

// Returns the new screen stack (null when it could not be made).
UIAppRoot* gameInit();
// Routes one message to the screen stack; the handler's result (0 for other messages).
int gameInput(uint32_t message, uint32_t wParam, uint32_t lParam);
// Returns 1 when the game is to end, else runs the logic steps that are due and returns 0.
// The frame is drawn and presented only when a step ran or gameRedraw asked for it, so an
// unchanged picture is not drawn again.
int gameFrame();
// The next frame draws even when no step runs (an event arrived, or every frame is to draw).
void gameRedraw();
// Milliseconds until the next logic step is due; 0 when one is due now.
int gameMsToNextStep();
void gameDone();
void gameQuit();

// Replaces every window of the desktop root by window (none when null); returns 1.
int desktopSetWindow(UIWnd* window);
// Adds the new window (when not null), then removes the old one; returns 1.
int desktopSwapWindow(UIWnd* oldWindow, UIWnd* newWindow);
