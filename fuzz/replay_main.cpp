// Runs the fuzz targets without libFuzzer, for the CI's sanitizer build:
//   fuzz_replay <target> <file or folder>...   feeds every file to the target (missing
//                                              folders are skipped);
//   fuzz_replay --make-seeds <sample> <out>    collects each target's seed corpus from the
//                                              generated sample game into <out>/<target>/.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/ini.h"
#include "platform/settings.h"
#include "targets.h"
#include "world/trigger_system.h"

namespace fs = std::filesystem;

namespace {

using Entry = int (*)(const uint8_t*, size_t);

struct Target {
  const char* name;
  Entry entry;
};

#define FUZZ_ENTRY(name) {#name, fuzz_##name},
const Target kTargets[] = {FUZZ_TARGETS(FUZZ_ENTRY)};
#undef FUZZ_ENTRY

std::vector<fs::path> filesUnder(const fs::path& at) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_regular_file(at, ec)) return {at};
  if (!fs::is_directory(at, ec)) return files;
  for (const auto& e : fs::recursive_directory_iterator(at, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// Which target a sample file seeds (none for most pictures and sounds past a spread).
std::vector<const char*> seedTargets(const fs::path& relative) {
  const std::string name = lower(relative.filename().string());
  const std::string ext = lower(relative.extension().string());
  const std::string path = lower(relative.generic_string());
  if (ext == ".ini") {
    std::vector<const char*> t = {"ini"};
    if (name == "game.ini") t.push_back("settings");
    if (path.find("menu/") != std::string::npos) t.push_back("menu");
    if (name == "sound.ini" || name == "music.ini") t.push_back("soundscript");
    if (path.find("mini") != std::string::npos) t.push_back("minigame");
    return t;
  }
  if (ext == ".csv") return {"csv"};
  if (ext == ".tga") return {"tga"};
  if (ext == ".jpg" || ext == ".jpeg") return {"jpeg"};
  if (ext == ".wav") return {"wav"};
  if (ext == ".ogg") return {"ogg"};
  if (ext == ".tsf") return {"design"};
  if (ext == ".anm") return {"anm"};
  if (ext == ".fh") return {"font"};
  if (ext == ".msk") return {"mask"};
  return {};
}

void copyBytes(const std::string& bytes, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  std::ofstream(to, std::ios::binary) << bytes;
}

// At most this many seeds per target, spread over the sorted names: enough variety for the
// fuzzer, and a replay that stays short.
constexpr size_t kMaxSeeds = 24;

int makeSeeds(const fs::path& sample, const fs::path& out) {
  std::vector<std::pair<std::string, fs::path>> found;
  for (const fs::path& f : filesUnder(sample))
    for (const char* t : seedTargets(fs::relative(f, sample))) found.push_back({t, f});
  int written = 0;
  for (const Target& t : kTargets) {
    std::vector<fs::path> mine;
    for (const auto& [name, f] : found)
      if (name == t.name) mine.push_back(f);
    const size_t step = mine.size() > kMaxSeeds ? (mine.size() + kMaxSeeds - 1) / kMaxSeeds : 1;
    for (size_t i = 0; i < mine.size(); i += step) {
      std::string relative = fs::relative(mine[i], sample).generic_string();
      std::replace(relative.begin(), relative.end(), '/', '_');
      copyBytes(fuzzRead(mine[i].string()), out / t.name / relative);
      ++written;
    }
  }
  // The progress and profile files are written by the game: saved from the sample's world.
  fuzzSetup();
  const std::string design = fuzzRead((sample / "data/test.tsf").string());
  CTriggerSystem w;
  if (!design.empty())
    designLoadBytes(&w, reinterpret_cast<const unsigned char*>(design.data()), int(design.size()), "test.tsf");
  w.SaveProgress("progress.bin");
  copyBytes(fuzzRead("progress.bin"), out / "progress" / "sample.bin");
  w.Clear();
  profileInitPaths();
  profileSetPlayer("Player");
  profileSetInt("level", "done", 3);
  profileSetString("main", "last", "l07");
  scoresSetInt("score0", "score", 1200);
  scoresSetString("score0", "name", "Player");
  iniCacheFree();
  copyBytes(fuzzRead(g_profilePath), out / "settings" / "profile.ini");
  copyBytes(fuzzRead(g_scoresPath), out / "settings" / "scores.ini");
  std::printf("%d seeds from %s\n", written + 3, sample.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--make-seeds") == 0) return makeSeeds(argv[2], argv[3]);
  const Target* target = nullptr;
  for (const Target& t : kTargets)
    if (argc >= 2 && std::strcmp(argv[1], t.name) == 0) target = &t;
  if (!target) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>... | --make-seeds <sample> <out>\ntargets:", argv[0]);
    for (const Target& t : kTargets) std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  // The targets work in a temporary folder of their own: every path is made whole first.
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i)
    for (const fs::path& f : filesUnder(fs::absolute(argv[i]))) files.push_back(f);
  int count = 0;
  {
    for (const fs::path& f : files) {
      const std::string bytes = fuzzRead(f.string());
      std::fprintf(stderr, "%s: %s\n", target->name, f.c_str());
      target->entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  std::printf("%s: %d inputs replayed\n", target->name, count);
  return 0;
}
