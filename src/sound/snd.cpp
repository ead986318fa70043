#include "sound/snd.h"

#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <thread>
#include <vector>

#include "host/host_audio.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "sound/snd_internal.h"

SndMixer* g_sndDevice = nullptr;

namespace {

// The sound list: {data, count, capacity}; room for 400 at the first use, grows by half.
struct CSoundLib {
  SndSound** data = nullptr;
  int count = 0;
  int capacity = 0;
};

CSoundLib g_list;
float g_groupVolume[3] = {1.0f, 1.0f, 1.0f};
uint32_t g_random = 125423;

std::mutex g_threadMutex;
std::condition_variable g_threadWake;
bool g_threadStop = false;
int64_t g_lastPass = 0;  // tick of the last refill pass

void stopThread();

// The refill thread. A process that ends through exit() with the sound still on (a library
// ending it, as the display's does when the display goes away) stops the thread here: a
// thread object destroyed while it runs would end the process with std::terminate. The
// objects the thread uses are declared above it, so they are destroyed after it.
struct SoundThread {
  std::thread thread;
  ~SoundThread() {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id())
      thread.detach();
    else
      stopThread();
  }
};
SoundThread g_sound;
std::thread& g_thread = g_sound.thread;

float groupVolume(int group) { return group >= 0 && group < 3 ? g_groupVolume[group] : 1.0f; }

void mixCallback(void* user, int16_t* out, int frames) { static_cast<SndMixer*>(user)->Mix(out, frames); }

void threadProc() {
  hostAudioRaiseThreadPriority();
  std::unique_lock<std::mutex> lock(g_threadMutex);
  while (!g_threadStop) {
    lock.unlock();
    sndUpdateStreams(1);
    lock.lock();
    g_threadWake.wait_for(lock, std::chrono::milliseconds(100), [] { return g_threadStop; });
  }
}

void stopThread() {
  {
    std::lock_guard<std::mutex> lock(g_threadMutex);
    g_threadStop = true;
  }
  g_threadWake.notify_all();
  if (g_thread.joinable()) g_thread.join();
  g_threadStop = false;
}

}  // namespace

std::recursive_mutex& sndMutex() {
  // Never destroyed: the refill thread may still take it while the process ends.
  static std::recursive_mutex* m = new std::recursive_mutex;
  return *m;
}

int sndRandom() {
  SndLock lock(sndMutex());
  g_random = g_random * 214013u + 2531011u;
  return int((g_random >> 16) & 0x7fff);
}

void sndRegister(SndSound* sound) {
  if (!sound) return;
  SndLock lock(sndMutex());
  for (int i = 0; i < g_list.count; ++i) {
    if (!g_list.data[i]) {
      g_list.data[i] = sound;
      return;
    }
  }
  if (g_list.count >= g_list.capacity) {
    int cap = g_list.capacity > 0 ? g_list.capacity + g_list.capacity / 2 : 400;
    auto** block = static_cast<SndSound**>(std::realloc(g_list.data, sizeof(SndSound*) * size_t(cap)));
    if (!block) std::abort();
    g_list.data = block;
    g_list.capacity = cap;
  }
  g_list.data[g_list.count++] = sound;
}

int sndListCount() {
  SndLock lock(sndMutex());
  return g_list.count;
}

SndSound* sndListAt(int i) {
  SndLock lock(sndMutex());
  return i >= 0 && i < g_list.count ? g_list.data[i] : nullptr;
}

// ---- Device ----

void sndInit(void*) { sndInitWith(SndInitOptions()); }

void sndInitWith(const SndInitOptions& options) {
  {
    SndLock lock(sndMutex());
    if (!g_sndDevice) {
      g_sndDevice = new SndMixer();
      g_lastPass = int64_t(timerGetTime()) - 100;  // the first pass refills at once
      if (options.hostAudio && !hostAudioOpen(SND_MIX_RATE, mixCallback, g_sndDevice)) {
        logPrintf("Sound: no audio device, sound is off\n");
        delete g_sndDevice;
        g_sndDevice = nullptr;
      }
    }
  }
  if (!g_sndDevice) {
    sndDone();
    return;
  }
  if (options.thread && !g_thread.joinable()) g_thread = std::thread(threadProc);
}

void sndDone() {
  stopThread();  // joined without the lock: the thread may be waiting for it
  SndLock lock(sndMutex());
  hostAudioClose();  // the callback no longer runs after this
  for (int i = g_list.count - 1; i >= 0; --i) {
    if (g_list.data[i]) sndDelete(g_list.data[i]);
  }
  delete g_sndDevice;
  g_sndDevice = nullptr;
}

