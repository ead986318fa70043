// Drawing of a level in layers: scrolling backgrounds, objects, the level's own overlays
// (rain with the mouse light, the flashlight, the lamps), the active minigame with the cover
// of a minigame swap, the hint effect and the fade cover.
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/framework/minigame.h"
#include "scene/level.h"
#include "scene/level_effects.h"
#include "scene/object.h"
#include "world/names.h"
#include "world/trigger_system.h"

// Negative values mean no step has run yet; drawLamps treats them as 0.
float g_LevelPulse[3] = {-1.0f, -1.0f, -1.0f};

static constexpr sMaterial kMatAlpha{4, 4, 1, 30};
static constexpr sMaterial kMatAdd{2, 4, 1, 31};

// The value is clamped to 0 to 255 and placed in the top byte over the 24-bit rgb: 127.5 gives
// 0x7FFFFFFF.
static uint32_t alphaColour(float a, uint32_t rgb = 0xFFFFFF) {
  int v = int(a);
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  return (uint32_t(v) << 24) | (rgb & 0xFFFFFFu);
}

float CLevel::GetAlpha() const {
  // The parent's alpha is squared, so nesting fades quickly: a parent at 0.5 with a child at
  // opacity 1 gives the child 0.25.
  float p = parent ? parent->GetAlpha() : 1.0f;
  return opacity * p * p;
}

// The minigame covers the scene while it takes input.
static bool sceneCovered(const CLevel* l) {
  // Deviation: only an active minigame covers the scene: a closed one that kept its input flag left the last picture up.
  return l->minigame && l->minigame->active && l->minigame->inputEnabled;
}

// Whole sprite stretched over a rectangle.
static void stretch(CSprite* s, int x, int y, int w, int h, uint32_t colour) {
  if (!s) return;
  grDrawRegion(kMatAlpha, x, y, w, h, s, 0, 0, s->width, s->height, colour, 0);
}

static void drawAtOwnSize(CSprite* s, int x, int y, uint32_t colour, sMaterial m = kMatAlpha) {
  if (!s) return;
  grDrawRegion(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, colour, 0);
}

static void drawScrollStrip(int texture, float scroll, uint32_t colour) {
  CSprite* s = sceneTexture(texture);
  if (!s) return;
  int w = s->width;
  int h = s->height;
  // The offset is scroll percent of the width: width 400 and scroll 25 give 100, so source columns
  // 0 to 300 go to x 429 and columns 300 to 400 wrap round to x 329.
  int offset = int(scroll / 100.0f * float(w));
  if (offset < w) grDrawRegion(kMatAlpha, 329 + offset, 0, w - offset, h, s, 0, 0, w - offset, h, colour, 0);
  if (offset > 0) grDrawRegion(kMatAlpha, 329, 0, offset, h, s, w - offset, 0, offset, h, colour, 0);
}

int CLevel::DrawScrollingLayers() {
  if (!enabled || sceneCovered(this)) return 1;
  if (!g_TriggerSystem || nameEmpty(name) || !scrollLayers) return 1;
  uint32_t colour = alphaColour(GetAlpha() * 255.0f);
  drawScrollStrip(104, scrollA, colour);
  drawScrollStrip(103, scrollB, colour);
  return 1;
}

// Each sub-level draws with its own alpha after this level's objects.
int CLevel::DrawObjects() {
  if (!enabled || sceneCovered(this)) return 1;
  float alpha = GetAlpha();
  for (CObject* o : objects) {
    if (o) o->Draw(alpha);
  }
  for (CLevel* sub : subLevels) {
    if (sub) sub->DrawObjects();
  }
  return 1;
}

