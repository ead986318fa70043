// The congratulation texts (minigame win, level win), their sparks and glows, and the
// minigame-lost text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "effects/effect_particles.h"
#include "effects/lose_effect.h"
#include "effects/win_effect.h"
#include "fx_fixture.h"
#include "graphics/font.h"

namespace {

using WinEffect = FxTest;
using LoseEffect = FxTest;
using Particles = FxTest;

// The random values a spark constructor takes from the effects' state, replayed on a copy:
// two offsets, two velocities, the burst test (and two burst values), then the sprite.
struct SparkDraw {
  int dy, dx, vy, vx;
  bool burst;
  float burstVy, burstVx;
  int sprite;
};
// Draws the values in the order a spark constructor takes them: offsets in -10 .. 10, a vertical
// speed in -150 .. 10, a horizontal speed in -20 .. 20, then a burst when the value modulo 10 is
// 1, which adds a rise of 50 .. 150 and a sideways -20 .. 20.
SparkDraw replaySpark(CRandom& r) {
  SparkDraw d{};
  d.dy = r.randNext() % 21 - 10;
  d.dx = r.randNext() % 21 - 10;
  d.vy = 10 - r.randNext() % 161;
  d.vx = r.randNext() % 41 - 20;
  d.burst = r.randNext() % 10 == 1;
  if (d.burst) {
    d.burstVy = -50.0f - float(r.randNext()) * 100.0f / 32768.0f;
    d.burstVx = float(r.randNext()) * 40.0f / 32768.0f - 20.0f;
  }
  // (value * 3) >> 15 maps 0 .. 32767 onto the sprite indices 0, 1 and 2.
  d.sprite = (r.randNext() * 3) >> 15;
  return d;
}

TEST_F(Particles, SparkTakesItsRandomValuesInOrder) {
  // Seeds found by replay: one without and one with the one-in-ten burst.
  int seen[2] = {0, 0};
  // Seeds 1 .. 199 are tried until one spark without a burst and one with it have both been
  // checked.
  for (uint32_t seed = 1; seed < 200 && !(seen[0] && seen[1]); ++seed) {
    CRandom ref;
    ref.setSeed(seed);
    const SparkDraw d = replaySpark(ref);
    // A seed whose burst outcome has already been checked is skipped.
    if (seen[d.burst]) continue;
    seen[d.burst] = 1;
    SCOPED_TRACE(seed);
    g_EffectRandom.setSeed(seed);
    crtSrand(77);
    CRandom crt;
    crt.setSeed(77);
    // The gravity comes from the runtime generator instead: 160 .. 240, scaled by the
    // constructor's last argument (1.3 here).
    const int gravityRand = crt.randNext();
    // The arguments are the position, the start and end times, and the gravity scale.
    EffectSpark s(100.0f, 200.0f, 0.5f, 1.5f, 1.3f);
    EXPECT_EQ(s.y, 200.0f + float(d.dy));
    EXPECT_EQ(s.x, 100.0f + float(d.dx));
    EXPECT_EQ(s.vy, float(d.vy) + (d.burst ? d.burstVy : 0.0f));
    EXPECT_EQ(s.vx, float(d.vx) + (d.burst ? d.burstVx : 0.0f));
    EXPECT_EQ(s.gravity, int32_t(float(160 + gravityRand % 81) * 1.3f));
    // The constructor takes exactly the replayed values from the effects' generator, no more.
    EXPECT_EQ(g_EffectRandom.state, ref.state);
    ASSERT_NE(s.sprite, nullptr);
    EXPECT_STREQ(s.sprite->file, EFFECT_SPARK_FILES[d.sprite]);
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(Particles, SparkMovesOnlyBetweenItsTimes) {
  // This spark is active only from 0.1 s to 0.2 s.
  EffectSpark s(100.0f, 100.0f, 0.1f, 0.2f, 1.0f);
  const float x0 = s.x, y0 = s.y, vy0 = s.vy;
  s.Update(0.05f);  // t = 0.05: waits
  EXPECT_EQ(s.x, x0);
  EXPECT_EQ(s.y, y0);
  s.Update(0.1f);  // t = 0.15: moves with gravity
  // The speed takes the gravity first and the position then moves by the new speed, by the whole
  // dt although only part of it fell after the start.
  EXPECT_EQ(s.vy, vy0 + float(s.gravity) * 0.1f);
  EXPECT_EQ(s.x, x0 + s.vx * 0.1f);
  EXPECT_EQ(s.y, y0 + s.vy * 0.1f);
  const float x1 = s.x;
  // Past its end the spark neither moves nor draws.
  s.Update(0.1f);  // t = 0.25: over
  EXPECT_EQ(s.x, x1);
  ClearScreen();
  s.Draw();
  int a, b, c, d;
  EXPECT_FALSE(ChangedBox(0, a, b, c, d));
}

TEST_F(Particles, GlowSwellsAndShrinksAroundItsMiddle) {
  EffectGlow g(300.0f, 300.0f, 0.0f, 1.0f);
  ASSERT_TRUE(g.sprite && g.sprite->width == 24);
  struct {
    float t;
    int size;
  } cases[] = {{0.25f, 12}, {0.5f, 24}, {0.75f, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    g.t = c.t;
    ClearScreen();
    g.Draw();
    int x1, y1, x2, y2;
    ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
    EXPECT_GE(x1, 300 - c.size / 2);
    EXPECT_LE(x2, 300 + c.size / 2);
    EXPECT_GT(x2 - x1, c.size / 2);
  }
  // Past its end time the glow draws nothing.
  g.t = 1.01f;
  ClearScreen();
  g.Draw();
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(WinEffect, ConstructorPlaysLevelUpAndBuildsTheScoreLine) {
  // With the score flag 1 the second line reads "Bonus 1500"; with 0 it is empty. Each win
  // effect's constructor plays "levelup".
  CMiniGameWinEffect scored("MINIGAME_WIN", nullptr, nullptr, 1);
  EXPECT_EQ(fxNarrow(scored.scoreLine), "Bonus 1500");
  CMiniGameWinEffect plain("MINIGAME_WIN_HP", nullptr, nullptr, 0);
  EXPECT_EQ(fxNarrow(plain.scoreLine), "");
  EXPECT_EQ(sounds, (std::vector<std::string>{"levelup", "levelup"}));
  CLevelWinEffect level("LEVEL_WIN", nullptr, nullptr);
  // The level win effect plays one sound as well.
  EXPECT_EQ(sounds.size(), 3u);
  // Without a world: no sound and no catalogue text (the blank and the points remain).
  g_TriggerSystem = nullptr;
  CMiniGameWinEffect lone("MINIGAME_WIN", nullptr, nullptr, 1);
  CLevelWinEffect loneLevel("LEVEL_WIN", nullptr, nullptr);
  g_TriggerSystem = world;
  // Without a world the catalogue word is missing but the blank and the points remain.
  EXPECT_EQ(fxNarrow(lone.scoreLine), " 1500");
  EXPECT_EQ(sounds.size(), 3u);
}

// Replays the title choice and the glows and sparks of one line on a copy of the state.
struct LineReplay {
  std::vector<int> sparksPerChar;
};
// Each character takes a spark count of 5 .. 30 from ((value * 26) >> 15) + 5, a third of it for a
// blank; each spark then takes one value for its end time followed by the spark's own values.
LineReplay replayLine(CRandom& r, const std::string& text) {
  LineReplay out;
  for (char ch : text) {
    int count = ((r.randNext() * 26) >> 15) + 5;
    if (ch == ' ') count /= 3;
    out.sparksPerChar.push_back(count);
    for (int k = 0; k < count; ++k) {
      r.randNext();  // the spark's end time
      replaySpark(r);
    }
  }
  return out;
}

TEST_F(WinEffect, StartChoosesTitleAndLaysOutLettersGlowsAndSparks) {
  bool titles[3] = {false, false, false};
  for (uint32_t seed : {1u, 0x9E3779B9u, 0x12345678u, 0xDEADBEEFu, 0x7FFF0000u, 0xCAFEF00Du, 0x5bd1e995u}) {
    SCOPED_TRACE(seed);
    CMiniGameWinEffect e("MINIGAME_WIN", nullptr, nullptr, 1);
    CRandom ref;
    ref.setSeed(seed);
    // Start's first value picks one of the three titles.
    const int k = (ref.randNext() * 3) >> 15;
    const std::string title = FX_WIN_TITLES[k];
    titles[k] = true;
    const LineReplay t = replayLine(ref, title);
    // The title line is laid out before the score line, so the replay follows the same order.
    const LineReplay s = replayLine(ref, "Bonus 1500");
    g_EffectRandom.setSeed(seed);
    EXPECT_EQ(e.Start(), 1u);
    EXPECT_EQ(g_EffectRandom.state, ref.state);
    EXPECT_EQ(fxNarrow(e.title), title);
    ASSERT_NE(e.font, nullptr);
    EXPECT_EQ(e.font, world->GetFont(8));
    EXPECT_EQ(e.A, 0.4f);
    EXPECT_EQ(e.H, 3.0f);
    EXPECT_EQ(e.F, 0.6f);
    EXPECT_EQ(e.colour, 0xFFFFFFFFu);
    // The title line is centred on x = 360 at y = 300, the score line on x = 340 at y = 360.
    EXPECT_EQ(e.lines[0].left, 360 - CGraphFont::TextWidth(e.font, e.title, 0x7FFFFFFF) / 2);
    EXPECT_EQ(e.lines[0].y, 300);
    EXPECT_EQ(e.lines[1].left, 340 - CGraphFont::TextWidth(e.font, e.scoreLine, 0x7FFFFFFF) / 2);
    EXPECT_EQ(e.lines[1].y, 360);
    // One glow per character of both lines: the title's length plus the 10 characters of "Bonus
    // 1500".
    ASSERT_EQ(e.glows.size(), title.size() + 10);
    // Each letter's glow leads it by 0.05 s and outlasts it by 0.15 s; its sparks start at its end.
    const float step = 0.4f / float(title.size());
    int x = e.lines[0].left;
    std::map<float, int> sparksAt;
    for (const EffectSpark* sp : e.sparks) {
      // Title sparks start within 10 pixels of y = 300, so a y below 330 tells them from the score
      // line's sparks.
      if (sp->y < 330.0f) ++sparksAt[sp->start];
    }
    for (size_t i = 0; i < title.size(); ++i) {
      const EffectGlow* g = e.glows[i];
      EXPECT_EQ(g->x, float(x));
      EXPECT_EQ(g->y, 300.0f);
      EXPECT_EQ(g->start, step * float(i) - 0.05f);
      EXPECT_EQ(g->end, step * float(i + 1) + 0.15f);
      EXPECT_EQ(sparksAt[step * float(i + 1)], t.sparksPerChar[i]) << i;
      // The next letter starts after the width of this single character.
      x += CGraphFont::TextWidth(e.font, std::u16string(1, char16_t(title[i])).c_str(), 1);
    }
    size_t total = 0;
    for (int n : t.sparksPerChar) total += size_t(n);
    for (int n : s.sparksPerChar) total += size_t(n);
    EXPECT_EQ(e.sparks.size(), total);
    for (const EffectSpark* sp : e.sparks) {
      // Each spark lives between 1 and 3.5 s after its start.
      EXPECT_GE(sp->end, sp->start + 1.0f);
      EXPECT_LE(sp->end, sp->start + 3.5f);
    }
  }
  EXPECT_TRUE(titles[0] && titles[1] && titles[2]);
}

TEST_F(WinEffect, ABlankThrowsAThirdOfTheSparks) {
  // Title "A B": the blank's count is a third (integer division) of its draw.
  for (uint32_t i = 1; i < 400; ++i) {
    // Multiplying by 2654435761 spreads the seeds; only seeds whose first value picks the third
    // title, "A B", are used.
    const uint32_t seed = i * 2654435761u;
    CRandom ref;
    ref.setSeed(seed);
    if (((ref.randNext() * 3) >> 15) != 2) continue;
    const LineReplay t = replayLine(ref, "A B");
    CMiniGameWinEffect e("MINIGAME_WIN_HP", nullptr, nullptr, 0);
    g_EffectRandom.setSeed(seed);
    e.Start();
    ASSERT_EQ(fxNarrow(e.title), "A B");
    // The blank's draw of 5 .. 30, divided by 3, gives 1 .. 10 sparks.
    EXPECT_GE(t.sparksPerChar[1], 1);
    EXPECT_LE(t.sparksPerChar[1], 10);
    EXPECT_EQ(e.sparks.size(), size_t(t.sparksPerChar[0] + t.sparksPerChar[1] + t.sparksPerChar[2]));
    // With the score flag 0 there is no score line, so only the three title characters get glows.
    EXPECT_EQ(e.glows.size(), 3u);
    return;
  }
  FAIL() << "no seed chose the third title";
}

TEST_F(WinEffect, TimelineDimsRevealsHoldsFadesAndFinishesPastFourSeconds) {
  CMiniGameWinEffect e("MINIGAME_WIN", nullptr, nullptr, 1);
  e.Start();
  const float dt = 0.025f;
  // Reveal, hold and fade together last 0.4 + 3.0 + 0.6 = 4.0 s.
  const int steps = fxStepsToReach(0.0f, dt, e.A + e.H + e.F, true);
  for (int i = 1; i < steps; ++i) {
    e.Update(dt);
    ASSERT_EQ(e.finished, 0u) << i;
  }
  e.Update(dt);
  EXPECT_EQ(e.finished, 1u);
  EXPECT_EQ(e.elapsed, e.A + e.H + e.F);
  ClearScreen(0xFFFF);
  // Once finished, Draw returns 0 and leaves the screen untouched.
  EXPECT_EQ(e.Draw(1.0f), 0u);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0xFFFF, x1, y1, x2, y2));
}

TEST_F(WinEffect, DimmingFollowsTheRevealCurve) {
  CLevelWinEffect e("LEVEL_WIN", nullptr, nullptr);
  e.Start();
  // A white corner far from the text: black of alpha trunc(f * 178.5) over it.
  struct {
    float elapsed;
    bool dimmed;
  } cases[] = {{0.0f, false}, {0.2f, true}, {1.0f, true}, {3.7f, true}, {3.99f, true}};
  uint16_t previous = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    e.elapsed = c.elapsed;
    ClearScreen(0xFFFF);
    e.Draw(1.0f);
    const uint16_t p = Pixel(5, 5);
    EXPECT_EQ(p != 0xFFFF, c.dimmed);
    if (c.elapsed == 1.0f) previous = p;
  }
  // Hold: black of alpha 178 over white leaves about 77 / 255 of the red bits.
  EXPECT_NEAR(previous >> 11, 31 * (255 - 178) / 255, 1);
  // Alpha 0 dims nothing.
  e.elapsed = 1.0f;
  ClearScreen(0xFFFF);
  // The alpha passed to Draw scales the dimming; at 0 nothing changes.
  e.Draw(0.0f);
  EXPECT_EQ(Pixel(5, 5), 0xFFFF);
}

TEST_F(WinEffect, LettersAppearOneAfterAnother) {
  CLevelWinEffect e("LEVEL_WIN", nullptr, nullptr);
  e.Start();
  ASSERT_EQ(fxNarrow(e.text), FX_LEVEL_WIN_TEXT);
  const int width = CGraphFont::TextWidth(e.font, e.text, 0x7FFFFFFF);
  // The level win line is centred on x = 400.
  const int left = 400 - width / 2;
  EXPECT_EQ(e.lines[0].left, left);
  // Only letters are compared: glows and sparks are cleared away.
  for (EffectGlow* g : e.glows) delete g;
  e.glows.clear();
  for (EffectSpark* s : e.sparks) delete s;
  e.sparks.clear();
  // Each of the n letters has 0.4 / n s to appear.
  const int n = int(std::string(FX_LEVEL_WIN_TEXT).size());
  // The width of "C" serves as the first letter's width in the bounds below.
  const int w0 = CGraphFont::TextWidth(e.font, u"C", 1);
  struct {
    float elapsed;
    bool drawn;
    int minX1, maxX1, minX2, maxX2;
  } cases[] = {
      // Before the first letter's start nothing but the dimming shows.
      {0.0f, false, 0, 0, 0, 0},
      // Half-way through the first letter: only it, around its cell's middle.
      {0.4f / float(n) * 0.5f, true, left - w0, left + w0, left, left + 2 * w0},
      // Hold: the whole line at scale 1.
      {1.0f, true, left - 1, left + 2, left + width - 4, left + width + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    e.elapsed = c.elapsed;
    ClearScreen(0);
    e.Draw(1.0f);
    int x1, y1, x2, y2;
    ASSERT_EQ(ChangedBox(0, x1, y1, x2, y2), c.drawn);
    if (!c.drawn) continue;
    EXPECT_GE(x1, c.minX1);
    EXPECT_LE(x1, c.maxX1);
    EXPECT_GE(x2, c.minX2);
    EXPECT_LE(x2, c.maxX2);
    EXPECT_GE(y1, 290);
    EXPECT_LE(y2, 310);
  }
  // A letter at the end of its appearance is drawn at twice its size.
  e.elapsed = 0.4f / float(n);
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  // The text grown to twice its size is taller than 10 pixels.
  EXPECT_GT(y2 - y1, 10);
}

TEST_F(WinEffect, WithoutEnoughFontsNoLettersButGlowsAndSparks) {
  FxContentOptions o;
  o.fontCount = 8;
  // With only eight fonts loaded, Start finds no font.
  Reload(o);
  CMiniGameWinEffect e("MINIGAME_WIN_HP", nullptr, nullptr, 0);
  e.Start();
  EXPECT_EQ(e.font, nullptr);
  // Glows are still laid out for the title alone, since the score flag is 0.
  EXPECT_EQ(e.glows.size(), fxNarrow(e.title).size());
  EXPECT_FALSE(e.sparks.empty());
  // All letters stand on the centre line (width 0).
  for (const EffectGlow* g : e.glows) EXPECT_EQ(g->x, 360.0f);
  e.elapsed = 1.0f;
  // Glows and sparks are pushed past their end so that only letters could still draw.
  for (EffectGlow* g : e.glows) g->t = 10.0f;
  for (EffectSpark* s : e.sparks) s->t = 10.0f;
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(WinEffect, MissingTranslationGivesAnEmptyTextThatStillEnds) {
  FxContentOptions o;
  o.translations = false;
  // Without the translation file the text is empty, no glows or sparks are made, and the effect
  // still lasts its 4 s.
  Reload(o);
  CLevelWinEffect e("LEVEL_WIN", nullptr, nullptr);
  e.Start();
  EXPECT_EQ(fxNarrow(e.text), "");
  EXPECT_TRUE(e.glows.empty());
  EXPECT_TRUE(e.sparks.empty());
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 4.0f, true));
}

TEST_F(WinEffect, LevelWinReadsTheTranslationFileAgainOnStart) {
  CLevelWinEffect e("LEVEL_WIN", nullptr, nullptr);
  e.Start();
  EXPECT_EQ(fxNarrow(e.text), FX_LEVEL_WIN_TEXT);
  // The file is rewritten on disk; the second Start reads the new text.
  writeFile(dir->file("data/translation.ini"), "#EFFECT_LEVEL_WIN=EDITED\n[GlobalText]\n");
  e.Start();
  EXPECT_EQ(fxNarrow(e.text), "EDITED");
}

TEST_F(WinEffect, StopFinishesDropsFontAndSparksButKeepsGlows) {
  CMiniGameWinEffect e("MINIGAME_WIN", nullptr, nullptr, 1);
  e.Start();
  const size_t glows = e.glows.size();
  // Release finishes the effect, drops the font and the sparks, and keeps the glows.
  EXPECT_EQ(e.Release(), 1u);
  EXPECT_EQ(e.finished, 1u);
  EXPECT_EQ(e.font, nullptr);
  EXPECT_TRUE(e.sparks.empty());
  EXPECT_EQ(e.glows.size(), glows);
  // A later Start (the catalogue reload) builds everything anew.
  e.Start();
  EXPECT_EQ(e.finished, 0u);
  EXPECT_NE(e.font, nullptr);
}

TEST_F(LoseEffect, StartLaysOutTheFallingLetters) {
  CMiniGameLoseEffect e("MINIGAME_LOST", nullptr, nullptr);
  CRandom ref;
  ref.setSeed(31);
  // The effect's generator and the replay copy share seed 31; Start takes one value per letter for
  // its bounce.
  g_EffectRandom.setSeed(31);
  EXPECT_EQ(e.Start(), 1u);
  ASSERT_NE(e.font, nullptr);
  EXPECT_EQ(fxNarrow(e.text), FX_LOST_TEXT);
  // Fall, hold and fade last 1.8 + 0.8 + 0.7 = 3.3 s.
  EXPECT_EQ(e.A, 1.8f);
  EXPECT_EQ(e.H, 0.8f);
  EXPECT_EQ(e.F, 0.7f);
  const int lineHeight = CGraphFont::GetHeight(e.font);
  ASSERT_EQ(lineHeight, 20);
  ASSERT_EQ(e.current.size(), 4u);
  // The text is centred on x = 330, and each letter aims at the middle of its own cell on y = 300.
  int x = 330 - CGraphFont::TextWidth(e.font, e.text, 0x7FFFFFFF) / 2;
  for (size_t i = 0; i < 4; ++i) {
    const int w = CGraphFont::TextWidth(e.font, std::u16string(1, e.text[i]).c_str(), 1);
    const Point2i centre(float(x) + float(w) / 2.0f, 300.0f);
    EXPECT_EQ(e.target[i].x, centre.x);
    EXPECT_EQ(e.target[i].y, 300);
    // Each letter begins one line height above the top of the screen.
    EXPECT_EQ(e.current[i].y, -lineHeight);
    // bounce = (((value * 50) >> 15) + 80) * 0.1, so it lies in 8.0 .. 12.9.
    EXPECT_EQ(e.bounce[i], float(((ref.randNext() * 50) >> 15) + 80) * 0.1f);
    EXPECT_GE(e.bounce[i], 8.0f);
    EXPECT_LE(e.bounce[i], 12.9f + 1e-5f);
    x += w;
  }
}

TEST_F(LoseEffect, LettersStartAboveSwingAndRestOnTheLine) {
  CMiniGameLoseEffect e("MINIGAME_LOST", nullptr, nullptr);
  e.Start();
  const float dt = 0.025f;
  e.Update(dt);
  // After the first step every letter stands at y = -50.
  for (const Point2i& p : e.current) EXPECT_EQ(p.y, -50);
  bool swung = false;
  int steps = 1;
  while (!e.finished) {
    const float before = e.elapsed;
    e.Update(dt);
    ++steps;
    for (size_t i = 0; i < e.current.size(); ++i) {
      EXPECT_EQ(e.current[i].x, e.target[i].x);
      // After the 1.8 s fall each letter rests on the line; before that a letter drops below it at
      // least once.
      if (before >= 1.8f) {
        EXPECT_EQ(e.current[i].y, 300) << before;
      }
      if (e.current[i].y > 300) swung = true;
    }
  }
  EXPECT_TRUE(swung);
  EXPECT_EQ(steps, fxStepsToReach(0.0f, dt, e.A + e.H + e.F, true));
  EXPECT_EQ(e.elapsed, e.A + e.H + e.F);
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
}

TEST_F(LoseEffect, DrawsLettersAtTheirPositionsWithTheFade) {
  CMiniGameLoseEffect e("MINIGAME_LOST", nullptr, nullptr);
  e.Start();
  e.elapsed = 2.0f;
  // An Update of zero time places the letters for 2.0 s, which falls in the hold.
  e.Update(0.0f);
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  ASSERT_TRUE(ChangedBox(0, x1, y1, x2, y2));
  EXPECT_GE(y1, 290);
  EXPECT_LE(y2, 310);
  EXPECT_GE(x1, e.target.front().x - 10);
  EXPECT_LE(x2, e.target.back().x + 10);
  // Fully faded at the end of the fade; the screen is never dimmed.
  e.elapsed = 3.3f;
  ClearScreen(0xFFFF);
  e.Draw(1.0f);
  EXPECT_EQ(Pixel(5, 5), 0xFFFF);
}

TEST_F(LoseEffect, MissingFontLeavesLettersUndrawnButTheClockRuns) {
  FxContentOptions o;
  o.loseFont = false;
  Reload(o);
  // The missing font makes Start raise a message box, so boxes are allowed here.
  allowMessageBoxes = true;
  CMiniGameLoseEffect e("MINIGAME_LOST", nullptr, nullptr);
  e.Start();
  EXPECT_FALSE(MessageBoxes().empty());
  e.elapsed = 2.0f;
  e.Update(0.0f);
  // The letter positions are still computed without a font.
  ASSERT_EQ(e.current[0].y, 300);
  ClearScreen(0);
  e.Draw(1.0f);
  int x1, y1, x2, y2;
  EXPECT_FALSE(ChangedBox(0, x1, y1, x2, y2));
  e.elapsed = 0.0f;
  EXPECT_EQ(fxRunUntilFinished(&e, 0.025f, 1000), fxStepsToReach(0.0f, 0.025f, 3.3f, true));
}

TEST_F(LoseEffect, StopReleasesTheFontReference) {
  CMiniGameLoseEffect e("MINIGAME_LOST", nullptr, nullptr);
  e.Start();
  CSpriteExt* font = grFindSprite(EFFECT_LOSE_FONT_FILE);
  // The font sprite can be found while the effect holds it.
  ASSERT_NE(font, nullptr);
  e.Start();  // a second Start keeps one reference
  EXPECT_EQ(e.Stop(), 1u);
  EXPECT_EQ(e.font, nullptr);
  EXPECT_TRUE(e.current.empty());
  // After Stop the sprite is gone, which shows the two Starts held only one reference.
  EXPECT_EQ(grFindSprite(EFFECT_LOSE_FONT_FILE), nullptr);
}

}  // namespace
