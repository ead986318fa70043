/*
 * Keeps animations in one array, with buckets of array indexes grouped by the lower-cased first
 * character of each file name. A lookup scans one bucket and compares whole lower-cased names. Add
 * and Clear keep the array and the buckets in step.
 */
#include "animation/anim_list.h"

#include <string>

// Only ASCII A to Z are folded; every other byte compares as it is.
static char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

static std::string lowered(const char* s) {
  std::string out(s ? s : "");
  for (char& c : out) c = lowerAscii(c);
  return out;
}

C_AnimationHashMap::C_AnimationHashMap(char first) : firstChar(first) { indexes.Reserve(50); }

C_AnimationList::C_AnimationList() {
  animations.Reserve(1000);
  buckets.Reserve(50);
}

C_AnimationList::~C_AnimationList() {
  Clear();
  animations.Free();
  buckets.Free();
}

C_AnimationHashMap* C_AnimationList::bucketFor(char first) const {
  for (C_AnimationHashMap* b : buckets)
    if (b->firstChar == first) return b;
  return nullptr;
}

int C_AnimationList::Add(const char* file) {
  // A null name could be neither registered nor found again.
  if (!file) return -1;
  animations.Add(new C_Animation(file));
  int index = animations.count - 1;
  char first = lowered(file).c_str()[0];
  C_AnimationHashMap* bucket = bucketFor(first);
  if (!bucket) {
    bucket = new C_AnimationHashMap(first);
    buckets.Add(bucket);
  }
  bucket->indexes.Add(index);
  return index;
}

int C_AnimationList::FindIndex(const char* name) const {
  if (!name || !name[0]) return -1;
  std::string key = lowered(name);
  const C_AnimationHashMap* bucket = bucketFor(key[0]);
  if (!bucket) return -1;
  for (int index : bucket->indexes) {
    const C_Animation* a = animations.GetChecked(index);
    // A bucket holds every name with that first character, so the whole lower-cased name is still
    // compared; for example, "Intro.anm" and "idle.anm" share bucket 'i'.
    if (a && lowered(a->fileName) == key) return index;
  }
  return -1;
}

C_Animation* C_AnimationList::Find(const char* name) const { return GetAt(FindIndex(name)); }

// Both the animations and the buckets are owned here and are deleted before their arrays are
// emptied.
void C_AnimationList::Clear() {
  for (C_Animation* a : animations) delete a;
  animations.Clear();
  for (C_AnimationHashMap* b : buckets) delete b;
  buckets.Clear();
}

void C_AnimationList::LoadAll() {
  for (C_Animation* a : animations) {
    // Each animation runs all four steps before the next one starts.
    a->Load();
    a->LoadResources();
    a->BuildSoundKeys();
    a->BuildStopList();
  }
}

void C_AnimationList::SaveAll() {
  for (C_Animation* a : animations) a->Save();
}
