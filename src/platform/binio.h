// Checked reading and writing of little-endian binary records: int32, uint32 and float fields
// and strings stored as an int32 length followed by the bytes. The reader is a cursor over a
// whole file in memory that knows the bytes left: record counts and string lengths are
// compared with them before anything is allocated, the first problem (a truncated field, an
// impossible count or length, too deep a nesting) stops it and remembers the offset, and
// every later read fails (value reads give 0), so records stop early.
#pragma once

#include <cstdint>
#include <vector>

// Little-endian values at p.
inline uint16_t binLoad16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t binLoad32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The error texts a reader reports; each file format words its own.
struct BinReadTexts {
  const char* truncated;  // a field runs past the end of the data
  const char* longString;  // a string length beyond the bytes left
  const char* bigCount;  // a record count the bytes left cannot hold
  const char* tooDeep;  // nesting past the limit
};

class CBinReader {
 public:
  CBinReader(const uint8_t* data, int size, const BinReadTexts& texts, int maxDepth);

  // Value reads: 0 once the reader has failed.
  uint32_t ReadU32();
  int32_t ReadInt();
  float ReadFloat();
  // Reads that leave v as it was and answer false once the reader has failed.
  bool ReadU32(uint32_t& v);
  bool ReadInt(int32_t& v);
  bool ReadFloat(float& v);
  // A string field: its bytes inside the data (n is 0 for a length of 0 or less), not
  // terminated. False when the reader failed.
  bool ReadStringBytes(const char*& bytes, int& n);
  // True when count records of at least minBytes each (1 or more) can still be in the data;
  // fails the reader otherwise. A count of 0 or less always fits.
  bool CanHold(int32_t count, int minBytes);
  // A record count read and checked with CanHold: 0 for a count of 0 or less or a failure.
  int ReadCount(int minRecordBytes);
  // Deviation: nesting guard for recursive records: false (and the reader failed) when too deep.
  bool Enter();
  void Leave() { --depth_; }

  // Stops the reader at the current offset; only the first failure is kept.
  void Fail(const char* what);
  bool Ok() const { return !failed_; }
  bool Failed() const { return failed_; }
  // The first failure's text ("" while none) and offset (-1 while none).
  const char* Error() const { return error_; }
  int ErrorOffset() const { return errorOffset_; }
  int Offset() const { return pos_; }
  int Left() const { return size_ - pos_; }

 private:
  bool take(int bytes, const char* what);

  const uint8_t* data_;
  int size_;
  int pos_ = 0;
  int depth_ = 0;
  int maxDepth_;
  BinReadTexts texts_;
  bool failed_ = false;
  char error_[128] = {};
  int errorOffset_ = -1;
};

class CBinWriter {
 public:
  void WriteU32(uint32_t v);
  void WriteInt(int32_t v);
  void WriteFloat(float v);
  // Length and bytes; a null or empty string is written as length 0.
  void WriteString(const char* s);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
