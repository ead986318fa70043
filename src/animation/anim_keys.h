// Animation keys: the interpolation descriptor of a segment, the value keys of the seven
// property lists (vector, float, colour), the sound and stop keys built from them, and the
// search and evaluation of a key list at a time t (seconds).
#pragma once

#include <cstdint>

#include "platform/array.h"
#include "platform/math.h"
#include "platform/types.h"

class AnimReader;
class AnimWriter;

// How a value reaches the key that holds this filter from the previous key.
enum : int { ANIM_FILTER_LINEAR = 0, ANIM_FILTER_HOLD = 1, ANIM_FILTER_CURVE = 2 };
// Stop types of a value key.
enum : int { ANIM_STOP_NONE = 0, ANIM_STOP_SKIP = 1, ANIM_STOP_HOLD = 2 };

class C_FilterDesc {
 public:
  C_FilterDesc() = default;
  virtual ~C_FilterDesc() = default;
  C_FilterDesc(const C_FilterDesc&) = default;
  C_FilterDesc& operator=(const C_FilterDesc&) = default;

  void Load(AnimReader* r);
  void Save(AnimWriter* w) const;
  // Value at fraction f of the segment from y0 to y1.
  float Apply(float y0, float y1, float f) const;

  int type = ANIM_FILTER_LINEAR;
  float endTimeTangent = 1.0f;
  float endValueTangent = 0.0f;
  float startTimeTangent = 1.0f;
  float startValueTangent = 0.0f;
};

// The eased curve of a filter whose type is neither linear nor hold.
float animCurve(const C_FilterDesc& filter, float y0, float y1, float f);

class C_VectorKey {
 public:
  C_VectorKey() = default;
  virtual ~C_VectorKey();
  C_VectorKey(const C_VectorKey&) = delete;
  C_VectorKey& operator=(const C_VectorKey&) = delete;

  HRESULT Load(AnimReader* r);
  HRESULT Save(AnimWriter* w) const;

  int stopType = ANIM_STOP_NONE;
  char* soundName = nullptr;
  float x = 0.0f;
  float y = 0.0f;
  float time = 0.0f;
  C_FilterDesc filterX;
  C_FilterDesc filterY;

  static constexpr int kMinFileBytes = 60;
};

class C_FloatKey {
 public:
  C_FloatKey() = default;
  virtual ~C_FloatKey();
  C_FloatKey(const C_FloatKey&) = delete;
  C_FloatKey& operator=(const C_FloatKey&) = delete;

  HRESULT Load(AnimReader* r);
  HRESULT Save(AnimWriter* w) const;

  int stopType = ANIM_STOP_NONE;
  char* soundName = nullptr;
  float value = 0.0f;
  float time = 0.0f;
  C_FilterDesc filter;

  static constexpr int kMinFileBytes = 36;
};

class C_ColorKey {
 public:
  C_ColorKey() = default;
  virtual ~C_ColorKey();
  C_ColorKey(const C_ColorKey&) = delete;
  C_ColorKey& operator=(const C_ColorKey&) = delete;

  HRESULT Load(AnimReader* r);
  HRESULT Save(AnimWriter* w) const;

  int stopType = ANIM_STOP_NONE;
  char* soundName = nullptr;
  uint32_t colour = 0x00FFFFFFu;
  float time = 0.0f;
  C_FilterDesc filterB;
  C_FilterDesc filterG;
  C_FilterDesc filterR;

  static constexpr int kMinFileBytes = 76;
};

class C_SoundKey {
 public:
  // The name is copied; a null or empty name gives none.
  C_SoundKey(const char* name, float t);
  virtual ~C_SoundKey();
  C_SoundKey(const C_SoundKey&) = delete;
  C_SoundKey& operator=(const C_SoundKey&) = delete;

  char* soundName = nullptr;
  float time = 0.0f;
};

// Held by value in the stop list of an animation.
struct C_StopKey {
  int passed = 0;
  int type = ANIM_STOP_SKIP;
  float time = 0.0f;
};

