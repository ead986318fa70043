/*
 * Wraps C stdio for data paths, which hostResolvePath turns into real paths, and keeps
 * g_openFileCount: fileOpen raises it for each handle it returns and fileClose lowers it.
 * fileReadAll chains open, size, read and close into one buffer; fileWriteAll bypasses handles and
 * hands the whole buffer to hostWriteFileAtomic.
 */
#include "platform/file.h"

#include <string>

#include "host/host_sys.h"
#include "platform/memory.h"

std::atomic<int> g_openFileCount{0};

int fileExists(const char* path) {
  if (!path || !path[0]) return 0;
  std::string p = hostResolvePath(path, false);
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

FileHandle fileOpen(const char* path, int mode) {
  if (!path || !path[0]) return nullptr;
  const char* m = mode == 1 ? "rb" : mode == 2 ? "wb" : "r+b";
  // Only a write-mode open passes true to hostResolvePath, as fileWriteAll does.
  std::string p = hostResolvePath(path, mode == 2);
  FILE* f = std::fopen(p.c_str(), m);
  // Only successful opens are counted, so the decrement in fileClose, which skips null handles,
  // keeps the count balanced.
  if (f) ++g_openFileCount;
  return f;
}

void fileClose(FileHandle f) {
  if (!f) return;
  std::fclose(f);
  --g_openFileCount;
}

int fileSize(FileHandle f) {
  if (!f) return 0;
  // The size comes from seeking to the end and back, so a later read goes on from the old
  // position.
  long pos = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fseek(f, pos, SEEK_SET);
  return size < 0 ? 0 : int(size);
}

int fileRead(FileHandle f, void* buffer, int bytes) {
  if (!f || !buffer || bytes <= 0) return 0;
  return int(std::fread(buffer, 1, size_t(bytes), f));
}

int fileWrite(FileHandle f, const void* buffer, int bytes) {
  if (!f || !buffer || bytes <= 0) return 0;
  int n = int(std::fwrite(buffer, 1, size_t(bytes), f));
  // Flushed after every write so the bytes leave the stream buffer before the call returns.
  std::fflush(f);
  return n;
}

int fileTell(FileHandle f) { return f ? int(std::ftell(f)) : 0; }

int fileSeek(FileHandle f, int position) {
  if (!f) return 1;
  std::fseek(f, position, SEEK_SET);
  return 0;
}

int fileReadAll(const char* path, unsigned char** out) {
  if (out) *out = nullptr;
  FileHandle f = fileOpen(path, 1);
  if (!f) return 0;
  int size = fileSize(f);
  int got = 0;
  // An empty file or a null out allocates nothing and returns 0, with *out left null.
  if (size > 0 && out) {
    auto* buf = static_cast<unsigned char*>(memAlloc(size_t(size)));
    got = fileRead(f, buf, size);
    if (got <= 0) {
      memFree(buf);
      got = 0;
    } else {
      *out = buf;
    }
  }
  fileClose(f);
  return got;
}

int fileWriteAll(const char* path, const void* buffer, int bytes) {
  if (!path || !path[0]) return 0;
  // Deviation: written beside the old file and renamed over it, so a failed save keeps the old contents.
  std::string p = hostResolvePath(path, true);
  // A byte count of 0 or less writes an empty file; a negative host result becomes 0.
  long n = hostWriteFileAtomic(p.c_str(), bytes > 0 ? buffer : "", bytes > 0 ? size_t(bytes) : 0);
  return n < 0 ? 0 : int(n);
}

void fileDumpOpenList() {}
