/*
 * Draws the map screen: buildings with their hover, lock and unlock overlays, the hero,
 * decorations, clouds, name plates and arrows, plus the comics, the fades and the end-of-game
 * score screen. Pictures come by index from the world's texture catalogue, and map positions are
 * shifted by the map's scroll offset before drawing. CMap::Draw paints the scene,
 * DrawObjectOverlays goes over it, and DrawComics and DrawFade cover the 800 by 600 screen with
 * picture 9 at some alpha.
 */
#include <cmath>

#include "animation/animation.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "platform/strings.h"
#include "scene/hint_box.h"
#include "scene/level.h"
#include "scene/map.h"
#include "world/trigger_system.h"

namespace {

CSprite* texture(int i) { return g_TriggerSystem ? g_TriggerSystem->GetTexture(i) : nullptr; }

void drawWhole(CSprite* s, int x, int y, sMaterial m, uint32_t colour, int time = 0) {
  if (s) grDrawRegion(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, colour, time);
}

// Picture i of the catalogue, whole, centred on (cx, cy).
void drawCentred(int i, float cx, float cy, uint32_t colour) {
  CSprite* s = texture(i);
  if (s) drawWhole(s, int(cx) - s->width / 2, int(cy) - s->height / 2, HUD_MATERIAL_ALPHA, colour);
}

// 2 x phase folded back into 0..1: rises and falls once a cycle.
float folded(float phase) {
  // Example: phase 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5.
  float f = 2.0f * phase;
  return f > 1.0f ? 2.0f - f : f;
}

// Alpha clamped to 0..255 in the top byte over white: 128 gives 0x80FFFFFF.
uint32_t whiteAlpha(int a) {
  if (a < 0) a = 0;
  if (a > 255) a = 255;
  return (uint32_t(a) << 24) | 0x00FFFFFFu;
}

}  // namespace

int CMapObject::Draw() {
  CSprite* p = (secondSprite && secondSpriteShown) ? secondSprite : sprite;
  if (!p) return 1;
  float sx, sy;
  GetMapScrollOffset(&sx, &sy);
  int X = int(x + sx);
  int Y = int(y + sy);
  // The animation clock in milliseconds, offset by the random start phase.
  int time = int(animPhase * 1000.0f * animPeriod);
  // The backdrop wraps round: with width 1200 and scrollPhase 0.25, s is 300, so the right 300
  // columns are drawn at X and the left 900 after them at X + 300.
  if (backdrop) {
    int s = int(scrollPhase * float(p->width));
    if (s > 0) grDrawRegion(HUD_MATERIAL_ALPHA, X, Y, s, p->height, p, p->width - s, 0, s, p->height, GR_WHITE, time);
    if (s < p->width) {
      grDrawRegion(HUD_MATERIAL_ALPHA, X + s, Y, p->width - s, p->height, p, 0, 0, p->width - s, p->height, GR_WHITE,
                   time);
    }
  } else {
    drawWhole(p, X, Y, HUD_MATERIAL_ALPHA, GR_WHITE, time);
  }
  if (!clickable) return 1;
  // Hover adds the picture again additively to brighten it; during an unlock the first sprite
  // fades in over the second as unlockTime goes from 0 to 1.
  if (hovered) {
    drawWhole(p, X, Y, HUD_MATERIAL_ADD, GR_WHITE, time);
  } else if (unlocking && secondSpriteShown && sprite) {
    drawWhole(sprite, X, Y, HUD_MATERIAL_ALPHA, whiteAlpha(int(unlockTime * 255.0f)), time);
  }
  float cx = float(X + p->width / 2);
  float cy = float(Y + p->height / 2);
  // A closed building shows lock picture 22; during an unlock picture 23 fades out; otherwise the
  // sprite pulses additively with a grey level that rises and falls once per pulse cycle.
  int open = IsAvailable();
  if (!open) {
    drawCentred(22, cx, cy, GR_WHITE);
  } else if (unlocking) {
    drawCentred(23, cx, cy, whiteAlpha(int((1.0f - unlockTime) * 255.0f)));
  } else if (sprite && !hovered) {
    uint32_t g = uint32_t(int(folded(pulsePhase) * 255.0f)) & 0xFF;
    drawWhole(sprite, X, Y, HUD_MATERIAL_ADD, 0xFF000000u | (g << 16) | (g << 8) | g, time);
  }
  return 1;
}

// Example: anchor 1150, text 100 and caps 10 give 1090, whose right edge 1210 is past 1200, so the
// result is 1080.
float MapLabelLeft(float anchorX, float textW, int capW) {
  float left = anchorX - textW / 2.0f - float(capW);
  if (left < 0.0f) left = 0.0f;
  if (left + textW + 2.0f * float(capW) > 1200.0f) left = 1200.0f - textW - 2.0f * float(capW);
  return left;
}

