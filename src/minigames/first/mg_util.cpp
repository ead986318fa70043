/*
 * Implements the shared minigame helpers. Colour words come from clamping a value to a byte with
 * mgByte and packing bytes with mgArgb. Picture tables are filled and emptied in place. Each world
 * call checks g_TriggerSystem first, so it does nothing without a current world.
 */
#include "minigames/first/mg_util.h"

#include "graphics/sprite.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

int mgByte(float v) {
  // Written as !(v > 0) so that NaN, zero and negatives all give 0; for example 3.9 gives 3 and
  // 300 gives 255.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return int(v);
}

uint32_t mgArgb(int a, int r, int g, int b) {
  // Each byte is masked before shifting, so an out-of-range argument wraps instead of spilling
  // into the next byte.
  return (uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}

uint32_t mgGlow(float v) {
  int b = mgByte(v);
  return mgArgb(255, b, b, b);
}

float mgTriangle(float t) {
  // Rises then falls: t 0.25 gives 0.5, t 0.5 gives 1 and t 0.75 gives 0.5.
  float g = 2.0f * t;
  return g > 1.0f ? 2.0f - g : g;
}

uint32_t mgWhite(float opacity) {
  return mgWhiteByte(opacity * 255.0f);
}

uint32_t mgWhiteByte(float value) {
  return mgArgb(mgByte(value), 255, 255, 255);
}

uint32_t mgGrey4(float value) {
  int v = mgByte(value);
  return mgArgb(v, v, v, v);
}

void mgLoadSprites(CArray<CSprite*>& sprites, const char* const* files, int n) {
  // The table only grows, and entries already loaded are kept, so a second call with the same
  // files loads nothing again.
  int old = sprites.GetSize();
  if (old < n) {
    sprites.SetSize(n);
    for (int i = old; i < n; ++i) sprites[i] = nullptr;
  }
  for (int i = 0; i < n; ++i) {
    if (!sprites[i] && files[i]) sprites[i] = grLoadSprite(files[i], nullptr, 0);
  }
}

void mgReleaseSprites(CArray<CSprite*>& sprites) {
  for (int i = 0; i < sprites.GetSize(); ++i) {
    if (sprites[i]) {
      grReleaseSprite(sprites[i]);
      sprites[i] = nullptr;
    }
  }
}

CSprite* mgSprite(const CArray<CSprite*>& sprites, int i) {
  return (i < 0 || i >= sprites.GetSize()) ? nullptr : sprites[i];
}

void mgDraw(sMaterial m, CSprite* s, int x, int y, int w, int h, uint32_t colour, int time) {
  if (!s) return;
  // Scales the sprite's full source rectangle into the w by h target.
  grDrawRegion(m, x, y, w, h, s, 0, 0, s->width, s->height, colour, time);
}

void mgDrawOwn(sMaterial m, CSprite* s, int x, int y, uint32_t colour, int time) {
  if (!s) return;
  grDrawRegion(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, colour, time);
}

void mgDrawBackdrop(CSprite* black, CSprite* glow, float a, int glowX, int glowWidths) {
  if (black) mgDraw(MG_BLEND, black, 0, 0, 800, 600, mgWhiteByte(a * 127.5f));
  if (glow) mgDraw(MG_ADD, glow, glowX, -100, glow->width * glowWidths, glow->height * 4, mgGrey4(a * 255.0f));
}

void mgPlaySound(const char* name) {
  if (g_TriggerSystem) g_TriggerSystem->PlaySound(name);
}

void mgPlaySoundPos(const char* name, float x, float y) {
  if (g_TriggerSystem) g_TriggerSystem->PlaySoundPos(name, x, y);
}

void mgShowText(const char* key) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !key) return;
  // Nothing is shown when the key has no text.
  if (const char16_t* text = world->GetTextByName(key)) world->ShowMessage(text);
}

void mgDropCarriedObject() {
  if (g_TriggerSystem) g_TriggerSystem->SetCarriedObject(nullptr);
}

void mgRelease(CSprite*& s) {
  if (s) grReleaseSprite(s);
  s = nullptr;
}

void mgAddEffect(const char* name, float x, float y, int l, int t, int r, int b) {
  if (!g_TriggerSystem) return;
  const float pos[2] = {x, y};
  const int32_t box[4] = {l, t, r, b};
  g_TriggerSystem->AddEffect(name, pos, box);
}

void mgDefaultCursor() {
  if (wsHasCursor()) wsSetCursor(nullptr);
}
