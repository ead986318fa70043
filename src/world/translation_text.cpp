#include "world/translation_text.h"

#include "platform/ini.h"
#include "world/names.h"

namespace {

constexpr const char kTranslationFile[] = "data\\translation.ini";

// The text of the key in the section as a heap copy; null when missing or empty.
char16_t* textIn(const char* section, const char* key) {
  const char16_t* t = iniGetText(kTranslationFile, section, key);
  return (t && t[0]) ? wideDup(t) : nullptr;
}

}  // namespace

char16_t* translationLevelText(const char* section, const char* key) {
  if (nameEmpty(key)) return nullptr;
  if (!nameEmpty(section)) {
    if (char16_t* t = textIn(section, key)) return t;
  }
  return textIn("AllLevels", key);
}

char16_t* translationSectionText(const char* section, const char* key) {
  if (nameEmpty(section) || nameEmpty(key)) return nullptr;
  return textIn(section, key);
}
