/*
 * Copies, frees and swaps owned 8-bit strings on the platform heap, and decodes .anm strings for
 * AnimReader. animStrSet replaces a field with a copy. animStripLeadingBackslash trims a path.
 * ReadString turns a length-prefixed byte run into a terminated heap string.
 */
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
  // The copy is made before the old text is freed, so s may point at field's own text and still be
  // read intact.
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

namespace {

const BinReadTexts kAnimTexts = {"unexpected end of data", "string length beyond the end of data",
                                 "record count beyond the end of data", "nodes nested too deep"};

}  // namespace

AnimReader::AnimReader(const uint8_t* data, int size) : CBinReader(data, size, kAnimTexts, kMaxDepth) {}

bool AnimReader::ReadString(char*& out) {
  out = nullptr;
  const char* bytes;
  int n;
  if (!ReadStringBytes(bytes, n)) return false;
  // A zero or negative length is still a success and leaves out null, so an absent name reads as
  // null rather than as an empty string.
  if (n <= 0) return true;
  char* s = static_cast<char*>(memAlloc(size_t(n) + 1));
  std::memcpy(s, bytes, size_t(n));
  s[n] = 0;
  out = s;
  return true;
}
