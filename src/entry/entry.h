// The program entry: start-up, the message loop with its idle pass, and exit. The window
// procedure turns window messages into game events. Main thread only.
#pragma once

#include <cstdint>

extern char16_t g_WindowName[256];
extern int g_WindowX, g_WindowY;
extern int g_WindowWidth, g_WindowHeight;
extern int g_AlwaysActive;
extern int g_MinimizeMode;
extern int g_DebugMode;
extern int g_AppActive;
extern uint8_t g_InputReady;

// The program: start-up, message loop, exit. Returns 0 in every case.
int WinMain(int argc, char** argv);

// The stages of WinMain, also run by the test harness.
// Start-up: returns 0 when this copy is to exit at once (another copy runs), 1 otherwise.
int entryStartup();
// Whether the message loop runs (the window exists).
bool entryHasWindow();
// Dispatches every waiting message; returns false once WM_QUIT has been taken.
bool entryDispatchMessages();
// One idle pass: returns 1 when a frame ran, 0 when the inactive application waited.
// mayBlock = false skips the waits and sleeps (the harness steps time itself). After a frame
// the pass waits for the next logic step or the next message (not when presents wait for the
// display's refresh): an unchanged picture is not drawn again.
int entryIdlePass(bool mayBlock);
// The wait the last idle pass chose after its frame, in milliseconds (0: none).
int entryIdleWaitMs();
// Tests: replaces the wait for a message (hostWaitMessage); null restores it.
void entrySetMessageWait(void (*wait)(int ms));
// Exit after the message loop.
void entryShutdown();
// The exit's warnings about sound or graphics left initialised by the game shutdown.
void entryWarnStillInited();

// The window procedure and its message helpers.
uint32_t sysWndProc(void* window, uint32_t message, uint32_t wParam, uint32_t lParam);
uint32_t sysDefWindowProc(void* window, uint32_t message, uint32_t wParam, uint32_t lParam);
// Delivers a message to the window procedure at once (a sent message).
uint32_t sysSendMessage(void* window, uint32_t message, uint32_t wParam, uint32_t lParam);

// The five debug words, in the order they are tested.
extern const char* const g_DebugWords[5];

// Tests: sees every event handed to gameInput, before the game does.
using EntryInputObserver = void (*)(uint32_t code, uint32_t value, uint32_t extra);
void entrySetInputObserver(EntryInputObserver observer);
