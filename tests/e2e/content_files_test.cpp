// Every file the generated sample game names exists: the loaders only log a missing picture,
// sound or font and play on, so a broken name would go unnoticed. The check reads the names
// where the game keeps them: every length-prefixed "data\..." string of the design file
// data\test.tsf, every "data\..." value of every ini file below data\ (and game.ini), and
// every "data\..." cell of the catalogue lists (.csv). Names are resolved as the game does
// (backslashes, any letter case), from the sample folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"

namespace fs = std::filesystem;

namespace {

bool startsWithData(const std::string& s) {
  return s.size() > 5 && (s[0] == 'd' || s[0] == 'D') && (s[1] == 'a' || s[1] == 'A') && (s[2] == 't' || s[2] == 'T') &&
         (s[3] == 'a' || s[3] == 'A') && (s[4] == '\\' || s[4] == '/');
}

// A file name rather than a folder or a pattern the code fills in ("%02i").
bool namesAFile(const std::string& s) {
  if (s.find('%') != std::string::npos) return false;
  char last = s.back();
  if (last == '\\' || last == '/') return false;
  size_t dot = s.rfind('.');
  size_t sep = s.find_last_of("\\/");
  return dot != std::string::npos && (sep == std::string::npos || dot > sep);
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The length-prefixed strings of the design file that name data files.
void designNames(const std::vector<uint8_t>& bytes, std::set<std::string>* out) {
  for (size_t i = 4; i + 5 < bytes.size(); ++i) {
    if (!startsWithData(std::string(reinterpret_cast<const char*>(&bytes[i]), 6))) continue;
    uint32_t len = uint32_t(bytes[i - 4]) | uint32_t(bytes[i - 3]) << 8 | uint32_t(bytes[i - 2]) << 16 |
                   uint32_t(bytes[i - 1]) << 24;
    if (len < 6 || len > 260 || i + len > bytes.size()) continue;
    std::string s(reinterpret_cast<const char*>(&bytes[i]), len);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    out->insert(s);
  }
}

// "key=value" lines of an ini file, and the cells of a csv file, that name data files.
void textNames(const std::string& text, bool csv, std::set<std::string>* out) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (csv) {
      size_t a = 0;
      while (a <= line.size()) {
        size_t b = line.find(',', a);
        if (b == std::string::npos) b = line.size();
        std::string cell = trim(line.substr(a, b - a));
        if (startsWithData(cell)) out->insert(cell);
        a = b + 1;
      }
      continue;
    }
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string value = trim(t.substr(eq + 1));
    if (startsWithData(value)) out->insert(value);
  }
}

std::string readAll(const fs::path& p) {
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return "";
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

TEST(SampleContent, EveryNamedFileExists) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  ASSERT_TRUE(sample && sample[0]) << "GAME_SAMPLE_DIR is not set";
  ASSERT_TRUE(fs::exists(fs::path(sample) / "data" / "test.tsf")) << "the sample game is not generated";

  std::set<std::string> names;
  std::string design = readAll(fs::path(sample) / "data" / "test.tsf");
  designNames(std::vector<uint8_t>(design.begin(), design.end()), &names);
  size_t fromDesign = names.size();
  EXPECT_GT(fromDesign, 20u) << "the design file names too few files";

  std::vector<fs::path> texts = {fs::path(sample) / "game.ini"};
  for (const auto& e : fs::recursive_directory_iterator(fs::path(sample) / "data")) {
    std::string ext = e.path().extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (e.is_regular_file() && (ext == ".ini" || ext == ".csv")) texts.push_back(e.path());
  }
  for (const fs::path& p : texts) textNames(readAll(p), p.extension() == ".csv", &names);

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(sample), 0);
  std::vector<std::string> missing;
  for (const std::string& n : names)
    if (namesAFile(n) && !fileExists(n.c_str())) missing.push_back(n);
  ASSERT_EQ(chdir(cwd), 0);
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << names.size() << " named files are missing:" << list;
}

}  // namespace
