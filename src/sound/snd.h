// The snd API: the sound list, sounds with one or eight voices on static or streamed
// buffers, volume/pan/frequency, fades, group volumes, the sound thread and the refill;
// sound scripts and named sounds; the music track functions.
#pragma once

#include <cstdint>

#include "sound/snd_reader.h"

class SndMixer;
struct SndBuffer;
struct SndSound;

using SndFadeCallback = void (*)(SndSound*);

// Sound groups.
enum : int { SND_GROUP_SOUND = 0, SND_GROUP_MUSIC = 1, SND_GROUP_THIRD = 2 };

// Flag bits of SndSound::flags.
enum : uint32_t {
  SND_F_PLAYING = 1u << 0,
  SND_F_LOOP = 1u << 1,
  SND_F_GROUP_SHIFT = 2,
  SND_F_GROUP_MASK = 3u << 2,
  SND_F_QUANT = 1u << 4,  // serviced by the refill (streamed or fading)
  SND_F_AUTO = 1u << 5,   // released automatically once stopped
  SND_F_FADE_SHIFT = 6,
  SND_F_FADE_MASK = 31u << 6,
  SND_F_VOICE_SHIFT = 11,
  SND_F_VOICE_MASK = 15u << 11,
  SND_F_COUNT_SHIFT = 15,
  SND_F_COUNT_MASK = 15u << 15,
  SND_F_PAUSED = 1u << 19,  // paused by deactivation
  SND_F_ONCE = 1u << 20,
  SND_F_REFILL = 1u << 21,          // refill in progress
  SND_F_DELETE_PENDING = 1u << 22,  // deleted while its refill ran; freed when it ends
};

// Fade-mode bits.
enum : int { SND_FADE_IN = 1, SND_FADE_OUT_END = 2, SND_FADE_TIMED = 4, SND_FADE_FINISH_TIMER = 8, SND_FADE_FINISH_END = 16 };

constexpr int SND_STATIC_LIMIT = 0x100000;  // larger data, and every MUSIC voice, streams
constexpr int SND_RING_BYTES = 0x20000;

struct SndVoice {
  int32_t radius2 = 0;
  char file[64] = {};
  float minVolume = 0.0f;
  float maxVolume = 1.0f;
  float minFreq = 0.0f;
  float maxFreq = 1.0f;
  float pan = 0.0f;
  SndBuffer* buffer = nullptr;
  CFileSND* reader = nullptr;  // kept only while the voice streams
  int32_t written = 0;         // bytes written so far (stream position)
  int64_t filled = 0;          // bytes put into the ring since the last rewind, silence included
};

struct SndSound {
  uint32_t flags = 0;
  uint32_t spare = 0;
  float volume = 1.0f;
  char name[64] = {};
  int32_t fadeTimer = 1000;
  float fadeLevel = 1.0f;  // share of the volume a timed fade-out starts from
  SndFadeCallback fadeCallback = nullptr;
  SndVoice voices[8];

  int Group() const { return int((flags & SND_F_GROUP_MASK) >> SND_F_GROUP_SHIFT); }
  int VoiceIndex() const { return int((flags & SND_F_VOICE_MASK) >> SND_F_VOICE_SHIFT); }
  int VoiceCount() const { return int((flags & SND_F_COUNT_MASK) >> SND_F_COUNT_SHIFT); }
  int FadeMode() const { return int((flags & SND_F_FADE_MASK) >> SND_F_FADE_SHIFT); }
  SndVoice& Voice() { return voices[VoiceIndex()]; }
  void SetGroup(int g) { flags = (flags & ~SND_F_GROUP_MASK) | (uint32_t(g & 3) << SND_F_GROUP_SHIFT); }
  void SetVoiceIndex(int i) { flags = (flags & ~SND_F_VOICE_MASK) | (uint32_t(i & 15) << SND_F_VOICE_SHIFT); }
  void SetVoiceCount(int n) { flags = (flags & ~SND_F_COUNT_MASK) | (uint32_t(n & 15) << SND_F_COUNT_SHIFT); }
  void SetFadeMode(int m) { flags = (flags & ~SND_F_FADE_MASK) | (uint32_t(m & 31) << SND_F_FADE_SHIFT); }
};

// ---- Device, list and sound thread ----

// Start-up options; the defaults are the game's. Tests turn the device output and the
// thread off to pull mixed frames themselves and drive the refill by hand.
struct SndInitOptions {
  bool hostAudio = true;  // open the audio device and mix from its callback
  bool thread = true;     // run the sound thread
};

// Opens the sound device (window: unused, kept for callers). On failure sound stays off.
void sndInit(void* window = nullptr);
void sndInitWith(const SndInitOptions& options);
void sndDone();
bool sndIsAvailable();
int sndGetMixRate();
// The software device (null while sound is off); tests pull mixed frames from it.
SndMixer* sndGetDevice();
// Mixes frames of 16-bit stereo from the device into out (silence while sound is off).
void sndMixFrames(int16_t* out, int frames);

void sndPlay(SndSound* sound, int loop);
void sndStop(SndSound* sound);
void sndPause(SndSound* sound);
bool sndIsPlaying(SndSound* sound);
void sndSetVolume(SndSound* sound, float t);
float sndGetVolume(SndSound* sound);
void sndSetPan(SndSound* sound, float p);
void sndSetFrequency(SndSound* sound, float f);
void sndFadeTo(SndSound* sound, int mode, SndFadeCallback callback);
int sndGetFadeMode(SndSound* sound);
float sndGetLength(SndSound* sound);
void sndSetMasterVolume(float volume, int group);
float sndGetMasterVolume(int group);
void sndStopGroup(int group);
void sndPauseAll(int active);
void sndUpdateStreams(int fromThread);
void sndDBGOut();
void sndDelete(SndSound* sound);
void sndCollect();

// Conversions between the 0..1 factors and device units (hundredths of a decibel).
int sndVolumeToDb(float v);
float sndDbToVolume(int value);
int sndPanToDevice(float p);
float sndDeviceToPan(int value);

// The list of sounds (non-null entries may be sparse). Read under sndLock.
int sndListCount();
SndSound* sndListAt(int i);

// ---- Sound scripts and named sounds ----

void sndLoadScriptFile(const char* ini);
void sndUnloadScriptFile(const char* ini);
void sndLoadScript(const char* ini, const char* section, SndSound* sound, const char* file = nullptr);
SndSound* sndFindByName(const char* name);
SndSound* sndLoad(const char* name, int group);
SndSound* sndCreate(int group, SndSound* tmpl);
SndSound* sndPlaySound(const char* name, int group);
SndSound* sndPlaySound3(const char* name, int group, float volume, float pan, float frequency);
void sndRelease(SndSound* sound);

// ---- Music tracks ----

void musicInit();
SndSound* musicLoad(const char* name);
// mode: the fade bits of the track (0: none): SND_FADE_IN fades it in over its first second,
// SND_FADE_OUT_END out over its last. With SND_FADE_IN or SND_FADE_TIMED a playing other track
// first fades out over a second (a cross-fade).
void musicPlay(const char* name, int mode, int loop, SndFadeCallback callback);
void musicUpdate(SndSound* sound);
bool musicIsPlaying();
// fade 0 stops the music at once; any other value fades it out over a second.
void musicFadeOut(int fade);
void musicStop();
// The current and queued music sounds (tests and the debug dump).
SndSound* musicCurrent();
SndSound* musicQueued();
