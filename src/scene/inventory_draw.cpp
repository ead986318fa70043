/*
 * Draws the inventory panel: each held item's icon at its slot, a glow on the hovered icon, a
 * stack count in the slot's corner, a caption label beside the slot, and the found-object flyers
 * heading to their items. CInventory::Draw draws every icon first and every item's flyers
 * afterwards, so flyers pass over all slots. Fonts and caption textures come from the global
 * trigger system, and each draw returns early when its sprite, text or world is missing.
 */
#include "graphics/sprite.h"
#include "platform/strings.h"
#include "scene/found_object.h"
#include "scene/hint_box.h"
#include "scene/inventory.h"
#include "world/trigger_system.h"

namespace {

// Puts the whole sprite at its own size so its centre lands on (cx, cy); integer halving means an
// odd-sized sprite sits half a pixel up and to the left.
void drawCentredSprite(CSprite* s, float cx, float cy, sMaterial m, uint32_t colour) {
  grDrawRegion(m, int(cx) - s->width / 2, int(cy) - s->height / 2, s->width, s->height, s, 0, 0, s->width, s->height,
               colour, 0);
}

}  // namespace

int CInventoryObject::Draw() {
  // While flyers are still travelling to the item, its icon stays hidden, unless a pending
  // description (a transformation) is waiting, in which case the old icon keeps showing.
  if (!iconSprite || (flyers.GetSize() > 0 && !pendingDesc)) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  bool carried = world && world->carriedItem == this;
  Point2f pos = GetSlotPos();
  // The item the pointer carries is shown at half strength in its slot.
  drawCentredSprite(iconSprite, pos.x, pos.y, HUD_MATERIAL_ALPHA, hudWhite(carried ? 0.5f : 1.0f));
  // A second additive pass at 0.8 brightens the hovered icon; it is skipped for the carried item.
  if (hovered && !carried) drawCentredSprite(iconSprite, pos.x, pos.y, HUD_MATERIAL_ADD, hudScaleAll(GR_WHITE, 0.8f));
  if (count > 1 && world) {
    char digits[16];
    strFormat(digits, sizeof(digits), "%d", count);
    char16_t text[16] = {};
    // The ASCII digits are widened one by one into UTF-16; the bound of 15 keeps the last element
    // zero as the terminator.
    for (int i = 0; digits[i] && i < 15; ++i) text[i] = char16_t(digits[i]);
    float s = 1.0f;
    float w = world->GetTextWidth(0, text);
    float h = world->GetFontHeight(0);
    // Fits the count into a 14 by 14 box: width 28 gives s = 0.5; if the font is then 40 high, 0.5
    // * 40 = 20 > 14, so s becomes 14 / 40 = 0.35, which only ever shrinks it further.
    if (w > 14.0f) s = 14.0f / w;
    if (s * h > 14.0f) s = 14.0f / h;
    // The count goes 23 px right of and below the slot centre, at the slot's lower-right corner.
    world->DrawText(0, text, pos.x + 23.0f, pos.y + 23.0f, s, HUD_MATERIAL_ALPHA, GR_WHITE, 0, 0, 0);
  }
  return 1;
}

int CInventoryObject::DrawLabel() {
  CTriggerSystem* world = g_TriggerSystem;
  // labelAlpha is faded in and out by UpdateFlying, so a label at zero draws nothing.
  if (labelAlpha <= 0.0f || !text || !world) return 1;
  // Texture 1 is the caption's end cap; its size sets the label's height and the width of both
  // ends.
  CSprite* cap = world->GetTexture(1);
  if (!cap) return 1;
  float s = 1.0f;
  float h = world->GetFontHeight(0);
  // Fonts taller than 20 px are scaled down to 20.
  if (h > 20.0f) s = 20.0f / h;
  int w = int(world->GetTextWidth(0, text) * s);
  // The label sits left of the slot's box, vertically centred on the slot.
  Point2f pos = GetSlotPos();
  int right = int(pos.x) - 30;
  // Example: slot x 691 gives right = 661; with text width 100 and cap width 8, left = 661 - 100 -
  // 16 = 545.
  int left = right - w - 2 * cap->width;
  int top = int(pos.y) - cap->height / 2;
  uint32_t c = hudWhite(labelAlpha);
  // Left cap, then texture 2 stretched to the text width, then texture 3 as the right cap.
  hudDrawTexture(1, left, top, cap->width, cap->height, HUD_MATERIAL_ALPHA, c);
  hudDrawTexture(2, left + cap->width, top, w, cap->height, HUD_MATERIAL_ALPHA, c);
  hudDrawTexture(3, left + cap->width + w, top, cap->width, cap->height, HUD_MATERIAL_ALPHA, c);
  // The x passed is the middle of the stretched centre piece, and the y is 2 px below the
  // caption's vertical middle; the text is black at the label's alpha.
  world->DrawText(0, text, float(left + cap->width) + float(w) / 2.0f, float(top) + float(cap->height) / 2.0f + 2.0f, s,
                  HUD_MATERIAL_ALPHA, hudScaleAlpha(0xFF000000u, labelAlpha), 0, 0, 0);
  return 1;
}

int CInventoryObject::DrawCentered(float cx, float cy) {
  // The cursor sprite is preferred; the icon is used when the item has none.
  CSprite* s = cursorSprite ? cursorSprite : iconSprite;
  if (s) drawCentredSprite(s, cx, cy, HUD_MATERIAL_ALPHA, GR_WHITE);
  return 1;
}

// Two passes, so no icon drawn later can cover a flyer.
int CInventory::Draw() {
  for (CInventoryObject* item : items) {
    if (item) item->Draw();
  }
  for (CInventoryObject* item : items) {
    if (!item) continue;
    for (CFoundObject* f : item->flyers) {
      if (f) f->Draw(1.0f);
    }
  }
  return 1;
}