// Darkens the scene (669 px wide) everywhere except a 146 px wide column below my - 100 around the
// pointer, edges that column with texture 68, then draws the unlanded drops with their bottom
// centre at pos, and finally texture 66 over the pointer.
static void levelDrawRain(CLevel* l, CTriggerSystem* world) {
  float a = l->GetAlpha();
  int mx = world->mouseX;
  int my = world->mouseY;
  uint32_t dark = alphaColour(a * 255.0f * 0.5f, 0x4A6173);
  if (CSprite* s = sceneTexture(67)) {
    if (mx - 73 > 0) stretch(s, 0, 0, mx - 73, 600, dark);
    if (mx + 73 < 669) stretch(s, mx + 73, 0, 669 - (mx + 73), 600, dark);
    if (my - 100 > 0) stretch(s, mx - 73, 0, 146, my - 100, dark);
  }
  if (CSprite* s = sceneTexture(68); s && my - 100 < 600) {
    int top = my - 100;
    int h = 600 - top;
    grDrawRegion(kMatAlpha, mx - 73, top, -10, h, s, 0, 0, s->width, s->height, dark, 0);
    grDrawRegion(kMatAlpha, mx + 73 - 10, top, 10, h, s, 0, 0, s->width, s->height, dark, 0);
  }
  for (CRain* d : l->rain) {
    if (!d || d->landed) continue;
    CSprite* s = sceneTexture(d->texture);
    if (!s) continue;
    drawAtOwnSize(s, int(d->pos.x - float(s->width) / 2.0f), int(d->pos.y - float(s->height)),
                  alphaColour(a * 255.0f * d->alpha));
  }
  drawAtOwnSize(sceneTexture(66), mx - 75, my - 152, alphaColour(a * 255.0f));
}

// Leaves a 200 by 200 window around the pointer: with the mouse at (300, 250) the cover fills x 0
// to 200 and x 400 to 800 at full height, y 0 to 150 and y 350 to 600 within the window's columns,
// and the light sprite fills the window, all at 85%.
static void drawFlashlight(CLevel* l, CTriggerSystem* world) {
  CSprite* cover = sceneTexture(9);
  CSprite* light = sceneTexture(110);
  if (!cover || !light) return;
  uint32_t c = alphaColour(l->GetAlpha() * 255.0f * 0.85f);
  int left = world->mouseX - 100;
  int top = world->mouseY - 100;
  int right = left + 200;
  int bottom = top + 200;
  if (left > 0) stretch(cover, 0, 0, left, 600, c);
  if (right < 800) stretch(cover, right, 0, 800 - right, 600, c);
  if (top > 0) stretch(cover, left, 0, 200, top, c);
  if (bottom < 600) stretch(cover, left, bottom, 200, 600 - bottom, c);
  stretch(light, left, top, 200, 200, c);
}

// The pulse of a glow: up and down once per phase cycle.
static float pulse(float p) {
  // A triangle wave: phase 0.25 and 0.75 both give 0.5, and the peak of 1 comes at 0.5.
  float q = 2.0f * p;
  return q <= 1.0f ? q : 2.0f - q;
}

namespace {
// dx and dy offset the light's top-left corner from the object's position; light and glow are
// texture numbers, and pulsePhase indexes g_LevelPulse.
struct Lamp {
  const char* object;
  float dx, dy;
  int light;
  int glow;
  int pulsePhase;
  // Darkened bands: y of the bands, left and right limits.
  int bandY;
  int bandLeft;
  int bandRight;
};
const Lamp kLamps[] = {
    {"\xCB\xE0\xEC\xEF\xE0\x30\x31", -60.0f, -41.0f, 60, 63, 0, 0, 0, 669},
    {"\xCB\xE0\xEC\xEF\xE0\x30\x32", 8.0f, 44.0f, 59, 62, 1, 195, 0, 280},
    {"\xCB\xE0\xEC\xEF\xE0\x30\x33", 8.0f, 43.0f, 59, 62, 2, 195, 376, 669},
};
}  // namespace

