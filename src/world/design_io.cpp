#include "world/design_io.h"

#include <cstring>

#include "host/host_sys.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "world/names.h"

CDesignReader::CDesignReader(const unsigned char* data, int size, const char* fileName)
    : data_(data), size_(size < 0 ? 0 : size), fileName_(fileName ? fileName : "") {}

void CDesignReader::Fail(const char* what) {
  if (failed_) return;
  failed_ = true;
  errorOffset_ = pos_;
  strCopyN(error_, what, int(sizeof error_));
}

bool CDesignReader::Take(int bytes, const char* what) {
  if (failed_) return false;
  if (bytes < 0 || bytes > size_ - pos_) {
    Fail(what);
    return false;
  }
  return true;
}

uint32_t CDesignReader::ReadU32() {
  if (!Take(4, "the file ends inside a field")) return 0;
  const unsigned char* p = data_ + pos_;
  pos_ += 4;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int32_t CDesignReader::ReadInt() { return int32_t(ReadU32()); }

float CDesignReader::ReadFloat() {
  uint32_t bits = ReadU32();
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

char* CDesignReader::ReadString() {
  int32_t n = ReadInt();
  if (failed_ || n <= 0) return nullptr;
  if (!Take(n, "a string is longer than the bytes left")) return nullptr;
  char* s = nameDupN(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return s;
}

void CDesignReader::SkipString() {
  char* s = ReadString();
  nameFree(s);
}

int CDesignReader::ReadCount(int minRecordBytes) {
  int32_t n = ReadInt();
  if (failed_ || n <= 0) return 0;
  if (minRecordBytes < 1) minRecordBytes = 1;
  if (n > (size_ - pos_) / minRecordBytes) {
    Fail("a record count is larger than the bytes left can hold");
    return 0;
  }
  return n;
}

bool CDesignReader::Enter() {
  if (failed_) return false;
  if (depth_ >= DESIGN_MAX_NESTING) {
    Fail("records are nested too deeply");
    return false;
  }
  ++depth_;
  return true;
}

void CDesignWriter::WriteU32(uint32_t v) {
  unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  bytes_.insert(bytes_.end(), b, b + 4);
}

void CDesignWriter::WriteInt(int32_t v) { WriteU32(uint32_t(v)); }

void CDesignWriter::WriteFloat(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  WriteU32(bits);
}

void CDesignWriter::WriteString(const char* s) {
  int n = s ? int(std::strlen(s)) : 0;
  WriteInt(n);
  if (n > 0) bytes_.insert(bytes_.end(), s, s + n);
}

void designReportError(const char* fileName, int offset, const char* what) {
  if (g_LogEnabled) logPrintf("ERROR: design file %s is damaged at offset %d: %s\n", fileName, offset, what);
  char text[512];
  strFormat(text, sizeof text, "%s\n%s (offset %d)", fileName, what, offset);
  hostMessageBox(text, "Design file error", HOST_MB_OK | HOST_MB_ICONERROR);
}
