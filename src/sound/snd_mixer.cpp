/*
 * Software mixer: PCM buffers made by Create or Duplicate belong to the mixer's list until Release
 * or the destructor frees them. The sound layer writes sample bytes into them and sets volume,
 * pan, frequency and play state, while Mix sums every playing buffer into a float accumulator and
 * clamps it to interleaved 16-bit stereo. Each buffer keeps a 32.32 fixed-point frame cursor that
 * Mix advances, looping or stopping at the end. Every public method takes mutex_, so a setter
 * called during a mix pass waits until the pass ends.
 */
#include "sound/snd_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

struct SndBuffer {
  // Shared so that a Duplicate plays the same sample memory as its source, each with its own
  // cursor and settings.
  std::shared_ptr<std::vector<unsigned char>> data;
  int bytes = 0;
  int frames = 0;
  int channels = 2;
  int bits = 16;
  int blockAlign = 4;
  int frequency = SND_MIX_RATE;
  // Volume and pan are in hundredths of a decibel, held in range by SetVolume and SetPan; gainL
  // and gainR are the linear factors derived from them.
  int volume = 0;
  int pan = 0;
  bool playing = false;
  bool looping = false;
  // The high 32 bits are the frame index and the low 32 bits the fraction; Stop keeps the cursor,
  // so Play resumes where it was.
  uint64_t cursor = 0;  // frame position in 32.32 fixed point
  float gainL = 1.0f, gainR = 1.0f;
};

