// The progress file over any bytes, applied to the sample game's world (an empty one when
// the sample is missing); the world then saves its progress again.
#include <vector>

#include "fuzz_common.h"
#include "world/trigger_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzGraphics();
  static const std::string design = fuzzSampleDir().empty() ? std::string() : fuzzRead(fuzzSampleDir() + "/data/test.tsf");
  CTriggerSystem w;
  if (!design.empty())
    designLoadBytes(&w, reinterpret_cast<const unsigned char*>(design.data()), int(design.size()), "test.tsf");
  fuzzWrite("progress.bin", data, size);
  w.LoadProgress("progress.bin");
  w.SaveProgress("again.bin");
  w.Clear();
  return 0;
}
