// The congratulation texts: the screen dims and the letters appear one after another, each
// flaring in a glow and throwing sparks, then hold and fade. CMiniGameWinEffect shows a random
// title (and, for a scored win, the points line); CLevelWinEffect shows the level-win text.
#pragma once

#include <vector>

#include "effects/effect.h"
#include "effects/effect_particles.h"

class CGraphFont;

// The letter reveal shared by both texts: up to two lines, each laid out from a left edge on
// a fixed y.
class CLetterRevealEffect : public CEffect {
 public:
  explicit CLetterRevealEffect(const char* name);
  ~CLetterRevealEffect() override;

  uint32_t Update(float dt) override;
  uint32_t Draw(float alpha) override;
  // Finishes, drops the font and deletes the sparks.
  uint32_t Stop() override;

  struct Line {
    char16_t text[256] = {};
    int left = 0;  // x of the first letter's cell
    int y = 0;
  };
  Line lines[2];
  int lineCount = 0;
  std::vector<EffectSpark*> sparks;
  std::vector<EffectGlow*> glows;
  CGraphFont* font = nullptr;  // borrowed from the world's font catalogue
  float elapsed = 0.0f;
  float A = 0.0f, H = 0.0f, F = 0.0f;
  uint32_t colour = 0;

 protected:
  // The timing, catalogue font 8 and white colour; empties both particle lists.
  void ResetReveal();
  // Lays out line i centred on centreX (integer halves) on y and builds its glows and sparks.
  void LayoutLine(int i, int centreX, int y);
  void ClearParticles();
};

class CMiniGameWinEffect : public CLetterRevealEffect {
 public:
  // scoreFlag 1 adds the points line ("SCORE_EFFECT_TEXT", a blank and 1500).
  CMiniGameWinEffect(const char* name, const Point2f* pos, const void* params, int scoreFlag);
  uint32_t Start() override;

  char16_t title[256] = {};
  char16_t scoreLine[256] = {};
};

class CLevelWinEffect : public CLetterRevealEffect {
 public:
  CLevelWinEffect(const char* name, const Point2f* pos, const void* params);
  uint32_t Start() override;

  char16_t text[256] = {};
};

// Catalogue font of the congratulation texts and the points of a won minigame.
constexpr int EFFECT_WIN_FONT = 8;
constexpr int EFFECT_WIN_POINTS = 1500;