namespace {

// A positive pan lowers only the left gain and a negative one only the right, so the centre keeps
// full gain on both sides; e.g. pan 600 with volume 0 gives right 1.0 and left about 0.5.
void updateGains(SndBuffer* b) {
  float g = sndDbToGain(b->volume);
  float l = g, r = g;
  if (b->pan > 0) l *= sndDbToGain(-b->pan);
  if (b->pan < 0) r *= sndDbToGain(b->pan);
  b->gainL = l;
  b->gainR = r;
}

template <int BITS>
inline float sampleAt(const unsigned char* p, int i) {
  if constexpr (BITS == 16) {
    return float(reinterpret_cast<const int16_t*>(p)[i]);
  } else {
    // 8-bit samples are unsigned around 128; centring and scaling by 256 puts them in the 16-bit
    // range, e.g. 255 becomes 32512.
    return float((int(p[i]) - 128) * 256);
  }
}

template <int BITS>
inline int32_t sampleInt(const unsigned char* p, int i) {
  if constexpr (BITS == 16) {
    return reinterpret_cast<const int16_t*>(p)[i];
  } else {
    return (int(p[i]) - 128) * 256;
  }
}

// Mixes one buffer segment by segment. Returns false when a non-looping buffer ended.
template <int CH, int BITS, bool RESAMPLE>
bool mixInto(SndBuffer* b, float* __restrict acc, int frames) {
  const unsigned char* __restrict src = b->data->data();
  const float gl = b->gainL, gr = b->gainR;
  const int total = b->frames;
  if constexpr (!RESAMPLE) {
    int pos = int(b->cursor >> 32);
    int done = 0;
    while (done < frames) {
      // A looping buffer wraps to frame 0 as often as needed within one call; a non-looping one
      // parks the cursor at its end, which Play later treats as finished.
      if (pos >= total) {
        if (!b->looping) {
          b->cursor = uint64_t(total) << 32;
          return false;
        }
        pos = 0;
      }
      int n = std::min(frames - done, total - pos);
      float* __restrict a = acc + 2 * done;
      if constexpr (CH == 2 && BITS == 16) {
        const int16_t* __restrict in = reinterpret_cast<const int16_t*>(src) + 2 * pos;
        for (int i = 0; i < n; ++i) {
          a[2 * i] += float(in[2 * i]) * gl;
          a[2 * i + 1] += float(in[2 * i + 1]) * gr;
        }
      } else if constexpr (CH == 2) {
        for (int i = 0; i < n; ++i) {
          a[2 * i] += sampleAt<BITS>(src, 2 * (pos + i)) * gl;
          a[2 * i + 1] += sampleAt<BITS>(src, 2 * (pos + i) + 1) * gr;
        }
      } else {
        for (int i = 0; i < n; ++i) {
          float s = sampleAt<BITS>(src, pos + i);
          a[2 * i] += s * gl;
          a[2 * i + 1] += s * gr;
        }
      }
      pos += n;
      done += n;
    }
    // Also true when the last frame was mixed exactly as the request ended, so the buffer stops
    // now and is not kept playing for an empty pass.
    if (pos >= total && !b->looping) {
      b->cursor = uint64_t(total) << 32;
      return false;
    }
    if (pos >= total) pos = 0;
    b->cursor = uint64_t(pos) << 32;
    return true;
  } else {
    // Source frames per output frame in 32.32; e.g. 22050 Hz content at a 44100 Hz mix gives 2^31,
    // half a frame per output frame.
    const uint64_t step = (uint64_t(uint32_t(b->frequency)) << 32) / SND_MIX_RATE;
    const uint64_t end = uint64_t(total) << 32;
    const uint64_t lastWhole = uint64_t(total - 1) << 32;  // below it, the next frame exists
    uint64_t cur = b->cursor;
    int i = 0;
    while (i < frames) {
      if (cur >= end) {
        if (!b->looping) {
          b->cursor = end;
          return false;
        }
        cur %= end;
      }
      if (cur < lastWhole) {
        // A run of frames whose neighbours are inside the buffer: no wrap checks. The
        // samples are gathered first, then interpolated and mixed in a vector-friendly loop.
        int n = int(std::min<uint64_t>(uint64_t(frames - i), (lastWhole - cur + step - 1) / step));
        if constexpr (BITS == 16) {
          if (step == (uint64_t(1) << 31)) {
            // Half the mix rate (22050 Hz content): every source frame gives one frame as
            // it is and one halfway to the next, on contiguous samples.
            const int16_t* __restrict in = reinterpret_cast<const int16_t*>(src);
            float* __restrict a = acc + 2 * i;
            int k = 0;
            auto one = [&](float f) {
              int idx = int(cur >> 32);
              // With CH 1 the right indices equal the left ones, so mono uses the same code and
              // both sides get the same sample.
              float l0 = in[CH * idx], l1 = in[CH * idx + CH];
              float r0 = in[CH * idx + CH - 1], r1 = in[CH * idx + 2 * CH - 1];
              a[2 * k] += (l0 + (l1 - l0) * f) * gl;
              a[2 * k + 1] += (r0 + (r1 - r0) * f) * gr;
              ++k;
              cur += step;
            };
            // A cursor halfway between frames is first brought to a whole frame by one
            // interpolated output; after that the pairs loop alternates the exact frame and the
            // midpoint.
            if (uint32_t(cur) != 0) one(float(int((cur >> 16) & 0xffff)) * (1.0f / 65536.0f));
            int pairs = (n - k) / 2;
            const int16_t* __restrict p0 = in + CH * size_t(cur >> 32);
            float* __restrict o = a + 2 * k;
            for (int q = 0; q < pairs; ++q) {
              float l0 = p0[CH * q], l1 = p0[CH * q + CH];
              float r0 = p0[CH * q + CH - 1], r1 = p0[CH * q + 2 * CH - 1];
              o[4 * q] += l0 * gl;
              o[4 * q + 1] += r0 * gr;
              o[4 * q + 2] += (l0 + (l1 - l0) * 0.5f) * gl;
              o[4 * q + 3] += (r0 + (r1 - r0) * 0.5f) * gr;
            }
            k += 2 * pairs;
            cur += uint64_t(pairs) << 32;
            // An odd n leaves one frame, which sits on a whole source frame and so needs no
            // interpolation.
            if (k < n) one(0.0f);
            i += n;
            continue;
          }
        }
        constexpr int kChunk = 256;
        int32_t l0[kChunk], l1[kChunk], r0[kChunk], r1[kChunk], fr[kChunk];
        for (int base = 0; base < n; base += kChunk) {
          int m = std::min(kChunk, n - base);
          for (int k = 0; k < m; ++k, cur += step) {
            int idx = int(cur >> 32);
            // Only the top 16 bits of the fraction are kept, enough for interpolation and small
            // enough for int32 arrays.
            fr[k] = int32_t((cur >> 16) & 0xffff);
            if constexpr (CH == 2 && BITS == 16) {
              // Both channels of a frame in one load; split in the mixing loop.
              std::memcpy(&l0[k], src + 4 * size_t(idx), 4);
              std::memcpy(&l1[k], src + 4 * size_t(idx) + 4, 4);
            } else if constexpr (CH == 2) {
              l0[k] = sampleInt<BITS>(src, 2 * idx);
              r0[k] = sampleInt<BITS>(src, 2 * idx + 1);
              l1[k] = sampleInt<BITS>(src, 2 * idx + 2);
              r1[k] = sampleInt<BITS>(src, 2 * idx + 3);
            } else {
              l0[k] = sampleInt<BITS>(src, idx);
              l1[k] = sampleInt<BITS>(src, idx + 1);
            }
          }
          float* __restrict a = acc + 2 * (i + base);
          if constexpr (CH == 2 && BITS == 16) {
            for (int k = 0; k < m; ++k) {
              float f = float(fr[k]) * (1.0f / 65536.0f);
              float fl0 = float(int32_t(uint32_t(l0[k]) << 16) >> 16), fl1 = float(int32_t(uint32_t(l1[k]) << 16) >> 16);
              float fr0 = float(l0[k] >> 16), fr1 = float(l1[k] >> 16);
              a[2 * k] += (fl0 + (fl1 - fl0) * f) * gl;
              a[2 * k + 1] += (fr0 + (fr1 - fr0) * f) * gr;
            }
            continue;
          }
          for (int k = 0; k < m; ++k) {
            float f = float(fr[k]) * (1.0f / 65536.0f);
            float fl0 = float(l0[k]);
            float l = fl0 + (float(l1[k]) - fl0) * f;
            a[2 * k] += l * gl;
            if constexpr (CH == 2) {
              float fr0 = float(r0[k]);
              a[2 * k + 1] += (fr0 + (float(r1[k]) - fr0) * f) * gr;
            } else {
              a[2 * k + 1] += l * gr;
            }
          }
        }
        i += n;
        continue;
      }
      // The last frame: its neighbour is the first frame when looping, else itself.
      int idx = int(cur >> 32);
      // Only reached for the final source frame, where idx+1 would read past the data.
      int next = b->looping ? 0 : idx;
      float frac = float(int((cur >> 16) & 0xffff)) * (1.0f / 65536.0f);
      if constexpr (CH == 2) {
        float l0 = sampleAt<BITS>(src, 2 * idx), l1 = sampleAt<BITS>(src, 2 * next);
        float r0 = sampleAt<BITS>(src, 2 * idx + 1), r1 = sampleAt<BITS>(src, 2 * next + 1);
        acc[2 * i] += (l0 + (l1 - l0) * frac) * gl;
        acc[2 * i + 1] += (r0 + (r1 - r0) * frac) * gr;
      } else {
        float s0 = sampleAt<BITS>(src, idx), s1 = sampleAt<BITS>(src, next);
        float v = s0 + (s1 - s0) * frac;
        acc[2 * i] += v * gl;
        acc[2 * i + 1] += v * gr;
      }
      cur += step;
      ++i;
    }
    // A cursor stepping past the end during the last frames wraps or ends here, as it does at the
    // loop's head.
    if (cur >= end) {
      if (!b->looping) {
        b->cursor = end;
        return false;
      }
      cur %= end;
    }
    b->cursor = cur;
    return true;
  }
}

}  // namespace

