// Records of the world's catalogues: a texture of data\texture_list.csv and a global text
// named in data\text_list.csv.
#pragma once

#include <cstdint>

struct CSprite;

class CTexture {
 public:
  // The names are copied (null or empty gives none).
  CTexture(const char* file, const char* alphaFile);
  virtual ~CTexture();
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;

  char* file = nullptr;
  char* alphaFile = nullptr;
  CSprite* sprite = nullptr;  // released on destruction
  float frameTime = 1.0f;     // seconds
  int32_t frameCount = 1;
};

// The translation file and section of the global texts.
constexpr const char* GLOBAL_TEXT_FILE = "data\\translation.ini";
constexpr const char* GLOBAL_TEXT_SECTION = "GlobalText";

class CGlobalText {
 public:
  explicit CGlobalText(const char* name);
  virtual ~CGlobalText();
  CGlobalText(const CGlobalText&) = delete;
  CGlobalText& operator=(const CGlobalText&) = delete;

  // Reads the text from the translation file again; a missing or empty text stays null.
  void LoadText();

  char* name = nullptr;
  char16_t* text = nullptr;
};