bool sndIsAvailable() {
  SndLock lock(sndMutex());
  return g_sndDevice != nullptr;
}

int sndGetMixRate() { return SND_MIX_RATE; }

SndMixer* sndGetDevice() {
  SndLock lock(sndMutex());
  return g_sndDevice;
}

void sndMixFrames(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  SndMixer* device = sndGetDevice();
  if (device) {
    device->Mix(out, frames);
  } else {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0;
  }
}

// ---- Conversions ----

int sndVolumeToDb(float v) {
  // Values outside 0..1 (a script's minimum above its maximum) are held to the range.
  double x = std::round(double(v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) * 255.0);
  double l = std::log(x + 1.0);
  return int(std::round(std::log10(l * 9.0 / (8.0 * std::log(2.0)) + 1.0) * 10000.0)) - 10000;
}

float sndDbToVolume(int value) {
  double w = std::exp(std::log(10.0) * double(value + 10000) / 10000.0);
  double x = std::round(std::exp(std::log(2.0) * (w - 1.0) * 8.0 / 9.0) - 1.0);
  return float(x / 255.0);
}

int sndPanToDevice(float p) {
  int sign = p > 0.0f ? 1 : (p < 0.0f ? -1 : 0);
  return -sign * sndVolumeToDb(1.0f - std::fabs(p));
}

float sndDeviceToPan(int value) {
  float sign = value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
  return sign * (1.0f - sndDbToVolume(-std::abs(value)));
}

// ---- Sounds ----

void sndApplyVolume(SndSound* s, float t) {
  if (!s) return;
  SndLock lock(sndMutex());
  SndVoice& v = s->Voice();
  if (!v.buffer || !g_sndDevice) return;
  float linear = ((v.maxVolume - v.minVolume) * t + v.minVolume) * groupVolume(s->Group());
  g_sndDevice->SetVolume(v.buffer, sndVolumeToDb(linear));
}

// Free bytes of a streaming voice's ring: from the write position up to the play cursor.
static int ringFree(SndVoice& v) {
  int play = g_sndDevice->GetPosition(v.buffer);
  int w = int(v.filled % SND_RING_BYTES);
  return play < w ? play - w + SND_RING_BYTES : play - w;
}

// The volume factor the fade rules give at seconds into a track of trackSeconds; negative
// when no rule applies and the volume stays as it is.
static float fadeFactor(const SndSound* s, double seconds, double trackSeconds) {
  int mode = s->FadeMode();
  // A timed fade asked for and not yet refilled (timer still 1000) holds its starting level.
  if ((mode & SND_FADE_TIMED) && s->fadeTimer >= 0 && s->fadeTimer <= 1000)
    return s->volume * s->fadeLevel * float(s->fadeTimer) / 1000.0f;
  if ((mode & SND_FADE_IN) && seconds < 1.0) return float(seconds) * s->volume;
  if ((mode & SND_FADE_OUT_END) && seconds > trackSeconds - 1.0) return float(trackSeconds - seconds) * s->volume;
  // Between the fades (a finished fade-in included) the track plays at its full volume.
  if (mode & (SND_FADE_IN | SND_FADE_OUT_END)) return s->volume;
  return -1.0f;
}

// The volume factor a sound plays with now: the fade rules at the play cursor of a
// streaming voice, else the sound's own volume.
static float playVolume(SndSound* s) {
  SndVoice& v = s->Voice();
  const int64_t length = v.reader ? v.reader->dataLength : 0;
  const double bytesPerSecond = v.reader ? v.reader->format.avgBytesPerSec : 0;
  const int fades = SND_FADE_IN | SND_FADE_OUT_END | SND_FADE_TIMED;
  if (length <= 0 || bytesPerSecond <= 0 || !(s->FadeMode() & fades)) return s->volume;
  int64_t pos = v.filled - SND_RING_BYTES + ringFree(v);
  if (pos < 0) pos = 0;
  float t = fadeFactor(s, double(pos % length) / bytesPerSecond, double(length) / bytesPerSecond);
  return t < 0.0f ? s->volume : t;
}

