/*
 * Routes the scene's sprite and effect calls. Each effect call first uses a hook in g_SceneEffects
 * when one is set, and otherwise falls back to the current world (g_TriggerSystem) or to the
 * world's service table g_WorldServices. A static initializer runs once at startup and fills any
 * empty sprite service slots with the graphics loader. When effects are compiled in, it also fills
 * the effect services. Calls with a null effect or an empty name do nothing. Without effects
 * compiled in, the finished state comes from the last world update answer and cloning without a
 * hook yields null.
 */
#include "scene/level_effects.h"

#include "graphics/gr.h"
#if GAME_HAVE_EFFECTS
#include "effects/effect.h"
#include "effects/effect_services.h"
#endif
#include "world/trigger_system.h"
#include "world/world_services.h"

// Empty hooks: the calls go to the world (its running effects and its effect services).
SceneEffectHooks g_SceneEffects;

// Fills only empty slots, so services installed earlier keep priority. A lambda wraps
// grLoadSprite, while grReleaseSprite is assigned directly.
void sceneInstallSpriteServices() {
  if (!g_WorldServices.loadSprite) {
    g_WorldServices.loadSprite = [](const char* file) { return grLoadSprite(file); };
  }
  if (!g_WorldServices.releaseSprite) g_WorldServices.releaseSprite = grReleaseSprite;
}

// Evaluated once during static initialization so the services exist before scene calls run. The
// bool itself is not read in this file.
static const bool kSceneServices = [] {
  sceneInstallSpriteServices();
#if GAME_HAVE_EFFECTS
  // The effects subsystem provides the world's effect services the scene relies on.
  if (!g_WorldServices.createEffect) effectsInstallWorldServices();
#endif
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
  if (!world || !name || !name[0]) return;
  // Both the hook and the world take the position as a pointer, so x and y are copied into a local
  // pair. rect is passed on unchanged and may be null.
  float pos[2] = {x, y};
  if (g_SceneEffects.addWorldEffect) {
    g_SceneEffects.addWorldEffect(world, name, pos, rect);
  } else {
    world->AddEffect(name, pos, rect);
  }
}

CEffect* sceneCreateEffect(const char* name) {
  if (!name || !name[0]) return nullptr;
  if (g_SceneEffects.create) return g_SceneEffects.create(name);
  // The world service takes two more arguments, and the scene always passes null for both.
  return g_WorldServices.createEffect ? g_WorldServices.createEffect(name, nullptr, nullptr) : nullptr;
}

void sceneStartEffect(CEffect* effect) {
  if (!effect) return;
  if (g_SceneEffects.start) {
    g_SceneEffects.start(effect);
  } else if (g_WorldServices.startEffect) {
    g_WorldServices.startEffect(effect);
  }
}

void sceneStopEffect(CEffect* effect) {
  if (!effect) return;
  if (g_SceneEffects.stop) {
    g_SceneEffects.stop(effect);
  } else if (g_WorldServices.stopEffect) {
    g_WorldServices.stopEffect(effect);
  }
}

static int s_finished = 0;  // the finished flag the world's update service answered last

// Only the world-service path stores its return value in s_finished. An update through the hook
// leaves the previous value in place, and the single value serves every effect.
void sceneUpdateEffect(CEffect* effect, float dt) {
  if (!effect) return;
  if (g_SceneEffects.update) {
    g_SceneEffects.update(effect, dt);
  } else if (g_WorldServices.updateEffect) {
    s_finished = g_WorldServices.updateEffect(effect, dt);
  }
}

void sceneDrawEffect(CEffect* effect, float alpha) {
  if (!effect) return;
  if (g_SceneEffects.draw) {
    g_SceneEffects.draw(effect, alpha);
  } else if (g_WorldServices.drawEffect) {
    g_WorldServices.drawEffect(effect, alpha);
  }
}

// A finished hook takes precedence. Otherwise, with effects compiled in, the effect's own flag is
// read as 0 or 1. Without effects, the value last stored by sceneUpdateEffect is returned.
int sceneEffectFinished(const CEffect* effect) {
  if (!effect) return 0;
  if (g_SceneEffects.finished) return g_SceneEffects.finished(effect);
#if GAME_HAVE_EFFECTS
  return effect->finished ? 1 : 0;
#else
  return s_finished;
#endif
}

CEffect* sceneCloneEffect(const CEffect* effect) {
  if (!effect) return nullptr;
  if (g_SceneEffects.clone) return g_SceneEffects.clone(effect);
#if GAME_HAVE_EFFECTS
  // The const is cast away to call Clone on the effect.
  return const_cast<CEffect*>(effect)->Clone();
#else
  return nullptr;
#endif
}

// Takes the pointer by reference and nulls it after handing it to the hook or service. The pointer
// is cleared even when neither a hook nor a service is set.
void sceneDeleteEffect(CEffect*& effect) {
  if (!effect) return;
  if (g_SceneEffects.destroy) {
    g_SceneEffects.destroy(effect);
  } else if (g_WorldServices.deleteEffect) {
    g_WorldServices.deleteEffect(effect);
  }
  effect = nullptr;
}
