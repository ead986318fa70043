/*
 * Wraps ini reads for widget loading: values are checked, failures are logged with the file,
 * section and key, and a safe fallback is returned. uiReadInt checks that a number is whole, and
 * uiReadString copies within the given size. uiReadSprite and uiReadFont read a file name with
 * uiReadString, load it, and release and refuse a result that has no size. The helpers in the
 * anonymous namespace serve only the number check and the log messages.
 */
#include "ui/ui_layout.h"

#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"

namespace {

// The blanks allowed around a number: space, tab, CR and LF.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// True for an optional sign and at least one digit, with blanks around.
bool isWholeNumber(const char* s) {
  while (isSpace(*s)) ++s;
  // " -12 " and "+5" pass; "1.5", "12px" and "-" fail.
  if (*s == '-' || *s == '+') ++s;
  if (*s < '0' || *s > '9') return false;
  while (*s >= '0' && *s <= '9') ++s;
  while (isSpace(*s)) ++s;
  // Anything left after the trailing blanks makes the value not whole.
  return *s == 0;
}

const char* orEmpty(const char* s) {
  // Keeps a null file or section name out of the log format.
  return s ? s : "";
}

}  // namespace

int uiReadInt(const char* ini, const char* section, const char* key, int def) {
  const char* v = iniGetString(ini, section, key, nullptr);
  // A missing or empty value goes to iniGetInt, so def applies.
  if (!v || !v[0]) return iniGetInt(ini, section, key, def);
  // A value that is not whole is logged but still converted, so loading goes on.
  if (!isWholeNumber(v)) logPrintf("ui: %s [%s] %s=\"%s\" is not a number\n", orEmpty(ini), orEmpty(section), key, v);
  return strToInt(v);
}

void uiReadString(const char* ini, const char* section, const char* key, char* out, int size) {
  // Writes nothing when there is no buffer or the size is zero or less.
  if (!out || size <= 0) return;
  strCopyN(out, iniGetString(ini, section, key, ""), size);
}

CSprite* uiReadSprite(const char* ini, const char* section, const char* key) {
  char file[256];
  uiReadString(ini, section, key, file, sizeof file);
  // An empty key returns null without a log line.
  if (!file[0]) return nullptr;
  CSprite* s = grLoadSprite(file, nullptr, 0);
  // A sprite with a width or height of zero or less counts as not loaded.
  if (!s || s->width <= 0 || s->height <= 0) {
    logPrintf("ui: %s [%s] %s: sprite \"%s\" not loaded\n", orEmpty(ini), orEmpty(section), key, file);
    grReleaseSprite(s);
    return nullptr;
  }
  return s;
}

CGraphFont* uiReadFont(const char* ini, const char* section, const char* key) {
  char file[256];
  uiReadString(ini, section, key, file, sizeof file);
  if (!file[0]) return nullptr;
  CGraphFont* f = grLoadFont(file, nullptr);
  // A font whose width is zero or less counts as not loaded.
  if (!f || f->width <= 0) {
    logPrintf("ui: %s [%s] %s: font \"%s\" not loaded\n", orEmpty(ini), orEmpty(section), key, file);
    grReleaseFont(f);
    return nullptr;
  }
  return f;
}
