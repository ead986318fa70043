// The ini engine: keeps the raw text of the last ten files read, finds sections and keys in
// that text ignoring case, and hands results back in a ring of four 2048-byte buffers (a
// result stays valid for the next three calls). A value beginning with '#' names a text in
// data\translation.ini. Main thread only.
#pragma once

#include <cstdint>

#include "platform/array.h"

struct IniSectionRef {
  int32_t position;  // text position (in characters) of the section body
  char name[28];
};

struct IniCacheEntry {
  char path[256];
  unsigned char* text;  // the file's bytes exactly as read, no terminator
  int32_t size;         // bytes
  uint8_t utf16;        // FF FE byte order mark
  uint8_t unsaved;      // an edit whose save failed: the next write saves it in any case
  CArray<IniSectionRef> sections;
};

constexpr int INI_CACHE_SLOTS = 10;
constexpr int INI_RESULT_SLOTS = 4;
constexpr int INI_RESULT_BYTES = 2048;
constexpr int INI_MAX_VALUE = 1023;

extern IniCacheEntry g_iniCache[INI_CACHE_SLOTS];

const char* iniGetString(const char* file, const char* section, const char* key, const char* def);
int iniGetInt(const char* file, const char* section, const char* key, int def);
float iniGetFloat(const char* file, const char* section, const char* key, float def);
// UTF-16 display text; '#' values are looked up in data\translation.ini; missing gives "".
const char16_t* iniGetText(const char* file, const char* section, const char* key);
const char16_t* iniLookupTranslation(const char* file, const char* key);
// Every section name NUL-terminated, the list ended by an empty name; never writes more
// than size bytes (names that do not fit are left out). Returns the bytes used.
int iniGetSectionNames(const char* file, char* buffer, int size);
int iniWriteString(const char* file, const char* section, const char* key, const char* value);
int iniWriteInt(const char* file, const char* section, const char* key, int value);
int iniWriteFloat(const char* file, const char* section, const char* key, float value);
int iniDeleteSection(const char* file, const char* section);
void iniCacheFree();
void iniCacheInit();
IniCacheEntry* iniFindFile(const char* file);
IniCacheEntry* iniLoadFile(const char* file);
int iniFlushFile(const char* file);
void iniClearFile(const char* file);
