// What a scene object does while its level is current: its geometry in the object tree,
// state switches with their sound and effect, hit test, per-step highlights, drawing,
// dragging, texts, sprites and its progress record.
#include <cmath>
#include <cstring>

#include "graphics/gr.h"
#include "platform/ini.h"
#include "scene/level_effects.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/animation_mask.h"
#include "world/design_io.h"
#include "world/names.h"
#include "world/translation_text.h"
#include "world/trigger_system.h"

// Screen coordinates from state positions and sizes, which come from the design file.
// Deviation: NaN gives 0 and values beyond +-2^24 (what drawing accepts) are clamped instead of converted as they are.
static int32_t screenCoord(float v) {
  // kLimit is 2^24. For example, 3.0e7 gives 16777216, -1e9 gives -16777216, 12.7 gives 12 and
  // -0.5 gives 0, because the cast truncates toward zero.
  constexpr float kLimit = 16777216.0f;
  if (std::isnan(v)) return 0;
  if (v < -kLimit) return -int32_t(kLimit);
  if (v > kLimit) return int32_t(kLimit);
  return int32_t(v);
}

// kMatAlpha draws the base layer of a straight-alpha state; kMatAdd draws every other base layer
// and every overlay.
static constexpr sMaterial kMatAlpha{4, 4, 1, 30};
static constexpr sMaterial kMatAdd{2, 4, 1, 31};

int CObject::SetState(int i) {
  // An out-of-range index changes nothing and returns 0. Selecting the state that is already
  // current returns 1 without restarting it.
  if (i < 0 || i >= states.GetSize()) return 0;
  if (i == currentState) return 1;
  CState* previous = GetCurrentState();
  // currentState is set before the null check, so a null slot still becomes current.
  currentState = i;
  CState* s = states[i];
  if (!s) return 1;
  CTriggerSystem* world = g_TriggerSystem;
  // The level timer is set only when leaving a highlightable state for a state whose name contains
  // that text.
  if (previous && previous->highlightable && s->name && std::strstr(s->name, "Plasmatron") && world) {
    world->levelTimer = 70.0f;
  }
  s->Start();
  // currentState already points at the new state, so the sound and effect are placed at the new
  // state's geometry.
  if (world && (!nameEmpty(s->soundName) || !nameEmpty(s->effectName))) {
    Point2f p = GetPosition();
    float cx = p.x + GetWidth() * 0.5f;
    float cy = p.y + GetHeight() * 0.5f;
    if (!nameEmpty(s->soundName)) world->PlaySoundPos(s->soundName, cx, cy);
    if (!nameEmpty(s->effectName)) {
      // The rectangle is left, top, right, bottom in clamped screen coordinates, while the centre
      // passed beside it stays in floats.
      int32_t rect[4] = {screenCoord(p.x), screenCoord(p.y), screenCoord(p.x + GetWidth()),
                         screenCoord(p.y + GetHeight())};
      sceneAddEffect(s->effectName, cx, cy, rect);
    }
  }
  return 1;
}

float CObject::GetOpacity() const {
  CState* s = GetCurrentState();
  // An invisible state gives 0 whatever its ancestors are. The parent's opacity is squared: with a
  // parent at 0.5 and an own opacity of 0.8, the result is 0.25 * 0.8 = 0.2.
  if (s && !s->visible) return 0.0f;
  float p = 1.0f;
  if (parent) {
    p = parent->GetOpacity();
    p *= p;
  }
  return p * (s ? s->opacity : 1.0f);
}

float CObject::GetScale() const {
  CState* s = GetCurrentState();
  return (parent ? parent->GetScale() : 1.0f) * (s ? s->scale : 1.0f);
}

// Top-left of a state placed at its own pos, pivot and scale under this object's parent.
static Point2f placeState(const CObject* o, Point2f statePos, Point2f pivot, float scale) {
  if (o->parent) {
    Point2f pp = o->parent->GetPosition();
    float ps = o->parent->GetScale();
    float cs = ps * scale;
    // Example: parent top-left (100,50), parent scale 2, state pos (10,5), pivot (4,4) and state
    // scale 0.5 give cs = 1 and a top-left of (100+20-4, 50+10-4) = (116,56).
    return Point2f(pp.x + ps * statePos.x - cs * pivot.x, pp.y + ps * statePos.y - cs * pivot.y);
  }
  return Point2f(statePos.x - scale * pivot.x, statePos.y - scale * pivot.y);
}

