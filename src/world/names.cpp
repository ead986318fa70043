/*
 * Heap copies of narrow and wide strings made with new[]. The free functions use delete[] and also
 * null the caller's pointer. Empty input yields null rather than an empty copy.
 */
#include "world/names.h"

char* nameDup(const char* s) {
  if (nameEmpty(s)) return nullptr;
  return nameDupN(s, int(std::strlen(s)));
}

char* nameDupN(const char* s, int n) {
  if (n <= 0) return nullptr;
  char* copy = new char[size_t(n) + 1];
  std::memcpy(copy, s, size_t(n));
  copy[n] = '\0';
  return copy;
}

void nameFree(char*& s) {
  delete[] s;
  s = nullptr;
}

char16_t* wideDup(const char16_t* s) {
  if (s == nullptr || s[0] == 0) return nullptr;
  size_t n = 0;
  while (s[n] != 0) ++n;
  char16_t* copy = new char16_t[n + 1];
  std::memcpy(copy, s, (n + 1) * sizeof(char16_t));
  return copy;
}

void wideFree(char16_t*& s) {
  delete[] s;
  s = nullptr;
}

// The copy is made before the delete, so s may point into the old field.
void nameSet(char*& field, const char* s) {
  char* copy = nameDup(s);
  delete[] field;
  field = copy;
}
