// Byte strings, UTF-16 strings and path helpers. 8-bit text is NUL-terminated bytes;
// UTF-16 text is char16_t. Numbers are read and printed in the "C" locale.
#pragma once

#include <cstdarg>
#include <cstddef>

const char* strCopyN(char* dst, const char* src, int limit);
int strLength(const char* s);
void strAppend(char* dst, const char* src);
int StrCmpNoCase(const char* a, const char* b);
void StrWiden(const char* src, char16_t* dst);
char* strToLower(char* s);

const char* pathFileName(const char* path);
char* pathDirectory(const char* path, char* out);
char* pathChangeExt(const char* path, const char* ext, char* out);
int pathCompare(const char* a, const char* b);

void wstrCopy(char16_t* dst, const char16_t* src);
int wstrLen(const char16_t* s);
int wstrCmp(const char16_t* a, const char16_t* b);
const char16_t* wstrFind(const char16_t* haystack, const char16_t* needle);
void wstrAppend(char16_t* dst, const char16_t* src);

void dbgPrintf(const char* format, ...);

// Locale-independent number conversions (atoi/atof/printf behave as in the "C" locale).
int strToInt(const char* s);
double strToDouble(const char* s);
int strFormat(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int strFormatV(char* out, size_t size, const char* format, va_list args);
