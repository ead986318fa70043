// The task panel along the bottom of the level screen: one slot per object kind of every
// active task (one shared slot for a single-slot task) with icon, missing count, hover frame,
// hover text and the green shine of a completed slot, and the flights that land in them.
#include "graphics/gr.h"
#include "platform/types.h"
#include "graphics/sprite.h"
#include "scene/found_object.h"
#include "scene/hint_box.h"
#include "scene/level_effects.h"
#include "scene/target.h"
#include "world/names.h"
#include "world/trigger_system.h"

// kMatAlpha draws icons, badges, the shine and the counter text; kMatAdd draws the hover frame and
// the highlight laid over a hovered icon.
static constexpr sMaterial kMatAlpha{4, 4, 1, 30};
static constexpr sMaterial kMatAdd{2, 4, 1, 31};
// Nothing is drawn or hit past kRowEnd; between kFadeStart and kRowEnd a slot's opacity falls
// linearly over 70 px.
static constexpr float kRowEnd = 643.0f;
static constexpr float kFadeStart = 573.0f;


// The value is truncated and then clamped, e.g. 300.7 gives 255, -3 gives 0 and 127.9 gives 127.
static int byteOf(float v) {
  int b = int(v);
  return b < 0 ? 0 : (b > 255 ? 255 : b);
}

// white puts the clamped byte in the alpha channel over full white; grey repeats it in all four
// channels, e.g. 229.5 gives 0xE5E5E5E5.
static uint32_t white(float a) { return (uint32_t(byteOf(a)) << 24) | 0xFFFFFFu; }
static uint32_t grey(float v) { return uint32_t(byteOf(v)) * 0x01010101u; }

static int slotHit(CTargetObjectToFindDesc* d, float cx, float cy, uint32_t packedPos) {
  float x = float(packedX(packedPos));
  float y = float(packedY(packedPos));
  // Deviation: a slot past the row's end takes no hover or press; its hover stayed on the entry sliding in.
  if (cx - 35.0f >= kRowEnd) return 0;
  // The 70 px box is half-open: a centre of (100, 557) takes x from 65 up to but not including
  // 135; only a hit sets hovered, and clearing is left to panelPass.
  if (cx - 35.0f <= x && x < cx + 35.0f && cy - 35.0f <= y && y < cy + 35.0f) {
    d->hovered = 1;
    return 1;
  }
  return 0;
}

// Hover and press use the same test; key is ignored.
int CTargetObjectToFindDesc::HitTest(float cx, float cy, int, uint32_t packedPos) {
  return slotHit(this, cx, cy, packedPos);
}

int CTargetObjectToFindDesc::HitTestPress(float cx, float cy, int, uint32_t packedPos) {
  return slotHit(this, cx, cy, packedPos);
}

void CTargetObjectToFindDesc::LaunchFoundObject(const char* file, float x, float y, float destX, float destY) {
  // The flyer is written at index GetSize(), one past the last, so flights stay in launch order.
  CFoundObject* f = new CFoundObject(file, x, y, destX, destY, 0);
  f->mode = 1;
  *flyers.At(flyers.GetSize()) = f;
}

int CTargetObjectToFindDesc::UpdateFlying(float dt, float x, float y) {
  float left = x - 35.0f;
  // e.g. a centre at x 643 gives a left edge of 608 and an opacity of 1 - 35/70 = 0.5; appear
  // resets in this band so the counter badge fades in again once the slot has fully entered.
  if (left < kFadeStart) {
    appear += 3.0f * dt;
    if (appear > 1.0f) appear = 1.0f;
    opacity = 1.0f;
  } else if (left < kRowEnd) {
    appear = 0.0f;
    opacity = 1.0f - (left - kFadeStart) / 70.0f;
  } else {
    appear = 0.0f;
    opacity = 0.0f;
  }
  UpdateText(dt);
  LandFlyers(dt, x, y);
  // A completed description's timer rises like the task's, 2 per second up to 1.5, feeding its own
  // shine.
  if (found >= needed) {
    doneTimer += 2.0f * dt;
    if (doneTimer > 1.5f) doneTimer = 1.5f;
  }
  return 1;
}

