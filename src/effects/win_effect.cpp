/*
 * Runs the letter reveal for the congratulation texts. A subclass's Start fills the line texts,
 * calls ResetReveal for the timing, font and empty particle lists, then calls LayoutLine for each
 * line. LayoutLine creates one glow per letter and a random handful of sparks timed to that
 * letter. Update advances the clock, sparks and glows until A + H + F. Draw dims the screen,
 * scales and fades the letters in one by one over A, holds them for H and fades them all out over
 * F. The particles are held as raw pointers and deleted by ClearParticles, Stop and the
 * destructor.
 */
#include "effects/win_effect.h"

#include "effects/effect_util.h"
#include "effects/score_effect.h"
#include "platform/ini.h"
#include "platform/strings.h"

namespace {

constexpr const char* kTranslation = "data/translation.ini";

CGraphFont* catalogueWinFont() {
  CTriggerSystem* w = fx::world();
  // The size check makes sure index 8 exists; otherwise the font stays null and Draw skips the
  // letters.
  if (!w || w->fonts.GetSize() < EFFECT_WIN_FONT + 1) return nullptr;
  return w->GetFont(EFFECT_WIN_FONT);
}

}  // namespace

CLetterRevealEffect::CLetterRevealEffect(const char* n) : CEffect(n) {}

CLetterRevealEffect::~CLetterRevealEffect() {
  CLetterRevealEffect::Stop();
  ClearParticles();
}

void CLetterRevealEffect::ClearParticles() {
  for (EffectSpark* s : sparks) delete s;
  sparks.clear();
  for (EffectGlow* g : glows) delete g;
  glows.clear();
}

void CLetterRevealEffect::ResetReveal() {
  elapsed = 0.0f;
  // The letters appear over 0.4 s, hold for 3 s and fade over 0.6 s, 4 s in all.
  A = 0.4f;
  H = 3.0f;
  F = 0.6f;
  font = catalogueWinFont();
  colour = 0xFFFFFFFFu;
  ClearParticles();
  // LayoutLine raises this count again for each line it lays out.
  lineCount = 0;
}

void CLetterRevealEffect::LayoutLine(int i, int centreX, int y) {
  Line& line = lines[i];
  line.y = y;
  line.left = centreX - fx::textWidth(font, line.text) / 2;
  const int n = fx::textLength(line.text);
  int x = line.left;
  for (int c = 0; c < n; ++c) {
    // Letter c of n has its own slice of A; with 10 letters and A 0.4, letter 3 runs from 0.12 to
    // 0.16.
    const float s = (A / float(n)) * float(c);
    const float e = (A / float(n)) * float(c + 1);
    // The glow opens 0.05 s before the letter's slice and lasts 0.15 s past it.
    glows.push_back(new EffectGlow(float(x), float(y), s - 0.05f, e + 0.15f));
    int count = ((fx::rnd() * 26) >> 15) + 5;
    // A blank throws a third of the sparks.
    if (line.text[c] == u' ') count /= 3;
    for (int k = 0; k < count; ++k) {
      // Sparks start when the letter's slice ends and last at least 1 s more.
      const float end = e + 1.0f + float(fx::rnd()) * 2.5f / 32768.0f;
      sparks.push_back(new EffectSpark(float(x), float(y), e, end, 1.3f));
    }
    x = int(float(x) + float(fx::charWidth(font, line.text[c])));
  }
  if (lineCount < i + 1) lineCount = i + 1;
}

uint32_t CLetterRevealEffect::Update(float dt) {
  if (finished) return 0;
  elapsed += dt;
  // Clamping keeps the clock at the end, which is 4 s with the defaults.
  if (elapsed > A + H + F) {
    elapsed = A + H + F;
    finished = 1;
  }
  for (EffectSpark* s : sparks) s->Update(dt);
  for (EffectGlow* g : glows) g->t += dt;
  return 0;
}

