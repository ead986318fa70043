// Many animations, found by file name ignoring case through small buckets keyed by the first
// character of the lower-cased name.
#pragma once

#include "animation/animation.h"
#include "platform/array.h"

class C_AnimationHashMap {
 public:
  explicit C_AnimationHashMap(char first);
  virtual ~C_AnimationHashMap() = default;
  C_AnimationHashMap(const C_AnimationHashMap&) = delete;
  C_AnimationHashMap& operator=(const C_AnimationHashMap&) = delete;

  char firstChar;
  TArray<int> indexes;
};

class C_AnimationList {
 public:
  C_AnimationList();
  virtual ~C_AnimationList();
  C_AnimationList(const C_AnimationList&) = delete;
  C_AnimationList& operator=(const C_AnimationList&) = delete;

  // A new, not yet loaded animation for the name; its index (-1 for a null name).
  int Add(const char* file);
  int FindIndex(const char* name) const;
  C_Animation* Find(const char* name) const;
  C_Animation* GetAt(int index) const { return animations.GetChecked(index); }
  int GetCount() const { return animations.count; }
  void Clear();
  // Load, LoadResources, BuildSoundKeys and BuildStopList on every animation.
  void LoadAll();
  void SaveAll();

  TArray<C_Animation*> animations;
  TArray<C_AnimationHashMap*> buckets;

 private:
  C_AnimationHashMap* bucketFor(char first) const;
};
