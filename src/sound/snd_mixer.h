// The software sound device: secondary buffers with a play cursor, looping, volume in
// hundredths of a decibel, pan and playback frequency, mixed into 44100 Hz 16-bit stereo.
// Platform-free: the host's audio callback pulls mixed frames with Mix, and tests pull
// them directly. Every operation takes the mixer's own lock, so the audio callback, the
// main thread and the sound thread can share it; the callback only mixes.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/snd_reader.h"

constexpr int SND_MIX_RATE = 44100;
constexpr int SND_VOLUME_MIN = -10000;  // silence
constexpr int SND_PAN_LEFT = -10000;
constexpr int SND_PAN_RIGHT = 10000;

struct SndBuffer;

class SndMixer {
 public:
  SndMixer() = default;
  ~SndMixer();
  SndMixer(const SndMixer&) = delete;
  SndMixer& operator=(const SndMixer&) = delete;

  // A buffer of bytes (rounded down to whole frames) in a PCM format of 8 or 16 bits, one
  // or two channels; null for any other format or an empty size. Starts silent (zeros).
  SndBuffer* Create(const SndWaveFormat& format, int bytes);
  // A second buffer sharing the sample memory, with its own cursor and settings.
  SndBuffer* Duplicate(SndBuffer* source);
  void Release(SndBuffer* buffer);

  // Copies bytes into the buffer at offset, wrapping at its end.
  void Write(SndBuffer* buffer, int offset, const void* data, int bytes);
  void Play(SndBuffer* buffer, bool looping);
  void Stop(SndBuffer* buffer);  // keeps the cursor
  void SetPosition(SndBuffer* buffer, int bytes);
  int GetPosition(SndBuffer* buffer);  // play cursor in bytes
  bool IsPlaying(SndBuffer* buffer);
  void SetVolume(SndBuffer* buffer, int hundredthsDb);
  int GetVolume(SndBuffer* buffer);
  void SetPan(SndBuffer* buffer, int pan);
  int GetPan(SndBuffer* buffer);
  void SetFrequency(SndBuffer* buffer, int hz);
  int GetFrequency(SndBuffer* buffer);
  int GetSize(SndBuffer* buffer);

  // Mixes the playing buffers into frames of interleaved 16-bit stereo and advances their
  // cursors. Never blocks on file reading: buffers are refilled elsewhere.
  void Mix(int16_t* out, int frames);
  int PlayingCount();

 private:
  void MixBuffer(SndBuffer* b, float* acc, int frames);
  std::mutex mutex_;
  std::vector<SndBuffer*> buffers_;
  std::vector<float> acc_;
};

// Linear gain of a volume in hundredths of a decibel (0 at -10000 or below).
float sndDbToGain(int hundredthsDb);
