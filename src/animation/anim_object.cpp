/*
 * Each node's seven key lists are sampled at time t by Evaluate. It combines the node's own values
 * with its parent's world matrix, scale, alpha and colour, and caches the result until t changes.
 * Loading resources (a sprite with its mask, wrapped text), gathering sound and stop keys,
 * measuring duration and editing keys each walk the node's lists, and some also walk its children.
 * A node owns its strings, resources, children and keys, and Free releases them all.
 */
#include "animation/anim_object.h"

#include <cmath>

#include "animation/anim_io.h"
#include "animation/anim_mask.h"
#include "graphics/font.h"
#include "graphics/gr.h"
#include "platform/ini.h"
#include "platform/strings.h"

int C_AnimationObject::s_nodeCounter = 0;

C_AnimationObject::C_AnimationObject() {
  char buf[32];
  strFormat(buf, sizeof(buf), "Obj %02i", s_nodeCounter + 1);
  name = animStrDup(buf);
  // Ids come from a counter shared by every node, and the default name uses the id plus one; the
  // first node gets id 0 and the name "Obj 01".
  id = s_nodeCounter++;
  soundKeys.Reserve(5);
  lines.Reserve(5);
  children.Reserve(5);
  position.Reserve(5);
  size.Reserve(5);
  scale.Reserve(5);
  alpha.Reserve(5);
  colorKeys.Reserve(5);
  rotation.Reserve(5);
  framePhase.Reserve(5);
}

C_AnimationObject::~C_AnimationObject() { Free(); }

void C_AnimationObject::freeLines() { animFreeLines(lines); }

void C_AnimationObject::Free() {
  if (font) grReleaseFont(font);
  font = nullptr;
  if (sprite) grReleaseSprite(sprite);
  sprite = nullptr;
  delete mask;
  mask = nullptr;
  animStrFree(name);
  animStrFree(spritePath);
  animStrFree(maskPath);
  animStrFree(textKey);
  animStrFree(fontPath);
  // Pointers are nulled after release so that a second Free, such as the destructor's, releases
  // nothing twice.
  name = spritePath = maskPath = textKey = fontPath = nullptr;
  freeLines();
  for (C_AnimationObject* child : children) delete child;
  children.Clear();
  animKeysFree(position);
  animKeysFree(size);
  animKeysFree(scale);
  animKeysFree(alpha);
  animKeysFree(colorKeys);
  animKeysFree(rotation);
  animKeysFree(framePhase);
  for (C_SoundKey* key : soundKeys) delete key;
  soundKeys.Clear();
  // The parent is only unlinked here, not deleted.
  parent = nullptr;
}

void C_AnimationObject::SetName(const char* s) { animStrSet(name, s); }
void C_AnimationObject::SetSpritePath(const char* s) { animStrSet(spritePath, s); }
void C_AnimationObject::SetMaskPath(const char* s) { animStrSet(maskPath, s); }
void C_AnimationObject::SetTextKey(const char* s) { animStrSet(textKey, s); }
void C_AnimationObject::SetFontPath(const char* s) { animStrSet(fontPath, s); }

// ---- Resources ----

HRESULT C_AnimationObject::LoadSprite() {
  // The old mask and sprite go first, so a reload without a sprite path leaves the node with
  // neither.
  delete mask;
  mask = nullptr;
  if (sprite) grReleaseSprite(sprite);
  sprite = nullptr;
  if (spritePath) sprite = grLoadSprite(spritePath, nullptr, 0);
  if (!sprite) return S_OK;
  // The frame strip spans 1000 ms, and the mask is given the same frame count and duration, so
  // HitTest steps frames at the same rate as the sprite.
  if (frameCount > 1) grSpriteSetFrames(sprite, 1000, frameCount);
  if (maskPath) {
    mask = new C_MaskDesc(maskPath, sprite->width, sprite->height, frameCount, 1000);
    mask->Load();
  }
  return S_OK;
}

HRESULT C_AnimationObject::LayoutText() {
  if (font) grReleaseFont(font);
  font = nullptr;
  freeLines();
  if (fontPath) font = grLoadFont(fontPath, nullptr);
  if (!font || !textKey) return S_OK;
  // textKey names an entry in the Comics section of the translation file; a missing or empty entry
  // leaves no lines.
  const char16_t* text = iniGetText(ANIM_TRANSLATION_FILE, ANIM_TEXT_SECTION, textKey);
  if (!text || !text[0]) return S_OK;
  // The scale is reset before wrapping, and animWrapText writes the scale it finds back into it.
  textScale = 1.0f;
  animWrapText(lines, textScale, font, text, textBoxWidth, textBoxHeight, 1.0f);
  return S_OK;
}

template <class K>
static void appendSoundKeys(TArray<C_SoundKey*>& out, const TArray<K*>& list) {
  for (const K* key : list)
    if (key->soundName && key->soundName[0]) out.Add(new C_SoundKey(key->soundName, key->time));
}

