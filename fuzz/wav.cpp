// The wav reader over any bytes: opened, read through and played.
#include "stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSoundFile("f.wav", data, size);
  return 0;
}