// Drawn only while glow is above zero and the level has a title; glow also sets the plate's and
// text's alpha.
int CMapObject::DrawLabel() {
  CTriggerSystem* world = g_TriggerSystem;
  if (glow <= 0.0f || !world) return 1;
  const CLevel* level = world->FindLevel(levelName);
  if (!level || !level->title) return 1;
  CSprite* cap = world->GetTexture(1);
  if (!cap) return 1;
  float s = 1.0f;
  float h = world->GetFontHeight(0);
  // Tall fonts are scaled to a height of 20: a height of 25 gives scale 0.8.
  if (world->GetFont(0) && h > 20.0f) s = 20.0f / h;
  float w = float(int(world->GetTextWidth(0, level->title))) * s;
  float ax = x + (sprite ? float(sprite->width / 2) : 0.0f);
  float ay = y;
  float w1 = float(cap->width);
  float left = MapLabelLeft(ax, w, cap->width);
  float top = ay - float(cap->height) / 2.0f;
  if (top < 0.0f) top = 0.0f;
  float sx, sy;
  GetMapScrollOffset(&sx, &sy);
  int L = int(left + sx);
  int T = int(top + sy);
  int o = int(glow * 255.0f);
  uint32_t c = whiteAlpha(o);
  // Left cap, middle stretched to the text width, right cap (pictures 1, 2, 3); the title is
  // centred on the middle piece, in black at the same alpha.
  hudDrawTexture(1, L, T, cap->width, cap->height, HUD_MATERIAL_ALPHA, c);
  hudDrawTexture(2, L + cap->width, T, int(w), cap->height, HUD_MATERIAL_ALPHA, c);
  hudDrawTexture(3, int(float(L + cap->width) + w), T, cap->width, cap->height, HUD_MATERIAL_ALPHA, c);
  world->DrawText(0, level->title, float(L) + w1 + w / 2.0f, float(T) + float(cap->height) / 2.0f + 2.0f, s,
                  HUD_MATERIAL_ALPHA, uint32_t(o < 0 ? 0 : (o > 255 ? 255 : o)) << 24, 0, 0, 0);
  return 1;
}

int CMapObject::DrawArrows() {
  if (!clickable || !IsAvailable() || unlocking || !sprite || arrowsFade <= 0.0f) return 1;
  CSprite* arrow = texture(18);
  if (!arrow) return 1;
  float sx, sy;
  GetMapScrollOffset(&sx, &sy);
  float X = x + sx;
  // X is held between minus the sprite width and 800 so arrows stay near the screen for buildings
  // scrolled away; b pushes them outward by up to 30 and back each pulse cycle.
  if (X < -float(sprite->width)) X = -float(sprite->width);
  if (X > 800.0f) X = 800.0f;
  float Y = y + sy;
  float b = folded(pulsePhase) * 30.0f;
  uint32_t c = whiteAlpha(int(arrowsFade * 255.0f));
  int aw = arrow->width;
  int ah = arrow->height;
  int ay = int(Y + float(sprite->height / 2) - float(ah / 2));
  // The left arrow, mirrored by its negative width, fills X - aw - b to X - b: a mirrored
  // rectangle still starts at the given x and runs right.
  grDrawRegion(HUD_MATERIAL_ALPHA, int(X - float(aw) - b), ay, -aw, ah, arrow, 0, 0, aw, ah, c, 0);
  grDrawRegion(HUD_MATERIAL_ALPHA, int(X + float(sprite->width) + b), ay, aw, ah, arrow, 0, 0, aw, ah, c, 0);
  return 1;
}

// Clouds thin out near the hero: within 140 units a is 0, and from 140 to 220 it grows linearly,
// so at 180 it is 0.5. The drawn opacity is (0.5 + 0.5a) times the cloud's own, never below half
// of it; negative sizes mirror or flip the picture.
int CMapCloud::Draw() {
  CTriggerSystem* world = g_TriggerSystem;
  CSprite* s = world ? world->GetTexture(texture) : nullptr;
  if (!s) return 1;
  float a = 1.0f;
  float sx = 0.0f, sy = 0.0f;
  if (const CMap* map = world->map) {
    float dx = x - map->heroX;
    float dy = y - map->heroY;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 140.0f) {
      a = 0.0f;
    } else if (d <= 220.0f) {
      a = (d - 140.0f) / 80.0f;
    }
    sx = map->scrollX;
    sy = map->scrollY;
  }
  float o = (0.5f + 0.5f * a) * opacity;
  if (o <= 0.0f) return 1;
  float w = float(s->width) * scale;
  float h = float(s->height) * scale;
  float cx = x + sx;
  float cy = y + sy;
  int dw = int(w);
  int dh = int(h);
  grDrawRegion(HUD_MATERIAL_ALPHA, int(cx - w / 2.0f), int(cy - h / 2.0f), mirrored ? -dw : dw, flipped ? -dh : dh, s,
               0, 0, s->width, s->height, whiteAlpha(int(o * 255.0f)), 0);
  return 1;
}

