/*
 * Holds an animation's root node trees, reads and writes them through AnimReader and AnimWriter,
 * and plays them on a clock of its own. LoadResources, BuildSoundKeys and BuildStopList walk the
 * roots to prepare sprites, text, sound keys and the stop list. Draw evaluates every root at a
 * time; with hold set it stops at the earliest unpassed hold stop and fades an overlay in while
 * waiting there. SkipToNextStop jumps to the next hold or skip stop. Advance moves playTime up to
 * the duration, and DrawCurrent draws at playTime and copies back the time actually drawn.
 */
#include "animation/animation.h"

#include "animation/anim_io.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"

C_Animation::C_Animation(const char* file) : fileName(animStrDup(file)) {
  stops.Reserve(100);
  roots.Reserve(5);
}

C_Animation::~C_Animation() {
  // The animation owns its roots, including nodes given to AddRoot or InsertRoot, and deletes them
  // here.
  DeleteRoots();
  animStrFree(fileName);
}

void C_Animation::DeleteRoots() {
  for (C_AnimationObject* node : roots) delete node;
  roots.Clear();
}

void C_Animation::SetFileName(const char* file) { animStrSet(fileName, file); }

// ---- File ----

HRESULT C_Animation::Load() {
  DeleteRoots();
  // A missing or unopenable file is no error: the animation stays empty and S_OK is returned.
  if (!fileName || !fileExists(fileName)) return S_OK;
  FileHandle f = fileOpen(fileName, 1);
  if (!f) return S_OK;
  fileClose(f);
  unsigned char* data = nullptr;
  int size = fileReadAll(fileName, &data);
  AnimReader r(data, size);
  TArray<C_AnimationObject*> loaded;
  int32_t count = 0;
  if (r.ReadInt(count) && r.CanHold(count, C_AnimationObject::kMinFileBytes)) {
    if (count > 0) loaded.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
      C_AnimationObject* node = new C_AnimationObject();
      // Each node is added before it loads, so one that fails is still deleted below; the loop
      // stops at the first failure.
      loaded.Add(node);
      if (node->Load(&r) != S_OK) break;
    }
  }
  if (data) memFree(data);
  // Deviation: a damaged file fails with a log line naming the byte and leaves no half-read nodes behind.
  if (r.Failed()) {
    logPrintf("ERROR: animation %s is damaged: %s at byte %d\n", fileName, r.Error(), r.ErrorOffset());
    for (C_AnimationObject* node : loaded) delete node;
    return E_FAIL;
  }
  // Nodes reach roots only after the whole file read without error, so a damaged file leaves roots
  // empty.
  for (C_AnimationObject* node : loaded) roots.Add(node);
  return S_OK;
}

void C_Animation::Serialize(AnimWriter* w) const {
  w->WriteInt(roots.count);
  for (const C_AnimationObject* node : roots) node->Save(w);
}

HRESULT C_Animation::Save() {
  if (!fileName) return E_FAIL;
  AnimWriter w;
  Serialize(&w);
  const std::vector<uint8_t>& bytes = w.Bytes();
  // A short write counts as a failure.
  if (fileWriteAll(fileName, bytes.data(), int(bytes.size())) != int(bytes.size())) {
    logPrintf("ERROR: animation %s could not be written\n", fileName);
    return E_FAIL;
  }
  return S_OK;
}

// ---- Preparation ----

static void loadResourcesTree(C_AnimationObject* node) {
  // Sprite before text, and each parent before its children.
  node->LoadSprite();
  node->LayoutText();
  for (C_AnimationObject* child : node->children) loadResourcesTree(child);
}

HRESULT C_Animation::LoadResources() {
  for (C_AnimationObject* node : roots) loadResourcesTree(node);
  return S_OK;
}

HRESULT C_Animation::BuildSoundKeys() {
  for (C_AnimationObject* node : roots) node->BuildSoundKeysRecursive();
  return S_OK;
}

HRESULT C_Animation::BuildStopList() {
  // currentTime -1 marks that nothing has been drawn yet; rebuilding the stops clears every passed
  // flag, so holds are pending again.
  currentTime = -1.0f;
  stops.Clear();
  stops.Reserve(100);
  for (const C_AnimationObject* node : roots) node->CollectStops(stops);
  return S_OK;
}

