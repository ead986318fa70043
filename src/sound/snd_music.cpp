#include <cstring>
#include <string>

#include "platform/ini.h"
#include "platform/strings.h"
#include "sound/snd.h"
#include "sound/snd_internal.h"

namespace {

constexpr const char* kTrackList = "data/snd/music.ini";

SndSound* g_current = nullptr;
SndSound* g_queued = nullptr;
int g_queuedMode = 0;
SndFadeCallback g_queuedCallback = nullptr;
int g_queuedLoop = 1;

// Releases the track waiting for the end of a cross-fade.
void dropQueued() {
  if (g_queued) sndRelease(g_queued);
  g_queued = nullptr;
}

}  // namespace

void musicForget(SndSound* s) {
  if (g_current == s) g_current = nullptr;
  if (g_queued == s) g_queued = nullptr;
}

void musicInit() {}

SndSound* musicCurrent() {
  SndLock lock(sndMutex());
  return g_current;
}

SndSound* musicQueued() {
  SndLock lock(sndMutex());
  return g_queued;
}

SndSound* musicLoad(const char* name) {
  if (!name) return nullptr;
  SndLock lock(sndMutex());
  size_t n = std::strlen(name);
  if (n > 3 && std::strcmp(name + n - 4, ".ogg") == 0) return sndLoad(name, SND_GROUP_MUSIC);
  SndSound* s = sndLoad(name, SND_GROUP_MUSIC);
  if (s) return s;
  std::string file = iniGetString(kTrackList, name, "name", "");
  float volume = iniGetFloat(kTrackList, name, "maxvolume", 0.0f);
  s = sndLoad(file.c_str(), SND_GROUP_MUSIC);
  if (s && volume > 0.01f) sndSetVolume(s, volume);
  return s;
}

void musicPlay(const char* name, int mode, int loop, SndFadeCallback callback) {
  SndLock lock(sndMutex());
  bool fade = mode != 0;
  // Deviation: asking for the current name while another track waits asks for it anew, in place of the waiting one.
  // (The current track is then on its way out.)
  if (g_current && name && (g_queued || pathCompare(name, g_current->name) != 0)) {
    if (sndIsPlaying(g_current) && (mode & (SND_FADE_IN | SND_FADE_TIMED))) {
      // Cross-fade: the current track fades out over a second, then the queued one starts.
      // Deviation: a track still waiting in the queue is released rather than left behind.
      dropQueued();
      g_queued = musicLoad(name);
      g_queuedLoop = loop;
      sndPlay(g_current, -1);
      sndFadeTo(g_current, SND_FADE_TIMED | SND_FADE_FINISH_TIMER, musicUpdate);
      g_queuedMode = mode;
      g_queuedCallback = callback;
      return;
    }
    // Deviation: a switch without cross-fade drops the waiting track, which would otherwise come back later.
    dropQueued();
    sndRelease(g_current);
    g_current = nullptr;
  } else if (g_current) {
    if (!sndIsPlaying(g_current)) {
      if (fade) sndFadeTo(g_current, mode, callback);
      sndPlay(g_current, loop);
    }
    return;
  }
  g_current = musicLoad(name);
  if (fade) sndFadeTo(g_current, mode, callback);
  sndPlay(g_current, loop);
}

void musicUpdate(SndSound*) {
  SndLock lock(sndMutex());
  sndStop(g_current);
  if (!g_queued) return;
  sndRelease(g_current);
  g_current = g_queued;
  g_queued = nullptr;
  if (g_queuedMode) sndFadeTo(g_current, g_queuedMode, g_queuedCallback);
  sndPlay(g_current, g_queuedLoop);
}

bool musicIsPlaying() {
  SndLock lock(sndMutex());
  return sndIsPlaying(g_current);
}

void musicFadeOut(int fade) {
  SndLock lock(sndMutex());
  if (!sndIsPlaying(g_current)) return;
  // Deviation: silence asked for during a cross-fade drops the waiting track, so the fade-out ends in silence.
  dropQueued();
  if (fade == 0) {
    sndStop(g_current);
  } else if (!(sndGetFadeMode(g_current) & SND_FADE_TIMED)) {
    sndFadeTo(g_current, SND_FADE_TIMED | SND_FADE_FINISH_TIMER, sndStop);
  }
}

void musicStop() {
  SndLock lock(sndMutex());
  // Deviation: the waiting track is dropped too, so it does not come back after the stop.
  dropQueued();
  sndRelease(g_current);
  g_current = nullptr;
}
