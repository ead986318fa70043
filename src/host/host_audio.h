// The audio device: opens SDL audio at 44100 Hz, 16-bit stereo and pulls mixed frames from
// a callback. The real device is used when there is one, SDL's dummy driver otherwise.
#pragma once

#include <cstdint>

// Fills frames of interleaved 16-bit stereo. Runs on the audio thread: it must only mix.
using HostAudioMixFn = void (*)(void* user, int16_t* out, int frames);

// True when the device is open and pulling. Fails (false) when no audio driver works.
bool hostAudioOpen(int rate, HostAudioMixFn mix, void* user);
// Stops the callback and closes the device; after it returns the callback no longer runs.
void hostAudioClose();
bool hostAudioIsOpen();
// Name of the audio driver in use ("" when closed).
const char* hostAudioDriver();
// Raises the calling thread's priority for the sound thread (best effort; not real-time).
void hostAudioRaiseThreadPriority();
// Tests: pretend that no audio driver exists, so opening fails.
void hostAudioSetUnavailable(bool unavailable);
