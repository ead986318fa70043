// The world's draw passes of the game screens: HUD background and corner, targets, minigame,
// right-hand panel with the score counter, HUD buttons, inventory, map HUD, effects, level
// effect, bubble and fade. Catalogue textures and fonts that are missing draw nothing.
#include <cmath>
#include <initializer_list>

#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/framework/minigame.h"
#include "platform/strings.h"
#include "scene/bubble.h"
#include "scene/found_object.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/target.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

// Draws the world's screen layers from catalogue textures and fonts on an 800 by 600 screen, one
// pass per method, each returning 1. drawTexture draws a catalogue sprite at its full size and
// skips a missing one. The score counter uses worldScoreCounterDigits, which clamps the score to 0
// .. 999999 and finds where its first digit starts. What each pass shows depends on the current
// level, the map, the minigame and the puzzle-replay flag.
constexpr sMaterial kSpriteMaterial{4, 4, 1, 30};
constexpr sMaterial kGlowMaterial{2, 4, 1, 31};
constexpr int kHudBackgroundTexture = 4;
// The horizontal step between one score digit and the next.
constexpr float kDigitAdvance = 13.6666667f;

void drawTexture(const CTriggerSystem* w, int i, float x, float y, uint32_t colour = 0xFFFFFFFFu,
                 sMaterial m = kSpriteMaterial) {
  CSprite* s = w->GetTexture(i);
  if (!s) return;
  // Positions are truncated to whole pixels.
  grDrawRegion(m, int(x), int(y), s->width, s->height, s, 0, 0, s->width, s->height, colour, 0);
}

// Keeps a score within six digits: negatives become 0 and anything above 999999 becomes 999999.
int clampScore(int v) {
  return v < 0 ? 0 : (v > 999999 ? 999999 : v);
}

// Decimal digits of a non-negative number, at least one.
int toDigits(int v, char* out) {
  char tmp[16];
  int n = 0;
  // The do-while writes '0' for zero, and tmp holds all ten digits of the largest int.
  do {
    tmp[n++] = char('0' + v % 10);
    v /= 10;
  } while (v > 0);
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  out[n] = '\0';
  return n;
}

// Scales each of the four 8-bit channels, alpha included, by f and caps each at 255; for example
// 0x80FF4020 at 0.5 gives 0x40802010.
uint32_t scaleColour(uint32_t c, float f) {
  uint32_t r = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t b = uint32_t(std::lround(float((c >> shift) & 0xFFu) * f));
    if (b > 255) b = 255;
    r |= b << shift;
  }
  return r;
}

}  // namespace

int worldScoreCounterDigits(float referenceScore, int baseScore, char* digits, float* firstX) {
  // Example: a reference score of 1234.6 rounds to 1235, plus a base of 100 gives 1335, four
  // digits, so the first x is 725 - 4 * 13.67 / 2 + 6.83 = 704.5.
  int n = toDigits(clampScore(int(std::lround(referenceScore)) + baseScore), digits);
  if (firstX) *firstX = 725.0f - float(n) * kDigitAdvance / 2.0f + 6.8333335f;
  return n;
}

int CTriggerSystem::DrawHudBackground() {
  // The background sits on the bottom edge: its top is 600 minus its height.
  if (CSprite* s = GetTexture(kHudBackgroundTexture))
    drawTexture(this, kHudBackgroundTexture, 0.0f, float(600 - s->height));
  return 1;
}

int CTriggerSystem::DrawTargets() {
  CLevel* level = GetCurrentLevel();
  if (level && level->minigame && level->minigame->inputEnabled) return 1;  // the minigame hides the panel
  for (CTarget* t : targets) {
    if (t) t->Draw(1.0f);
  }
  return 1;
}

int CTriggerSystem::DrawMinigame() {
  if (CLevel* level = GetCurrentLevel()) level->DrawMinigame();
  return 1;
}

int CTriggerSystem::DrawHudCorner() {
  // Texture 8 is drawn only when the catalogue has more than eight textures.
  if (textures.GetSize() > 8) drawTexture(this, 8, 598.0f, 512.0f);
  return 1;
}

int CTriggerSystem::DrawHudPanel() {
  if (bubbles.GetSize() > 0 && bubbles[0]) bubbles[0]->DrawShade(1.0f);
  // In a puzzle replay texture 108 replaces panel texture 5 and no score counter is drawn; either
  // panel is right-aligned at x = 800 minus its width.
  if (!puzzleReplay) {
    if (CSprite* s = GetTexture(5)) drawTexture(this, 5, float(800 - s->width), 0.0f);
    DrawScoreCounter();
  } else {
    if (CSprite* s = GetTexture(108)) drawTexture(this, 108, float(800 - s->width), 0.0f);
  }
  drawTexture(this, 35, 681.0f, 60.0f);
  return 1;
}

int CTriggerSystem::DrawScoreCounter() {
  // The glow behind the digits takes the world colour scaled by progressValue, so a progress of 0
  // gives it all channels zero.
  drawTexture(this, 106, 674.0f, 40.0f, scaleColour(color, progressValue), kGlowMaterial);
  char digits[16];
  float x = 0.0f;
  int n = worldScoreCounterDigits(referenceScore, baseScore, digits, &x);
  if (fonts.GetSize() <= 4 || !GetFont(4)) return 1;
  // Each digit is drawn as its own one-character string, so every digit steps exactly
  // kDigitAdvance whatever the font's own advance.
  for (int i = 0; i < n; ++i) {
    char16_t one[2] = {char16_t(digits[i]), 0};
    DrawText(4, one, x, 51.0f, 1.0f, kSpriteMaterial, 0xFFFFFFFFu, 1, 0, -1);
    x += kDigitAdvance;
  }
  return 1;
}

