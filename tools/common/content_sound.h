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

// One Ogg page taken apart. Pages are rebuilt with their checksum set, so tests and the
// fuzzer can damage what lies inside the framing and still get past the page check.
struct OggPageParts {
  uint8_t version = 0;
  uint8_t flags = 0;  // 1 continues a packet, 2 begins a stream, 4 ends it
  int64_t granule = 0;
  uint32_t serial = 0;
  uint32_t sequence = 0;
  std::vector<uint8_t> lacing;  // segment sizes, at most 255 of them
  std::vector<uint8_t> body;    // as long as the segment sizes add up to
};
// The complete pages in bytes, in order, skipping bytes that begin none (checksums unchecked).
std::vector<OggPageParts> contentOggPages(const uint8_t* bytes, size_t size);
// A page's bytes with its checksum (at most 255 segments).
std::vector<uint8_t> contentOggPageBytes(const OggPageParts& page);
// The bytes of pages one after another.
std::vector<uint8_t> contentOggBytes(const std::vector<OggPageParts>& pages);
