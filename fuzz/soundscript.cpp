// Sound scripts over any bytes: the script loads, every sound it names plays through the
// mixer, and the script unloads.
#include <cstring>
#include <vector>

#include "fuzz_common.h"
#include "platform/ini.h"
#include "sound/snd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSound();
  iniCacheFree();
  fuzzWrite("data/sound.ini", data, size);
  sndLoadScriptFile("data\\sound.ini");
  std::vector<char> names(4096);
  iniGetSectionNames("data\\sound.ini", names.data(), int(names.size()));
  int n = 0;
  for (const char* s = names.data(); *s && n < 16; s += strlen(s) + 1, ++n) sndPlaySound(s, 0);
  std::vector<int16_t> mix(2 * 512);
  sndUpdateStreams(0);
  sndMixFrames(mix.data(), 512);
  sndStopGroup(0);
  sndCollect();
  sndUnloadScriptFile("data\\sound.ini");
  iniCacheFree();
  return 0;
}
