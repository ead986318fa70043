// Node records of .anm files: fields in file order, then children, then the seven key lists
// (the colour list last).
#include "animation/anim_io.h"
#include "animation/anim_object.h"

// Reads a count and then that many keys of type K, checking the count with CanHold against
// K::kMinFileBytes before reserving anything.
template <class K>
static bool loadKeys(AnimReader* r, TArray<K*>& list) {
  int32_t count;
  if (!r->ReadInt(count) || !r->CanHold(count, K::kMinFileBytes)) return false;
  if (count > 0) list.Reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    K* key = new K();
    // Each key is added before it loads, so a key that fails stays in the list rather than being
    // lost.
    list.Add(key);
    if (key->Load(r) != S_OK) return false;
  }
  return true;
}

template <class K>
static void saveKeys(AnimWriter* w, const TArray<K*>& list) {
  // The mirror of loadKeys: the count, then each key in list order.
  w->WriteInt(list.count);
  for (const K* key : list) key->Save(w);
}

HRESULT C_AnimationObject::Load(AnimReader* r) {
  if (!r) return E_FAIL;
  // The parent link survives Free(), so a reloaded node stays attached under its parent.
  C_AnimationObject* keepParent = parent;
  Free();
  parent = keepParent;
  // Children are read one nesting level deeper.
  if (!r->Enter()) return E_FAIL;
  HRESULT hr = LoadRecord(r);
  // Leave runs whatever LoadRecord returned, keeping Enter and Leave paired.
  r->Leave();
  return hr;
}

HRESULT C_AnimationObject::LoadRecord(AnimReader* r) {
  uint32_t raw;
  // Field reads do not return on failure; a failed read leaves the field as it was, and the
  // reader's Failed() check at the end reports it.
  if (r->ReadU32(raw)) spriteBlend = int(raw);
  if (r->ReadU32(raw)) hitTest = int(raw);
  if (r->ReadU32(raw)) tag = int(raw);
  r->ReadString(name);
  r->ReadString(spritePath);
  // Paths are kept without their leading backslash, so Save writes them back stripped.
  spritePath = animStripLeadingBackslash(spritePath);
  r->ReadInt(frameCount);
  r->ReadString(maskPath);
  maskPath = animStripLeadingBackslash(maskPath);
  r->ReadString(textKey);
  r->ReadInt(textBlend);
  r->ReadFloat(textBoxWidth);
  r->ReadFloat(textBoxHeight);
  r->ReadString(fontPath);
  fontPath = animStripLeadingBackslash(fontPath);
  r->ReadInt(textAlignX);
  r->ReadInt(textAlignY);

  int32_t childCount = 0;
  // Each child is checked to need at least kMinFileBytes, so a child count the remaining bytes
  // cannot hold fails before reserving.
  if (!r->ReadInt(childCount) || !r->CanHold(childCount, kMinFileBytes)) return E_FAIL;
  if (childCount > 0) children.Reserve(childCount);
  for (int32_t i = 0; i < childCount; ++i) {
    C_AnimationObject* child = new C_AnimationObject();
    children.Add(child);
    HRESULT hr = child->Load(r);
    // The parent is set even when the child failed, since that child is already in children.
    child->parent = this;
    if (hr != S_OK) return E_FAIL;
  }

  // The order must match Save's; the first list that fails stops the rest from being read.
  if (!loadKeys(r, position) || !loadKeys(r, size) || !loadKeys(r, scale) || !loadKeys(r, alpha) ||
      !loadKeys(r, rotation) || !loadKeys(r, framePhase) || !loadKeys(r, colorKeys))
    return E_FAIL;
  // Catches any field read above that failed without returning.
  return r->Failed() ? E_FAIL : S_OK;
}

HRESULT C_AnimationObject::Save(AnimWriter* w) const {
  if (!w) return E_FAIL;
  // Writes exactly the order LoadRecord reads; changing one means changing the other.
  w->WriteU32(uint32_t(spriteBlend));
  w->WriteU32(uint32_t(hitTest));
  w->WriteU32(uint32_t(tag));
  w->WriteString(name);
  w->WriteString(spritePath);
  w->WriteInt(frameCount);
  w->WriteString(maskPath);
  w->WriteString(textKey);
  w->WriteInt(textBlend);
  w->WriteFloat(textBoxWidth);
  w->WriteFloat(textBoxHeight);
  w->WriteString(fontPath);
  w->WriteInt(textAlignX);
  w->WriteInt(textAlignY);
  w->WriteInt(children.count);
  for (const C_AnimationObject* child : children) child->Save(w);
  saveKeys(w, position);
  saveKeys(w, size);
  saveKeys(w, scale);
  saveKeys(w, alpha);
  saveKeys(w, rotation);
  saveKeys(w, framePhase);
  saveKeys(w, colorKeys);
  return S_OK;
}