// Old sound keys are deleted first so that repeated builds do not pile up; colour keys are
// appended last.
HRESULT C_AnimationObject::BuildSoundKeys() {
  for (C_SoundKey* key : soundKeys) delete key;
  soundKeys.Clear();
  appendSoundKeys(soundKeys, position);
  appendSoundKeys(soundKeys, size);
  appendSoundKeys(soundKeys, scale);
  appendSoundKeys(soundKeys, alpha);
  appendSoundKeys(soundKeys, rotation);
  appendSoundKeys(soundKeys, framePhase);
  appendSoundKeys(soundKeys, colorKeys);
  return S_OK;
}

HRESULT C_AnimationObject::BuildSoundKeysRecursive() {
  BuildSoundKeys();
  for (C_AnimationObject* child : children) child->BuildSoundKeysRecursive();
  return S_OK;
}

// ---- Evaluation ----

HRESULT C_AnimationObject::Evaluate(float t) {
  // A cached result is reused only for exactly the same t, and SetEvaluatedTime can set this mark
  // on a whole subtree.
  if (t == evaluatedTime) return S_OK;
  Point2f pos = animEvalPosition(position, t);
  float r = animEvalFloat(rotation, t);
  float s = animEvalScale(scale, t);
  uint32_t c = animEvalColor(colorKeys, t);
  float a = animEvalAlpha(alpha, t);
  Point2f sz = animEvalSize(size, t);

  Matrix3f start;
  if (parent) {
    // The parent is evaluated first, recursively up to the root, so its world values match t.
    parent->Evaluate(t);
    start = parent->world;
    s *= parent->worldScale;
    a *= parent->worldAlpha;
    uint32_t pc = parent->colour, combined = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      float own = float((c >> shift) & 0xFF), par = float((pc >> shift) & 0xFF);
      // Channels multiply as fractions: own 128 with parent 255 gives 128, and 128 with 128 gives
      // 64. The top byte is not carried.
      combined |= uint32_t((own / 255.0f) * (par / 255.0f) * 255.0f) << shift;
    }
    c = combined;
  }
  worldScale = s;
  worldAlpha = a;
  colour = c;
  width = sz.x * s;
  // Width and height include the combined scale, so a 20 x 10 size under scale 0.5 reports 10 x 5.
  height = sz.y * s;

  Matrix3f rot, scl, move, offset;
  Matrix3fRotation(&rot, r);
  Matrix3fScaling(&scl, s, s);
  Matrix3fTranslation(&move, pos.x, pos.y);
  Matrix3fTranslation(&offset, offsetX, offsetY);
  // Rotation, scale, key position and the fixed offset are multiplied in this order, ending with
  // the parent's world matrix. Changing the order changes where rotation and scaling pivot.
  world = rot * scl * move * offset * start;
  // The inverse is refreshed on every evaluation, alongside world.
  Matrix3fInverseAffine(&worldInverse, &world);
  evaluatedTime = t;
  return S_OK;
}

static Point2f transformPoint(const Matrix3f& m, float x, float y) {
  Point2f in(x, y), out;
  Matrix3fTransformPoint(&out, &in, &m);
  return out;
}

Point2f C_AnimationObject::GetWorldPosition(float t) {
  Evaluate(t);
  return transformPoint(world, 0.0f, 0.0f);
}

Point2f C_AnimationObject::GetDirectionX(float t) {
  Evaluate(t);
  Point2f d = transformPoint(world, 1.0f, 0.0f) - transformPoint(world, 0.0f, 0.0f);
  return Vec2Normalized(d.x, d.y);
}

Point2f C_AnimationObject::GetDirectionUp(float t) {
  Evaluate(t);
  Point2f d = transformPoint(world, 0.0f, -1.0f) - transformPoint(world, 0.0f, 0.0f);
  return Vec2Normalized(d.x, d.y);
}

float C_AnimationObject::GetWorldAngle(float t) {
  Evaluate(t);
  Point2f d = transformPoint(world, 1.0f, 0.0f) - transformPoint(world, 0.0f, 0.0f);
  float len = sqrtF(d.x * d.x + d.y * d.y);
  // An axis of zero length, as under a scale of 0, has no angle and gives 0.
  if (!(len > 0.00001f)) return 0.0f;
  float c = d.x / len, sn = d.y / len;
  float angle;
  // The smaller component chooses asin or acos, which avoids the flat ends of each function. The
  // result lies in [0, 2π); for example, direction (0, -1) takes acos(0) = π/2 and becomes 3π/2.
  if (fabsF(sn) < fabsF(c)) {
    angle = asinF(sn);
    if (c < 0.0f) angle = PI_F - angle;
    if (angle < 0.0f) angle += TWO_PI_F;
  } else {
    angle = acosF(c);
    if (sn < 0.0f) angle = TWO_PI_F - angle;
  }
  return angle;
}

void C_AnimationObject::GetSize(float t, float& w, float& h) {
  Evaluate(t);
  w = width;
  h = height;
}

float C_AnimationObject::GetWorldAlpha(float t) {
  Evaluate(t);
  return worldAlpha;
}

