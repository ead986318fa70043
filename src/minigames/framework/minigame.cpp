/*
 * Implements the base behaviour every minigame inherits: the win effect and the point where it
 * ends the game, the rules bubble, default input handlers, the music request and the world
 * services installed during static start-up. Win starts an effect. UpdateEffect advances it and
 * deletes it once the scene reports it finished. The key-down, key-up and character handlers each
 * call CheckWinEffectDone, which marks the game won and closed once effectTime has reached 0.5 s.
 */
#include "minigames/framework/minigame.h"

#include "scene/level_effects.h"
#include "sound/music_manager.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

CMinigame::CMinigame(const char* identifierIn) : identifier(nameDup(identifierIn)) {}

// Deletes any running effect and frees the identifier copy made by the constructor.
CMinigame::~CMinigame() {
  sceneDeleteEffect(effect);
  nameFree(identifier);
  rulesKey = nullptr;
  hintNameKey = nullptr;
}

void CMinigame::Win() {
  DropEffect();
  CTriggerSystem* world = g_TriggerSystem;
  // With no world, the game is treated as a first play and not as a replay.
  int replay = world ? world->puzzleReplay : 0;
  // Replays and games with noScore use the MINIGAME_WIN_HP effect instead of MINIGAME_WIN.
  const char* name = (!noScore && !replay) ? "MINIGAME_WIN" : "MINIGAME_WIN_HP";
  effect = sceneCreateEffect(name);
  sceneStartEffect(effect);
  // scoreGiven makes a second Win add no score. It is set even when there is no world, so that
  // game never scores later.
  if (!scoreGiven && !noScore && !replay) {
    scoreGiven = 1;
    if (world) world->AddScoreEvent(SCORE_MINIGAME_WON, 400, 300);
  }
}

void CMinigame::DropEffect() {
  sceneDeleteEffect(effect);
  // Resetting the timer makes CheckWinEffectDone count from the start of the next effect.
  effectTime = 0.0f;
}

void CMinigame::UpdateEffect(float dt) {
  if (!effect) return;
  effectTime += dt;
  sceneUpdateEffect(effect, dt);
  if (sceneEffectFinished(effect)) {
    sceneDeleteEffect(effect);
    effectTime = 0.0f;
  }
}

void CMinigame::DrawEffect(float alpha) {
  if (effect) sceneDrawEffect(effect, alpha);
}

void CMinigame::CheckWinEffectDone() {
  // Nothing calls this on a timer; the game ends on the first input event that arrives at or after
  // 0.5 s of effect.
  if (effectTime < MINIGAME_WIN_EFFECT_END) return;
  sceneDeleteEffect(effect);
  effectTime = 0.0f;
  inputEnabled = 0;
  active = 0;
  won = 1;
  closed = 1;
}

void CMinigame::ShowRules() {
  CTriggerSystem* world = g_TriggerSystem;
  // Shows nothing when there is no world or rules key, or when the catalogue has no text for the
  // key.
  if (!world || !rulesKey) return;
  if (const char16_t* text = world->GetTextByName(rulesKey)) world->ShowMessage(text);
}

int CMinigame::OnMouseMove(uint32_t, uint32_t) { return 0; }

int CMinigame::OnKeyDown(uint32_t, uint32_t) {
  CheckWinEffectDone();
  return 0;
}

int CMinigame::OnKeyUp(uint32_t, uint32_t) {
  CheckWinEffectDone();
  return 0;
}

int CMinigame::OnChar(uint32_t, uint32_t) {
  CheckWinEffectDone();
  return 0;
}

int CMinigame::Update(float) { return 1; }

int CMinigame::Draw(float) { return 1; }

void CMinigame::ApplyMusic() {
  CMusicManager* music = g_MusicManager;
  if (!music) return;
  // noTrack clears the track. Otherwise a null trackName is sent only while input is enabled, and
  // a named track is sent on every call.
  if (noTrack) {
    music->SetTrack(nullptr);
  } else if (inputEnabled || trackName) {
    music->SetTrack(trackName);
  }
  // With help disabled, the music type is left as it was.
  if (!helpEnabled) return;
  // The play type is used only while the game is not won and no effect runs. Any running effect,
  // not only the win effect, switches to the won type.
  music->SetMusicType((!won && !effect) ? playMusicType : wonMusicType);
}

void minigameInstallWorldServices() {
  // Deletion goes through the virtual destructor, so each subclass's own cleanup runs.
  g_WorldServices.deleteMinigame = [](CMinigame* m) { delete m; };
  g_WorldServices.releaseMinigameSprites = [](CMinigame* m) { m->ReleaseSprites(); };
  g_WorldServices.minigameInfo = [](const CMinigame* m, MinigameInfo* out) {
    out->identifier = m->identifier;
    out->active = m->active;
    out->won = m->won;
    out->closed = m->closed;
  };
}

// The level and the world delete and release minigames through these services.
static const bool kServicesInstalled = [] {
  // Runs during static initialization of this file, before the world can ask for a minigame.
  minigameInstallWorldServices();
  return true;
}();