int CTriggerSystem::DrawHudButtons() {
  // Button 4's fade is reset on every call and set to bubbleTimer only outside a replay, so in a
  // replay it stays 0.
  if (hudButtons.GetSize() > 4 && hudButtons[4]) hudButtons[4]->fade = 0.0f;
  if (!puzzleReplay) {
    if (bubbleTimer > 0.0f) {
      // bubbleTimer becomes the alpha byte of texture 131; for example 0.5 rounds to 128.
      uint32_t alpha = uint32_t(std::lround(bubbleTimer * 255.0f));
      drawTexture(this, 131, 650.0f, 227.0f, (alpha << 24) | 0x00FFFFFFu);
    }
    if (hudButtons.GetSize() > 4 && hudButtons[4]) hudButtons[4]->fade = bubbleTimer;
  }
  for (int i = 0; i < hudButtons.GetSize(); ++i) {
    CInterfaceButton* b = hudButtons[i];
    if (!b) continue;
    b->Draw();
    // Only the button at index 1 gets a glow, and only while hintValue is not negative.
    if (i == 1 && hintValue >= 0.0f) b->DrawGlow(hintValue);
  }
  for (CInterfaceButton* b : hudButtons2) {
    if (b) b->Draw();
  }
  if (!puzzleReplay) {
    drawTexture(this, 105, 695.0f, 178.0f);
    drawTexture(this, 105, 745.0f, 178.0f);
  }
  // The Plasmatron's flyers are drawn only while it is filled.
  if (plasmatronFilled && plasmatronItem) {
    for (CFoundObject* f : plasmatronItem->flyers) {
      if (f) f->Draw(1.0f);
    }
  }
  return 1;
}

int CTriggerSystem::DrawInventory() {
  if (inventory) inventory->Draw();
  return 1;
}

int CTriggerSystem::DrawMapHud() {
  // barOffset slides the band down by 58 pixels per unit: 0 leaves the 57-pixel band at y 543, and
  // 1 moves it to 601, just below the screen.
  const float a = map ? map->barOffset : 0.0f;
  if (!(map && map->endOfGame)) {
    if (textures.GetSize() >= 10) {
      if (CSprite* band = GetTexture(9)) {
        grDrawRegion(kSpriteMaterial, 0, int(600.0f - 57.0f + 58.0f * a), 800, 57, band, 0, 0, band->width,
                     band->height, 0x66FFFFFFu, 0);
      }
    }
    // The page line and the score line are centred on their rows, so the two stand apart in
    // the band whatever the height of font 3.
    if (fonts.GetSize() >= 4) {
      if (const char16_t* text = GetTextByName("MAP_LEVEL_TEXT")) {
        char counter[32];
        // The page counter is one-based against a fixed 27; for example, progress 4 shows " 5 /
        // 27".
        strFormat(counter, sizeof counter, " %i / %i", gameProgress + 1, 27);
        char16_t line[256] = {};
        int n = 0;
        // The name is capped at 200 characters and the whole line at 254, so the zeros from the
        // initialiser always end the string.
        for (; text[n] && n < 200; ++n) line[n] = text[n];
        for (const char* c = counter; *c && n < 254; ++c) line[n++] = char16_t(*c);
        DrawText(3, line, 400.0f, 560.0f + 58.0f * a, 1.0f, kSpriteMaterial, 0xFFFFFFFFu, 1, 0, 0);
      }
      char number[16];
      // The map shows only baseScore, clamped, with no reference score added.
      toDigits(clampScore(baseScore), number);
      char16_t line[256] = {};
      int n = 0;
      if (const char16_t* text = GetTextByName("SCORE_MAP_TEXT")) {
        for (; text[n] && n < 200; ++n) line[n] = text[n];
        line[n++] = u' ';
      }
      for (const char* c = number; *c && n < 254; ++c) line[n++] = char16_t(*c);
      DrawText(3, line, 400.0f, 584.0f + 58.0f * a, 0.5f, kSpriteMaterial, 0xFFFFFFFFu, 1, 0, 0);
    }
    // Only the first four map buttons follow the band; all of them are drawn below, even at the
    // end of the game.
    for (int i = 0; i < mapButtons.GetSize() && i < 4; ++i) {
      if (mapButtons[i]) mapButtons[i]->y = 552.0f + 58.0f * a;
    }
  }
  for (CInterfaceButton* b : mapButtons) {
    if (b) b->Draw();
  }
  return 1;
}

int CTriggerSystem::DrawEffects() {
  for (CEffect* e : effects) wsDrawEffect(e, 1.0f);
  return 1;
}

int CTriggerSystem::DrawLevelEffect() {
  if (CLevel* level = GetCurrentLevel()) level->DrawEffect();
  return 1;
}

int CTriggerSystem::DrawBubbles() {
  if (bubbles.GetSize() > 0 && bubbles[0]) bubbles[0]->Draw(1.0f);
  return 1;
}

int CTriggerSystem::DrawFade() {
  // A current level's fade comes first; the map's fade is drawn only when no level is current.
  if (CLevel* level = GetCurrentLevel()) {
    level->DrawFade();
  } else if (map) {
    map->DrawFade();
  }
  return 1;
}
