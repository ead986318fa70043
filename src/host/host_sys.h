// The host layer's system services: clock, sleeping, the per-user folder, folders and
// file-name resolution, and message boxes. Nothing above src/host/ talks to the OS for these.
#pragma once

#include <cstdint>
#include <string>

// Milliseconds from an arbitrary start, as a 32-bit counter that wraps like the system's.
uint32_t hostTicks();
// Tests replace the counter to check wrap handling; null restores the real clock.
void hostSetTickSource(uint32_t (*source)());

void hostSleep(uint32_t ms);

// Deviation: the user folder lies under $XDG_DATA_HOME (or $HOME/.local/share), the Linux place for user data.
// No closing separator.
std::string hostUserDataHome();

// Creates one folder level; an existing folder counts as success.
bool hostMakeDir(const char* path);

// Deviation: data paths with backslashes and any letter case are resolved on disk, as Linux names are exact.
// Maps a data path (backslashes, any case) to an existing file on disk. '\' becomes '/';
// when the exact name is missing, every component is matched ignoring ASCII case.
// forWrite: only the folder part must exist; the file name is kept unless a file with
// that name in another case already exists.
std::string hostResolvePath(const char* path, bool forWrite);

// Replaces the file at path by data atomically (temporary file, flush, rename), so a
// crash or a full disk keeps the old contents. Returns the bytes written, or -1.
long hostWriteFileAtomic(const char* resolvedPath, const void* data, size_t bytes);

// Message box flags (the values the game passes).
enum : unsigned {
  HOST_MB_OK = 0x0,
  HOST_MB_OKCANCEL = 0x1,
  HOST_MB_YESNO = 0x4,
  HOST_MB_ICONERROR = 0x10,
  HOST_MB_ICONWARNING = 0x30,
  HOST_MB_ICONINFORMATION = 0x40,
};
enum : int { HOST_IDOK = 1, HOST_IDCANCEL = 2, HOST_IDYES = 6, HOST_IDNO = 7 };

// Shows a message box (UTF-8 texts). Headless runs and tests log it to stderr and answer
// as if the first button were pressed, without blocking.
int hostMessageBox(const char* text, const char* caption, unsigned flags);

// The message-box backend; the video host installs a real dialog when a display exists.
using HostMessageBoxFn = int (*)(const char* text, const char* caption, unsigned flags);
void hostSetMessageBoxBackend(HostMessageBoxFn fn);
// Every message box shown so far is counted; tests read it.
int hostMessageBoxCount();
