/*
 * Unit tests of the software mixer and of the conversions between linear factors and hundredths of
 * a decibel. Each test builds its own SndMixer, creates buffers from a format made by pcm(),
 * writes sample bytes into them, starts them and pulls interleaved stereo output with mix(). The
 * expected numbers follow from a few rules. The mixer scales by 10^(dB/2000) and sums voices with
 * saturation. The cursor steps by the buffer rate over a 44100 Hz mix rate, with linear
 * interpolation between source frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "snd_fixtures.h"
#include "sound/snd.h"
#include "sound/snd_mixer.h"

namespace {

// Starts from sndMakeWaveFormat and then overrides the bit depth, so blockAlign and avgBytesPerSec
// must be recomputed here. For example, 44100 Hz stereo 16-bit gives blockAlign 4 and 176400 bytes
// per second.
SndWaveFormat pcm(int rate, int channels, int bits) {
  SndWaveFormat f;
  sndMakeWaveFormat(&f, rate, channels);
  f.bitsPerSample = uint16_t(bits);
  f.blockAlign = uint16_t(channels * bits / 8);
  f.avgBytesPerSec = uint32_t(rate) * f.blockAlign;
  return f;
}

// Fills the output with 0x5555 first, so a frame the mixer fails to write cannot pass as silence.
// The frames argument counts stereo frames, two samples each.
std::vector<int16_t> mix(SndMixer& m, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, 0x5555);
  m.Mix(out.data(), frames);
  return out;
}

// Out-of-range factors are clamped: 2.0 maps like 1.0 to 0, and anything at or below 0 maps to the
// -10000 floor. The inverse is checked only inside 0..1, to within half a 1/255 step.
TEST(VolumeConversion, FactorsMapToHundredthsOfADecibelAndBack) {
  struct Row {
    float t;
    int db;
  } rows[] = {{1.0f, 0}, {0.5f, -512}, {0.1f, -1973}, {0.0f, -10000}, {2.0f, 0}, {-1.0f, -10000}};
  for (const Row& r : rows) {
    EXPECT_EQ(sndVolumeToDb(r.t), r.db) << r.t;
    if (r.t >= 0.0f && r.t <= 1.0f) {
      EXPECT_NEAR(sndDbToVolume(r.db), r.t, 0.5f / 255.0f + 1e-6f) << r.t;
    }
  }
  // Every step of 1/255 survives the round trip exactly.
  for (int x = 0; x <= 255; ++x) EXPECT_FLOAT_EQ(sndDbToVolume(sndVolumeToDb(float(x) / 255.0f)), float(x) / 255.0f) << x;
}

// Pan follows the same curve as volume, applied with a sign. Pan 0.5 maps to 512 just as volume
// 0.5 maps to -512, and ±1 reach the ±10000 ends.
TEST(PanConversion, LinearPanMapsToDevicePanAndBack) {
  struct Row {
    float p;
    int pan;
  } rows[] = {{1.0f, 10000}, {-1.0f, -10000}, {0.0f, 0}, {0.5f, 512}, {-0.5f, -512}, {0.9f, 1973}};
  for (const Row& r : rows) {
    EXPECT_EQ(sndPanToDevice(r.p), r.pan) << r.p;
    EXPECT_NEAR(sndDeviceToPan(r.pan), r.p, 0.5f / 255.0f + 1e-6f) << r.p;
  }
}

// Buffer a is stereo at 1000 and b is mono at 30000, both 400 frames long. Volume -600 gives 1000
// × 10^(-600/2000) = 501. A positive pan lowers only the left side, and a negative pan lowers only
// the right.
TEST(Mixer, MixesVolumePanAndSaturation) {
  SndMixer m;
  SndBuffer* a = m.Create(pcm(44100, 2, 16), 400 * 4);
  SndBuffer* b = m.Create(pcm(44100, 1, 16), 400 * 2);
  auto dataA = pcmConstant(400, 2, 1000);
  auto dataB = pcmConstant(400, 1, 30000);
  m.Write(a, 0, dataA.data(), int(dataA.size()));
  m.Write(b, 0, dataB.data(), int(dataB.size()));
  m.Play(a, true);
  auto out = mix(m, 10);
  for (int16_t s : out) EXPECT_EQ(s, 1000);
  m.SetVolume(a, -600);  // 10^(-0.3) = 0.501
  out = mix(m, 4);
  EXPECT_EQ(out[0], 501);
  m.SetVolume(a, 0);
  m.SetPan(a, 10000);  // full right: left silent
  out = mix(m, 4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1000);
  m.SetPan(a, -600);  // right lowered
  out = mix(m, 4);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[1], 501);
  m.SetPan(a, 0);
  m.Play(b, true);  // mono to both sides; the sum clips
  out = mix(m, 4);
  // b adds 30000 to a's 1000 on each side, giving 31000, which is still in range.
  EXPECT_EQ(out[0], 31000);
  m.SetVolume(b, 0);
  auto dataC = pcmConstant(400, 1, 30000);
  // A third voice c raises the sum to 61000, which saturates at 32767 instead of wrapping.
  SndBuffer* c = m.Create(pcm(44100, 1, 16), 800);
  m.Write(c, 0, dataC.data(), 800);
  m.Play(c, true);
  out = mix(m, 4);
  EXPECT_EQ(out[0], 32767);
  // With both loud voices at the -10000 floor they add nothing, leaving a's 1000.
  m.SetVolume(b, -10000);
  m.SetVolume(c, -10000);
  out = mix(m, 4);
  EXPECT_EQ(out[0], 1000);
}

// A 100-frame stereo buffer played once fills 100 of the 150 frames, stops, and the rest mixes as
// silence. Played looping for 250 frames, it wraps twice and ends 50 frames in, a byte position of
// 50 × 4.
TEST(Mixer, NonLoopingBufferStopsAtItsEndAndLoopingWraps) {
  SndMixer m;
  SndBuffer* a = m.Create(pcm(44100, 2, 16), 100 * 4);
  auto data = pcmConstant(100, 2, 700);
  m.Write(a, 0, data.data(), int(data.size()));
  m.Play(a, false);
  auto out = mix(m, 150);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[size_t(2 * i)], 700) << i;
  for (int i = 100; i < 150; ++i) ASSERT_EQ(out[size_t(2 * i)], 0) << i;
  EXPECT_FALSE(m.IsPlaying(a));
  m.Play(a, true);  // from the start again
  out = mix(m, 250);
  for (int i = 0; i < 250; ++i) ASSERT_EQ(out[size_t(2 * i)], 700) << i;
  EXPECT_TRUE(m.IsPlaying(a));
  EXPECT_EQ(m.GetPosition(a), 50 * 4);
  m.Stop(a);
  EXPECT_EQ(m.GetPosition(a), 50 * 4);  // stopping keeps the cursor
  out = mix(m, 4);
  EXPECT_EQ(out[0], 0);
}

TEST(Mixer, FrequencyResamplesAndMovesTheCursorAtThatRate) {
  SndMixer m;
  // A ramp 0, 100, 200, ... at half the mix rate is interpolated between its samples.
  SndBuffer* a = m.Create(pcm(22050, 1, 16), 1000 * 2);
  std::vector<unsigned char> ramp;
  for (int i = 0; i < 1000; ++i) {
    int16_t v = int16_t(i * 10);
    ramp.push_back(uint8_t(v));
    ramp.push_back(uint8_t(uint16_t(v) >> 8));
  }
  m.Write(a, 0, ramp.data(), int(ramp.size()));
  // GetFrequency reports the rate from the buffer's format until SetFrequency changes it.
  EXPECT_EQ(m.GetFrequency(a), 22050);
  m.Play(a, false);
  auto out = mix(m, 8);
  // Each output frame steps half a source frame, so outputs alternate between samples (0, 10, ...)
  // and their midpoints. After 8 outputs the cursor is 4 frames, 8 bytes, in.
  int expect[] = {0, 5, 10, 15, 20, 25, 30, 35};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[size_t(2 * i)], expect[i]) << i;
  EXPECT_EQ(m.GetPosition(a), 4 * 2);
  // At 88200 each output steps two source frames. Starting at frame 4 the outputs read 40 and then
  // 60 (out[2] is the second frame's left), and 4 outputs move the cursor from frame 4 to frame
  // 12.
  m.SetFrequency(a, 88200);
  out = mix(m, 4);
  EXPECT_EQ(out[0], 40);
  EXPECT_EQ(out[2], 60);
  EXPECT_EQ(m.GetPosition(a), 12 * 2);
  m.SetFrequency(a, 5);  // held to the device range
  EXPECT_EQ(m.GetFrequency(a), 100);
}

// The 8-bit value 138 is centred by subtracting 128 and then scaled by 256, giving 2560. The
// duplicate plays from a's memory while a itself stays stopped, so rewriting a with 128 silences
// the duplicate. Releasing a leaves the duplicate as the only playing voice.
TEST(Mixer, EightBitSamplesAreCentredAndDuplicatesShareMemory) {
  SndMixer m;
  SndBuffer* a = m.Create(pcm(44100, 1, 8), 64);
  std::vector<unsigned char> data(64, 128 + 10);
  m.Write(a, 0, data.data(), 64);
  SndBuffer* d = m.Duplicate(a);
  m.Play(d, true);
  auto out = mix(m, 4);
  EXPECT_EQ(out[0], 10 * 256);
  EXPECT_FALSE(m.IsPlaying(a));
  m.Write(a, 0, std::vector<unsigned char>(64, 128).data(), 64);  // the duplicate hears it
  out = mix(m, 4);
  EXPECT_EQ(out[0], 0);
  m.Release(a);
  out = mix(m, 4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(m.PlayingCount(), 1);
}

// Create returns nullptr for 3 channels, for 24 bits, for a size of 0, and for a size of 3, which
// is not a whole number of 4-byte frames.
TEST(Mixer, RejectsFormatsItCannotMix) {
  SndMixer m;
  EXPECT_EQ(m.Create(pcm(44100, 3, 16), 100), nullptr);
  EXPECT_EQ(m.Create(pcm(44100, 2, 24), 100), nullptr);
  EXPECT_EQ(m.Create(pcm(44100, 2, 16), 0), nullptr);
  EXPECT_EQ(m.Create(pcm(44100, 2, 16), 3), nullptr);
}

}  // namespace

namespace {

// The source is four frames, 0, 1024, 2048 and 3072, at half the mix rate. The seventh output is
// the last frame, and the eighth is halfway between 3072 and the wrapped frame 0, which is 1536.
// An 8-bit value is stored as 128 + v/256, which the 256× scaling turns back into the same
// numbers. Mono output is equal on both sides, while stereo right is the negation of left.
TEST(Mixer, ResampledLoopInterpolatesAcrossTheWrap) {
  struct Row {
    int channels;
    int bits;
  } rows[] = {{2, 16}, {1, 16}, {2, 8}, {1, 8}};
  for (const Row& r : rows) {
    SndMixer m;
    SndBuffer* a = m.Create(pcm(22050, r.channels, r.bits), 4 * r.channels * r.bits / 8);
    std::vector<unsigned char> data;
    for (int i = 0; i < 4; ++i) {
      for (int c = 0; c < r.channels; ++c) {
        int v = (c == 0 ? 1 : -1) * i * 1024;  // right channel mirrored
        if (r.bits == 16) {
          data.push_back(uint8_t(v));
          data.push_back(uint8_t(uint16_t(int16_t(v)) >> 8));
        } else {
          data.push_back(uint8_t(128 + v / 256));
        }
      }
    }
    m.Write(a, 0, data.data(), int(data.size()));
    m.Play(a, true);
    auto out = mix(m, 20);
    const int expect[] = {0, 512, 1024, 1536, 2048, 2560, 3072, 1536, 0, 512};
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(out[size_t(2 * i)], expect[i]) << r.channels << "ch " << r.bits << "bit frame " << i;
      EXPECT_EQ(out[size_t(2 * i + 1)], r.channels == 2 ? -expect[i] : expect[i]) << r.channels << "ch " << r.bits;
    }
    EXPECT_EQ(m.GetPosition(a), 2 * r.channels * r.bits / 8);  // 20 frames at half speed: 10 = 2 laps + 2
  }
}

}  // namespace

namespace {

// Random 16-bit content at 22050 Hz is mixed in chunks of odd sizes, so some chunks start with the
// cursor halfway between frames. Output frame f must equal the truncated interpolation between
// source frame f/2 and the next one, with fraction 0 or 0.5, wrapping at 777.
TEST(Mixer, HalfRateContentMatchesLinearInterpolationAtAnyStart) {
  for (int channels = 1; channels <= 2; ++channels) {
    const int frames = 777;
    SndMixer m;
    SndBuffer* a = m.Create(pcm(22050, channels, 16), frames * channels * 2);
    std::vector<int16_t> src(size_t(frames) * channels);
    uint32_t seed = 99;
    for (int16_t& v : src) {
      // A fixed-seed linear congruential generator makes the content the same on every run.
      seed = seed * 214013u + 2531011u;
      v = int16_t((seed >> 8) & 0xffff);
    }
    m.Write(a, 0, src.data(), int(src.size() * 2));
    m.Play(a, true);
    std::vector<int16_t> out;
    for (int chunk : {1001, 3, 500, 1200}) {  // odd sizes leave the cursor halfway between frames
      auto part = mix(m, chunk);
      out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t f = 0; f < out.size() / 2; ++f) {
      // The 2704 output frames cover 1352 source frames, so the check wraps past frame 776 back to
      // frame 0 and its neighbour.
      size_t idx = (f / 2) % frames, next = (idx + 1) % frames;
      float frac = (f % 2) ? 0.5f : 0.0f;
      for (int c = 0; c < 2; ++c) {
        int sc = channels == 2 ? c : 0;
        float s0 = src[idx * channels + sc], s1 = src[next * channels + sc];
        ASSERT_EQ(out[2 * f + c], int16_t(s0 + (s1 - s0) * frac)) << channels << "ch frame " << f << " side " << c;
      }
    }
  }
}

}  // namespace