void CTargetObjectToFindDesc::UpdateText(float dt) {
  // hoverDelay rises at 5 per second, so the text starts only after 0.2 s of hover and then fades
  // in at 2 per second; leaving resets the delay at once and the text falls at 4 per second.
  if (hovered) {
    hoverDelay += 5.0f * dt;
    if (hoverDelay >= 1.0f) {
      hoverDelay = 1.0f;
      textAlpha += 2.0f * dt;
      if (textAlpha > 1.0f) textAlpha = 1.0f;
    }
  } else {
    hoverDelay = 0.0f;
  }
  if (hoverDelay < 1.0f) {
    textAlpha -= 4.0f * dt;
    if (textAlpha < 0.0f) textAlpha = 0.0f;
  }
}

void CTargetObjectToFindDesc::LandFlyers(float dt, float x, float y) {
  CTriggerSystem* world = g_TriggerSystem;
  // Flyers still travelling are moved to the front in order; arrived ones are counted, given their
  // effect and sound, deleted, and SetSize trims the array to what is left.
  int kept = 0;
  for (int i = 0; i < flyers.GetSize(); ++i) {
    CFoundObject* f = flyers[i];
    if (!f) continue;
    f->Update(dt, x, y);
    if (!f->arrived) {
      flyers[kept++] = f;
      continue;
    }
    found += 1;
    // The effect rectangle takes the size of the sprite the slot now shows, the done icon when
    // this landing completes the count; with no sprite it shrinks to a point.
    CSprite* shownSprite = (found >= needed && doneIcon) ? doneIcon : icon;
    float w = shownSprite ? float(shownSprite->width) : 0.0f;
    float h = shownSprite ? float(shownSprite->height) : 0.0f;
    if (!nameEmpty(arrivalEffect) && world) {
      int32_t rect[4] = {int32_t(x - w / 2.0f), int32_t(y - h / 2.0f), int32_t(x + w / 2.0f), int32_t(y + h / 2.0f)};
      sceneAddEffect(arrivalEffect, x, y, rect);
    }
    // An empty arrivalSound falls back to "object_found_drop".
    if (world) world->PlaySoundPos(nameEmpty(arrivalSound) ? "object_found_drop" : arrivalSound, x, y);
    delete f;
  }
  flyers.SetSize(kept);
}

// The missing count in a badge at the slot's lower right.
static void drawCounter(float x, float y, float a, int remaining) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world) return;
  if (CSprite* badge = world->GetTexture(56)) {
    int w = badge->width;
    int h = badge->height;
    // The badge is centred 25 px right of and below the slot centre.
    grDrawRegion(kMatAlpha, int(x + 25.0f) - w / 2, int(y + 25.0f) - h / 2, w, h, badge, 0, 0, w, h,
                 white(255.0f * a), 0);
  }
  char digits[16];
  int n = 0;
  char rev[16];
  int r = remaining;
  // Digits are produced in reverse and then flipped, e.g. 120 gives "021" and then "120"; the n <
  // 15 limit leaves room for the terminator.
  do {
    rev[n++] = char('0' + r % 10);
    r /= 10;
  } while (r > 0 && n < 15);
  for (int i = 0; i < n; ++i) digits[i] = rev[n - 1 - i];
  char16_t text[16];
  for (int i = 0; i < n; ++i) text[i] = char16_t(digits[i]);
  text[n] = 0;
  float scale = 1.0f;
  float width = world->GetTextWidth(0, text);
  // The number is scaled to fit 20 px in width and then in height, e.g. a width of 30 gives a
  // scale of about 0.667.
  if (width > 20.0f) scale = 20.0f / width;
  float lineHeight = world->GetFontHeight(0);
  if (lineHeight * scale > 20.0f) scale = 20.0f / lineHeight;
  world->DrawText(0, text, x + 25.0f, y + 28.0f, scale, kMatAlpha, white(255.0f * a), 0, 0, 0);
}

