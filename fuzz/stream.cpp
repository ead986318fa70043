#include "stream.h"

#include <memory>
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
  // The first request for a file loads it, the second gives an instance to play. A fresh
  // sound system each time: the loaded sound stays listed until the system closes.
  sndDone();
  sndInitWith(fuzzSoundOptions());
  sndLoad(name, 0);
  if (SndSound* s = sndLoad(name, 0)) {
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
}
