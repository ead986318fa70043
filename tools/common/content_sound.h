// Sounds a generator, a test or a benchmark writes: RIFF/WAVE bytes (well-formed or, for
// tests, with chunks left out or added) and Ogg Vorbis bytes encoded with libvorbisenc.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Little-endian values appended to bytes.
void contentPut16(std::vector<uint8_t>& bytes, uint16_t v);
void contentPut32(std::vector<uint8_t>& bytes, uint32_t v);

// RIFF/WAVE layout. extraBefore/extraAfter are whole chunks placed around the data chunk.
struct WavSpec {
  int rate = 44100;
  int channels = 2;
  int bits = 16;
  int formatTag = 1;
  std::vector<uint8_t> data;
  std::vector<uint8_t> extraBefore;
  std::vector<uint8_t> extraAfter;
  bool withFmt = true;
  bool withData = true;
};
std::vector<uint8_t> wavBytes(const WavSpec& spec);
// One RIFF chunk: id, size, body and a pad byte after an odd body.
std::vector<uint8_t> riffChunk(const char id[4], const std::vector<uint8_t>& body);

// Fills planes[c][0..count) with the samples of frames first .. first + count - 1.
using OggFill = std::function<void(float** planes, long first, long count)>;
// Encodes frames frames of channels channels (VBR at quality, stream serial number serial)
// into an Ogg Vorbis file's bytes; empty when the encoder refuses the settings.
std::vector<uint8_t> contentEncodeOgg(int rate, int channels, float quality, int serial, long frames,
                                      const OggFill& fill);