Point2f CObject::GetPosition(Point2f* out) const {
  CState* s = GetCurrentState();
  // Without a current state the object sits at its parent's top-left, or at the origin when it has
  // no parent.
  Point2f p = s ? placeState(this, s->pos, s->pivot, s->scale) : placeState(this, Point2f(), Point2f(), 1.0f);
  if (out) *out = p;
  return p;
}

float CObject::GetWidth() const {
  CState* s = GetCurrentState();
  return s ? s->width * GetScale() : 0.0f;
}

float CObject::GetHeight() const {
  CState* s = GetCurrentState();
  return s ? s->height * GetScale() : 0.0f;
}

const char* CObject::GetDropTarget() const {
  // Each ancestor checks its own opacity again as the search climbs, so a faded ancestor stops the
  // search there.
  if (GetOpacity() < 1.0f) return nullptr;
  CState* s = GetCurrentState();
  if (s && !nameEmpty(s->dropTarget)) return s->dropTarget;
  return parent ? parent->GetDropTarget() : nullptr;
}

static bool searchable(const CObject* o) {
  CState* s = o->GetCurrentState();
  return s && s->visible && !s->noHit;
}

CObject* CObject::GetMobileAncestor() {
  for (CObject* o = this; o; o = o->parent) {
    if (searchable(o) && o->GetCurrentState()->mobile) return o;
  }
  return nullptr;
}

CObject* CObject::GetHighlightableAncestor() {
  for (CObject* o = this; o; o = o->parent) {
    if (searchable(o) && o->GetCurrentState()->highlightable) return o;
  }
  return nullptr;
}

float CObject::GetHighlightLevel() const {
  float v = highlightLevel;
  for (const CObject* o = parent; o; o = o->parent) {
    if (o->highlightLevel > v) v = o->highlightLevel;
  }
  return v;
}

float CObject::GetInvestigateLevel() const {
  float v = investigateLevel;
  for (const CObject* o = parent; o; o = o->parent) {
    if (o->investigateLevel > v) v = o->investigateLevel;
  }
  return v;
}

CObject* CObject::HitTest(int x, int y, CObject** outMobile, CObject** outObject, CObject** outHighlight,
                          CObject** outHighlightable) {
  CState* s = GetCurrentState();
  if (!s || !s->visible || s->noHit) return nullptr;
  if (GetOpacity() < 1.0f) return nullptr;
  Point2f p = GetPosition();
  float w = GetWidth();
  float h = GetHeight();
  float fx = float(x);
  float fy = float(y);
  // The box is half-open: at p=(10,10) with w=h=20, the point (29,29) hits but (30,10) misses. A
  // NaN position fails every comparison and misses.
  if (!(p.x <= fx && fx < p.x + w && p.y <= fy && fy < p.y + h)) return nullptr;
  if (s->maskIndex >= 0) {
    float scale = GetScale();
    if (scale == 0.0f) return nullptr;
    // Converts to unscaled state pixels. With scale 2 and p.x 10, x 31 gives lx 10.
    int lx = screenCoord((fx - p.x) / scale);
    int ly = screenCoord((fy - p.y) / scale);
    CTriggerSystem* world = g_TriggerSystem;
    CAnimationMaskDesc* mask = world ? world->GetAnimationMask(s->maskIndex) : nullptr;
    if (!mask) return nullptr;
    int mw = screenCoord(s->width);
    int mh = screenCoord(s->height);
    // Float rounding can make lx equal the width even though the point passed the box test, so
    // this guards the mask's bounds.
    if (lx >= mw || ly >= mh) return nullptr;
    // Mirrored lookup: with mw 40, lx 0 becomes 39.
    if (s->mirrorX) lx = mw - lx - 1;
    if (s->mirrorY) ly = mh - ly - 1;
    if (!mask->HitTest(lx, ly, s->GetFrameTime())) return nullptr;
  }
  // These two slots are written only when the state carries the event, so a caller's earlier value
  // survives otherwise. The last two are always overwritten, possibly with null.
  if (outObject && s->objEvent) *outObject = this;
  if (outHighlight && s->hlEvent) *outHighlight = this;
  if (outHighlightable) *outHighlightable = GetHighlightableAncestor();
  if (outMobile) *outMobile = GetMobileAncestor();
  return this;
}

