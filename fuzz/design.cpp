// The design file reader over any bytes, loaded by name as the game does; what loads is
// refreshed, saved and cleared.
#include "fuzz_common.h"
#include "world/trigger_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzGraphics();
  fuzzWrite("data/test.tsf", data, size);
  CTriggerSystem w;
  w.LoadScript("data\\test.tsf");
  w.RefreshAfterLoad();
  w.Clear();
  return 0;
}