static void drawLamps(CLevel* l) {
  float a = l->GetAlpha();
  uint32_t c = alphaColour(a * 255.0f * 0.85f);
  drawAtOwnSize(sceneTexture(58), 280, 195, c);
  CSprite* band = sceneTexture(61);
  for (const Lamp& lamp : kLamps) {
    // Lamps whose object or light texture is missing are skipped.
    CObject* o = l->FindObjectByEvent(lamp.object);
    CSprite* light = sceneTexture(lamp.light);
    if (!o || !light) continue;
    Point2f p = o->GetPosition();
    int x = int(p.x + lamp.dx);
    int y = int(p.y + lamp.dy);
    int w = light->width;
    int h = light->height;
    if (band) {
      if (x > lamp.bandLeft) stretch(band, lamp.bandLeft, lamp.bandY, x - lamp.bandLeft, h, c);
      if (x + w < lamp.bandRight) stretch(band, x + w, lamp.bandY, lamp.bandRight - (x + w), h, c);
    }
    drawAtOwnSize(light, x, y, c);
    if (CSprite* glow = sceneTexture(lamp.glow)) {
      float phase = g_LevelPulse[lamp.pulsePhase] < 0.0f ? 0.0f : g_LevelPulse[lamp.pulsePhase];
      // The glow reaches a quarter at most: alpha 1 at phase 0.5 gives 63, so 0x3F3F3F3F, drawn
      // additively.
      int v = int(a * 255.0f * pulse(phase) * 0.25f);
      if (v > 255) v = 255;
      if (v < 0) v = 0;
      uint32_t g = uint32_t(v) * 0x01010101u;
      // The glow is centred on the light.
      drawAtOwnSize(glow, x + (w - glow->width) / 2, y + (h - glow->height) / 2, g, kMatAdd);
    }
  }
}

int CLevel::DrawOverlays() {
  if (!enabled || sceneCovered(this)) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return 1;
  // The overlays chosen depend on the rain flag and on the level's name.
  if (rainOn) levelDrawRain(this, world);
  if (name && nameCmp(name, "Level01_2") == 0) drawFlashlight(this, world);
  if (name && nameCmp(name, "Level03") == 0) drawLamps(this);
  return 1;
}

int CLevel::DrawMinigame() {
  // The minigame still draws when it takes no input, because this check ignores inputEnabled.
  if (!enabled || !minigame || !minigame->active) return 1;
  float a = GetAlpha();
  minigame->Draw(a);
  if (changePending) {
    // The swap cover is a black triangle over changeTimer: 0.25 and 0.75 give half cover, and 0.5
    // gives full cover.
    float c = 2.0f * changeTimer;
    if (c > 1.0f) c = 2.0f - c;
    stretch(sceneTexture(9), 0, 0, 800, 600, alphaColour(a * 255.0f * c, 0));
  }
  return 1;
}

int CLevel::DrawEffect() {
  if (!enabled || !hintEffect) return 1;
  // The effect follows the fade: 0 when hidden, fadeProgress while fading in, 1 when shown, and 1
  // - fadeProgress while fading out.
  float f = 0.0f;
  if (fadeState == LEVEL_FADE_IN) {
    f = fadeProgress;
  } else if (fadeState == LEVEL_FADE_SHOWN) {
    f = 1.0f;
  } else if (fadeState == LEVEL_FADE_OUT) {
    f = 1.0f - fadeProgress;
  }
  sceneDrawEffect(hintEffect, f);
  return 1;
}

int CLevel::DrawFade() {
  // Only root levels draw the full-screen fade cover; hidden and shown levels get none.
  if (!enabled || !isRoot) return 1;
  CSprite* s = sceneTexture(9);
  if (!s) return 1;
  if (fadeState == LEVEL_FADE_IN) {
    // Fading in goes from opaque to clear as fadeProgress runs from 0 to 1, and fading out does
    // the reverse.
    stretch(s, 0, 0, 800, 600, alphaColour((1.0f - fadeProgress) * 255.0f));
  } else if (fadeState == LEVEL_FADE_OUT) {
    stretch(s, 0, 0, 800, 600, alphaColour(fadeProgress * 255.0f));
  }
  return 1;
}