int CObject::Update(float dt) {
  CTriggerSystem* world = g_TriggerSystem;
  if (CState* s = GetCurrentState()) {
    s->Update(dt);
    // A hidden or non-highlightable state cancels the request before it takes effect.
    if (!s->highlightable || !s->visible) highlightRequest = 0;
    if (!s->visible) investigateRequest = 0;
  }
  // While requested, the highlight swings at ±2 per second between 0 and 1, a half-second per
  // swing. Without a request it fades at 4 per second: from 1 with dt 0.1 it drops to 0.6.
  if (highlightRequest) {
    highlightLevel += highlightSpeed * dt;
    if (highlightLevel <= 0.0f) {
      highlightLevel = 0.0f;
      highlightSpeed = 2.0f;
    } else if (highlightLevel >= 1.0f) {
      highlightLevel = 1.0f;
      highlightSpeed = -2.0f;
    }
  } else {
    highlightSpeed = highlightLevel > 0.0f ? -4.0f : 0.0f;
    highlightLevel += highlightSpeed * dt;
    if (highlightLevel < 0.0f) highlightLevel = 0.0f;
  }
  // Investigation snaps to 1 only once the highlight is fully off. The sound plays only when the
  // level was below 1, so it plays once per rise. Otherwise the level fades at 2 per second.
  if (investigateRequest && highlightLevel <= 0.0f) {
    if (investigateLevel < 1.0f && world) {
      Point2f p = GetPosition();
      world->PlaySoundPos("investigate_toggle", p.x + GetWidth() * 0.5f, p.y + GetHeight() * 0.5f);
    }
    investigateLevel = 1.0f;
  } else {
    investigateSpeed = investigateLevel > 0.0f ? -2.0f : 0.0f;
    investigateLevel += investigateSpeed * dt;
    if (investigateLevel < 0.0f) investigateLevel = 0.0f;
  }
  // Requests are one-shot, so callers must repeat them every step to keep an effect alive.
  highlightRequest = 0;
  investigateRequest = 0;
  return 1;
}

// One colour byte scaled by f, truncated.
// Deviation: an opacity above 1.0 saturates at 255 instead of wrapping to a nearly invisible value.
static uint32_t scaleByte(uint32_t c, int shift, float f) {
  // With byte 200 and f 0.5 the result is 100; with f 1.5 the value 300 saturates at 255; a
  // negative f gives 0.
  int v = int(float((c >> shift) & 0xFF) * f);
  return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

static uint32_t scaleAlpha(uint32_t c, float f) {
  // Only the top byte is scaled, and the other three pass through unchanged.
  return (scaleByte(c, 24, f) << 24) | (c & 0x00FFFFFFu);
}

static uint32_t scaleAll(uint32_t c, float f) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= scaleByte(c, shift, f) << shift;
  return out;
}

// One state's sprite with its highlight and investigate overlays.
static void drawLayers(const CState* s, Point2f p, float w, float h, int time, float alpha, float weight,
                       float highlight, float investigate) {
  int x = screenCoord(p.x);
  int y = screenCoord(p.y);
  int dw = screenCoord(w);
  int dh = screenCoord(h);
  // Negating the draw size is how the sprite is mirrored.
  if (s->mirrorX) dw = -dw;
  if (s->mirrorY) dh = -dh;
  int sw = s->sprite->width;
  int sh = s->sprite->height;
  float f = alpha * weight;
  if (s->straightAlpha) {
    grDrawRegion(kMatAlpha, x, y, dw, dh, s->sprite, 0, 0, sw, sh, scaleAlpha(s->color, f), time);
  } else {
    grDrawRegion(kMatAdd, x, y, dw, dh, s->sprite, 0, 0, sw, sh, scaleAll(s->color, f), time);
  }
  // Both overlays reuse the sprite additively, at the same place, with brightness level * alpha *
  // weight.
  float hl = highlight * alpha * weight;
  if (hl > 0.0f) grDrawRegion(kMatAdd, x, y, dw, dh, s->sprite, 0, 0, sw, sh, scaleAll(s->color, hl), time);
  float inv = investigate * alpha * weight;
  if (inv > 0.0f) grDrawRegion(kMatAdd, x, y, dw, dh, s->sprite, 0, 0, sw, sh, scaleAll(s->color, inv), time);
}

