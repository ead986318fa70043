// Byte-level reading and writing of .anm records: owned 8-bit strings and the .anm form of
// the shared checked binary cursor (its error texts, strings copied to the heap).
#pragma once

#include <cstdint>

#include "platform/binio.h"

// Heap copy of a string (null stays null); freed with animStrFree.
char* animStrDup(const char* s);
void animStrFree(char* s);
// Replaces *field by a copy of s, freeing the old text.
void animStrSet(char*& field, const char* s);

// When the path begins with '\', returns a new copy without that character and frees the
// old text; otherwise returns the path itself (null stays null).
char* animStripLeadingBackslash(char* path);

class AnimReader : public CBinReader {
 public:
  // Deepest node nesting a file may hold.
  static constexpr int kMaxDepth = 64;

  AnimReader(const uint8_t* data, int size);

  // An int32 length L, then L bytes; L <= 0 gives null. The result is owned by the caller
  // (animStrFree).
  bool ReadString(char*& out);
};

// Named apart from the shared writer so headers can declare it ahead.
class AnimWriter : public CBinWriter {};
