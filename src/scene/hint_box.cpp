/*
 * Draws HUD graphics from the world's texture catalogue. The colour helpers build packed colours
 * whose top byte is alpha, and hudDrawTexture stretches a whole catalogue sprite into a box.
 * DrawHintBox frames a text with three textures and uses HintBoxLeft for the horizontal placement.
 * Each drawing call asks the global world for its sprites and font, so nothing is drawn while
 * there is none.
 */
#include "scene/hint_box.h"

#include "graphics/sprite.h"
#include "world/trigger_system.h"

uint32_t hudWhite(float a) {
  if (a < 0.0f) a = 0.0f;
  if (a > 1.0f) a = 1.0f;
  // An alpha of 0.5 gives trunc(127.5) = 127, so the colour is 0x7FFFFFFF.
  return (uint32_t(int(a * 255.0f)) << 24) | 0x00FFFFFFu;
}

uint32_t hudScaleAll(uint32_t colour, float f) {
  uint32_t out = 0;
  // Walks all four bytes, alpha included, and clamps each product to 0..255, so f above 1
  // saturates instead of spilling into the next channel.
  for (int shift = 0; shift < 32; shift += 8) {
    int v = int(float((colour >> shift) & 0xFF) * f);
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    out |= uint32_t(v) << shift;
  }
  return out;
}

uint32_t hudScaleAlpha(uint32_t colour, float f) {
  int a = int(float(colour >> 24) * f);
  if (a < 0) a = 0;
  if (a > 255) a = 255;
  return (colour & 0x00FFFFFFu) | (uint32_t(a) << 24);
}

CSprite* hudDrawTexture(int i, int x, int y, int w, int h, sMaterial m, uint32_t colour, int time) {
  CTriggerSystem* world = g_TriggerSystem;
  CSprite* s = world ? world->GetTexture(i) : nullptr;
  if (!s) return nullptr;
  grDrawRegion(m, x, y, w, h, s, 0, 0, s->width, s->height, colour, time);
  return s;
}

int HintBoxCapHeight() {
  CSprite* s = g_TriggerSystem ? g_TriggerSystem->GetTexture(1) : nullptr;
  return s ? s->height : 0;
}

float HintBoxLeft(float cx, float textW, int capW, float rightLimit) {
  // For cx 400, textW 100 and capW 10, the left edge is 340 and the box ends at 460. For cx 780 it
  // would end at 840, past a limit of 800, so it moves back to 680.
  float left = cx - textW / 2.0f - float(capW);
  if (left < 0.0f) {
    left = 0.0f;
  } else if (left + textW + 2.0f * float(capW) > rightLimit) {
    left = rightLimit - textW - 2.0f * float(capW);
  }
  return left;
}

int DrawHintBox(const char16_t* text, float cx, float top, float rightLimit, float alpha) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !text) return 0;
  CSprite* cap = world->GetTexture(1);
  if (!cap) return 0;
  float s = 1.0f;
  float lineHeight = world->GetFontHeight(0);
  // Only shrinks, never enlarges: a 25-pixel font gives s = 0.8, and the measured width is
  // truncated before scaling.
  if (lineHeight > 20.0f) s = 20.0f / lineHeight;
  float textW = float(int(world->GetTextWidth(0, text))) * s;
  int w1 = cap->width;
  int h1 = cap->height;
  int il = int(HintBoxLeft(cx, textW, w1, rightLimit));
  int it = int(top);
  uint32_t c = hudWhite(alpha);
  hudDrawTexture(1, il, it, w1, h1, HUD_MATERIAL_ALPHA, c);
  hudDrawTexture(2, il + w1, it, int(textW), h1, HUD_MATERIAL_ALPHA, c);
  hudDrawTexture(3, int(float(il + w1) + textW), it, w1, h1, HUD_MATERIAL_ALPHA, c);
  // Alpha only, with red, green and blue left at zero, so the text is black at the box's opacity.
  uint32_t black = uint32_t(int(255.0f * (alpha > 1.0f ? 1.0f : alpha))) << 24;
  world->DrawText(0, text, float(il + w1) + textW / 2.0f, float(it) + 2.0f + float(h1) / 2.0f, s,
                  HUD_MATERIAL_ALPHA, black, 0, 0, 0);
  return 1;
}