HRESULT C_Animation::Reset() {
  playTime = 0.0f;
  shownTime = 0.0f;
  return BuildStopList();
}

// ---- Clock ----

float C_Animation::GetDuration() const {
  // The longest root's duration; 0 with no roots.
  float d = 0.0f;
  for (const C_AnimationObject* node : roots) {
    float n = node->GetDuration();
    if (n > d) d = n;
  }
  return d;
}

int C_Animation::Advance(float seconds) {
  playTime += seconds;
  float d = GetDuration();
  if (playTime > d) playTime = d;
  return 1;
}

int C_Animation::AdvanceMs(float ms) { return Advance(ms / 1000.0f); }

// Goes by shownTime, the last time drawn, not playTime; an animation with no roots counts as
// finished at once.
bool C_Animation::IsFinished() const { return GetDuration() <= shownTime; }

int C_Animation::pendingHold() const {
  int best = -1;
  for (int i = 0; i < stops.count; ++i) {
    const C_StopKey& s = stops[i];
    // Only hold stops not yet passed count; the earliest wins, and on a tie the lower index stays.
    if (s.type != ANIM_STOP_HOLD || s.passed) continue;
    if (best < 0 || s.time < stops[best].time) best = i;
  }
  return best;
}

bool C_Animation::IsStopReached(float t) const {
  int i = pendingHold();
  return i >= 0 && t >= stops[i].time;
}

void C_Animation::Seek(float t) {
  for (C_AnimationObject* node : roots) node->SetEvaluatedTime(t);
}

float C_Animation::SkipToNextStop(float t) {
  int skip = -1;
  for (int i = 0; i < stops.count; ++i) {
    const C_StopKey& s = stops[i];
    // The earliest skip stop strictly after t.
    if (s.type == ANIM_STOP_SKIP && s.time > t && (skip < 0 || s.time < stops[skip].time)) skip = i;
  }
  int hold = pendingHold();
  float result = t;
  // Goes to whichever comes first, the pending hold or the next skip; e.g. hold at 5 and skip at
  // 8: from t 2 the result is 5; from t 5 the hold is marked passed, 5 is returned, and the next
  // skip goes to 8.
  if (hold >= 0 && (skip < 0 || stops[hold].time < stops[skip].time)) {
    float b = stops[hold].time;
    if (fabsF(t - b) < 0.00001f) stops[hold].passed = 1;
    result = b;
  } else if (skip >= 0) {
    result = stops[skip].time;
  }
  // The roots get a time 0.04 before the target, so keys at the target still lie ahead of it for
  // the next draw.
  Seek(result - 0.04f);
  return result;
}

// ---- Drawing ----

float C_Animation::Draw(float t, float alpha, float x, float y, int hold) {
  float requested = t;
  bool held = false;
  // With hold on, t stops at the earliest pending hold once it is reached; requested keeps the
  // time asked for, which drives the fade.
  if (hold && stops.count > 0) {
    int i = pendingHold();
    if (i >= 0 && stops[i].time <= t) {
      held = true;
      t = stops[i].time;
    }
  }
  // Going back in time resets currentTime at once, so the fade step below never comes from a
  // negative span.
  if (currentTime < 0.0f || t < currentTime) currentTime = t;
  // While held, each frame adds (requested − hold time) / overlayFadeTime; otherwise each frame
  // subtracts twice the frame's time step over it. E.g. with overlayFadeTime 0.5, a 0.05 s step
  // removes 0.2. A fade time near zero switches at once.
  if (held) {
    if (overlayFadeTime <= 0.00001f) {
      overlayFade = 1.0f;
    } else {
      overlayFade += (requested - currentTime) / overlayFadeTime;
      if (overlayFade > 1.0f) overlayFade = 1.0f;
    }
  } else {
    if (overlayFadeTime <= 0.00001f) {
      overlayFade = 0.0f;
    } else {
      overlayFade -= 2.0f * (requested - currentTime) / overlayFadeTime;
      if (overlayFade < 0.0f) overlayFade = 0.0f;
    }
  }
  for (C_AnimationObject* node : roots) node->Draw(t, alpha, x, y);
  // The overlay runs only with a positive combined alpha and gets the drawn time, not the
  // requested one.
  if (overlayFade * alpha > 0.0f && overlayCallback) {
    float xy[2] = {x, y};
    overlayCallback(t, overlayFade * alpha, xy);
  }
  currentTime = t;
  return t;
}

