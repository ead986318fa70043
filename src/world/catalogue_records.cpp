/*
 * Creates and destroys the texture and global-text catalogue records, each of which keeps its own
 * copies of its names. CGlobalText::LoadText fetches the text from the translation file's global
 * section by name.
 */
#include "world/catalogue_records.h"

#include "graphics/gr.h"
#include "platform/ini.h"
#include "world/names.h"

CTexture::CTexture(const char* fileName, const char* alphaName) {
  file = nameDup(fileName);
  alphaFile = nameDup(alphaName);
}

CTexture::~CTexture() {
  // The sprite is released before the names are freed.
  if (sprite) grReleaseSprite(sprite);
  sprite = nullptr;
  nameFree(file);
  nameFree(alphaFile);
}

CGlobalText::CGlobalText(const char* textName) {
  name = nameDup(textName);
}

CGlobalText::~CGlobalText() {
  nameFree(name);
  wideFree(text);
}

void CGlobalText::LoadText() {
  // The old text is freed first, so a reload that finds nothing leaves no stale text behind.
  wideFree(text);
  if (nameEmpty(name)) return;
  const char16_t* t = iniGetText(GLOBAL_TEXT_FILE, GLOBAL_TEXT_SECTION, name);
  if (t && t[0]) text = wideDup(t);
}
