#include "platform/ini.h"

#include <climits>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/strings.h"
#include "platform/sys.h"

IniCacheEntry g_iniCache[INI_CACHE_SLOTS];

namespace {

// The ring of result buffers: 8-bit results use a slot as bytes, UTF-16 results as units.
union IniResultSlot {
  char text[INI_RESULT_BYTES];
  char16_t wide[INI_RESULT_BYTES / 2];
};
IniResultSlot g_iniResult[INI_RESULT_SLOTS];
int g_iniResultIndex = 0;

IniResultSlot& nextResult() {
  g_iniResultIndex = (g_iniResultIndex + 1) % INI_RESULT_SLOTS;
  return g_iniResult[g_iniResultIndex];
}

constexpr int kSectionNameChars = int(sizeof(IniSectionRef::name)) - 1;

// Character view of a cached file: bytes widened with their sign, or UTF-16LE units after
// the byte order mark.
struct IniText {
  const unsigned char* bytes;
  int size;  // bytes
  int len;   // characters
  bool wide;

  explicit IniText(const IniCacheEntry& e) : bytes(e.text), size(e.size), wide(e.utf16 != 0) {
    len = wide ? e.size / 2 - 1 : e.size;
    if (len < 0 || !bytes) len = 0;
  }
  uint16_t at(int i) const {
    if (wide) return uint16_t(bytes[2 * i + 2] | (bytes[2 * i + 3] << 8));
    return uint16_t(int16_t(int8_t(bytes[i])));
  }
  // Byte offset of character i (i may be len; an odd last byte of a UTF-16 file stays last).
  int offset(int i) const { return wide ? 2 * i + 2 : i; }
};

inline bool isBlank(uint16_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
inline bool isLineEnd(uint16_t c) {
  return c == '\r' || c == '\n';
}
inline uint8_t foldLow(uint16_t c) {
  if (c >= 'A' && c <= 'Z') c = uint16_t(c - 'A' + 'a');
  return uint8_t(c & 0xFF);
}

int skipBlanks(const IniText& t, int pos) {
  while (pos < t.len && isBlank(t.at(pos))) ++pos;
  return pos;
}

int skipSpaces(const IniText& t, int pos) {
  while (pos < t.len && (t.at(pos) == ' ' || t.at(pos) == '\t')) ++pos;
  return pos;
}

// The last line holds more than spaces and tabs.
// Deviation: text appended after such a last line without a line end gets one first, or the line would swallow it.
// After blanks alone it is still a line start.
bool lastLineHasText(const IniText& t) {
  for (int i = t.len - 1; i >= 0 && !isLineEnd(t.at(i)); --i)
    if (t.at(i) != ' ' && t.at(i) != '\t') return true;
  return false;
}

// The first non-blank character of a following line.
int nextLineStart(const IniText& t, int pos) {
  while (pos < t.len && !isLineEnd(t.at(pos))) ++pos;
  return skipBlanks(t, pos);
}

// Number of characters of word matched at pos (case of A to Z ignored); pos moves past them.
int matchWord(const IniText& t, int& pos, const char* word) {
  int n = 0;
  while (word[n] && pos < t.len && foldLow(t.at(pos)) == foldLow(uint8_t(word[n]))) {
    ++pos;
    ++n;
  }
  return n;
}

// Body position of the section (the character after ']'), or -1.
int findSection(IniCacheEntry* e, const char* name) {
  if (!e || !name) return -1;
  for (const IniSectionRef& ref : e->sections)
    if (StrCmpNoCase(ref.name, name) == 0) return ref.position;

  IniText t(*e);
  int nameLen = strLength(name);
  int pos = skipBlanks(t, 0);
  while (pos < t.len) {
    if (t.at(pos) == '[') {
      int p = pos + 1;
      if (matchWord(t, p, name) == nameLen && p < t.len && t.at(p) == ']') {
        int body = p + 1;
        // Deviation: a name longer than the index field is not indexed; cut, it could answer for a shorter name.
        if (nameLen <= kSectionNameChars) {
          IniSectionRef* ref = e->sections.At(e->sections.GetSize());
          ref->position = body;
          strCopyN(ref->name, name, int(sizeof ref->name));
        }
        return body;
      }
    }
    pos = nextLineStart(t, pos);
  }
  return -1;
}

// Value position of key in the lines from pos up to the next section header, or -1.
int findKey(IniCacheEntry* e, int from, const char* key) {
  if (!e || !key || from < 0) return -1;
  IniText t(*e);
  int keyLen = strLength(key);
  int pos = skipBlanks(t, from);
  while (pos < t.len) {
    if (t.at(pos) == '[') return -1;
    int p = pos;
    int matched = matchWord(t, p, key);
    p = skipSpaces(t, p);
    if (matched == keyLen && p < t.len && t.at(p) == '=') {
      while (p < t.len && (t.at(p) == '=' || t.at(p) == ' ' || t.at(p) == '\t')) ++p;
      return p;
    }
    pos = nextLineStart(t, pos);
  }
  return -1;
}

// Value position of key in a section whose body starts at body.
// Deviation: with another header right after the section's own on its line, the keys start on the next line.
// That header is not a line start, yet it would end the key search at once while new keys go
// to the next line: so reads find what writes put there.
int findSectionKey(IniCacheEntry* e, int body, const char* key) {
  if (!e || body < 0) return -1;
  IniText t(*e);
  int p = skipSpaces(t, body);
  return findKey(e, (p < t.len && t.at(p) == '[') ? nextLineStart(t, p) : body, key);
}

// Start of the value proper (an opening double quote is skipped).
int valueStart(const IniText& t, int pos) {
  return (pos < t.len && t.at(pos) == '"') ? pos + 1 : pos;
}

// Copies the value at pos into a result slot as 8-bit characters (low byte of each).
const char* copyValue8(const IniCacheEntry& e, int pos) {
  IniText t(e);
  char* out = nextResult().text;
  int n = 0;
  for (int p = valueStart(t, pos); p < t.len && n < INI_MAX_VALUE && !isLineEnd(t.at(p)); ++p)
    out[n++] = char(t.at(p) & 0xFF);
  out[n] = 0;
  return out;
}

void clearEntry(IniCacheEntry& e) {
  memFree(e.text);
  e.text = nullptr;
  e.size = 0;
  e.utf16 = 0;
  e.unsaved = 0;
  e.path[0] = 0;
  e.sections.Free();
}

void moveEntry(IniCacheEntry& dst, IniCacheEntry& src) {
  std::memcpy(dst.path, src.path, sizeof dst.path);
  dst.text = src.text;
  dst.size = src.size;
  dst.utf16 = src.utf16;
  dst.unsaved = src.unsaved;
  dst.sections.Free();
  dst.sections.data = src.sections.data;
  dst.sections.size = src.sections.size;
  src.text = nullptr;
  src.size = 0;
  src.utf16 = 0;
  src.unsaved = 0;
  src.path[0] = 0;
  src.sections.data = nullptr;
  src.sections.size = 0;
}

// The cached file for an operation; read operations in debug mode always load it afresh.
IniCacheEntry* slotFor(const char* file, bool read) {
  if (!file || !file[0]) return nullptr;
  if (read && sysIsDebug()) return iniLoadFile(file);
  IniCacheEntry* e = iniFindFile(file);
  return e ? e : iniLoadFile(file);
}

const char* readValue(const char* file, const char* section, const char* key) {
  if (!section || !key) return nullptr;
  IniCacheEntry* e = slotFor(file, true);
  int body = findSection(e, section);
  if (body < 0) return nullptr;
  int pos = findSectionKey(e, body, key);
  if (pos < 0) return nullptr;
  return copyValue8(*e, pos);
}

// Replaces removeChars characters at start by the 8-bit piece (widened for UTF-16 files),
// rebuilding the text buffer and moving the section index with the text behind the edit.
bool editText(IniCacheEntry* e, int start, int removeChars, const char* piece) {
  IniText t(*e);
  int pieceLen = strLength(piece);
  int bs = t.offset(start), be = t.offset(start + removeChars);
  int pieceBytes = t.wide ? 2 * pieceLen : pieceLen;
  long long newSize = (long long)bs + pieceBytes + (t.size - be);
  if (newSize > INT_MAX / 2) return false;

  auto* text = static_cast<unsigned char*>(memAlloc(size_t(newSize)));
  if (bs > 0) std::memcpy(text, e->text, size_t(bs));
  unsigned char* p = text + bs;
  for (int i = 0; i < pieceLen; ++i) {
    *p++ = uint8_t(piece[i]);
    if (t.wide) *p++ = 0;
  }
  if (t.size > be) std::memcpy(p, e->text + be, size_t(t.size - be));
  memFree(e->text);
  e->text = text;
  e->size = int(newSize);

  int delta = pieceLen - removeChars;
  int kept = 0;
  for (int i = 0; i < e->sections.GetSize(); ++i) {
    IniSectionRef ref = e->sections[i];
    if (removeChars > 0 && ref.position > start && ref.position <= start + removeChars) continue;
    if (ref.position > start) ref.position += delta;
    e->sections[kept++] = ref;
  }
  e->sections.SetSize(kept);
  return true;
}

int flushEntry(IniCacheEntry* e, const char* file) {
  int n = fileWriteAll(file, e->text, e->size);
  if (n != e->size) {
    // The edit stays in the cache, so the session goes on and the next save writes it again.
    if (g_LogEnabled) logPrintf("ini: cannot write %s\n", file);
    e->unsaved = 1;
    return 0;
  }
  e->unsaved = 0;
  return n;
}

// Whether the characters [from, to) of the text are exactly those of s.
bool textIs(const IniText& t, int from, int to, const std::string& s) {
  if (to - from != int(s.size())) return false;
  for (int i = 0; i < int(s.size()); ++i) {
    const uint16_t c = t.wide ? uint16_t(uint8_t(s[size_t(i)])) : uint16_t(int16_t(int8_t(s[size_t(i)])));
    if (t.at(from + i) != c) return false;
  }
  return true;
}

bool hasLineBreak(const char* s) {
  return std::strchr(s, '\r') || std::strchr(s, '\n');
}

}  // namespace

const char* iniGetString(const char* file, const char* section, const char* key, const char* def) {
  const char* v = readValue(file, section, key);
  return v ? v : def;
}

int iniGetInt(const char* file, const char* section, const char* key, int def) {
  const char* v = readValue(file, section, key);
  return v ? strToInt(v) : def;
}

float iniGetFloat(const char* file, const char* section, const char* key, float def) {
  const char* v = readValue(file, section, key);
  return v ? float(strToDouble(v)) : def;
}

const char16_t* iniGetText(const char* file, const char* section, const char* key) {
  const char* v = readValue(file, section, key);
  if (v && v[0] == '#') return iniLookupTranslation("data\\translation.ini", v);
  char16_t* out = nextResult().wide;
  StrWiden(v ? v : "", out);
  return out;
}

const char16_t* iniLookupTranslation(const char* file, const char* key) {
  IniCacheEntry* e = (key && key[0]) ? slotFor(file, true) : nullptr;
  int pos = findKey(e, 0, key);
  char16_t* out = nextResult().wide;
  int n = 0;
  if (pos >= 0) {
    IniText t(*e);
    // UTF-16 units are copied as they are; 8-bit characters are widened byte by byte.
    for (int p = valueStart(t, pos); p < t.len && n < INI_MAX_VALUE && !isLineEnd(t.at(p)); ++p)
      out[n++] = t.wide ? char16_t(t.at(p)) : char16_t(t.at(p) & 0xFF);
  }
  out[n] = 0;
  return out;
}

int iniGetSectionNames(const char* file, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  IniCacheEntry* e = slotFor(file, true);
  int used = 0;
  if (e) {
    IniText t(*e);
    int pos = skipBlanks(t, 0);
    while (pos < t.len) {
      if (t.at(pos) == '[') {
        int end = pos + 1;
        bool usable = true;
        while (end < t.len && t.at(end) != ']' && !isLineEnd(t.at(end))) {
          if ((t.at(end) & 0xFF) == 0) usable = false;  // cannot be listed as a C string
          ++end;
        }
        int n = end - pos - 1;
        if (end < t.len && t.at(end) == ']' && n > 0 && usable) {
          // Room for the name, its terminator and the list's closing empty name.
          if ((long long)used + n + 2 > size) break;
          for (int i = 0; i < n; ++i) buffer[used + i] = char(t.at(pos + 1 + i) & 0xFF);
          buffer[used + n] = 0;
          used += n + 1;
        }
      }
      pos = nextLineStart(t, pos);
    }
  }
  buffer[used] = 0;
  return used + 1;
}

int iniWriteString(const char* file, const char* section, const char* key, const char* value) {
  if (!section || !key || !value) return 0;
  // Deviation: pieces that would end the line early or open a section are refused, so no write adds lines.
  if (std::strchr(section, ']') || hasLineBreak(section) || hasLineBreak(key) || key[0] == '[' || hasLineBreak(value))
    return 0;
  IniCacheEntry* e = slotFor(file, false);
  if (!e) return 0;

  int body = findSection(e, section);
  if (body < 0) {
    IniText t(*e);
    std::string header = lastLineHasText(t) ? "\r\n" : "";
    header = header + "[" + section + "]\r\n";
    if (!editText(e, t.len, 0, header.c_str())) return 0;
    body = findSection(e, section);
    if (body < 0) return 0;
  }

  IniText t(*e);
  int pos = findSectionKey(e, body, key);
  if (pos >= 0) {
    int end = nextLineStart(t, pos);
    std::string line = std::string(value) + "\r\n";
    // Deviation: a write of the value the line already holds saves nothing; the file would get the same bytes.
    // (Menus set the current player every frame, a profile save writes back unchanged numbers.)
    if (!e->unsaved && textIs(t, pos, end, line)) return e->size;
    if (!editText(e, pos, end - pos, line.c_str())) return 0;
  } else {
    int at = nextLineStart(t, body);
    std::string line = (at == t.len && lastLineHasText(t)) ? "\r\n" : "";
    line = line + key + "=" + value + "\r\n";
    if (!editText(e, at, 0, line.c_str())) return 0;
  }
  return flushEntry(e, file);
}

int iniWriteInt(const char* file, const char* section, const char* key, int value) {
  char* out = nextResult().text;
  strFormat(out, INI_RESULT_BYTES, "%d", value);
  return iniWriteString(file, section, key, out);
}

int iniWriteFloat(const char* file, const char* section, const char* key, float value) {
  char* out = nextResult().text;
  strFormat(out, INI_RESULT_BYTES, "%f", double(value));
  return iniWriteString(file, section, key, out);
}

int iniDeleteSection(const char* file, const char* section) {
  if (!section) return -1;
  IniCacheEntry* e = slotFor(file, false);
  int body = findSection(e, section);
  if (body < 0) return -1;
  IniText t(*e);
  int end = nextLineStart(t, body);
  while (end < t.len && t.at(end) != '[') end = nextLineStart(t, end);
  // The header is '[', the name as matched, ']' right before the body.
  int start = body - strLength(section) - 2;
  if (start < 0 || !editText(e, start, end - start, "")) return -1;
  return flushEntry(e, file);
}

void iniCacheFree() {
  for (IniCacheEntry& e : g_iniCache) clearEntry(e);
  iniCacheInit();
}

void iniCacheInit() {}

IniCacheEntry* iniFindFile(const char* file) {
  if (!file || !file[0]) return nullptr;
  for (int i = INI_CACHE_SLOTS - 1; i >= 0; --i)
    if (g_iniCache[i].path[0] && pathCompare(g_iniCache[i].path, file) == 0) return &g_iniCache[i];
  return nullptr;
}

IniCacheEntry* iniLoadFile(const char* file) {
  clearEntry(g_iniCache[0]);
  for (int i = 1; i < INI_CACHE_SLOTS; ++i) moveEntry(g_iniCache[i - 1], g_iniCache[i]);
  IniCacheEntry& e = g_iniCache[INI_CACHE_SLOTS - 1];
  clearEntry(e);
  strCopyN(e.path, file ? file : "", int(sizeof e.path));
  e.size = fileReadAll(file, &e.text);
  if (e.size >= 2 && e.text[0] == 0xFF && e.text[1] == 0xFE) e.utf16 = 1;
  return &e;
}

int iniFlushFile(const char* file) {
  IniCacheEntry* e = iniFindFile(file);
  return e ? flushEntry(e, file) : 0;
}

void iniClearFile(const char* file) {
  if (!file || !file[0]) return;
  fileWriteAll(file, "", 0);
  if (IniCacheEntry* e = iniFindFile(file)) clearEntry(*e);
}