int C_Animation::DrawCurrent(float alpha) {
  // Draws at (400, 300) with hold on; copying the returned time into playTime undoes any Advance
  // past a hold.
  float t = Draw(playTime, alpha, 400.0f, 300.0f, 1);
  playTime = t;
  shownTime = t;
  return 1;
}

int C_Animation::SkipCurrent() {
  // Skips from the last time shown, and both clocks jump to the target.
  float t = SkipToNextStop(shownTime);
  playTime = t;
  shownTime = t;
  return 1;
}

float C_Animation::DrawAtFraction(float fraction, float alpha, float x, float y, int hold) {
  // E.g. a fraction of 0.5 of a 10 s animation draws at 5 s.
  return Draw(GetDuration() * fraction, alpha, x, y, hold);
}

int C_Animation::HitTest(float t, float alpha, float px, float py, float x, float y) {
  // Roots are tested in list order; the first hit wins.
  for (C_AnimationObject* node : roots)
    if (node->HitTest(t, alpha, px, py, x, y)) return 1;
  return 0;
}

// ---- Root nodes ----

static int indexOf(const TArray<C_AnimationObject*>& list, const C_AnimationObject* node) {
  for (int i = 0; i < list.count; ++i)
    if (list[i] == node) return i;
  return -1;
}

int C_Animation::AddRoot(C_AnimationObject* node) {
  // Null and nodes already in roots are refused with -1; otherwise the new index is returned.
  if (!node || indexOf(roots, node) >= 0) return -1;
  roots.Add(node);
  return roots.count - 1;
}

int C_Animation::InsertRoot(int index, C_AnimationObject* node) {
  // index may equal count, which appends.
  if (index < 0 || index > roots.count || !node || indexOf(roots, node) >= 0) return -1;
  return roots.InsertAt(index, node);
}

HRESULT C_Animation::SwapRoots(int a, int b) {
  if (a < 0 || a >= roots.count || b < 0 || b >= roots.count) return E_FAIL;
  C_AnimationObject* tmp = roots[a];
  roots[a] = roots[b];
  roots[b] = tmp;
  return S_OK;
}

HRESULT C_Animation::SwapRoots(C_AnimationObject* a, C_AnimationObject* b) {
  int ia = indexOf(roots, a), ib = indexOf(roots, b);
  if (!a || !b || ia < 0 || ib < 0) return E_FAIL;
  return SwapRoots(ia, ib);
}

// Detaches without deleting, so the caller owns the node afterwards; DeleteRoot below also deletes
// it.
HRESULT C_Animation::RemoveRoot(int index) { return roots.RemoveAt(index) < 0 ? E_FAIL : S_OK; }

HRESULT C_Animation::DeleteRoot(int index) {
  C_AnimationObject* node = roots.GetChecked(index);
  if (!node) return E_FAIL;
  roots.RemoveAt(index);
  delete node;
  return S_OK;
}

HRESULT C_Animation::DeleteNode(C_AnimationObject* node) {
  if (!node) return E_FAIL;
  int i = indexOf(roots, node);
  if (i >= 0) return DeleteRoot(i);
  // A node below the roots: each root's tree is searched in turn, and the first that deletes the
  // node ends the search.
  for (C_AnimationObject* root : roots)
    if (root->DeleteNode(node)) return S_OK;
  return E_FAIL;
}

C_AnimationObject* C_Animation::FindNode(int id, int* rootIndex) const {
  for (int i = 0; i < roots.count; ++i) {
    // rootIndex receives the index of the root whose FindById found the node, or -1 when none did.
    if (C_AnimationObject* found = roots[i]->FindById(id)) {
      if (rootIndex) *rootIndex = i;
      return found;
    }
  }
  if (rootIndex) *rootIndex = -1;
  return nullptr;
}

int C_Animation::FindRootIndex(int id) const {
  // Matches the roots' own ids only, not nodes under them.
  for (int i = 0; i < roots.count; ++i)
    if (roots[i]->id == id) return i;
  return -1;
}

// The node is not added to roots; the caller must add it or delete it.
C_AnimationObject* C_Animation::CreateNode() { return new C_AnimationObject(); }
