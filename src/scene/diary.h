// The diary: pages read from section "PageText" of data\translation.ini, each a title and
// numbered entries with a box that gets a tick when the story reaches it. The diary state
// and its operations belong to the world (CTriggerSystem::OpenDiary and the rest).
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"

class CPageTextDesc {
 public:
  CPageTextDesc() = default;
  CPageTextDesc(const CPageTextDesc&) = delete;
  CPageTextDesc& operator=(const CPageTextDesc&) = delete;
  virtual ~CPageTextDesc();

  CArray<char16_t*> lines;
  ColorRGBA color = ColorRGBA::FromWord(0xFF000000u);
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  int32_t hasBox = 1;
  int32_t ticked = 0;
  float tickAlpha = 0.0f;
  int32_t visible = 0;
};

class CPageDesc {
 public:
  CPageDesc() { texts.Reserve(10); }
  CPageDesc(const CPageDesc&) = delete;
  CPageDesc& operator=(const CPageDesc&) = delete;
  virtual ~CPageDesc();

  // Every visible text of the page with the diary's fade alpha. Returns 1.
  int Draw(float alpha);

  TArray<CPageTextDesc*> texts;  // 0 is the title
};

// Translation key of text t of page p (both from 1): "PAGE%02i_TEXT%02i".
void DiaryPageKey(char* out, int size, int page, int text);
