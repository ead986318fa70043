/*
 * Shared helpers for the sound tests: writers for constant or ramp PCM, WAV files and sine Ogg
 * files, plus SoundFixture. The fixture runs the sound library in a fresh temporary directory,
 * with no host audio and no refill thread, on a clock that only moves when Tick adds to it. Tests
 * therefore mix with Pull and refill with sndUpdateStreams themselves, or call Pass to do one 100
 * ms round of both.
 */
#include "snd_fixtures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host_audio.h"
#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "sound/snd.h"

// The fake clock starts at 1000 ms and only changes through Tick.
uint32_t g_testTicks = 1000;

std::vector<unsigned char> pcmConstant(int frames, int channels, int16_t value) {
  std::vector<unsigned char> v;
  v.reserve(size_t(frames) * channels * 2);
  for (int i = 0; i < frames * channels; ++i) contentPut16(v, uint16_t(value));
  return v;
}

std::vector<unsigned char> pcmRamp(int frames, int channels) {
  std::vector<unsigned char> v;
  // Each sample is its index, cast to uint16_t, so values wrap after 65535.
  for (int i = 0; i < frames * channels; ++i) contentPut16(v, uint16_t(i));
  return v;
}

void writeWav(const std::string& path, int rate, int channels, int frames, int16_t value) {
  WavSpec s;
  s.rate = rate;
  s.channels = channels;
  s.data = pcmConstant(frames, channels, value);
  writeFile(path, wavBytes(s));
}

std::string numbered(const char* stem, int number, const char* extension) {
  char buf[256];
  strFormat(buf, sizeof buf, "%s%d%s", stem, number, extension);
  return buf;
}

void writeOgg(const std::string& path, int rate, int channels, double seconds, double hz) {
  std::vector<unsigned char> out =
      contentEncodeOgg(rate, channels, 0.3f, 1234, long(seconds * rate), [&](float** buf, long first, long n) {
        for (long i = 0; i < n; ++i) {
          float s = float(0.5 * std::sin(2.0 * M_PI * hz * double(first + i) / rate));
          for (int c = 0; c < channels; ++c) buf[c][i] = s;
        }
      });
  // An empty result means the encoder refused the format. ASSERT here returns only from this
  // helper.
  ASSERT_FALSE(out.empty()) << "the Vorbis encoder refused " << rate << " Hz, " << channels << " channels";
  writeFile(path, out);
}

void SoundFixture::SetUp() {
  // The ini cache is emptied so no earlier test's scripts are reused. The tick source is installed
  // before timerInit, and master volumes for groups 0 to 2 are reset to 1.
  logClose();
  dir_ = std::make_unique<TempDir>(true);
  makeDirs(dir_->file("data/snd"));
  iniCacheFree();
  hostSetTickSource([] { return g_testTicks; });
  timerInit();
  hostAudioSetUnavailable(false);
  SndInitOptions options;
  options.hostAudio = false;
  options.thread = false;
  sndInitWith(options);
  ASSERT_TRUE(sndIsAvailable());
  for (int g = 0; g < 3; ++g) sndSetMasterVolume(1.0f, g);
}

void SoundFixture::TearDown() {
  // Music is stopped before sndDone shuts the library down, and the directory is removed last.
  musicStop();
  sndDone();
  for (int g = 0; g < 3; ++g) sndSetMasterVolume(1.0f, g);
  hostSetTickSource(nullptr);
  iniCacheFree();
  logClose();
  dir_.reset();
}

void SoundFixture::Tick(int ms) { g_testTicks += uint32_t(ms); }

std::vector<int16_t> SoundFixture::Pull(int frames) {
  // Frames are interleaved stereo, two samples per frame, zeroed before mixing.
  std::vector<int16_t> out(size_t(frames) * 2, 0);
  sndMixFrames(out.data(), frames);
  return out;
}

std::vector<int16_t> SoundFixture::Pass() {
  Tick(100);
  // 100 ms at 44100 Hz is 4410 frames; the refill then runs as the non-thread caller.
  auto out = Pull(4410);
  sndUpdateStreams(0);
  return out;
}
