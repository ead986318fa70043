// Byte-level reading and writing of .anm records: owned 8-bit strings, a checked read cursor
// over the whole file in memory (every count and length is compared with the bytes left
// before anything is allocated) and a growable write buffer.
#pragma once

#include <cstdint>
#include <vector>

// Heap copy of a string (null stays null); freed with animStrFree.
char* animStrDup(const char* s);
void animStrFree(char* s);
// Replaces *field by a copy of s, freeing the old text.
void animStrSet(char*& field, const char* s);

// When the path begins with '\', returns a new copy without that character and frees the
// old text; otherwise returns the path itself (null stays null).
char* animStripLeadingBackslash(char* path);

class AnimReader {
 public:
  // Deepest node nesting a file may hold.
  static constexpr int kMaxDepth = 64;

  AnimReader(const uint8_t* data, int size) : data_(data), size_(size < 0 ? 0 : size) {}

  bool ReadInt(int32_t& v);
  bool ReadU32(uint32_t& v);
  bool ReadFloat(float& v);
  // An int32 length L, then L bytes; L <= 0 gives null. The result is owned by the caller.
  bool ReadString(char*& out);
  // True when count records of at least minBytes each can still be in the data; marks the
  // cursor failed otherwise. count <= 0 always fits.
  bool CanHold(int32_t count, int minBytes);

  void Fail(const char* why);
  bool Failed() const { return error_ != nullptr; }
  const char* Error() const { return error_ ? error_ : ""; }
  int Position() const { return pos_; }
  // Where the first failure happened.
  int ErrorPosition() const { return errorPos_; }
  int Remaining() const { return size_ - pos_; }

  int depth = 0;

 private:
  bool take(void* out, int bytes);

  const uint8_t* data_;
  int size_;
  int pos_ = 0;
  const char* error_ = nullptr;
  int errorPos_ = 0;
};

class AnimWriter {
 public:
  void WriteInt(int32_t v);
  void WriteU32(uint32_t v);
  void WriteFloat(float v);
  // Null is written as length 0.
  void WriteString(const char* s);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