void sndPlay(SndSound* s, int loop) {
  if (!s) return;
  SndLock lock(sndMutex());
  if (loop >= 0) s->flags = loop ? (s->flags | SND_F_LOOP) : (s->flags & ~SND_F_LOOP);
  SndVoice& v = s->Voice();
  if (!v.buffer || !g_sndDevice) return;
  // Deviation: a running fade goes on from where the stream is, so a resumed sound does not restart its fade-in.
  // A fade-in starts from its minimum only while the stream is in its first second, and a
  // sound resumed (or kept playing for a cross-fade) later in the track keeps its volume.
  sndApplyVolume(s, playVolume(s));
  g_sndDevice->Play(v.buffer, (s->flags & SND_F_LOOP) || v.reader);
  s->flags |= SND_F_PLAYING;
  if (v.reader) s->flags |= SND_F_QUANT;
}

// Fills the ring of a streaming voice at offset from its reader.
static void fillVoice(SndVoice& v, int offset, int bytes, int loop) {
  if (!v.reader || !v.buffer || !g_sndDevice || bytes <= 0) return;
  static thread_local std::vector<unsigned char> temp;
  if (temp.size() < size_t(bytes)) temp.resize(size_t(bytes));
  int got = v.reader->Read(temp.data(), bytes, loop);
  g_sndDevice->Write(v.buffer, offset, temp.data(), bytes);
  v.written += got;
  v.filled += bytes;
}

// Back to the start of the data with a freshly primed ring.
static void primeVoice(SndSound* s, SndVoice& v) {
  g_sndDevice->SetPosition(v.buffer, 0);
  if (!v.reader) return;
  v.written = 0;
  v.filled = 0;
  v.reader->Rewind();
  fillVoice(v, 0, SND_RING_BYTES, (s->flags & SND_F_LOOP) ? 1 : 0);
}

void sndStop(SndSound* s) {
  if (!s) return;
  SndLock lock(sndMutex());
  s->flags &= ~SND_F_QUANT;
  SndVoice& v = s->Voice();
  if ((s->flags & SND_F_PLAYING) && v.buffer && g_sndDevice) {
    g_sndDevice->Stop(v.buffer);
    primeVoice(s, v);
  }
  s->flags &= ~SND_F_PLAYING;
}

void sndPause(SndSound* s) {
  if (!s) return;
  SndLock lock(sndMutex());
  s->flags &= ~SND_F_QUANT;
  SndVoice& v = s->Voice();
  if (v.buffer && g_sndDevice) g_sndDevice->Stop(v.buffer);
  s->flags &= ~SND_F_PLAYING;
}

bool sndIsPlaying(SndSound* s) {
  if (!s) return false;
  SndLock lock(sndMutex());
  SndVoice& v = s->Voice();
  if (!v.buffer || !g_sndDevice) return false;
  if (!(s->flags & SND_F_PLAYING)) return false;
  bool playing = g_sndDevice->IsPlaying(v.buffer);
  if (!playing) s->flags &= ~SND_F_PLAYING;
  return playing;
}

void sndSetVolume(SndSound* s, float t) {
  if (!s) return;
  SndLock lock(sndMutex());
  s->volume = t;
  sndApplyVolume(s, t);
}

float sndGetVolume(SndSound* s) {
  if (!s) return 1.0f;
  SndLock lock(sndMutex());
  SndVoice& v = s->Voice();
  float g = groupVolume(s->Group());
  if (!v.buffer || !g_sndDevice || g <= 0.0f) return s->volume;
  return sndDbToVolume(g_sndDevice->GetVolume(v.buffer)) / g;
}

void sndSetPan(SndSound* s, float p) {
  if (!s) return;
  SndLock lock(sndMutex());
  p = p < -1.0f ? -1.0f : (p > 1.0f ? 1.0f : p);
  SndVoice& v = s->Voice();
  if (v.buffer && g_sndDevice) g_sndDevice->SetPan(v.buffer, sndPanToDevice(v.pan * p));
}

void sndSetFrequency(SndSound* s, float f) {
  if (!s) return;
  SndLock lock(sndMutex());
  SndVoice& v = s->Voice();
  if (!v.buffer || !g_sndDevice) return;
  long hz = std::lround(double(f) * SND_MIX_RATE);
  hz = hz < 100 ? 100 : (hz > 100000 ? 100000 : hz);
  g_sndDevice->SetFrequency(v.buffer, int(hz));
}