// ---- Key lists ----

using VectorKeyList = TArray<C_VectorKey*>;
using FloatKeyList = TArray<C_FloatKey*>;
using ColorKeyList = TArray<C_ColorKey*>;

// Index of the key in force at t (the last key at or before t); -1 before the first key or
// for an empty list.
template <class K>
int animFindKey(const TArray<K*>& list, float t) {
  int n = list.count;
  if (n < 1) return -1;
  int lo = 0, hi = n - 1, mid = (n - 1) / 2;
  for (;;) {
    const K* key = list[mid];
    if (!key) return -1;
    if (key->time == t) return mid;
    if (key->time < t) {
      if (mid + 1 == n) return mid;
      if (list[mid + 1] && list[mid + 1]->time > t) return mid;
      lo = mid;
      if (mid - hi < 2 && hi - mid < 2) lo = hi;
    } else {
      if (mid >= 1 && list[mid - 1] && list[mid - 1]->time <= t) return mid - 1;
      hi = mid;
      if (lo - mid < 2 && mid - lo < 2) hi = lo;
    }
    int next = (lo + hi) / 2;
    if (next == mid || next < 0 || next >= n) return -1;
    mid = next;
  }
}

// The two keys around t. Returns false when no key is in force (the list's default applies);
// k1 is null when k0's own value is the result, else f is the fraction between them.
template <class K>
bool animSegment(const TArray<K*>& list, float t, const K*& k0, const K*& k1, float& f) {
  int i = animFindKey(list, t);
  k0 = list.GetChecked(i);
  k1 = nullptr;
  f = 0.0f;
  if (!k0) return false;
  if (k0->time < t) {
    k1 = list.GetChecked(i + 1);
  } else if (k0->time > t) {
    k1 = k0;
    k0 = list.GetChecked(i - 1);
    if (!k0) {
      k0 = k1;
      k1 = nullptr;
    }
  }
  if (k1) f = (t - k0->time) / (k1->time - k0->time);
  return true;
}

Point2f animEvalPosition(const VectorKeyList& list, float t);
// Components below 0 are raised to 0.
Point2f animEvalSize(const VectorKeyList& list, float t);
// The plain interpolated value (0 without a key in force).
float animEvalFloat(const FloatKeyList& list, float t);
float animEvalScale(const FloatKeyList& list, float t);
float animEvalAlpha(const FloatKeyList& list, float t);
// 0x00RRGGBB from interpolation; the stored word of the key in force otherwise.
uint32_t animEvalColor(const ColorKeyList& list, float t);

// Editing (one family for every list type).
template <class K>
K* animKeyAt(const TArray<K*>& list, int i) {
  return list.GetChecked(i);
}

// New default key at t, kept in time order; -1 for t < 0 or a key already at exactly t.
template <class K>
int animKeyAdd(TArray<K*>& list, float t) {
  if (t < 0.0f) return -1;
  int i = animFindKey(list, t);
  if (i >= 0 && list[i]->time == t) return -1;
  K* key = new K();
  key->time = t;
  return list.InsertAt(i + 1, key);
}

// Index 0 is never removed.
template <class K>
HRESULT animKeyRemoveAt(TArray<K*>& list, int i) {
  if (i < 1 || i >= list.count) return E_FAIL;
  delete list[i];
  list.RemoveAt(i);
  return S_OK;
}

template <class K>
HRESULT animKeyRemoveAtTime(TArray<K*>& list, float t) {
  int i = animFindKey(list, t);
  if (i < 0 || !list[i] || list[i]->time != t) return E_FAIL;
  return animKeyRemoveAt(list, i);
}

template <class K>
void animKeysFree(TArray<K*>& list) {
  for (K* key : list) delete key;
  list.Clear();
}

HRESULT animKeySetValue(VectorKeyList& list, int i, float x, float y);
HRESULT animKeySetValue(FloatKeyList& list, int i, float value);
HRESULT animKeySetValue(ColorKeyList& list, int i, uint32_t colour);
