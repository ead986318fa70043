#include "stream.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "sound/snd.h"
#include "sound/snd_reader.h"

void fuzzSoundFile(const char* name, const uint8_t* data, size_t size) {
  fuzzSound();
  fuzzWrite(name, data, size);
  std::unique_ptr<CFileSND> f(sndOpenFile(name));
  if (f && f->Open(name) == 0) {
    std::vector<uint8_t> buf(4096);
    // A stream decodes to a bounded length: a long read is a fault, not a song.
    for (int i = 0; i < 4096; ++i)
      if (f->Read(buf.data(), int(buf.size()), 0) <= 0) break;
    f->Rewind();
    for (int i = 0; i < 8; ++i)
      if (f->Read(buf.data(), int(buf.size()), 1) > int(buf.size())) __builtin_trap();
    f->Close(0);
  }
  // The sound list keeps a loaded name: a fresh one each time loads the new bytes.
  static unsigned serial = 0;
  const std::string ext = std::string(name).substr(std::string(name).rfind('.'));
  const std::string named = "s" + std::to_string(++serial) + ext;
  fuzzWrite(named, data, size);
  if (SndSound* s = sndLoad(named.c_str(), 0)) {
    std::vector<int16_t> mix(2 * 1024);
    sndPlay(s, 1);
    for (int i = 0; i < 3; ++i) {
      sndUpdateStreams(0);
      sndMixFrames(mix.data(), 1024);
    }
    sndGetLength(s);
    sndStop(s);
    sndRelease(s);
  }
  sndCollect();
  std::remove(named.c_str());
}
