// The ini engine over any bytes: sections listed, every key named in the text read as
// string, number and text, then a key written and the file flushed and read again.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzSetup();
  iniCacheFree();
  fuzzWrite("t.ini", data, size);
  std::vector<char> sections(4096);
  const int used = iniGetSectionNames("t.ini", sections.data(), int(sections.size()));
  if (used < 0 || used > int(sections.size())) __builtin_trap();
  char small[16];
  iniGetSectionNames("t.ini", small, sizeof small);
  // Every section with the keys the text names (a rough reading, as a caller would ask).
  std::string text(reinterpret_cast<const char*>(data), size);
  int asked = 0;
  for (const char* s = sections.data(); *s && s < sections.data() + sections.size(); s += strlen(s) + 1) {
    for (size_t at = 0; at < text.size() && asked < 64; ++asked) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      const size_t eq = line.find('=');
      const std::string key = eq == std::string::npos ? line : line.substr(0, eq);
      const char* v = iniGetString("t.ini", s, key.c_str(), "");
      if (!v || strlen(v) > size_t(INI_MAX_VALUE)) __builtin_trap();
      iniGetInt("t.ini", s, key.c_str(), 7);
      iniGetFloat("t.ini", s, key.c_str(), 1.5f);
      iniGetText("t.ini", s, key.c_str());
      iniLookupTranslation("t.ini", key.c_str());
      at = end + 1;
    }
  }
  iniWriteString("t.ini", sections[0] ? sections.data() : "s", "added", "1");
  iniWriteInt("t.ini", "new", "x", -1);
  iniDeleteSection("t.ini", sections[0] ? sections.data() : "s");
  iniFlushFile("t.ini");
  iniCacheFree();
  if (iniGetInt("t.ini", "new", "x", 0) != -1) __builtin_trap();
  iniCacheFree();
  return 0;
}
