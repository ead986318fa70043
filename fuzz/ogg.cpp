// The ogg reader over any bytes: opened, read through and played; then the decoder that the
// reader wraps is opened the same way and walked link by link, seeking and reading.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <vector>

#include "fuzz_common.h"
#include "platform/fault.h"
#include "platform/file.h"
#include "sound/snd_ogg.h"
#include "stream.h"

namespace {

// libogg and libvorbis are not instrumented, so the fuzzer cannot see how far the decoder
// got. What it answers is fed back as extra counters (one per kind of answer and value) so
// that inputs reaching new header, packet and seek outcomes are kept.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t g_outcomes[4096];

void outcome(unsigned kind, long long value) {
  uint64_t h = (uint64_t(kind) << 32) ^ uint64_t(value);
  h *= 0x9e3779b97f4a7c15ull;
  uint8_t& c = g_outcomes[(h >> 40) % sizeof g_outcomes];
  if (c < 255) ++c;
}

// A rough size: sign and number of binary digits.
long long magnitude(long long v) {
  long long bits = 0;
  for (unsigned long long a = v < 0 ? 0ull - (unsigned long long)v : (unsigned long long)v; a; a >>= 1) ++bits;
  return v < 0 ? -bits : bits;
}

void walkDecoder(OggVorbis_File* vf, char* pcm, int size) {
  const long links = ov_streams(vf);
  outcome(2, magnitude(links));
  outcome(3, ov_seekable(vf));
  for (int i = 0; i < links && i < 8; ++i) {
    if (const vorbis_info* vi = ov_info(vf, i)) {
      outcome(4, vi->channels);
      outcome(5, magnitude(vi->rate));
      outcome(6, magnitude(vi->bitrate_nominal));
    }
    if (const vorbis_comment* vc = ov_comment(vf, i)) outcome(7, magnitude(vc->comments));
    outcome(8, magnitude(ov_pcm_total(vf, i)));
    outcome(9, magnitude(ov_raw_total(vf, i)));
  }
  int link = -1;
  for (int i = 0; i < 64; ++i) {
    int now = 0;
    const long got = ov_read(vf, pcm, size, 0, 2, 1, &now);
    outcome(10, got < 0 ? got : magnitude(got));
    if (now != link) outcome(11, now);
    link = now;
    if (got == 0) break;
  }
  const ogg_int64_t total = ov_pcm_total(vf, -1);
  outcome(12, ov_pcm_seek(vf, total > 0 ? total / 2 : 0));
  outcome(13, ov_pcm_seek_page(vf, total > 0 ? total - 1 : 0));
  outcome(14, magnitude(ov_read(vf, pcm, size, 0, 2, 1, &link)));
  outcome(15, ov_raw_seek(vf, 0));
}

// The decoder's calls run guarded, as the reader's do: a fault ends the walk and the
// decoder is set aside instead of cleared.
void probeDecoder(const char* name) {
  FileHandle f = fileOpen(name, 1);
  if (!f) return;
  OggVorbis_File vf;
  const int opened = sndOggOpen(f, &vf);
  outcome(1, opened);
  std::vector<char> pcm(4096);  // outside the guarded walk, which a fault leaves midway
  const bool walked = opened == SND_OGG_FAULT || faultGuard([&] {
                        if (opened == 0) walkDecoder(&vf, pcm.data(), int(pcm.size()));
                      });
  if (opened == SND_OGG_FAULT || !walked) {
    outcome(16, opened == SND_OGG_FAULT ? 1 : 2);
    sndOggAbandon(&vf);
  } else {
    ov_clear(&vf);
  }
  fileClose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSoundFile("f.ogg", data, size);
  probeDecoder("f.ogg");
  return 0;
}
