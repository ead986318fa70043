// The CSV catalogue reader over any bytes: every entry of every list asked for.
#include "fuzz_common.h"
#include "world/csv_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSetup();
  fuzzWrite("cat.csv", data, size);
  cCSVManager m;
  m.LoadFile("cat.csv");
  for (int i = -1; i <= m.GetTextureCount(); ++i) {
    m.GetTextureName(i);
    m.GetTextureAlphaName(i);
    m.GetFrameCount(i);
    m.GetTime(i);
  }
  for (int i = -1; i <= m.GetFontCount(); ++i) {
    m.GetFontName(i);
    m.GetFontAlphaName(i);
  }
  for (int i = -1; i <= m.GetTextNameCount(); ++i) m.GetTextName(i);
  m.Reset();
  return 0;
}
