// Builders of animation trees in memory for the animation tests.
#pragma once

#include <string>
#include <vector>

#include "animation/anim_io.h"
#include "animation/anim_object.h"
#include "animation/animation.h"

// Adds a key at time t and fills the key at the index that animKeyAdd returns; x and y get the
// same filter type. n is not used. Callers pass a time that is not negative and not already in the
// list, because animKeyAdd returns -1 for those.
inline C_VectorKey* addVec(C_AnimationObject* n, VectorKeyList& list, float t, float x, float y, int filter = 0,
                           int stop = 0, const char* sound = nullptr) {
  int i = animKeyAdd(list, t);
  C_VectorKey* k = list[i];
  k->x = x;
  k->y = y;
  k->filterX.type = filter;
  k->filterY.type = filter;
  k->stopType = stop;
  // With the default null sound, the key's sound name stays null.
  animStrSet(k->soundName, sound);
  (void)n;
  return k;
}

inline C_FloatKey* addFloat(FloatKeyList& list, float t, float v, int filter = 0, int stop = 0,
                            const char* sound = nullptr) {
  int i = animKeyAdd(list, t);
  C_FloatKey* k = list[i];
  k->value = v;
  k->filter.type = filter;
  k->stopType = stop;
  animStrSet(k->soundName, sound);
  return k;
}

inline C_ColorKey* addColour(ColorKeyList& list, float t, uint32_t c, int filter = 0, int stop = 0,
                             const char* sound = nullptr) {
  int i = animKeyAdd(list, t);
  C_ColorKey* k = list[i];
  k->colour = c;
  // All three colour channels get the same filter type.
  k->filterB.type = k->filterG.type = k->filterR.type = filter;
  k->stopType = stop;
  animStrSet(k->soundName, sound);
  return k;
}

// A visible node at (x, y): scale 1 and alpha 1 from time 0.
inline C_AnimationObject* visibleNode(float x, float y, float w = 10.0f, float h = 10.0f) {
  // The caller owns the node; tests that attach it as a child delete only the root. Scale and
  // alpha keys are needed because a node without them evaluates to scale 0 and alpha 0.
  C_AnimationObject* n = new C_AnimationObject();
  addVec(n, n->position, 0.0f, x, y);
  addVec(n, n->size, 0.0f, w, h);
  addFloat(n->scale, 0.0f, 1.0f);
  addFloat(n->alpha, 0.0f, 1.0f);
  return n;
}

// Produces the bytes in memory through AnimWriter. The truncation test writes these bytes to a
// file and loads them.
inline std::vector<unsigned char> serialize(const C_Animation& a) {
  AnimWriter w;
  a.Serialize(&w);
  return std::vector<unsigned char>(w.Bytes().begin(), w.Bytes().end());
}

// Sound keys played through the animation's sound hook.
struct PlayedSound {
  std::string name;
  float pan;
};
std::vector<PlayedSound>& playedSounds();
void recordSounds();
