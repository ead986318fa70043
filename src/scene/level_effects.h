// The visual effects the scene and the minigames start and own. By default they go through
// the world (its running effects, and the effect services the effects subsystem installs);
// a hook set here (tests) takes their place.
#pragma once

#include <cstdint>

class CEffect;
class CTriggerSystem;
struct CSprite;

struct SceneEffectHooks {
  // The world starts a named effect at a point, over a rectangle (left, top, right, bottom;
  // may be null), and owns it.
  void (*addWorldEffect)(CTriggerSystem* world, const char* name, const float* pos, const int32_t* rect) = nullptr;
  // An owned effect: created by name (null when unknown), started, stepped, drawn, stopped,
  // copied and deleted by its owner.
  CEffect* (*create)(const char* name) = nullptr;
  void (*start)(CEffect* effect) = nullptr;
  void (*stop)(CEffect* effect) = nullptr;
  void (*update)(CEffect* effect, float dt) = nullptr;
  void (*draw)(CEffect* effect, float alpha) = nullptr;
  int (*finished)(const CEffect* effect) = nullptr;
  CEffect* (*clone)(const CEffect* effect) = nullptr;
  void (*destroy)(CEffect* effect) = nullptr;
};

extern SceneEffectHooks g_SceneEffects;

// Thin calls; each does nothing (or gives null / 0) without its hook or effect.
void sceneAddEffect(const char* name, float x, float y, const int32_t* rect);
CEffect* sceneCreateEffect(const char* name);
void sceneStartEffect(CEffect* effect);
void sceneStopEffect(CEffect* effect);
void sceneUpdateEffect(CEffect* effect, float dt);
void sceneDrawEffect(CEffect* effect, float alpha);
int sceneEffectFinished(const CEffect* effect);
CEffect* sceneCloneEffect(const CEffect* effect);
void sceneDeleteEffect(CEffect*& effect);

// Installs the sprite registry as the world's sprite services where none is installed.
void sceneInstallSpriteServices();
// Scene pictures through the world's sprite services (the sprite registry by default).
CSprite* sceneLoadSprite(const char* file);
void sceneReleaseSprite(CSprite*& sprite);
// The catalogue texture's sprite of the current world; null without a world or texture.
CSprite* sceneTexture(int index);
