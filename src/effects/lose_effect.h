// The minigame-lost text: its letters drop from above the screen, swing about their line and
// settle there, then hold and fade. The screen is not dimmed.
#pragma once

#include <vector>

#include "effects/effect.h"

class CGraphFont;

class CMiniGameLoseEffect : public CEffect {
 public:
  CMiniGameLoseEffect(const char* name, const Point2f* pos, const void* params);
  ~CMiniGameLoseEffect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  uint32_t Start() override;
  // Finishes, releases the font and empties the letters.
  uint32_t Stop() override;

  std::vector<Point2i> current;  // each letter's centre now
  std::vector<Point2i> target;   // where it comes to rest
  std::vector<float> bounce;
  char16_t text[256] = {};
  CGraphFont* font = nullptr;  // owned reference
  float elapsed = 0.0f;
  float A = 0.0f, H = 0.0f, F = 0.0f;
  uint32_t colour = 0;
};

constexpr const char* EFFECT_LOSE_FONT_FILE = "data\\font\\bigfont2.jpg";
