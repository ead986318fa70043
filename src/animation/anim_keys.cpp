/*
 * Reads and writes filters and value keys in a fixed field order, and evaluates key lists.
 * animSegment picks the two keys around t and the fraction between them. The later key's filter
 * then maps the two values through linear, hold or an eased Hermite curve. Value keys own their
 * sound names, which are freed in their destructors and before each Load. The setters change one
 * key's value by index through a checked lookup.
 */
#include "animation/anim_keys.h"

#include <cmath>

#include "animation/anim_io.h"

// ---- Filters ----

void C_FilterDesc::Load(AnimReader* r) {
  // The file holds the fields in this order, and Save writes the same order, so the two must
  // change together.
  r->ReadInt(type);
  r->ReadFloat(endTimeTangent);
  r->ReadFloat(endValueTangent);
  r->ReadFloat(startTimeTangent);
  r->ReadFloat(startValueTangent);
}

void C_FilterDesc::Save(AnimWriter* w) const {
  w->WriteInt(type);
  w->WriteFloat(endTimeTangent);
  w->WriteFloat(endValueTangent);
  w->WriteFloat(startTimeTangent);
  w->WriteFloat(startValueTangent);
}

float C_FilterDesc::Apply(float y0, float y1, float f) const {
  if (type == ANIM_FILTER_LINEAR) return y0 + (y1 - y0) * f;
  if (type == ANIM_FILTER_HOLD) return y0;
  // Any type other than linear or hold falls through to the curve, including values read from a
  // file that match no named type.
  return animCurve(*this, y0, y1, f);
}

float animCurve(const C_FilterDesc& filter, float y0, float y1, float f) {
  // Fractions outside (0, 1) return the end values before any solving.
  if (f <= 0.0f) return y0;
  if (f >= 1.0f) return y1;
  float a = filter.startTimeTangent, b = filter.endTimeTangent;
  float p = filter.startValueTangent, q = filter.endValueTangent;
  // The curve's time component (a + b - 2) s^3 + (3 - 2a - b) s^2 + a s is solved for f.
  float s = f;
  // When c is near zero the cubic degenerates and s stays equal to f; for example, the default
  // tangents a = b = 1 give c = 0.
  float c = a + b - 2.0f;
  if (std::fabs(c) > 0.00001f) {
    double roots[3];
    // Dividing by c makes the equation monic: s^3 + B s^2 + C s - f/c = 0.
    int kind = SolveCubic(roots, (3.0f - 2.0f * a - b) / c, a / c, -f / c);
    // Only kinds 3 and 2 read beyond roots[0]; every other kind uses the first root alone.
    int n = kind == 3 ? 3 : kind == 2 ? 2 : 1;
    bool found = false;
    double best = 0.0;
    for (int i = 0; i < n; ++i) {
      double root = roots[i];
      // Roots outside [0, 1], and NaN, are skipped. Of the rest, the root closest to f wins; with
      // none left, s stays f.
      if (!(root >= 0.0 && root <= 1.0)) continue;
      if (!found || std::fabs(root - f) < std::fabs(best - f)) {
        best = root;
        found = true;
      }
    }
    if (found) s = float(best);
  }
  // At s = 0 the weights h00 and h01 are 1 and 0, and at s = 1 they are 0 and 1, so the curve
  // starts at y0 and ends at y1.
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h01 = 3.0f * s2 - 2.0f * s3;
  float h10 = s3 - 2.0f * s2 + s;
  float h11 = s3 - s2;
  return h00 * y0 + h01 * y1 + h10 * p + h11 * q;
}

// ---- Value keys ----

C_VectorKey::~C_VectorKey() { animStrFree(soundName); }
C_FloatKey::~C_FloatKey() { animStrFree(soundName); }
C_ColorKey::~C_ColorKey() { animStrFree(soundName); }

HRESULT C_VectorKey::Load(AnimReader* r) {
  if (!r) return E_FAIL;
  // The name is cleared first, so a reload does not leak and a read that fails before the string
  // leaves no stale pointer.
  animStrFree(soundName);
  soundName = nullptr;
  r->ReadInt(stopType);
  r->ReadFloat(time);
  r->ReadFloat(x);
  r->ReadFloat(y);
  filterX.Load(r);
  filterY.Load(r);
  r->ReadString(soundName);
  // The reads are not checked one by one; Failed is asked once, after the last read.
  return r->Failed() ? E_FAIL : S_OK;
}

HRESULT C_VectorKey::Save(AnimWriter* w) const {
  if (!w) return E_FAIL;
  w->WriteInt(stopType);
  w->WriteFloat(time);
  w->WriteFloat(x);
  w->WriteFloat(y);
  filterX.Save(w);
  filterY.Save(w);
  w->WriteString(soundName);
  return S_OK;
}

HRESULT C_FloatKey::Load(AnimReader* r) {
  if (!r) return E_FAIL;
  animStrFree(soundName);
  soundName = nullptr;
  r->ReadInt(stopType);
  r->ReadFloat(time);
  r->ReadFloat(value);
  filter.Load(r);
  r->ReadString(soundName);
  return r->Failed() ? E_FAIL : S_OK;
}