void sndFadeTo(SndSound* s, int mode, SndFadeCallback callback) {
  if (!s) return;
  SndLock lock(sndMutex());
  // Deviation: a timed fade-out falls from the level the sound has now, so it never first gets louder.
  // (That level may be part-way through a fade-in, its last second or another timed fade.)
  float level = s->volume;
  if ((mode & SND_FADE_TIMED) && s->Voice().buffer && g_sndDevice) level = playVolume(s);
  s->fadeLevel = s->volume > 0.0f ? level / s->volume : 1.0f;
  s->SetFadeMode(mode);
  s->fadeTimer = 1000;
  s->flags |= SND_F_QUANT;
  s->fadeCallback = callback;
  if (mode & SND_FADE_IN) sndApplyVolume(s, 0.0f);
}

int sndGetFadeMode(SndSound* s) {
  if (!s) return 0;
  SndLock lock(sndMutex());
  return s->FadeMode();
}

float sndGetLength(SndSound* s) {
  if (!s) return 0.0f;
  SndLock lock(sndMutex());
  SndVoice& v = s->Voice();
  if (!v.reader || v.reader->format.avgBytesPerSec == 0) return 0.0f;
  return float(v.reader->dataLength) / float(v.reader->format.avgBytesPerSec);
}

void sndSetMasterVolume(float volume, int group) {
  SndLock lock(sndMutex());
  volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  if (group < 0 || group >= 3) return;
  g_groupVolume[group] = volume;
  for (int i = g_list.count - 1; i >= 0; --i) {
    SndSound* s = g_list.data[i];
    if (s && s->Group() == group) sndApplyVolume(s, s->volume);
  }
}

float sndGetMasterVolume(int group) {
  SndLock lock(sndMutex());
  return groupVolume(group);
}

void sndStopGroup(int group) {
  SndLock lock(sndMutex());
  for (int i = 0; i < g_list.count; ++i) {
    SndSound* s = g_list.data[i];
    if (s && s->Group() == group && sndIsPlaying(s)) sndStop(s);
  }
}

void sndPauseAll(int active) {
  SndLock lock(sndMutex());
  for (int i = g_list.count - 1; i >= 0; --i) {
    SndSound* s = g_list.data[i];
    if (!s) continue;
    if (!active) {
      if (sndIsPlaying(s)) {
        s->flags |= SND_F_PAUSED;
        sndPause(s);
      }
    } else if (s->flags & SND_F_PAUSED) {
      s->flags &= ~SND_F_PAUSED;
      sndPlay(s, -1);
    }
  }
}

void sndDelete(SndSound* s) {
  if (!s) return;
  SndLock lock(sndMutex());
  // Deviation: a sound deleted from inside its own refill (by a fade callback) is freed once the refill ends.
  if (s->flags & SND_F_REFILL) {
    s->flags |= SND_F_DELETE_PENDING;
    return;
  }
  for (int i = 0; i < g_list.count; ++i) {
    if (g_list.data[i] == s) g_list.data[i] = nullptr;
  }
  for (SndVoice& v : s->voices) {
    if (v.buffer && g_sndDevice) {
      g_sndDevice->Stop(v.buffer);
      g_sndDevice->Release(v.buffer);
    }
    v.buffer = nullptr;
    delete v.reader;
    v.reader = nullptr;
  }
  musicForget(s);  // the music functions must not keep a freed sound
  delete s;
}

void sndCollect() {
  SndLock lock(sndMutex());
  for (int i = g_list.count - 1; i >= 0; --i) {
    SndSound* s = g_list.data[i];
    if (s && (s->flags & SND_F_AUTO) && !sndIsPlaying(s)) sndDelete(s);
  }
}

void sndDBGOut() {
  SndLock lock(sndMutex());
  logPrintf("--------------- sndDBGOut() - START -------------\n");
  for (int i = 0; i < g_list.count; ++i) {
    SndSound* s = g_list.data[i];
    if (!s) continue;
    logPrintf("SoundLib[%d]: ", i);
    if (s->Group() == SND_GROUP_MUSIC) logPrintf("MUSIC ");
    else if (s->Group() == SND_GROUP_SOUND) logPrintf("SOUND ");
    logPrintf("name=%s bQuant=%d bAuto=%d IsPlay=%d\n", s->name, (s->flags & SND_F_QUANT) ? 1 : 0,
              (s->flags & SND_F_AUTO) ? 1 : 0, sndIsPlaying(s) ? 1 : 0);
  }
  logPrintf("--------------- sndDBGOut() - FINISH -------------\n");
}

// ---- Voices and the refill ----