namespace {

// The end-of-game screen: background, total score and the place won.
void drawEndScreen(const CMap& map, CTriggerSystem& world) {
  CSprite* bg = world.GetTexture(CMap::s_endPictures[0]);
  drawWhole(bg, 0, 0, HUD_MATERIAL_ALPHA, GR_WHITE);
  char16_t text[16];
  MapScoreText(map.totalScore, text);
  CGraphFont* font7 = world.fonts.GetSize() >= 8 ? world.GetFont(7) : nullptr;
  int tw = font7 ? int(world.GetTextWidth(7, text)) : 0;
  if (CSprite* panel = world.GetTexture(CMap::s_endPictures[1])) {
    // Panel and score are centred as one group on x 400: a 200-wide panel and a 75-wide text put
    // the panel at 250 and the text centre at 512.5.
    int px = 400 - (panel->width + 25 + tw) / 2;
    drawWhole(panel, px, 461 - panel->height / 2, HUD_MATERIAL_ALPHA, GR_WHITE);
    if (font7) {
      world.DrawText(7, text, float(px + panel->width + 25) + float(tw) / 2.0f, 457.0f, 1.0f, HUD_MATERIAL_ALPHA,
                     GR_WHITE, 0, 0, 0);
    }
  }
  // A table place selects picture 2 and writes the place, counted from 1, after a fixed prefix
  // unit; without a place picture 3 is drawn alone.
  int placed = map.highScorePlace >= 0;
  if (CSprite* fame = world.GetTexture(CMap::s_endPictures[placed ? 2 : 3])) {
    drawWhole(fame, 400 - fame->width / 2, 506 - fame->height / 2, HUD_MATERIAL_ALPHA, GR_WHITE);
    if (placed && font7) {
      char16_t place[16] = {0xB9};
      char num[12];
      strFormat(num, sizeof(num), "%d", map.highScorePlace + 1);
      for (int i = 0; num[i] && i < 12; ++i) place[i + 1] = char16_t(num[i]);
      world.DrawText(7, place, float(578 - fame->width / 2), 502.0f, 1.0f, HUD_MATERIAL_ALPHA, GR_WHITE, 0, 0, 0);
    }
  }
}

}  // namespace

// Negated in 64 bits so the most negative int does not overflow. Example: -1234567 becomes
// "-999999", 42 stays "42".
void MapScoreText(int total, char16_t* out) {
  long long magnitude = total < 0 ? -static_cast<long long>(total) : total;
  if (magnitude > 999999) magnitude = 999999;
  char digits[16];
  strFormat(digits, sizeof(digits), "%s%d", total < 0 ? "-" : "", int(magnitude));
  int i = 0;
  for (; digits[i] && i < 15; ++i) out[i] = char16_t(digits[i]);
  out[i] = 0;
}

// The end screen replaces the whole map. Otherwise buildings come first, then the hero (picture
// 19) centred on its position, decorations over both, and clouds last; without a world only the
// clouds are drawn.
int CMap::Draw() {
  CTriggerSystem* world = g_TriggerSystem;
  if (endOfGame) {
    if (world) drawEndScreen(*this, *world);
    return 1;
  }
  if (world) {
    for (CMapObject* o : buildings) {
      if (o) o->Draw();
    }
    if (CSprite* hero = world->GetTexture(19)) {
      drawWhole(hero, int(scrollX + heroX - float(hero->width / 2)), int(scrollY + heroY - float(hero->height / 2)),
                HUD_MATERIAL_ALPHA, GR_WHITE);
    }
    for (CMapObject* o : decorations) {
      if (o) o->Draw();
    }
  }
  for (CMapCloud* c : clouds) {
    if (c) c->Draw();
  }
  return 1;
}

int CMap::DrawObjectOverlays() {
  if (endOfGame) return 1;
  for (CMapObject* o : buildings) {
    if (o) o->DrawLabel();
  }
  for (CMapObject* o : buildings) {
    if (o) o->DrawArrows();
  }
  return 1;
}

// The dimming lifts as comicsFade rises at the comic's end.
int CMap::DrawComics(float alpha) {
  if (!comics) return 1;
  float a = (1.0f - comicsFade) * alpha;
  if (a > 0.0f) hudDrawTexture(9, 0, 0, 800, 600, HUD_MATERIAL_ALPHA, whiteAlpha(int(a * 255.0f)));
  if (comicsFade <= 0.0f) {
    // Drawn at the clock that UpdateComics advances; a pending hold point keeps it back.
    float shown = comics->Draw(comicsTime, alpha, 400.0f, 300.0f, 1);
    comicsTime = comicsShownTime = shown;
  }
  return 1;
}

// Fading in, the cover goes from opaque at stateTimer 0 to clear at 1; fading out it goes from
// clear to opaque, reaching full cover at stateTimer 0.5.
int CMap::DrawFade() {
  if (state == MAP_FADING_IN) {
    hudDrawTexture(9, 0, 0, 800, 600, HUD_MATERIAL_ALPHA, whiteAlpha(int((1.0f - stateTimer) * 255.0f)));
  } else if (state == MAP_FADING_OUT) {
    float t = 2.0f * stateTimer;
    hudDrawTexture(9, 0, 0, 800, 600, HUD_MATERIAL_ALPHA, whiteAlpha(int((t < 1.0f ? t : 1.0f) * 255.0f)));
  }
  return 1;
}