HRESULT C_FloatKey::Save(AnimWriter* w) const {
  if (!w) return E_FAIL;
  w->WriteInt(stopType);
  w->WriteFloat(time);
  w->WriteFloat(value);
  filter.Save(w);
  w->WriteString(soundName);
  return S_OK;
}

HRESULT C_ColorKey::Load(AnimReader* r) {
  if (!r) return E_FAIL;
  animStrFree(soundName);
  soundName = nullptr;
  r->ReadInt(stopType);
  r->ReadFloat(time);
  // Colour is one 32-bit word, and its filters follow in blue, green, red order, matching the byte
  // shifts in animEvalColor.
  r->ReadU32(colour);
  filterB.Load(r);
  filterG.Load(r);
  filterR.Load(r);
  r->ReadString(soundName);
  return r->Failed() ? E_FAIL : S_OK;
}

HRESULT C_ColorKey::Save(AnimWriter* w) const {
  if (!w) return E_FAIL;
  w->WriteInt(stopType);
  w->WriteFloat(time);
  w->WriteU32(colour);
  filterB.Save(w);
  filterG.Save(w);
  filterR.Save(w);
  w->WriteString(soundName);
  return S_OK;
}

C_SoundKey::C_SoundKey(const char* name, float t) : time(t) {
  if (name && name[0]) soundName = animStrDup(name);
}

C_SoundKey::~C_SoundKey() { animStrFree(soundName); }

// ---- Evaluation ----

Point2f animEvalPosition(const VectorKeyList& list, float t) {
  const C_VectorKey *k0, *k1;
  float f;
  // Without a key in force, the position is the origin.
  if (!animSegment(list, t, k0, k1, f)) return {0.0f, 0.0f};
  // A null k1 means k0's own value applies unchanged.
  if (!k1) return {k0->x, k0->y};
  // The later key's filters shape the segment. For example, linear keys at x 0 (t 1) and x 10 (t
  // 3) give f 0.5 and x 5 at t 2.
  return {k1->filterX.Apply(k0->x, k1->x, f), k1->filterY.Apply(k0->y, k1->y, f)};
}

Point2f animEvalSize(const VectorKeyList& list, float t) {
  Point2f v = animEvalPosition(list, t);
  if (v.x < 0.0f) v.x = 0.0f;
  if (v.y < 0.0f) v.y = 0.0f;
  return v;
}

float animEvalFloat(const FloatKeyList& list, float t) {
  const C_FloatKey *k0, *k1;
  float f;
  if (!animSegment(list, t, k0, k1, f)) return 0.0f;
  if (!k1) return k0->value;
  return k1->filter.Apply(k0->value, k1->value, f);
}

float animEvalScale(const FloatKeyList& list, float t) {
  float v = animEvalFloat(list, t);
  return v < 0.0f ? 0.0f : v;
}

float animEvalAlpha(const FloatKeyList& list, float t) {
  float v = animEvalFloat(list, t);
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

static uint32_t colourByte(const C_FilterDesc& filter, uint32_t c0, uint32_t c1, int shift, float f) {
  float v = filter.Apply(float((c0 >> shift) & 0xFF), float((c1 >> shift) & 0xFF), f);
  if (!(v > 0.0f)) v = 0.0f;  // NaN from a degenerate segment counts as 0
  if (v > 255.0f) v = 255.0f;
  // The conversion truncates, so 127.9 becomes 127.
  return uint32_t(v);
}

uint32_t animEvalColor(const ColorKeyList& list, float t) {
  const C_ColorKey *k0, *k1;
  float f;
  // With no key in force the result is white with a zero top byte, the same colour a new key
  // starts with.
  if (!animSegment(list, t, k0, k1, f)) return 0x00FFFFFFu;
  if (!k1) return k0->colour;
  uint32_t b = colourByte(k1->filterB, k0->colour, k1->colour, 0, f);
  uint32_t g = colourByte(k1->filterG, k0->colour, k1->colour, 8, f);
  uint32_t r = colourByte(k1->filterR, k0->colour, k1->colour, 16, f);
  // The top byte is dropped here, whereas a single key in force returns its stored word whole.
  return r << 16 | g << 8 | b;
}

HRESULT animKeySetValue(VectorKeyList& list, int i, float x, float y) {
  // An index with no key there gives E_FAIL and changes nothing.
  C_VectorKey* key = list.GetChecked(i);
  if (!key) return E_FAIL;
  key->x = x;
  key->y = y;
  return S_OK;
}

HRESULT animKeySetValue(FloatKeyList& list, int i, float value) {
  C_FloatKey* key = list.GetChecked(i);
  if (!key) return E_FAIL;
  key->value = value;
  return S_OK;
}

HRESULT animKeySetValue(ColorKeyList& list, int i, uint32_t colour) {
  C_ColorKey* key = list.GetChecked(i);
  if (!key) return E_FAIL;
  key->colour = colour;
  return S_OK;
}
