/*
 * Forwards the sys window calls to the host layer, widening 8-bit text to UTF-8 first for message
 * boxes and the window title. It also keeps a little state of its own: the cursor visibility (so
 * repeated show or hide requests skip the host), the cursor file name, the stored command line,
 * and a rolling buffer of the last typed characters whose tail is matched against words.
 */
#include "platform/syswindow.h"

#include <cstring>

#include "host/host_sys.h"
#include "host/host_video.h"
#include "host/host_window.h"
#include "platform/strings.h"

void* g_hWnd = nullptr;
int g_FullScreen = 0;
uint8_t g_SystemCursorVisible = 1;
char g_CursorFile[1024] = {};
char g_typedText[SYS_TYPED_CHARS + 1] = {};

namespace {
int g_argc = 0;
char** g_argv = nullptr;
}  // namespace

// Bytes below 0x80 are copied as they are, and higher bytes become two, e.g. 0xE9 gives 0xC3 0xA9.
// Copying stops before a character that would not fit with the terminator, so out ends in NUL
// whenever outSize is positive.
void sysWidenToUtf8(const char* text, int maxChars, char* out, int outSize) {
  int n = 0;
  if (!out || outSize <= 0) return;
  for (int i = 0; text && text[i] && i < maxChars; ++i) {
    unsigned char c = (unsigned char)text[i];
    if (c < 0x80) {
      if (n + 1 >= outSize) break;
      out[n++] = char(c);
    } else {
      if (n + 2 >= outSize) break;
      out[n++] = char(0xC0 | (c >> 6));
      out[n++] = char(0x80 | (c & 0x3F));
    }
  }
  out[n] = '\0';
}

int sysMessageBox(const char* text, const char* caption, unsigned type) {
  char t[2048], c[2048];
  // Each byte can take two output bytes, so 1023 characters need at most 2047 bytes with the
  // terminator.
  sysWidenToUtf8(text, 1023, t, sizeof t);
  sysWidenToUtf8(caption, 1023, c, sizeof c);
  return hostMessageBox(t, c, type);
}

void sysDropPendingInput() { hostDropPendingInput(); }

void sysShowCursor(int show) {
  if (uint8_t(show) == g_SystemCursorVisible) return;
  g_SystemCursorVisible = uint8_t(show);
  hostShowCursor(show != 0);
}

void sysSetCursorFile(const char* path) {
  strCopyN(g_CursorFile, path ? path : "", sizeof g_CursorFile);
  if (!hostSetCursorFile(g_CursorFile)) hostSetArrowCursor();
}

void sysSetWindowTitle(const char* text) {
  char t[4096];
  sysWidenToUtf8(text, 1039, t, sizeof t);
  hostSetWindowTitle(t);
}

void sysSetMousePos(int x, int y) { hostWarpMouse(x, y); }

void sysCenterWindow(void* window) {
  if (window && window == hostWindowHandle()) hostCenterWindow();
}

// While the window exists its mode is the display's current one (the options switch it).
int sysIsFullScreen() { return hostHasWindow() ? hostIsFullScreen() : g_FullScreen; }

void sysSetArgs(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
}

int sysArgCount() { return g_argc; }

void sysArgGet(int index, char* out) {
  if (!out) return;
  out[0] = '\0';
  if (index < 0 || index >= g_argc || !g_argv || !g_argv[index]) return;
  std::strcpy(out, g_argv[index]);
}

void sysTypedCharPush(char c) {
  // Drops the oldest character and puts c last; NULs stay in front until 31 characters have been
  // pushed.
  std::memmove(g_typedText, g_typedText + 1, SYS_TYPED_CHARS - 1);
  g_typedText[SYS_TYPED_CHARS - 1] = c;
  g_typedText[SYS_TYPED_CHARS] = '\0';
}

int sysTypedWordMatch(const char* word) {
  if (!word || !word[0]) return 0;
  size_t len = std::strlen(word);
  if (len > size_t(SYS_TYPED_CHARS)) return 0;
  // Compares the last len characters, e.g. "god" matches a buffer ending in "xGOD".
  return StrCmpNoCase(g_typedText + SYS_TYPED_CHARS - len, word) == 0 ? 1 : 0;
}

void sysTypedReset() { std::memset(g_typedText, 0, sizeof g_typedText); }
