/*
 * Reads values from a byte buffer and writes them to a growing byte vector; both sides use the
 * same length-prefixed string format. The reader's failure is sticky: the first error records its
 * offset and message, and every later read returns false or 0. A caller can therefore check once,
 * after a run of reads.
 */
#include "platform/binio.h"

#include <cstring>

#include "platform/strings.h"

CBinReader::CBinReader(const uint8_t* data, int size, const BinReadTexts& texts, int maxDepth)
    : data_(data), size_(size < 0 || !data ? 0 : size), maxDepth_(maxDepth), texts_(texts) {}

void CBinReader::Fail(const char* what) {
  if (failed_) return;
  failed_ = true;
  errorOffset_ = pos_;
  strCopyN(error_, what ? what : "", int(sizeof error_));
}

bool CBinReader::take(int bytes, const char* what) {
  if (failed_) return false;
  // Comparing with the bytes left avoids overflowing pos_ + bytes; with size 10 and pos 8, taking
  // 4 fails because 4 > 2.
  if (bytes < 0 || bytes > size_ - pos_) {
    Fail(what);
    return false;
  }
  return true;
}

bool CBinReader::ReadU32(uint32_t& v) {
  if (!take(4, texts_.truncated)) return false;
  v = binLoad32(data_ + pos_);
  pos_ += 4;
  return true;
}

bool CBinReader::ReadInt(int32_t& v) {
  uint32_t u;
  if (!ReadU32(u)) return false;
  v = int32_t(u);
  return true;
}

bool CBinReader::ReadFloat(float& v) {
  uint32_t u;
  if (!ReadU32(u)) return false;
  std::memcpy(&v, &u, 4);
  return true;
}

uint32_t CBinReader::ReadU32() {
  uint32_t v = 0;
  ReadU32(v);
  return v;
}

int32_t CBinReader::ReadInt() { return int32_t(ReadU32()); }

float CBinReader::ReadFloat() {
  float v = 0.0f;
  ReadFloat(v);
  return v;
}

bool CBinReader::ReadStringBytes(const char*& bytes, int& n) {
  bytes = nullptr;
  n = 0;
  int32_t len;
  if (!ReadInt(len)) return false;
  // A zero or negative length yields a null pointer and still succeeds; the returned bytes point
  // into the buffer and have no terminator.
  if (len <= 0) return true;
  if (!take(len, texts_.longString)) return false;
  bytes = reinterpret_cast<const char*>(data_ + pos_);
  n = len;
  pos_ += len;
  return true;
}

bool CBinReader::CanHold(int32_t count, int minBytes) {
  if (failed_) return false;
  if (count <= 0) return true;
  if (minBytes < 1) minBytes = 1;
  // The product is taken in 64 bits. A count of 1000000 records of at least 8 bytes needs 8000000
  // bytes left, or the count is refused.
  if (int64_t(count) * minBytes > int64_t(size_ - pos_)) {
    Fail(texts_.bigCount);
    return false;
  }
  return true;
}

int CBinReader::ReadCount(int minRecordBytes) {
  int32_t n = ReadInt();
  if (failed_ || n <= 0) return 0;
  return CanHold(n, minRecordBytes) ? n : 0;
}

bool CBinReader::Enter() {
  if (failed_) return false;
  if (depth_ >= maxDepth_) {
    Fail(texts_.tooDeep);
    return false;
  }
  ++depth_;
  return true;
}

void CBinWriter::WriteU32(uint32_t v) {
  // Low byte first.
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  bytes_.insert(bytes_.end(), b, b + 4);
}

void CBinWriter::WriteInt(int32_t v) { WriteU32(uint32_t(v)); }

void CBinWriter::WriteFloat(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  WriteU32(u);
}

void CBinWriter::WriteString(const char* s) {
  int32_t n = s ? int32_t(std::strlen(s)) : 0;
  WriteInt(n);
  if (n > 0) bytes_.insert(bytes_.end(), s, s + n);
}
