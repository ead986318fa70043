// Checked reading and writing of the design file's binary records: little-endian int32 and
// float fields and strings as an int32 length followed by the bytes. The reader is a cursor
// that knows the bytes left; the first problem (a truncated field, an impossible count or
// length, too deep a nesting) stops it, remembers the offset, and every later read gives
// zero or null, so records stop early and the caller discards what was read.
#pragma once

#include <cstdint>
#include <vector>

class CTriggerSystem;

// Nesting of sub-levels and condition children allowed in a design file.
constexpr int DESIGN_MAX_NESTING = 64;

class CDesignReader {
 public:
  CDesignReader(const unsigned char* data, int size, const char* fileName);

  int32_t ReadInt();
  float ReadFloat();
  uint32_t ReadU32();
  // An owned heap copy (nameDup) of a string field; null for a length of 0 or less.
  char* ReadString();
  // Reads a string field into nothing.
  void SkipString();
  // A record count: 0 for a count of 0 or less; a count that the bytes left cannot hold,
  // at minRecordBytes or more each, fails the reader and gives 0.
  int ReadCount(int minRecordBytes);
  // Nesting guard for recursive records: false (and the reader failed) when too deep.
  bool Enter();
  void Leave() { --depth_; }

  bool Ok() const { return !failed_; }
  void Fail(const char* what);
  int Offset() const { return pos_; }
  int Left() const { return size_ - pos_; }
  const char* FileName() const { return fileName_; }
  const char* Error() const { return error_; }
  int ErrorOffset() const { return errorOffset_; }

  // Run-time fields are applied only when set (the world's loadRuntimeState).
  int runtime = 0;
  // The world the records are read for, or null (held inventory items are kept without one).
  CTriggerSystem* world = nullptr;

 private:
  bool Take(int bytes, const char* what);

  const unsigned char* data_;
  int size_;
  int pos_ = 0;
  int depth_ = 0;
  bool failed_ = false;
  const char* fileName_;
  char error_[128] = {};
  int errorOffset_ = -1;
};

class CDesignWriter {
 public:
  void WriteInt(int32_t v);
  void WriteFloat(float v);
  void WriteU32(uint32_t v);
  // Length and bytes; a null or empty string is written as length 0.
  void WriteString(const char* s);

  const std::vector<unsigned char>& Bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

// Reports a damaged design file: a log line and a message box naming the file and offset.
void designReportError(const char* fileName, int offset, const char* what);