int sndOpenVoice(SndSound* s, SndVoice* v) {
  if (!s || !v || !v->file[0]) return 1;
  SndLock lock(sndMutex());
  if (!g_sndDevice) return 0;
  CFileSND* reader = sndOpenFile(v->file);
  if (!reader || reader->Open(v->file) != 0) {
    logPrintf("Sound: cannot open sound file %s\n", v->file);
    delete reader;
    return 1;
  }
  int length = reader->dataLength;
  bool isStatic = length <= SND_STATIC_LIMIT && s->Group() != SND_GROUP_MUSIC;
  SndBuffer* buffer = length > 0 ? g_sndDevice->Create(reader->format, isStatic ? length : SND_RING_BYTES) : nullptr;
  if (!buffer) {
    logPrintf("Sound: sound file %s has no playable data\n", v->file);
    delete reader;
    return 1;
  }
  v->buffer = buffer;
  v->written = 0;
  v->filled = 0;
  if (isStatic) {
    std::vector<unsigned char> data(static_cast<size_t>(length));
    reader->Read(data.data(), length, 0);
    g_sndDevice->Write(buffer, 0, data.data(), length);
    delete reader;
  } else {
    v->reader = reader;
    fillVoice(*v, 0, SND_RING_BYTES, (s->flags & SND_F_LOOP) ? 1 : 0);
  }
  return 0;
}

static void finishFade(SndSound* s) {
  if (!s->Voice().reader) s->flags &= ~SND_F_QUANT;
  s->SetFadeMode(0);
  s->fadeTimer = 0;
  SndFadeCallback callback = s->fadeCallback;
  s->fadeCallback = nullptr;
  if (callback) callback(s);
  sndApplyVolume(s, s->volume);
}

static void refill(SndSound* s) {
  s->flags |= SND_F_REFILL;
  SndVoice* v = &s->Voice();
  if (v->reader && v->buffer && g_sndDevice && v->reader->dataLength > 0 && v->reader->format.avgBytesPerSec > 0) {
    const int ring = SND_RING_BYTES;
    const int64_t length = v->reader->dataLength;
    const double bytesPerSecond = v->reader->format.avgBytesPerSec;
    const bool loop = (s->flags & SND_F_LOOP) != 0;
    if (!loop && v->written >= length) v->written = int32_t(length);
    int w = int(v->filled % ring);
    int free = ringFree(*v);
    if (free > 0) {
      int64_t filledBefore = v->filled;
      fillVoice(*v, w, free, loop ? 1 : 0);
      // Stream position of the play cursor: everything put into the ring (data and the
      // silence after it) less what is still ahead of the cursor.
      int64_t pos = filledBefore - ring + free;
      double seconds = double(pos % length) / bytesPerSecond;
      double trackSeconds = double(length) / bytesPerSecond;
      s->fadeTimer -= 100;
      if (pos >= length) {
        if (!loop) sndStop(s);
        if (s->VoiceCount() > 1) {
          sndStop(s);
          sndApplyVolume(s, s->volume);
          s->SetVoiceIndex((sndRandom() * s->VoiceCount()) >> 15);
          if (loop) sndPlay(s, 1);
        }
        // Deviation: a sound that stops finishes a fade waiting for its timer, as it gets no more passes.
        // (The fade-out of a cross-fade then starts the queued track.)
        int mode = s->FadeMode();
        if ((mode & SND_FADE_FINISH_END) || ((mode & SND_FADE_FINISH_TIMER) && !(s->flags & SND_F_QUANT)))
          finishFade(s);
      }
      if ((s->FadeMode() & SND_FADE_FINISH_TIMER) && s->fadeTimer < 0) {
        finishFade(s);
      } else {
        float t = fadeFactor(s, seconds, trackSeconds);
        if (t >= 0.0f) sndApplyVolume(s, t);
      }
    }
  }
  s->flags &= ~SND_F_REFILL;
  if (s->flags & SND_F_DELETE_PENDING) {
    s->flags &= ~SND_F_DELETE_PENDING;
    sndDelete(s);
  }
}

void sndUpdateStreams(int fromThread) {
  SndLock lock(sndMutex());
  int64_t now = int64_t(timerGetTime());
  if (now - g_lastPass < 50) return;
  if (fromThread && now - g_lastPass < 100) return;
  g_lastPass = now;
  // Indexed walk: the list may grow or lose entries during a refill's callbacks.
  for (int i = 0; i < g_list.count; ++i) {
    SndSound* s = g_list.data[i];
    if (s && (s->flags & SND_F_QUANT)) refill(s);
  }
}