// The shine of a completed slot: texture 69 played once, then held on its last frame.
static void drawShine(float x, float y, float f, float doneTimer) {
  CTriggerSystem* world = g_TriggerSystem;
  if (f <= 0.0f || !world || doneTimer <= 0.5f) return;
  CSprite* s = world->GetTexture(69);
  if (!s) return;
  int w = s->width;
  int h = s->height;
  float left = x - float(w) / 2.0f;
  float top = y - float(h) / 2.0f;
  int drawn = w;
  // The shine is cut on the right at kRowEnd, e.g. a left edge of 600 draws 43 px.
  if (int(kRowEnd - left) < drawn) drawn = int(kRowEnd - left);
  if (drawn <= 0) return;
  // The frame time runs from 0 to 999 ms as doneTimer goes from 0.5 to 1.5, where the timer stops,
  // so the last frame holds.
  int t = int((doneTimer - 0.5f) * 1000.0f);
  if (t > 999) t = 999;
  // Alpha follows the opacity; the colour bytes stay fixed.
  uint32_t colour = (uint32_t(byteOf(255.0f * f)) << 24) | (50u << 16) | (140u << 8) | 63u;
  grDrawRegion(kMatAlpha, int(left + 5.0f), int(top), drawn, h, s, 0, 0, drawn, h, colour, t);
}

int CTargetObjectToFindDesc::Draw(float x, float y, float opacityIn, int noFrame) {
  float f = opacityIn * opacity;
  if (f <= 0.0f) return 1;
  CSprite* s = icon;
  float k = 1.0f;
  // A completed slot shows its done icon at 40 percent alpha.
  if (found >= needed && doneIcon) {
    s = doneIcon;
    k = 0.4f;
  }
  if (!s) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  // The frame needs a hovered slot at full opacity; the slot's column picks one of three frame
  // textures and a left nudge of 0 to 2 px.
  if (hovered && opacityIn >= 1.0f && !noFrame && world) {
    int column = int(x - 51.0f + 39.5f) / TARGET_SLOT_STEP;
    int texture = 26;
    int nudge = 0;
    if (column <= 0) {
      texture = 25;
    } else if (column == 4) {
      nudge = 1;
    } else if (column == 5 || column == 6) {
      nudge = 2;
    } else if (column == 7) {
      texture = 27;
      nudge = 1;
    }
    if (CSprite* frame = world->GetTexture(texture)) {
      int fw = frame->width;
      int fh = frame->height;
      grDrawRegion(kMatAdd, int(x - float(nudge)) - fw / 2, int(y) - fh / 2, fw, fh, frame, 0, 0, fw, fh,
                   grey(255.0f * f), 0);
    }
  }
  int w = s->width;
  int h = s->height;
  float left = x - float(w) / 2.0f;
  float top = y - float(h) / 2.0f;
  int drawn = w;
  // The icon is cut at kRowEnd the same way as the shine.
  if (int(kRowEnd - left) < drawn) drawn = int(kRowEnd - left);
  if (drawn > 0) {
    grDrawRegion(kMatAlpha, int(left), int(top), drawn, h, s, 0, 0, drawn, h, white(255.0f * f * k), 0);
    // A hovered icon at full opacity gets a second pass at 90 percent as a highlight.
    if (hovered && opacityIn >= 1.0f) {
      grDrawRegion(kMatAdd, int(left), int(top), drawn, h, s, 0, 0, drawn, h, grey(255.0f * 0.9f * f * k), 0);
    }
  }
  int remaining = needed - found;
  // The counter shows only when more than one is needed, some are missing and appear has started.
  if (appear > 0.0f && needed > 1 && world && remaining > 0) drawCounter(x, y, f * appear, remaining);
  return 1;
}

int CTargetObjectToFindDesc::DrawShine(float x, float y, float opacityIn) {
  drawShine(x, y, opacityIn * opacity, doneTimer);
  return 1;
}

