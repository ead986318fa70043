/*
 * Provides byte-string, path and UTF-16 helpers, with case folding limited to ASCII letters and
 * both '/' and '\\' treated as separators. Number parsing and formatting run with the "C" locale
 * selected on the calling thread, so the decimal point is '.' whatever the process locale.
 */
#include "platform/strings.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

inline unsigned char upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
inline unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }
inline bool isSep(char c) { return c == '\\' || c == '/'; }

locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

// Runs fn with the "C" locale selected for this thread.
template <class F>
auto withCLocale(F fn) {
  // The thread's previous locale is put back after fn returns.
  locale_t old = uselocale(cLocale());
  auto r = fn();
  uselocale(old);
  return r;
}

}  // namespace

const char* strCopyN(char* dst, const char* src, int limit) {
  if (!dst || !src) return src;
  if (limit <= 0) return src;
  int i = 0;
  // Copies at most limit - 1 bytes and always terminates when limit is positive. The return points
  // at the first byte not copied, so "hello" with limit 3 gives "he" and a pointer to "llo".
  for (; i < limit - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return src + i;
}

int strLength(const char* s) { return s ? int(std::strlen(s)) : 0; }

void strAppend(char* dst, const char* src) {
  if (!dst || !src) return;
  strCopyN(dst + std::strlen(dst), src, 65535);
}

int StrCmpNoCase(const char* a, const char* b) {
  if (!a || !b) return 1;
  for (;; ++a, ++b) {
    // Bytes compare as signed char, so bytes above 0x7F sort before ASCII.
    signed char ca = (signed char)upper((unsigned char)*a);
    signed char cb = (signed char)upper((unsigned char)*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

// Each byte is zero-extended to one unit; no decoding is done.
void StrWiden(const char* src, char16_t* dst) {
  if (!src || !dst) return;
  while (*src) *dst++ = char16_t((unsigned char)*src++);
  *dst = 0;
}

char* strToLower(char* s) {
  if (!s) return s;
  for (char* p = s; *p; ++p) *p = char(lower((unsigned char)*p));
  return s;
}

const char* pathFileName(const char* path) {
  if (!path || !path[0]) return nullptr;
  const char* last = nullptr;
  for (const char* p = path; *p; ++p)
    if (isSep(*p)) last = p;
  if (!last) return path;
  // A path ending in a separator has no file name and gives null; "a/b.txt" gives "b.txt".
  if (!last[1]) return nullptr;
  return last + 1;
}

char* pathDirectory(const char* path, char* out) {
  if (!path || !path[0] || !out) return nullptr;
  size_t n = std::strlen(path);
  if (isSep(path[n - 1])) return nullptr;
  const char* last = nullptr;
  for (const char* p = path; *p; ++p)
    if (isSep(*p)) last = p;
  if (!last) {
    out[0] = 0;
    return out;
  }
  // The directory is everything before the last separator, so "a\\b\\c.txt" gives "a\\b". memmove
  // lets out be path itself.
  size_t len = size_t(last - path);
  std::memmove(out, path, len);
  out[len] = 0;
  return out;
}

char* pathChangeExt(const char* path, const char* ext, char* out) {
  if (!path || !out) return out;
  if (out != path) std::memmove(out, path, std::strlen(path) + 1);
  if (!ext) return out;
  char* lastSep = nullptr;
  char* lastDot = nullptr;
  for (char* p = out; *p; ++p) {
    if (isSep(*p)) lastSep = p;
    if (*p == '.') lastDot = p;
  }
  // A dot counts only after the last separator: "a.b" with "png" gives "a.png", while "d.x/f"
  // gains ".png". out needs room for the longer result.
  if (lastDot && (!lastSep || lastDot > lastSep)) {
    std::strcpy(lastDot + 1, ext);
  } else {
    std::strcat(out, ".");
    std::strcat(out, ext);
  }
  return out;
}

int pathCompare(const char* a, const char* b) {
  if (!a || !b) return 1;
  for (;; ++a, ++b) {
    unsigned char ca = lower((unsigned char)*a), cb = lower((unsigned char)*b);
    if (ca == '/') ca = '\\';
    if (cb == '/') cb = '\\';
    // Equality only: the result is 0 or 1, never an order.
    if (ca != cb) return 1;
    if (!ca) return 0;
  }
}

void wstrCopy(char16_t* dst, const char16_t* src) {
  if (!dst || !src) return;
  while ((*dst++ = *src++) != 0) {
  }
}

int wstrLen(const char16_t* s) {
  if (!s) return 0;
  int n = 0;
  while (s[n]) ++n;
  return n;
}

int wstrCmp(const char16_t* a, const char16_t* b) {
  if (!a || !b) return 1;
  for (;; ++a, ++b) {
    if (*a != *b) return uint16_t(*a) < uint16_t(*b) ? -1 : 1;
    if (!*a) return 0;
  }
}

const char16_t* wstrFind(const char16_t* haystack, const char16_t* needle) {
  // An empty needle finds nothing.
  if (!haystack || !needle || !needle[0]) return nullptr;
  int hl = wstrLen(haystack), nl = wstrLen(needle);
  for (int i = 0; i + nl <= hl; ++i) {
    int j = 0;
    while (j < nl && haystack[i + j] == needle[j]) ++j;
    if (j == nl) return haystack + i;
  }
  return nullptr;
}

void wstrAppend(char16_t* dst, const char16_t* src) {
  if (!dst || !src) return;
  wstrCopy(dst + wstrLen(dst), src);
}

// Debug output is discarded.
void dbgPrintf(const char*, ...) {}

int strToInt(const char* s) {
  if (!s) return 0;
  // Text that does not start with a number gives 0.
  return withCLocale([&] { return int(std::strtol(s, nullptr, 10)); });
}

double strToDouble(const char* s) {
  if (!s) return 0.0;
  return withCLocale([&] { return std::strtod(s, nullptr); });
}

int strFormatV(char* out, size_t size, const char* format, va_list args) {
  return withCLocale([&] { return std::vsnprintf(out, size, format, args); });
}

// Returns vsnprintf's count, which is the full length even when the output was cut to size - 1
// characters.
int strFormat(char* out, size_t size, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = strFormatV(out, size, format, ap);
  va_end(ap);
  return r;
}
