// Owned name strings and the name-ordered lists of the design data. Names are compared as
// exact bytes (unsigned, case matters): never by locale.
#pragma once

#include <cstring>

// A heap copy of s (new[]); null for a null or empty s.
char* nameDup(const char* s);
// A heap copy of n bytes plus a terminator; null for n of 0 or less.
char* nameDupN(const char* s, int n);
void nameFree(char*& s);
char16_t* wideDup(const char16_t* s);
void wideFree(char16_t*& s);
// Replaces an owned string by a copy of s.
void nameSet(char*& field, const char* s);

inline bool nameEmpty(const char* s) { return s == nullptr || s[0] == '\0'; }
// Byte order of two zero-terminated strings (as unsigned bytes).
inline int nameCmp(const char* a, const char* b) { return std::strcmp(a, b); }
// Both present and byte-equal.
inline bool nameEq(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Binary search over a list sorted by name. nameAt(i) gives the name of entry i, or null for
// a missing entry. A missing entry or an empty name met on the way ends the search; a probe
// that repeats or leaves the list ends it too. Returns the index or -1.
template <class NameAt>
int nameBinarySearch(int count, NameAt nameAt, const char* key) {
  if (nameEmpty(key) || count <= 0) return -1;
  int lo = 0;
  int hi = count - 1;
  int prev = -1;
  int probe = (lo + hi) / 2;
  for (;;) {
    if (probe < 0 || probe >= count || probe == prev) return -1;
    const char* name = nameAt(probe);
    if (nameEmpty(name)) return -1;
    int c = nameCmp(key, name);
    if (c == 0) return probe;
    if (c > 0) {
      lo = probe;
      if (hi - lo < 2) lo = hi;
    } else {
      hi = probe;
      if (hi - lo < 2) hi = lo;
    }
    prev = probe;
    probe = (lo + hi) / 2;
  }
}

// Bubble sort by name: up to count - 1 passes over neighbouring pairs, swapping pairs in
// descending order; a pair where either name is missing or empty stays as it is. A pass
// that swaps nothing leaves every later pass nothing to swap, so the sort stops there (the
// same order; sorted lists cost one pass).
template <class NameAt, class Swap>
void nameBubbleSort(int count, NameAt nameAt, Swap swap) {
  for (int pass = 0; pass < count - 1; ++pass) {
    bool swapped = false;
    for (int i = 0; i + 1 < count; ++i) {
      const char* a = nameAt(i);
      const char* b = nameAt(i + 1);
      if (nameEmpty(a) || nameEmpty(b)) continue;
      if (nameCmp(a, b) > 0) {
        swap(i, i + 1);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}
