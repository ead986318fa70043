// Shared state of the sound layer's source files. One recursive lock guards the sound list,
// every sound and the music state; the main thread and the sound thread both take it, and
// the fade callbacks run while it is held. The audio callback never takes it.
#pragma once

#include <mutex>

#include "sound/snd.h"
#include "sound/snd_mixer.h"

// Deviation: the sound list, sounds and music state are guarded by this lock, which the design left unguarded.
std::recursive_mutex& sndMutex();
using SndLock = std::lock_guard<std::recursive_mutex>;

extern SndMixer* g_sndDevice;

// The sound layer's own random generator: 0 .. 32767.
int sndRandom();
// Adds a sound to the list (first free slot, else appended).
void sndRegister(SndSound* sound);
// Opens the voice's file for the sound's group and loop flag: a static buffer, or a ring
// buffer with a reader. 1 when the file is missing or bad (the voice stays silent).
int sndOpenVoice(SndSound* sound, SndVoice* voice);
// Applies the volume factor t of the current voice (with the group volume) to its buffer.
void sndApplyVolume(SndSound* sound, float t);
// The music functions forget a sound that is being deleted.
void musicForget(SndSound* sound);
