#include "animation/anim_io.h"

#include <cstring>

#include "platform/memory.h"

char* animStrDup(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s);
  char* copy = static_cast<char*>(memAlloc(n + 1));
  std::memcpy(copy, s, n + 1);
  return copy;
}

void animStrFree(char* s) {
  if (s) memFree(s);
}

void animStrSet(char*& field, const char* s) {
  char* copy = animStrDup(s);
  animStrFree(field);
  field = copy;
}

char* animStripLeadingBackslash(char* path) {
  if (!path || path[0] != '\\') return path;
  char* copy = animStrDup(path + 1);
  animStrFree(path);
  return copy;
}

bool AnimReader::take(void* out, int bytes) {
  if (error_) return false;
  if (bytes > Remaining()) {
    Fail("unexpected end of data");
    return false;
  }
  std::memcpy(out, data_ + pos_, size_t(bytes));
  pos_ += bytes;
  return true;
}

bool AnimReader::ReadU32(uint32_t& v) {
  uint8_t b[4];
  if (!take(b, 4)) return false;
  v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

bool AnimReader::ReadInt(int32_t& v) {
  uint32_t u;
  if (!ReadU32(u)) return false;
  v = int32_t(u);
  return true;
}

bool AnimReader::ReadFloat(float& v) {
  uint32_t u;
  if (!ReadU32(u)) return false;
  std::memcpy(&v, &u, 4);
  return true;
}

bool AnimReader::ReadString(char*& out) {
  out = nullptr;
  int32_t len;
  if (!ReadInt(len)) return false;
  if (len <= 0) return true;
  if (len > Remaining()) {
    Fail("string length beyond the end of data");
    return false;
  }
  char* s = static_cast<char*>(memAlloc(size_t(len) + 1));
  std::memcpy(s, data_ + pos_, size_t(len));
  s[len] = 0;
  pos_ += len;
  out = s;
  return true;
}

bool AnimReader::CanHold(int32_t count, int minBytes) {
  if (error_) return false;
  if (count <= 0) return true;
  if (int64_t(count) * minBytes > int64_t(Remaining())) {
    Fail("record count beyond the end of data");
    return false;
  }
  return true;
}

void AnimReader::Fail(const char* why) {
  if (error_) return;
  error_ = why;
  errorPos_ = pos_;
}

void AnimWriter::WriteU32(uint32_t v) {
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  bytes_.insert(bytes_.end(), b, b + 4);
}

void AnimWriter::WriteInt(int32_t v) { WriteU32(uint32_t(v)); }

void AnimWriter::WriteFloat(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  WriteU32(u);
}

void AnimWriter::WriteString(const char* s) {
  int32_t len = s ? int32_t(std::strlen(s)) : 0;
  WriteInt(len);
  if (len > 0) bytes_.insert(bytes_.end(), s, s + len);
}
