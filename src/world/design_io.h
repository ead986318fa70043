// Checked reading and writing of the design file's binary records: the shared binary cursor
// (little-endian int32 and float fields, strings as an int32 length followed by the bytes,
// counts checked against the bytes left, a nesting guard) with the design file's error texts,
// its name and the state the records are read for. The first problem stops the reader and
// every later read gives zero or null, so records stop early and the caller discards what
// was read.
#pragma once

#include <cstdint>

#include "platform/binio.h"

class CTriggerSystem;

// Nesting of sub-levels and condition children allowed in a design file.
constexpr int DESIGN_MAX_NESTING = 64;

class CDesignReader : public CBinReader {
 public:
  CDesignReader(const unsigned char* data, int size, const char* fileName);

  // An owned heap copy (nameDup) of a string field; null for a length of 0 or less.
  char* ReadString();
  // Reads a string field into nothing.
  void SkipString();
  // Deviation: bytes left after the last record fail the load, as a damaged count ended the records early.
  void ExpectEnd();
  const char* FileName() const { return fileName_; }

  // Run-time fields are applied only when set (the world's loadRuntimeState).
  int runtime = 0;
  // The world the records are read for, or null (held inventory items are kept without one).
  CTriggerSystem* world = nullptr;

 private:
  const char* fileName_;
};

// Named apart from the shared writer so headers can declare it ahead.
class CDesignWriter : public CBinWriter {};

// Reports a damaged design file: a log line and a message box naming the file and offset.
void designReportError(const char* fileName, int offset, const char* what);
