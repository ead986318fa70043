// Runs the program in-process for tests: start-up in a chosen working folder, scripted input
// through the host's event path, frames on a stepped clock (no sleeping), the screen memory,
// and shutdown.
#pragma once

#include <cstdint>

// Changes to workDir (which holds game.ini), replaces the clock by a stepped one and runs
// the start-up. Returns the start-up's result (0: another copy runs).
int harnessStart(const char* workDir);
// Advances the stepped clock.
void harnessAdvance(uint32_t ms);
// Dispatches the waiting messages; false once the message loop has ended.
bool harnessPump();
// Advances the clock by ms, dispatches messages and runs one idle pass. Returns 1 when a
// frame ran, 0 when the inactive game skipped it, -1 when the loop has ended.
int harnessFrame(uint32_t ms = 25);
// Runs the main loop as the program does until the stepped clock has gone ms milliseconds
// past now (a pass at that very time included): each wait of the loop for the next logic
// step or message advances the clock by its timeout, as nothing arrives meanwhile. Returns
// the number of idle passes, -1 when the loop ended.
int harnessRunFor(uint32_t ms);
// Asks the window to close (as its close button does) and dispatches until the loop ends.
void harnessClose();
// Runs the exit, restores the clock and the working folder.
void harnessStop();
// The screen memory (the render target's RGB565 pixels); null when there is none.
const uint16_t* harnessScreen(int* width, int* height, int* pitchBytes);