float C_AnimationObject::GetWorldScale(float t) {
  Evaluate(t);
  return worldScale;
}

uint32_t C_AnimationObject::GetColor(float t) {
  Evaluate(t);
  return colour;
}

float C_AnimationObject::GetFramePhase(float t) const { return animEvalFloat(framePhase, t); }

int C_AnimationObject::GetFrameTime(float t) const {
  if (frameCount <= 1) return 0;
  float phase = GetFramePhase(t);
  // Only the fractional part of the phase counts: a phase of 2.25 gives 250 ms, and -0.25 gives
  // 750 ms.
  float f = phase - floorF(phase);
  if (f > 1.0f) f -= 1.0f;
  if (f < 0.0f) f += 1.0f;
  if (!(f >= 0.0f && f <= 1.0f)) return 0;  // NaN or infinite phase
  return int(f * 1000.0f);
}

// ---- Tree ----

template <class K>
static void lastKeyTime(const TArray<K*>& list, float& best) {
  // The last key is taken as the latest, which holds while the list is in time order.
  if (list.count > 0 && list[list.count - 1]->time > best) best = list[list.count - 1]->time;
}

float C_AnimationObject::GetDuration() const {
  float d = 0.0f;
  lastKeyTime(position, d);
  lastKeyTime(size, d);
  lastKeyTime(scale, d);
  lastKeyTime(alpha, d);
  lastKeyTime(colorKeys, d);
  lastKeyTime(rotation, d);
  lastKeyTime(framePhase, d);
  for (const C_AnimationObject* child : children) {
    float c = child->GetDuration();
    if (c > d) d = c;
  }
  return d;
}

C_AnimationObject* C_AnimationObject::FindById(int nodeId) {
  if (id == nodeId) return this;
  for (C_AnimationObject* child : children)
    if (C_AnimationObject* found = child->FindById(nodeId)) return found;
  return nullptr;
}

int C_AnimationObject::AddChild(C_AnimationObject* child) {
  if (!child || child == this) return -1;
  for (C_AnimationObject* c : children)
    if (c == child) return -1;
  child->parent = this;
  children.Add(child);
  return children.count - 1;
}

int C_AnimationObject::DeleteNode(C_AnimationObject* node) {
  if (!node) return 0;
  for (int i = 0; i < children.count; ++i) {
    if (children[i] == node) {
      // The node is unlinked before it is deleted, and its destructor frees its own subtree.
      children.RemoveAt(i);
      delete node;
      return 1;
    }
    // The search is depth-first and stops at the first match.
    if (children[i]->DeleteNode(node)) return 1;
  }
  return 0;
}

void C_AnimationObject::SetEvaluatedTime(float t) {
  evaluatedTime = t;
  for (C_AnimationObject* child : children) child->SetEvaluatedTime(t);
}

void C_AnimationObject::GetSpriteSize(int& w, int& h) const {
  if (sprite) {
    w = sprite->width;
    h = sprite->height;
  } else {
    // Without a sprite, a 10 x 10 size is reported, the same as the default width and height.
    w = 10;
    h = 10;
  }
}

// ---- Keys ----

void C_AnimationObject::AddKeysAt(float t) {
  // animKeyAdd skips any list that already has a key at exactly t, and adds nothing for t < 0, so
  // the lists can end up with different key counts.
  animKeyAdd(position, t);
  animKeyAdd(size, t);
  animKeyAdd(scale, t);
  animKeyAdd(alpha, t);
  animKeyAdd(colorKeys, t);
  animKeyAdd(rotation, t);
  animKeyAdd(framePhase, t);
}

HRESULT C_AnimationObject::RemoveKeysAt(float t) {
  // Lists without a key at exactly t are left alone, and so is the first key of each list, which
  // animKeyRemoveAt never deletes.
  animKeyRemoveAtTime(position, t);
  animKeyRemoveAtTime(size, t);
  animKeyRemoveAtTime(scale, t);
  animKeyRemoveAtTime(alpha, t);
  animKeyRemoveAtTime(colorKeys, t);
  animKeyRemoveAtTime(rotation, t);
  animKeyRemoveAtTime(framePhase, t);
  return S_OK;
}

template <class K>
static void appendStops(TArray<C_StopKey>& stops, const TArray<K*>& list) {
  for (const K* key : list) {
    // A stop type of 0 or below means no stop; positive types are copied with passed cleared.
    if (key->stopType <= 0) continue;
    C_StopKey stop;
    stop.passed = 0;
    stop.type = key->stopType;
    stop.time = key->time;
    stops.Add(stop);
  }
}

void C_AnimationObject::CollectStops(TArray<C_StopKey>& stops) const {
  appendStops(stops, position);
  appendStops(stops, size);
  appendStops(stops, scale);
  appendStops(stops, alpha);
  appendStops(stops, rotation);
  appendStops(stops, framePhase);
  appendStops(stops, colorKeys);
  // This node's stops come before its children's, in the same list order as BuildSoundKeys, and
  // nothing is sorted.
  for (const C_AnimationObject* child : children) child->CollectStops(stops);
}
