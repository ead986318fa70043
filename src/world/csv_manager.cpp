/*
 * Gathers the cells of the catalogue CSV files into parallel column lists. LoadFile runs a
 * CCsvFile over one file, which calls OnCell for every data cell and OnRowEnd after each row. An
 * Index cell grows the four texture lists to hold its index, and the later texture cells of the
 * row write into the last texture entry. Font and text names are appended. Before a font name is
 * appended, the alpha list is padded with nulls to the font count, so a "Font alpha" cell in the
 * same row lands at that font's index. The getters check bounds and return fixed defaults outside
 * them.
 */
#include "world/csv_manager.h"

#include "platform/log.h"
#include "platform/strings.h"
#include "world/names.h"

namespace {

void freeNames(CArray<char*>& list) {
  for (char*& s : list) nameFree(s);
  list.Free();
}

const char* nameAt(const CArray<char*>& list, int i) {
  return i >= 0 && i < list.GetSize() ? list[i] : nullptr;
}

}  // namespace

cCSVManager& csvManager() {
  static cCSVManager g_CSVManager;
  return g_CSVManager;
}

cCSVManager::~cCSVManager() {
  Reset();
}

// The skip flag is cleared before and after the parse, so a refused last row of one file cannot
// drop cells of the next.
void cCSVManager::LoadFile(const char* path) {
  skipRow_ = false;
  CCsvFile file(path, this);
  skipRow_ = false;
}

void cCSVManager::Reset() {
  freeNames(textureNames);
  freeNames(textureAlphaNames);
  times.Free();
  frameCounts.Free();
  freeNames(fontNames);
  freeNames(fontAlphaNames);
  freeNames(textNames);
  skipRow_ = false;
}

void cCSVManager::OnRowEnd() {
  skipRow_ = false;
}

void cCSVManager::OnCell(const char* column, const char* text) {
  // Cells beginning with ';' are ignored, as are null columns or texts.
  if (!column || !text || text[0] == ';') return;
  // The texture cells below write into this entry. Before any accepted Index row it is -1 and they
  // are dropped.
  const int last = textureNames.GetSize() - 1;
  if (StrCmpNoCase(column, "Index") == 0) {
    // Deviation: an index beyond CSV_MAX_TEXTURE_INDEX (or below zero) drops the whole row with a log line.
    // (Otherwise it would size the lists beyond reason, or let its cells rewrite the previous entry.)
    const double wide = strToDouble(text);
    // The value is range-checked as a double before strToInt, so text too large for an int is
    // refused rather than converted. For example, "99999999999" and "-3" both give -1 and skip the
    // row.
    const int n = wide >= 0.0 && wide <= double(CSV_MAX_TEXTURE_INDEX) ? strToInt(text) : -1;
    if (n < 0 || n > CSV_MAX_TEXTURE_INDEX) {
      logPrintf("Texture list: index %s out of range 0..%d; row ignored\n", text, CSV_MAX_TEXTURE_INDEX);
      skipRow_ = true;
      return;
    }
    skipRow_ = false;
    const int old = textureNames.GetSize();
    // New entries get a time of CSV_DEFAULT_TIME_MS and a frame count of 1. An Index cell of 2 on
    // empty lists therefore gives three entries, each 1000 ms and 1 frame.
    if (n + 1 > old) {
      textureNames.SetSize(n + 1);
      textureAlphaNames.SetSize(n + 1);
      times.SetSize(n + 1);
      frameCounts.SetSize(n + 1);
      for (int i = old; i <= n; ++i) {
        times[i] = CSV_DEFAULT_TIME_MS;
        frameCounts[i] = 1;
      }
    }
  } else if (StrCmpNoCase(column, "Texture") == 0) {
    // An empty text keeps the name already there; the same holds for the alpha name.
    if (!skipRow_ && last >= 0 && text[0]) nameSet(textureNames[last], text);
  } else if (StrCmpNoCase(column, "Texture alpha") == 0) {
    if (!skipRow_ && last >= 0 && text[0]) nameSet(textureAlphaNames[last], text);
  } else if (StrCmpNoCase(column, "Time") == 0) {
    // Time is kept in milliseconds; GetTime converts it to seconds.
    if (!skipRow_ && last >= 0) times[last] = strToInt(text);
  } else if (StrCmpNoCase(column, "Frame count") == 0) {
    if (!skipRow_ && last >= 0) frameCounts[last] = strToInt(text);
  } else if (StrCmpNoCase(column, "Font name") == 0) {
    while (fontAlphaNames.GetSize() < fontNames.GetSize()) *fontAlphaNames.At(fontAlphaNames.GetSize()) = nullptr;
    *fontNames.At(fontNames.GetSize()) = nameDup(text);
  } else if (StrCmpNoCase(column, "Font alpha") == 0) {
    *fontAlphaNames.At(fontAlphaNames.GetSize()) = nameDup(text);
  } else if (StrCmpNoCase(column, "Text name") == 0) {
    *textNames.At(textNames.GetSize()) = nameDup(text);
  }
}

const char* cCSVManager::GetTextureName(int i) const {
  return nameAt(textureNames, i);
}
const char* cCSVManager::GetTextureAlphaName(int i) const {
  return nameAt(textureAlphaNames, i);
}
const char* cCSVManager::GetFontName(int i) const {
  return nameAt(fontNames, i);
}
const char* cCSVManager::GetFontAlphaName(int i) const {
  return nameAt(fontAlphaNames, i);
}
const char* cCSVManager::GetTextName(int i) const {
  return nameAt(textNames, i);
}

int cCSVManager::GetFrameCount(int i) const {
  return i >= 0 && i < frameCounts.GetSize() ? frameCounts[i] : 1;
}

float cCSVManager::GetTime(int i) const {
  // For example, 1500 ms gives 1.5 s.
  return i >= 0 && i < times.GetSize() ? float(times[i]) / 1000.0f : 1.0f;
}
