// Mixer speed: seconds of audio mixed per second of CPU for 8, 32 and 64 playing voices
// (static and streamed, some resampled and panned), beside a plain loop that only sums the
// same number of 16-bit stereo streams with saturation. Also Ogg Vorbis decoding through
// the reader, as a multiple of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/content_sound.h"
#include "platform/file.h"
#include "sound/snd_mixer.h"
#include "sound/snd_ogg.h"

namespace {

constexpr int kBlock = 1024;  // frames per mix call, as the audio callback asks

std::vector<int16_t> tone(int frames, int channels, double hz, int rate) {
  std::vector<int16_t> v(size_t(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    auto s = int16_t(12000.0 * std::sin(2.0 * M_PI * hz * i / rate));
    for (int c = 0; c < channels; ++c) v[size_t(i) * channels + c] = s;
  }
  return v;
}

void PlainSum(benchmark::State& state) {
  const int voices = int(state.range(0));
  const int frames = 44100;
  std::vector<std::vector<int16_t>> streams;
  for (int v = 0; v < voices; ++v) streams.push_back(tone(frames, 2, 200.0 + 37.0 * v, 44100));
  std::vector<int32_t> acc(kBlock * 2);
  std::vector<int16_t> out(kBlock * 2);
  int pos = 0;
  for (auto _ : state) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int v = 0; v < voices; ++v) {
      const int16_t* src = streams[size_t(v)].data() + size_t(pos) * 2;
      for (int i = 0; i < kBlock * 2; ++i) acc[size_t(i)] += src[i];
    }
    for (int i = 0; i < kBlock * 2; ++i) {
      int32_t x = acc[size_t(i)];
      out[size_t(i)] = int16_t(x > 32767 ? 32767 : (x < -32768 ? -32768 : x));
    }
    benchmark::DoNotOptimize(out.data());
    pos = (pos + kBlock) % (frames - kBlock);
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(double(state.iterations()) * kBlock / 44100.0, benchmark::Counter::kIsRate);
}

// Voices: half stream from 0x20000-byte rings rewritten as they play, half are static one-
// second buffers; a quarter hold 22050 Hz data (half of those played at 48000 Hz instead), a
// quarter are mono, a third are panned, and the volumes vary.
void FullMixer(benchmark::State& state) {
  const int voices = int(state.range(0));
  SndMixer mixer;
  struct Stream {
    SndBuffer* buffer;
    int write;
  };
  std::vector<Stream> streams;
  std::vector<int16_t> refill = tone(kBlock * 2, 2, 300.0, 44100);
  for (int v = 0; v < voices; ++v) {
    SndWaveFormat f;
    bool mono = v % 4 == 3;
    int rate = v % 4 == 1 ? 22050 : 44100;  // a quarter is resampled
    sndMakeWaveFormat(&f, rate, mono ? 1 : 2);
    bool streamed = v % 2 == 0;
    auto pcm = tone(streamed ? 0x20000 / f.blockAlign : 44100, f.channels, 200.0 + 37.0 * v, rate);
    int bytes = int(pcm.size() * 2);
    SndBuffer* b = mixer.Create(f, bytes);
    mixer.Write(b, 0, pcm.data(), bytes);
    if (v % 3 == 0) mixer.SetPan(b, v % 2 ? 700 : -700);
    mixer.SetVolume(b, -(v % 5) * 100);
    if (v % 8 == 5) mixer.SetFrequency(b, 48000);
    mixer.Play(b, true);
    if (streamed) streams.push_back({b, 0});
  }
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlock);
    // The refill's share: what was played is written again into each ring.
    for (Stream& s : streams) {
      mixer.Write(s.buffer, s.write, refill.data(), kBlock * 4);
      s.write = (s.write + kBlock * 4) % 0x20000;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(double(state.iterations()) * kBlock / 44100.0, benchmark::Counter::kIsRate);
}

std::string writeOgg(double seconds) {
  std::vector<uint8_t> bytes =
      contentEncodeOgg(44100, 2, 0.4f, 7, long(seconds * 44100), [](float** buf, long first, long n) {
        for (long i = 0; i < n; ++i) {
          double t = double(first + i) / 44100.0;
          buf[0][i] = float(0.3 * std::sin(2 * M_PI * 261.6 * t) + 0.2 * std::sin(2 * M_PI * 329.6 * t));
          buf[1][i] = float(0.3 * std::sin(2 * M_PI * 392.0 * t));
        }
      });
  std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bench_mixer_" +
                     std::to_string(getpid()) + ".ogg";
  fileWriteAll(path.c_str(), bytes.data(), int(bytes.size()));
  return path;
}

void OggDecode(benchmark::State& state) {
  std::string path = writeOgg(10.0);
  CFileOGG reader;
  if (reader.Open(path.c_str()) != 0) {
    state.SkipWithError("cannot open the Ogg file");
    return;
  }
  std::vector<unsigned char> buf(0x10000);
  double bytes = 0;
  for (auto _ : state) {
    bytes += reader.Read(buf.data(), int(buf.size()), 1);
    benchmark::DoNotOptimize(buf.data());
  }
  reader.Close(0);
  std::remove(path.c_str());
  state.counters["x_realtime"] = benchmark::Counter(bytes / reader.format.avgBytesPerSec, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(PlainSum)->Arg(8)->Arg(32)->Arg(64);
BENCHMARK(FullMixer)->Arg(8)->Arg(32)->Arg(64);
BENCHMARK(OggDecode);
BENCHMARK_MAIN();
