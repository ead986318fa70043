#include "scene/level_effects.h"

#include "graphics/gr.h"
#if GAME_HAVE_EFFECTS
#include "effects/effect.h"
#endif
#include "world/trigger_system.h"
#include "world/world_services.h"

#if GAME_HAVE_EFFECTS
// The effects subsystem behind the hooks: the world's running effects take the started ones.
static SceneEffectHooks effectsLibraryHooks() {
  SceneEffectHooks h;
  h.addWorldEffect = [](CTriggerSystem* world, const char* name, const float* pos, const int32_t* rect) {
    Point2f at(pos[0], pos[1]);
    CEffect* e = effectCreate(name, &at, rect);
    if (!e) return;
    e->Start();
    *world->effects.At(world->effects.GetSize()) = e;
  };
  h.create = [](const char* name) { return effectCreate(name, nullptr, nullptr); };
  h.start = [](CEffect* e) { e->Start(); };
  h.stop = [](CEffect* e) { e->Stop(); };
  h.update = [](CEffect* e, float dt) { e->Update(dt); };
  h.draw = [](CEffect* e, float alpha) { e->Draw(alpha); };
  h.finished = [](const CEffect* e) { return e->finished ? 1 : 0; };
  h.clone = [](const CEffect* e) { return const_cast<CEffect*>(e)->Clone(); };
  h.destroy = [](CEffect* e) { delete e; };
  return h;
}
SceneEffectHooks g_SceneEffects = effectsLibraryHooks();
#else
SceneEffectHooks g_SceneEffects;
#endif

// Scene pictures come from the sprite registry unless a test or the world installs others.
void sceneInstallSpriteServices() {
  if (!g_WorldServices.loadSprite) {
    g_WorldServices.loadSprite = [](const char* file) { return grLoadSprite(file); };
  }
  if (!g_WorldServices.releaseSprite) g_WorldServices.releaseSprite = grReleaseSprite;
}

static const bool kSpriteServices = [] {
  sceneInstallSpriteServices();
  return true;
}();

CSprite* sceneLoadSprite(const char* file) { return worldLoadSprite(file); }

void sceneReleaseSprite(CSprite*& sprite) { worldReleaseSprite(sprite); }

CSprite* sceneTexture(int index) {
  CTriggerSystem* world = g_TriggerSystem;
  return world ? world->GetTexture(index) : nullptr;
}

void sceneAddEffect(const char* name, float x, float y, const int32_t* rect) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !name || !name[0] || !g_SceneEffects.addWorldEffect) return;
  float pos[2] = {x, y};
  g_SceneEffects.addWorldEffect(world, name, pos, rect);
}

CEffect* sceneCreateEffect(const char* name) {
  return (name && name[0] && g_SceneEffects.create) ? g_SceneEffects.create(name) : nullptr;
}

void sceneStartEffect(CEffect* effect) {
  if (effect && g_SceneEffects.start) g_SceneEffects.start(effect);
}

void sceneStopEffect(CEffect* effect) {
  if (effect && g_SceneEffects.stop) g_SceneEffects.stop(effect);
}

void sceneUpdateEffect(CEffect* effect, float dt) {
  if (effect && g_SceneEffects.update) g_SceneEffects.update(effect, dt);
}

void sceneDrawEffect(CEffect* effect, float alpha) {
  if (effect && g_SceneEffects.draw) g_SceneEffects.draw(effect, alpha);
}

int sceneEffectFinished(const CEffect* effect) {
  return (effect && g_SceneEffects.finished) ? g_SceneEffects.finished(effect) : 0;
}

CEffect* sceneCloneEffect(const CEffect* effect) {
  return (effect && g_SceneEffects.clone) ? g_SceneEffects.clone(effect) : nullptr;
}

void sceneDeleteEffect(CEffect*& effect) {
  if (!effect) return;
  if (g_SceneEffects.destroy) {
    g_SceneEffects.destroy(effect);
  } else if (g_WorldServices.deleteEffect) {
    g_WorldServices.deleteEffect(effect);
  }
  effect = nullptr;
}