uint32_t CLetterRevealEffect::Draw(float alpha) {
  if (finished) return 0;
  // The borrowed font is taken again: a catalogue reload may have replaced it since Start.
  if (font) font = catalogueWinFont();
  float f;
  if (elapsed <= A)
    f = elapsed / A + 0.001f;
  else if (elapsed <= A + H)
    f = 1.0f;
  else
    f = 1.0f - (elapsed - A - H) / F;
  // At full f and alpha 1 the black fill's alpha is 178 of 255.
  const int d = int(f * 178.5f * alpha);
  if (d > 0) grFillRect(0, 0, 800, 600, uint32_t(d > 255 ? 255 : d) << 24);

  for (int li = 0; li < lineCount; ++li) {
    const Line& line = lines[li];
    const int n = fx::textLength(line.text);
    int x = line.left;
    for (int c = 0; c < n; ++c) {
      const float s = (A / float(n)) * float(c);
      const float e = (A / float(n)) * float(c + 1);
      const int w = fx::charWidth(font, line.text[c]);
      float scale = 1.0f, opacity = 1.0f;
      bool show = true;
      if (elapsed <= A) {
        if (elapsed < s) {
          show = false;
        } else if (elapsed <= e) {
          const float p = (elapsed - s) / (e - s);
          // Within its slice a letter grows to 1.5 over the first 70 %, then to 2.0; p 0.35 gives
          // 0.75 and p 0.85 gives 1.75. After its slice the defaults draw it at 1.
          scale = p <= 0.7f ? p / 0.7f * 1.5f : 1.5f + 0.5f * (p - 0.7f) / 0.3f;
          opacity = p;
        }
      } else if (elapsed <= A + H) {
      } else if (elapsed <= A + H + F) {
        opacity = 1.0f - (elapsed - A - H) / F;
      } else {
        return 0;
      }
      if (show && scale > 0.0f && opacity > 0.0f && font) {
        const char16_t one[2] = {line.text[c], 0};
        const uint32_t a = fx::byteOf(opacity * 255.0f * alpha);
        // The x passed is the centre of the letter's cell.
        CGraphFont::DrawText(fx::MAT_TEXT, font, int(float(x) + float(w) / 2.0f), line.y, scale, scale, one,
                             (colour & 0x00FFFFFFu) | a << 24, 0, 0, 0);
      }
      x = int(float(x) + float(w));
    }
  }
  // Glows and sparks are drawn over the letters.
  for (EffectGlow* g : glows) g->Draw();
  for (EffectSpark* s : sparks) s->Draw();
  return 0;
}

uint32_t CLetterRevealEffect::Stop() {
  finished = 1;
  // With the font null, the check at the top of Draw keeps it null from then on.
  font = nullptr;
  for (EffectSpark* s : sparks) delete s;
  sparks.clear();
  return 1;
}

CMiniGameWinEffect::CMiniGameWinEffect(const char* n, const Point2f*, const void*, int scoreFlag)
    : CLetterRevealEffect(n) {
  CTriggerSystem* w = fx::world();
  // The sound plays at construction, not at Start.
  if (w) w->PlaySound("levelup");
  if (scoreFlag == 1) {
    if (w) fx::copyText(scoreLine, w->GetTextByName("SCORE_EFFECT_TEXT"));
    const int len = fx::textLength(scoreLine);
    // This leaves room for the blank, at most six digits and the terminator.
    if (len < fx::TEXT_UNITS - 8) {
      scoreLine[len] = u' ';
      scoreLine[len + 1] = 0;
      effectAppendAmount(scoreLine, EFFECT_WIN_POINTS);
    }
  }
}

uint32_t CMiniGameWinEffect::Start() {
  // For a random value below 32768 this yields 0, 1 or 2, choosing one of three titles.
  const int k = (fx::rnd() * 3) >> 15;
  char key[32];
  strFormat(key, sizeof key, "#EFFECT_MG_WIN_%d", k);
  fx::copyText(title, iniLookupTranslation(kTranslation, key));
  ResetReveal();
  fx::copyText(lines[0].text, title);
  fx::copyText(lines[1].text, scoreLine);
  // The title is centred on 360, and the points line on 340, 60 pixels lower.
  LayoutLine(0, 360, 300);
  LayoutLine(1, 340, 360);
  // Finished is cleared only after the layout, undoing any earlier Stop.
  finished = 0;
  return 1;
}

CLevelWinEffect::CLevelWinEffect(const char* n, const Point2f*, const void*) : CLetterRevealEffect(n) {
  if (CTriggerSystem* w = fx::world()) w->PlaySound("levelup");
}

uint32_t CLevelWinEffect::Start() {
  // The translation file is read again from disk, so a text edited while playing shows.
  iniCacheFree();
  iniCacheInit();
  fx::copyText(text, iniLookupTranslation(kTranslation, "#EFFECT_LEVEL_WIN"));
  ResetReveal();
  fx::copyText(lines[0].text, text);
  // The text is centred on 400, the middle of the 800-wide dimmed area.
  LayoutLine(0, 400, 300);
  finished = 0;
  return 1;
}
