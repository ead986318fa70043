// Golden screens: several effects stepped to chosen times and drawn over a background; the
// screen's hash is compared with the stored one. On a mismatch the screen is written as a TGA
// next to the test program for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "effects/brush_effect.h"
#include "effects/hint_effect.h"
#include "effects/score_effect.h"
#include "fx_fixture.h"

namespace {

using GoldenEffects = FxTest;

struct Shot {
  const char* name;
  const Point2f pos;
  int32_t rect[4];
  int steps;  // 25 ms steps before drawing
};

// Creates, starts and steps each effect with fixed seeds, draws them in order, deletes them.
void drawShots(const std::vector<Shot>& shots, uint32_t seed) {
  std::vector<CEffect*> made;
  for (const Shot& s : shots) {
    crtSrand(seed++);
    CEffect* e = effectCreate(s.name, &s.pos, s.rect);
    ASSERT_NE(e, nullptr) << s.name;
    g_EffectRandom.setSeed(seed++);
    e->Start();
    for (int i = 0; i < s.steps; ++i) e->Update(0.025f);
    made.push_back(e);
  }
  for (CEffect* e : made) e->Draw(1.0f);
  for (CEffect* e : made) delete e;
}

void background() {
  for (int y = 0; y < 600; y += 4)
    grFillRect(0, y, 800, y + 4, 0xFF000000u | uint32_t(y * 60 / 600) << 16 | uint32_t(20 + y * 80 / 600));
}

void checkHash(GoldenEffects& t, uint64_t hash, uint64_t expected, const char* file) {
  if (hash == expected) return;
  const std::string out = std::string(GAME_TEST_BINARY_DIR) + "/" + file;
  t.WriteScreenForTest(out);
  ADD_FAILURE() << "screen hash 0x" << std::hex << hash << " differs from 0x" << expected
                << "; the screen was written to " << out;
}

}  // namespace

TEST_F(GoldenEffects, WinRingStreamBurstAndBall) {
  background();
  drawShots(
      {
          {"MINIGAME_WIN", Point2f(0, 0), {0, 0, 0, 0}, 60},
          {"GET_EFFECT", Point2f(120, 120), {100, 100, 140, 140}, 8},
          {"TEST_EFFECT", Point2f(0, 0), {700, 80, 450, 200}, 32},
          {"L14MG1_EFFECT", Point2f(5, 0), {100, 500, 700, 450}, 12},
      },
      1000);
  CHintObjectEffect ring("OBJECT_EFFECT", 300.0f, 130.0f, 40.0f);
  for (int i = 0; i < 60; ++i) ring.Update(0.025f);
  ring.Draw(1.0f);
  checkHash(*this, ScreenHash(), 0x1445049397cb7bffull, "fx_golden_win_actual.tga");
}

TEST_F(GoldenEffects, LostHighlightScoreBrushDropAndStar) {
  background();
  drawShots(
      {
          {"MINIGAME_LOST", Point2f(0, 0), {0, 0, 0, 0}, 30},
          {"RECT_HL", Point2f(0, 0), {80, 380, 280, 520}, 20},
          {effectBrushName(), Point2f(600, 150), {0, 0, 0, 0}, 20},
          {"PUT_EFFECT", Point2f(650, 450), {620, 420, 680, 480}, 3},
          {"FLY_EFFECT", Point2f(400, 500), {0, 0, 0, 0}, 10},
      },
      2000);
  g_EffectRandom.setSeed(3000);
  const Point2f at(200.0f, 150.0f);
  CScoreEffect score(3, -100, &at);
  score.Start();
  for (int i = 0; i < 40; ++i) score.Update(0.025f);
  score.Draw(1.0f);
  checkHash(*this, ScreenHash(), 0xc7d8e29f51b12e8aull, "fx_golden_lost_actual.tga");
}
