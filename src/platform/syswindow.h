// The sys functions of the game window: message boxes, the system cursor, the window title
// and position, the command line, and the buffer of the last typed characters with its word
// match. They act on the one game window (g_hWnd); without a window they do nothing.
#pragma once

#include <cstdint>

extern void* g_hWnd;                 // the game window, null when there is none
extern int g_FullScreen;             // [main] "FullScreen"; later the display's mode
extern uint8_t g_SystemCursorVisible;
extern char g_CursorFile[1024];
constexpr int SYS_TYPED_CHARS = 31;
extern char g_typedText[SYS_TYPED_CHARS + 1];

// Message box types (the host's values).
enum : unsigned { SYS_MB_OK = 0x0, SYS_MB_ICONERROR = 0x10 };
// 8-bit texts (at most 1023 characters each), each byte one character; returns the button.
int sysMessageBox(const char* text, const char* caption, unsigned type);
void sysShowCursor(int show);
void sysSetCursorFile(const char* path);
void sysSetWindowTitle(const char* text);
// Client (screen) coordinates.
void sysSetMousePos(int x, int y);
void sysCenterWindow(void* window);
int sysIsFullScreen();

// The command line (not used by the game).
void sysSetArgs(int argc, char** argv);
int sysArgCount();
void sysArgGet(int index, char* out);

// Drops the keys, characters and mouse clicks that wait in the window's queue: what the player
// pressed while a blocking pass ran is not seen.
void sysDropPendingInput();

void sysTypedCharPush(char c);
// 1 when the typed buffer ends with word, ignoring the case of A to Z.
int sysTypedWordMatch(const char* word);
// Empties the typed buffer (a new run).
void sysTypedReset();

// Latin-1 style widening of 8-bit text to UTF-8 for the host (each byte one character).
void sysWidenToUtf8(const char* text, int maxChars, char* out, int outSize);