// Hundredths of a decibel to a linear gain: 10^(value/2000), e.g. -600 gives about 0.501; values
// at or below the minimum give silence, and values at or above 0 give full gain.
float sndDbToGain(int hundredthsDb) {
  if (hundredthsDb <= SND_VOLUME_MIN) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

SndMixer::~SndMixer() {
  for (SndBuffer* b : buffers_) delete b;
}

SndBuffer* SndMixer::Create(const SndWaveFormat& format, int bytes) {
  // Only 8- or 16-bit PCM with one or two channels and a non-zero rate is accepted; anything else
  // returns null, which sndOpenVoice reports as unplayable data.
  if (format.formatTag != SND_FORMAT_PCM || (format.channels != 1 && format.channels != 2) ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec == 0)
    return nullptr;
  int block = format.channels * format.bitsPerSample / 8;
  // Byte sizes are rounded down to whole frames; e.g. 10 bytes of 16-bit stereo give 2 frames and
  // 8 bytes.
  int frames = bytes > 0 ? bytes / block : 0;
  if (frames <= 0) return nullptr;
  auto* b = new SndBuffer();
  b->channels = format.channels;
  b->bits = format.bitsPerSample;
  b->blockAlign = block;
  b->frames = frames;
  b->bytes = frames * block;
  // Silence: 8-bit samples are unsigned around 128.
  b->data = std::make_shared<std::vector<unsigned char>>(size_t(b->bytes), b->bits == 8 ? 0x80 : 0);
  b->frequency = int(format.samplesPerSec);
  // A new buffer starts at volume 0 and pan 0, that is full gain on both sides, and at the
  // format's own rate.
  updateGains(b);
  std::lock_guard<std::mutex> lock(mutex_);
  buffers_.push_back(b);
  return b;
}

SndBuffer* SndMixer::Duplicate(SndBuffer* source) {
  if (!source) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy shares the sample vector and keeps volume, pan, frequency and gains, but starts
  // stopped and at frame 0.
  auto* b = new SndBuffer(*source);
  b->playing = false;
  b->looping = false;
  b->cursor = 0;
  buffers_.push_back(b);
  return b;
}

void SndMixer::Release(SndBuffer* buffer) {
  if (!buffer) return;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
  // A buffer that is not in the list, for example one already released, is left alone.
  if (it == buffers_.end()) return;
  buffers_.erase(it);
  delete buffer;
}

void SndMixer::Write(SndBuffer* b, int offset, const void* data, int bytes) {
  if (!b || !data || bytes <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const unsigned char* in = static_cast<const unsigned char*>(data);
  unsigned char* mem = b->data->data();
  // Writes wrap around the end, so the streaming ring can be refilled from any offset; e.g. 20
  // bytes at offset 90 of a 100-byte buffer go 10 to the end and 10 to the start. A write larger
  // than the buffer is cut to its size.
  if (bytes > b->bytes) bytes = b->bytes;
  offset %= b->bytes;
  if (offset < 0) offset += b->bytes;
  int first = std::min(bytes, b->bytes - offset);
  std::memcpy(mem + offset, in, size_t(first));
  if (bytes > first) std::memcpy(mem, in + first, size_t(bytes - first));
}

void SndMixer::Play(SndBuffer* b, bool looping) {
  if (!b) return;
  std::lock_guard<std::mutex> lock(mutex_);
  b->looping = looping;
  // A buffer that played to its end starts over from its beginning.
  if (b->cursor >> 32 >= uint64_t(b->frames)) b->cursor = 0;
  b->playing = true;
}

void SndMixer::Stop(SndBuffer* b) {
  if (!b) return;
  std::lock_guard<std::mutex> lock(mutex_);
  b->playing = false;
}

void SndMixer::SetPosition(SndBuffer* b, int bytes) {
  if (!b) return;
  std::lock_guard<std::mutex> lock(mutex_);
  int frame = bytes / b->blockAlign;
  if (frame < 0) frame = 0;
  if (frame > b->frames) frame = b->frames;
  b->cursor = uint64_t(frame) << 32;
}

int SndMixer::GetPosition(SndBuffer* b) {
  if (!b) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  int frame = int(b->cursor >> 32);
  // A cursor parked at the end reads as position 0, which is what ringFree in the sound layer
  // expects of a wrapped ring.
  if (frame >= b->frames) frame = 0;
  return frame * b->blockAlign;
}

bool SndMixer::IsPlaying(SndBuffer* b) {
  if (!b) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return b->playing;
}

void SndMixer::SetVolume(SndBuffer* b, int v) {
  if (!b) return;
  std::lock_guard<std::mutex> lock(mutex_);
  b->volume = std::clamp(v, SND_VOLUME_MIN, 0);
  updateGains(b);
}

int SndMixer::GetVolume(SndBuffer* b) {
  if (!b) return SND_VOLUME_MIN;
  std::lock_guard<std::mutex> lock(mutex_);
  return b->volume;
}

void SndMixer::SetPan(SndBuffer* b, int pan) {
  if (!b) return;
  std::lock_guard<std::mutex> lock(mutex_);
  b->pan = std::clamp(pan, SND_PAN_LEFT, SND_PAN_RIGHT);
  updateGains(b);
}

int SndMixer::GetPan(SndBuffer* b) {
  if (!b) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  return b->pan;
}

void SndMixer::SetFrequency(SndBuffer* b, int hz) {
  if (!b) return;
  std::lock_guard<std::mutex> lock(mutex_);
  b->frequency = std::clamp(hz, 100, 100000);
}

int SndMixer::GetFrequency(SndBuffer* b) {
  if (!b) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  return b->frequency;
}

int SndMixer::GetSize(SndBuffer* b) {
  if (!b) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  return b->bytes;
}

int SndMixer::PlayingCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (SndBuffer* b : buffers_) n += b->playing ? 1 : 0;
  return n;
}

void SndMixer::MixBuffer(SndBuffer* b, float* acc, int frames) {
  // Any rate other than the mix rate goes through the interpolating path, even when the ratio is a
  // whole number.
  bool resample = b->frequency != SND_MIX_RATE;
  bool go;
  if (b->bits == 16) {
    if (b->channels == 2) go = resample ? mixInto<2, 16, true>(b, acc, frames) : mixInto<2, 16, false>(b, acc, frames);
    else go = resample ? mixInto<1, 16, true>(b, acc, frames) : mixInto<1, 16, false>(b, acc, frames);
  } else {
    if (b->channels == 2) go = resample ? mixInto<2, 8, true>(b, acc, frames) : mixInto<2, 8, false>(b, acc, frames);
    else go = resample ? mixInto<1, 8, true>(b, acc, frames) : mixInto<1, 8, false>(b, acc, frames);
  }
  // Called under Mix's lock; a non-looping buffer that reached its end is marked stopped, which
  // sndIsPlaying then reports.
  if (!go) b->playing = false;
}

void SndMixer::Mix(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // The accumulator only grows, so later passes of the same size or smaller reuse it.
  if (acc_.size() < size_t(frames) * 2) acc_.resize(size_t(frames) * 2);
  float* acc = acc_.data();
  std::fill(acc, acc + size_t(frames) * 2, 0.0f);
  for (SndBuffer* b : buffers_) {
    if (b->playing) MixBuffer(b, acc, frames);
  }
  for (int i = 0; i < frames * 2; ++i) {
    float v = acc[i];
    // Summed voices can exceed the 16-bit range, so each sample is clamped before conversion
    // rather than wrapping.
    v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
    out[i] = int16_t(v);
  }
}
