// Thin wrappers over buffered streams with a count of open files, whole-file read and write.
// Paths are data paths: backslashes and any case are accepted (see hostResolvePath).
#pragma once

#include <atomic>
#include <cstdio>

using FileHandle = FILE*;

// Files open through fileOpen and not yet closed. Atomic: the sound thread closes the
// readers of the sounds it deletes while the main thread opens and closes files.
extern std::atomic<int> g_openFileCount;

int fileExists(const char* path);
// Mode 1 "rb", 2 "wb", anything else "r+b".
FileHandle fileOpen(const char* path, int mode);
void fileClose(FileHandle f);
int fileSize(FileHandle f);
int fileRead(FileHandle f, void* buffer, int bytes);
int fileWrite(FileHandle f, const void* buffer, int bytes);
int fileTell(FileHandle f);
int fileSeek(FileHandle f, int position);
// Reads a whole file into a new buffer (owned by the caller, freed with memFree); returns
// its size, 0 when it does not open or is empty (then *out is null).
int fileReadAll(const char* path, unsigned char** out);
// Replaces a whole file; the old contents stay when the write fails part-way.
int fileWriteAll(const char* path, const void* buffer, int bytes);
void fileDumpOpenList();
