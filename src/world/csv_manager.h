// The builder of the resource catalogues: collects the cells of data\texture_list.csv,
// data\font_list.csv and data\text_list.csv into column lists that the world turns into
// textures, fonts and texts.
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "world/csv_reader.h"

// Texture rows beyond this index are refused (the index sizes the lists).
constexpr int CSV_MAX_TEXTURE_INDEX = 65535;
constexpr int CSV_DEFAULT_TIME_MS = 1000;

class cCSVManager : public cCSVBuilder {
 public:
  cCSVManager() = default;
  ~cCSVManager() override;
  cCSVManager(const cCSVManager&) = delete;
  cCSVManager& operator=(const cCSVManager&) = delete;

  // Parses one file into the columns (added to what is there).
  void LoadFile(const char* path);
  // Frees every name and empties all columns.
  void Reset();

  void OnRowEnd() override;
  void OnCell(const char* columnName, const char* text) override;

  int GetTextureCount() const { return textureNames.GetSize(); }
  int GetFontCount() const { return fontNames.GetSize(); }
  int GetTextNameCount() const { return textNames.GetSize(); }
  // Null out of range (or for an empty entry).
  const char* GetTextureName(int i) const;
  const char* GetTextureAlphaName(int i) const;
  const char* GetFontName(int i) const;
  const char* GetFontAlphaName(int i) const;
  const char* GetTextName(int i) const;
  // 1 out of range.
  int GetFrameCount(int i) const;
  // Seconds; 1.0 out of range.
  float GetTime(int i) const;

  CArray<char*> textureNames;
  CArray<char*> textureAlphaNames;
  CArray<int32_t> times;
  CArray<int32_t> frameCounts;
  CArray<char*> fontNames;
  CArray<char*> fontAlphaNames;
  CArray<char*> textNames;

 private:
  // Set by a refused Index cell: the other cells of that row are dropped.
  bool skipRow_ = false;
};

// The one manager of the program, built on first use.
cCSVManager& csvManager();
