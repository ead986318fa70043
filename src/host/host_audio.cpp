/*
 * Runs one SDL audio device for a mixing callback of 16-bit stereo at the caller's rate.
 * hostAudioOpen first tries SDL's default driver and then the dummy driver; each attempt starts
 * the audio subsystem, and hostAudioClose shuts it down again. The callback reads the mix function
 * and user pointer from shared globals and writes silence when no mixer is set.
 */
#include "host/host_audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

SDL_AudioDeviceID g_device = 0;
HostAudioMixFn g_mix = nullptr;
void* g_user = nullptr;
bool g_unavailable = false;
char g_driver[32] = "";

// Each frame is two 16-bit samples, so 4 bytes: 4096 bytes are 1024 frames.
void SDLCALL audioCallback(void*, Uint8* stream, int len) {
  int frames = len / 4;
  if (g_mix) g_mix(g_user, reinterpret_cast<int16_t*>(stream), frames);
  else std::memset(stream, 0, size_t(len));
}

// Starts SDL audio with the named driver (null = SDL's choice) and opens the device.
bool tryOpen(const char* driver, int rate) {
  // The driver hint is forced only while the subsystem starts, then reset so that later starts
  // choose again.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = audioCallback;
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    // Undoes the subsystem start when the device cannot be opened, so each failed try leaves
    // nothing running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  std::snprintf(g_driver, sizeof g_driver, "%s", name ? name : "");
  return true;
}

}  // namespace

// Returns true at once when already open. The callback may read the mixer as soon as the device
// opens, so the mixer is stored before either try. The device starts paused and is unpaused only
// after a successful open.
bool hostAudioOpen(int rate, HostAudioMixFn mix, void* user) {
  if (g_device) return true;
  if (g_unavailable) return false;
  g_mix = mix;
  g_user = user;
  if (!tryOpen(nullptr, rate) && !tryOpen("dummy", rate)) {
    std::fprintf(stderr, "audio: no audio device: %s\n", SDL_GetError());
    g_mix = nullptr;
    g_user = nullptr;
    return false;
  }
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

void hostAudioClose() {
  if (!g_device) return;
  SDL_CloseAudioDevice(g_device);  // waits for a running callback
  g_device = 0;
  g_mix = nullptr;
  g_user = nullptr;
  g_driver[0] = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool hostAudioIsOpen() { return g_device != 0; }

const char* hostAudioDriver() { return g_driver; }

void hostAudioRaiseThreadPriority() { SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH); }

void hostAudioSetUnavailable(bool unavailable) { g_unavailable = unavailable; }
