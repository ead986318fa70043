// One .anm animation: its root nodes, the stop points gathered from their keys, its own play
// clock, and the overlay fade shown while playback waits at a hold point.
#pragma once

#include "animation/anim_keys.h"
#include "animation/anim_object.h"
#include "platform/array.h"
#include "platform/types.h"

// Called after the nodes are drawn while the overlay shows: (time, alpha, the (x, y) pair
// given to C_Animation::Draw).
using AnimOverlayCallback = void (*)(float t, float alpha, float* xy);

class C_Animation {
 public:
  explicit C_Animation(const char* file);
  virtual ~C_Animation();
  C_Animation(const C_Animation&) = delete;
  C_Animation& operator=(const C_Animation&) = delete;

  // Replaces the nodes by the file's. A missing file leaves the animation empty (0); a
  // corrupt one is logged and leaves it empty too (E_FAIL).
  HRESULT Load();
  // Writes the nodes to the file (E_FAIL and a log line when it cannot be written).
  HRESULT Save();
  // The file image Save writes.
  void Serialize(AnimWriter* w) const;

  HRESULT LoadResources();
  HRESULT BuildSoundKeys();
  HRESULT BuildStopList();
  HRESULT Reset();

  float GetDuration() const;
  int Advance(float seconds);
  int AdvanceMs(float ms);
  bool IsFinished() const;
  bool IsStopReached(float t) const;
  void Seek(float t);
  float SkipToNextStop(float t);

  float Draw(float t, float alpha, float x, float y, int hold);
  int DrawCurrent(float alpha);
  int SkipCurrent();
  float DrawAtFraction(float fraction, float alpha, float x, float y, int hold);
  // 1 when the point hits a root node drawn at (x, y) at time t.
  int HitTest(float t, float alpha, float px, float py, float x, float y);

  // ---- Root nodes ----
  int AddRoot(C_AnimationObject* node);
  int InsertRoot(int index, C_AnimationObject* node);
  HRESULT SwapRoots(int a, int b);
  HRESULT SwapRoots(C_AnimationObject* a, C_AnimationObject* b);
  C_AnimationObject* GetRoot(int index) const { return roots.GetChecked(index); }
  int GetRootCount() const { return roots.count; }
  HRESULT RemoveRoot(int index);
  HRESULT DeleteRoot(int index);
  HRESULT DeleteNode(C_AnimationObject* node);
  C_AnimationObject* FindNode(int id, int* rootIndex = nullptr) const;
  int FindRootIndex(int id) const;
  C_AnimationObject* CreateNode();
  void SetFileName(const char* file);
  void DeleteRoots();

  float playTime = 0.0f;
  float shownTime = 0.0f;
  float currentTime = -1.0f;
  float overlayFade = 0.0f;
  float overlayFadeTime = 0.5f;
  AnimOverlayCallback overlayCallback = nullptr;
  TArray<C_StopKey> stops;
  char* fileName = nullptr;
  TArray<C_AnimationObject*> roots;

 private:
  // Earliest pending hold point; -1 when there is none.
  int pendingHold() const;
};
