// The uncle's letter: the letter text word-wrapped on a sheet of paper over the dimmed scene,
// signed below; a click closes it as won.
#pragma once

#include "minigames/first/notice.h"
#include "platform/array.h"

struct CSprite;

class CMinigameUncleLetter : public CMinigameNotice {
 public:
  explicit CMinigameUncleLetter(const char* identifier);
  ~CMinigameUncleLetter() override;

  void Opening() override;
  int Draw(float alpha) override;
  void Clear() override;
  int Load() override;
  int ReleaseSprites() override;

  CSprite* GetSprite(int i) const;
  void FreeLines();

  CArray<char16_t*> lines;
  int32_t letterFont = 0;
  float letterScale = 1.0f;
  uint32_t letterColour = 0xFF000000u;
  int32_t signFont = 0;
  float signScale = 1.0f;
  uint32_t signColour = 0xFF000000u;
  CArray<CSprite*> sprites;
};
