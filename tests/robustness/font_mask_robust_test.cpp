// Damaged font metrics (.fh) under a sound glyph image, and damaged or missized hit masks:
// a font still measures and draws every character; a mask answers every hit test.
#include <climits>
#include <cstring>

#include "animation/anim_mask.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "robust_fixture.h"
#include "world/animation_mask.h"

namespace {

using FontRobustTest = RobustTest;

// Every 8-bit code and a spread of 16-bit ones, measured and drawn in all states and scales.
void exerciseFont(CGraphFont* font) {
  std::u16string text;
  for (char16_t c = 1; c < 300; ++c) text += c;
  text += u"\u0410\u044F\uFFFF";
  text += char16_t(0xD800);
  std::string narrow;
  for (int c = 1; c < 256; ++c) narrow += char(c);
  CGraphFont::TextWidth(font, text.c_str(), -1);
  CGraphFont::TextWidthA(font, narrow.c_str(), -1);
  font->CharsInWidthA(narrow.c_str(), 100);
  FontTextWidth(font, text.c_str());
  FontLineHeight(font);
  for (int code : {0, 32, 65, 255, 256, 0xFFFF}) {
    int x, y, w, h, l, r;
    font->GetGlyphInfo(uint16_t(code), x, y, w, h, l, r);
  }
  for (int state : {0, 1, 5, -1}) {
    CGraphFont::DrawTextAligned(font, 10, 10, text.c_str(), state, 0, 0);
    CGraphFont::DrawTextAlignedA(font, 700, 590, narrow.c_str(), state, 1, 1);
  }
  CGraphFont::DrawText(GR_MATERIAL_DEFAULT, font, 400, 300, 2.5f, 0.5f, text.c_str(), 0xFF00FF00u, 0, -1, -1);
  CGraphFont::DrawTextColorA(sMaterial{4, 4, 1, 31}, font, -50, -20, narrow.c_str(), 0x80FFFFFFu, 0, 0, 0);
}

TEST_F(FontRobustTest, DamagedMetricsStillMeasureAndDraw) {
  const Bytes metrics = sampleBytes("data/comics/font.fh");
  ROBUST_NEED(metrics, "font metrics");
  ASSERT_TRUE(copySample("data/comics/font.tga"));
  DamagePlan plan;
  plan.seed = 41;
  plan.text = true;
  plan.truncations = 300;
  plan.bitFlipCases = 80;
  plan.overwriteCases = 80;
  plan.fieldCases = 30;
  std::vector<DamageCase> cases = damageCases(metrics, plan);
  // Header numbers out of range: line height, glyph count and a glyph's place and size.
  for (const char* text : {"0 0 0\n", "-1 -1 -1\n65 0 0 10\n", "0 2147483647 2147483647\n65 0 0 10\n",
                           "0 30 70000\n65 65535 65535 63\n66 -5 3 2 99999 -7\n",
                           "0 -2147483647 1\n65 2147483647 0 -2147483647 2147483647 2147483647\n",
                           "0 12 5\n\n\n\n\n\n", "9999999999999999999 1 1\n"})
    cases.push_back({std::string("metrics ") + text, Bytes(text, text + strlen(text))});
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put("data/comics/font.fh", c.bytes);
    CGraphFont* font = grLoadFont("data\\comics\\font.tga");
    ASSERT_NE(font, nullptr);
    exerciseFont(font);
    grReleaseFont(font);
  }
}

// Hit masks: the sample's raw mask damaged and read at sizes that fit, do not fit or make no
// sense; every answer comes from the bytes held.
TEST_F(FontRobustTest, DamagedAndMissizedMasksAnswerEveryHitTest) {
  const Bytes mask = sampleBytes("data/masks/ball.msk");
  ROBUST_NEED(mask, "hit mask");
  DamagePlan plan;
  plan.seed = 42;
  plan.truncations = 100;
  plan.bitFlipCases = 10;
  plan.overwriteCases = 10;
  plan.fieldCases = 5;
  struct Size {
    int w, h, frames, cycle;
  };
  const Size sizes[] = {{64, 64, 1, 1000}, {32, 32, 4, 1000}, {64, 64, 3, 0},       {0, 64, 1, 1000},
                        {-1, -1, -1, -1},  {INT_MAX, INT_MAX, INT_MAX, INT_MAX},     {16384, 16384, 4096, 7},
                        {1, 1, 0, 1000},   {64, 16, 5000, 1000},                      {7, 9, 2, -1000}};
  for (const DamageCase& c : damageCases(mask, plan)) {
    SCOPED_TRACE(c.label);
    put("data/masks/ball.msk", c.bytes);
    for (const Size& s : sizes) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + "x" + std::to_string(s.frames));
      CAnimationMaskDesc world("data\\masks\\ball.msk", s.w, s.h, s.frames, s.cycle);
      world.Load();
      C_MaskDesc anim("data\\masks\\ball.msk", s.w, s.h, s.frames, s.cycle);
      // The animation mask allocates its whole size; keep that to sizes a sprite can have.
      const bool animFits = s.w <= 4096 && s.h <= 4096 && s.frames <= 64;
      if (animFits) anim.Load();
      for (int y = -2; y < 70; y += 3) {
        for (int x = -2; x < 70; x += 3) {
          for (int t : {-1500, 0, 999, 1000, INT_MAX, INT_MIN}) {
            world.HitTest(x, y, t);
            if (animFits) anim.HitTest(x, y, t);
          }
        }
      }
      for (int v : {INT_MAX, INT_MIN}) {
        world.HitTest(v, v, 0);
        if (animFits) anim.HitTest(v, 0, v);
      }
    }
  }
}

}  // namespace