int CTargetObjectToFindDesc::DrawText(float x, float y, float opacityIn) {
  float a = textAlpha * opacityIn * opacity;
  if (a <= 0.0f || !text || !g_TriggerSystem) return 1;
  DrawHintBox(text, x, y - 35.0f - float(HintBoxCapHeight()), 653.0f, a);
  return 1;
}

int CTargetObjectToFindDesc::DrawFlying(float opacityIn) {
  for (CFoundObject* f : flyers) {
    // Flights fade with their slot's opacity.
    if (f) f->Draw(opacity * opacityIn);
  }
  return 1;
}

int CTarget::Draw(float alpha) {
  // An inactive or fully faded task draws nothing, texts included.
  if (!active || appearance <= 0.0f) return 1;
  float f = alpha * appearance;
  int neededSum = 0;
  int foundSum = 0;
  for (int i = 0; i < objects.GetSize(); ++i) {
    CTargetObjectToFindDesc* d = objects[i];
    if (!d) continue;
    if (singleSlot) {
      // In a single-slot task all descriptions are drawn on one spot; only the first may draw the
      // hover frame.
      d->Draw(panelPos[0], panelPos[1], f, i == 0 ? 0 : 1);
      neededSum += d->needed;
      foundSum += d->found;
    } else {
      d->Draw(SlotX(i), SlotY(i), f, 0);
      d->DrawShine(SlotX(i), SlotY(i), f);
    }
  }
  if (singleSlot) {
    // The shine and counter of a single-slot task come once from the summed counts, the task's
    // doneTimer and shown.
    drawShine(panelPos[0], panelPos[1], f, doneTimer);
    int remaining = neededSum - foundSum;
    if (shown > 0.0f && neededSum > 1 && remaining > 0) drawCounter(panelPos[0], panelPos[1], f * shown, remaining);
  }
  // Flights are drawn after all slots and the texts last, so both appear over the icons.
  for (CTargetObjectToFindDesc* d : objects) {
    if (d) d->DrawFlying(f);
  }
  DrawTexts(alpha);
  return 1;
}

int CTarget::DrawTexts(float alpha) {
  for (int i = 0; i < objects.GetSize(); ++i) {
    if (objects[i]) objects[i]->DrawText(SlotX(i), SlotY(i), alpha * appearance);
  }
  return 1;
}

static int panelPass(CTarget* t, uint32_t packedPos, int key, bool press) {
  for (CTargetObjectToFindDesc* d : t->objects) {
    if (!d) continue;
    // Every hover is cleared first and its previous value kept, so a slot stays hovered only while
    // the mouse is over it and the sound can tell a fresh entry.
    d->hoveredBefore = d->hovered;
    d->hovered = 0;
  }
  // An inactive task still has its hovers cleared but reports no hit.
  if (!t->active) return 0;
  CTriggerSystem* world = g_TriggerSystem;
  for (int i = 0; i < t->objects.GetSize(); ++i) {
    CTargetObjectToFindDesc* d = t->objects[i];
    if (!d) continue;
    float cx = t->SlotX(i);
    float cy = t->SlotY(i);
    int hit = press ? d->HitTestPress(cx, cy, key, packedPos) : d->HitTest(cx, cy, key, packedPos);
    if (!hit) continue;
    if (t->singleSlot) {
      // A hit on any description of a single-slot task hovers all of them, and the sound depends
      // on the first description's previous hover.
      for (CTargetObjectToFindDesc* e : t->objects) {
        if (e) e->hovered = 1;
      }
      CTargetObjectToFindDesc* first = t->objects[0];
      if (first && !first->hoveredBefore && world) world->PlaySoundPos("bottom_panel_toggle", cx, cy);
    } else if (!d->hoveredBefore && world) {
      world->PlaySoundPos("bottom_panel_toggle", cx, cy);
    }
    // The first hit ends the pass, so later slots stay unhovered.
    return 1;
  }
  return 0;
}

int CTarget::OnMouseMove(int key, uint32_t packedPos) { return panelPass(this, packedPos, key, false); }

int CTarget::OnMouseDown(int key, uint32_t packedPos) { return panelPass(this, packedPos, key, true); }