int CObject::Draw(float levelAlpha) {
  CState* s = GetCurrentState();
  if (!s) return 1;
  float alpha = GetOpacity() * levelAlpha;
  float wCur = 1.0f;
  float wPart = 0.0f;
  CState* partner = nullptr;
  // Weights by mode at p = 0.25 and p = 0.75. Mode 0 or below cross-fades, giving (0.75, 0.25) and
  // then (0.25, 0.75). Mode 1 gives (1, 0.5) and then (0.5, 1). Any other mode keeps the current
  // state full with the partner at p.
  if (s->transDuration > 0.00001f) {
    partner = GetStateByName(s->partnerState);
    if (partner && partner->sprite) {
      float p = s->transProgress;
      if (s->transMode <= 0) {
        wCur = 1.0f - p;
        wPart = p;
      } else if (s->transMode == 1) {
        if (p < 0.5f) {
          wCur = 1.0f;
          wPart = 2.0f * p;
        } else {
          wCur = 2.0f * (1.0f - p);
          wPart = 1.0f;
        }
      } else {
        wCur = 1.0f;
        wPart = p;
      }
    }
  }
  if (alpha <= 0.0f || !s->sprite) return 1;
  float highlight = GetHighlightLevel();
  // Shown only while the object itself is investigated, as bright as its brightest ancestor.
  float investigate = investigateLevel > 0.0f ? GetInvestigateLevel() : 0.0f;
  drawLayers(s, GetPosition(), GetWidth(), GetHeight(), s->GetFrameTime(), alpha, wCur, highlight, investigate);
  if (wPart > 0.0f && partner && partner->sprite) {
    float scale = GetScale();
    // The partner is drawn at its basePos, with the object's current scale chain and frame time 0.
    Point2f pp = placeState(this, partner->basePos, partner->pivot, partner->scale);
    drawLayers(partner, pp, partner->width * scale, partner->height * scale, 0, alpha, wPart, highlight,
               investigate);
  }
  return 1;
}

void CObject::MoveTo(float x, float y) {
  CState* s = GetCurrentState();
  if (!s || !s->mobile) return;
  // pos is reset to basePos first, so t is the top-left of the base position and the offset below
  // is measured from it.
  s->pos = s->basePos;
  Point2f t = GetPosition();
  float scale = GetScale();
  float k = scale == 0.0f ? 0.0001f : 1.0f / scale;
  // Offsets are divided by scale: at scale 2, moving from t=(100,100) to (120,90) adds (10,-5) to
  // basePos. A zero scale uses 0.0001 in place of a division.
  s->pos = Point2f(s->basePos.x + (x - t.x) * k, s->basePos.y + (y - t.y) * k);
  s->ClampToLimits();
  s->fallSpeed = 0.0f;
}

void CObject::LoadTexts(const char* section) {
  for (CState* s : states) {
    if (s) s->LoadTexts(section);
  }
  // The states load their texts first, and GetText prefers a state's text over the object's.
  wideFree(text);
  text = translationLevelText(section, textKey);
}

int CObject::LoadSprites() {
  for (CState* s : states) {
    if (s) s->LoadSprites();
  }
  return 1;
}

int CObject::ReleaseSprites() {
  for (CState* s : states) {
    if (s) s->ReleaseSprites();
  }
  return 1;
}

const char16_t* CObject::GetText() const {
  CState* s = GetCurrentState();
  return (s && s->text) ? s->text : text;
}

static const CState* mobileState(const CObject* o) {
  CState* s = o->GetCurrentState();
  return (s && s->mobile) ? s : nullptr;
}

int CObject::IsBelowLine() const {
  const CState* s = mobileState(this);
  return s ? s->IsBelowLine() : 0;
}

int CObject::IsAboveLine() const {
  const CState* s = mobileState(this);
  return s ? s->IsAboveLine() : 0;
}

int CObject::IsRightOfRange() const {
  const CState* s = mobileState(this);
  return s ? s->IsRightOfRange() : 0;
}

int CObject::IsLeftOfRange() const {
  const CState* s = mobileState(this);
  return s ? s->IsLeftOfRange() : 0;
}

void CObject::SaveState(CDesignWriter& w) const {
  w.WriteInt(states.GetSize());
  for (const CState* s : states) {
    // Each record is keyed by state name, so LoadState matches states by name rather than by
    // position.
    w.WriteString(s ? s->name : nullptr);
    if (s) {
      s->SaveState(w);
    } else {
      CState().SaveState(w);
    }
  }
}

void CObject::LoadState(CDesignReader& r) {
  int n = r.ReadCount(8);
  for (int i = 0; i < n && r.Ok(); ++i) {
    char* stateName = r.ReadString();
    CState* s = GetStateByName(stateName);
    nameFree(stateName);
    if (s) {
      s->LoadState(r);
    } else {
      // A record for an unknown name is still read into a scratch state, which keeps the reader
      // aligned for the next record.
      CState scratch;
      scratch.LoadState(r);
    }
  }
}
