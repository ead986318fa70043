// Named sounds of the game, panned by screen x, and the installation of the world's own
// services (action executors, text-bubble queue, sound layer).
#include "sound/snd.h"
#include "world/action_exec.h"
#include "world/names.h"
#include "world/trigger_system.h"
#include "world/world_services.h"

// Maps x linearly to a pan in [-1, 1] centred on 400: x 0 gives -1, x 400 gives 0 and x 600 gives
// 0.5, while x 1200 computes 2, which the clamp holds at 1.
float worldSoundPan(float x) {
  constexpr float kHalf = 800.0f / 2.0f;
  float pan = (x - kHalf) / kHalf;
  if (pan < -1.0f) pan = -1.0f;
  if (pan > 1.0f) pan = 1.0f;
  return pan;
}

// Returns the loaded sound as an opaque handle for StopSound and IsSoundPlaying, or null when
// sound is off, the name is empty or loading fails; the sound loops only when its own flags carry
// SND_F_LOOP.
void* CTriggerSystem::StartSoundPos(const char* name, float x) {
  if (!soundOn || nameEmpty(name)) return nullptr;
  SndSound* s = sndLoad(name, 0);
  if (!s) return nullptr;
  sndSetPan(s, worldSoundPan(x));
  sndPlay(s, (s->flags & SND_F_LOOP) ? 1 : 0);
  return s;
}

void* CTriggerSystem::StartSound(const char* name) {
  if (!soundOn || nameEmpty(name)) return nullptr;
  SndSound* s = sndLoad(name, 0);
  if (!s) return nullptr;
  sndPlay(s, (s->flags & SND_F_LOOP) ? 1 : 0);
  return s;
}

// A null handle is ignored; otherwise the sound is stopped before it is released.
void CTriggerSystem::StopSound(void* instance) {
  if (!instance) return;
  SndSound* s = static_cast<SndSound*>(instance);
  sndStop(s);
  sndRelease(s);
}

int CTriggerSystem::IsSoundPlaying(void* instance) const {
  return instance && sndIsPlaying(static_cast<SndSound*>(instance)) ? 1 : 0;
}

void worldInstallActionServices() {
  worldInstallActionExecutors();
  WorldServices& s = g_WorldServices;
  s.showBubbleText = [](CTriggerSystem* w, const char* speaker, const char16_t* text) {
    w->QueueBubbleText(speaker, text);
  };
  s.showMessage = [](CTriggerSystem* w, const char16_t* text) { w->ShowText(text); };
  s.playSound = [](const char* name, float pan) { sndPlaySound3(name, 0, -1.0f, pan, -1.0f); };
  s.playSoundNoPan = [](const char* name) { sndPlaySound(name, 0); };
}

// Installed before the program entry, as the other subsystems install theirs.
static const bool kInstalled = [] {
  worldInstallActionServices();
  return true;
}();
