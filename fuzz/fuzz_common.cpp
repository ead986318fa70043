#include "fuzz_common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/gr.h"
#include "host/host_sys.h"
#include "sound/snd.h"

namespace fs = std::filesystem;

namespace {

std::string g_dir;

void removeDir() {
  if (g_dir.empty()) return;
  std::error_code ec;
  fs::remove_all(g_dir, ec);
}

}  // namespace

// libFuzzer reads the corpus folders and writes its corpus and artifacts after the first input
// has run, by then from inside the private working folder: every path it is given is made
// whole before it starts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> whole;
  whole.reserve(size_t(*argc));
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    const size_t eq = arg.find('=');
    const bool flag = arg[0] == '-';
    std::string value = flag ? (eq == std::string::npos ? std::string() : arg.substr(eq + 1)) : arg;
    // Flags that name files; a prefix keeps its trailing '/'.
    static const char* const kPathFlags[] = {"-artifact_prefix", "-exact_artifact_path", "-dict", "-features_dir",
                                             "-merge_control_file"};
    bool path = !flag;
    for (const char* f : kPathFlags) path = path || (flag && arg.compare(0, eq, f) == 0);
    if (!path || value.empty() || value[0] == '/') continue;
    std::error_code ec;
    std::string absolute = (fs::current_path(ec) / value).string();
    whole.push_back(flag ? arg.substr(0, eq + 1) + absolute : absolute);
    (*argv)[i] = whole.back().data();
  }
  return 0;
}

// Damaged inputs are meant to raise the game's error boxes; answering them silently keeps
// a replay of thousands of inputs from printing thousands of lines that look like failures.
static int answerMessageBox(const char*, const char*, unsigned flags) {
  return (flags & 0xF) == HOST_MB_YESNO ? HOST_IDYES : HOST_IDOK;
}

void fuzzSetup() {
  if (!g_dir.empty()) return;
  hostSetMessageBoxBackend(answerMessageBox);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-XXXXXX";
  if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
    std::perror("fuzz: temporary folder");
    std::abort();
  }
  g_dir = pattern;
  std::atexit(removeDir);
  setenv("XDG_DATA_HOME", (g_dir + "/user").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void fuzzGraphics() {
  static bool ready = false;
  if (ready) return;
  fuzzSetup();
  grInit(800, 600, 16, 0, nullptr);
  ready = true;
}

void fuzzSound() {
  static bool ready = false;
  if (ready) return;
  fuzzSetup();
  sndInitWith(fuzzSoundOptions());
  ready = true;
}

SndInitOptions fuzzSoundOptions() {
  SndInitOptions o;
  o.hostAudio = false;
  o.thread = false;
  return o;
}

void fuzzWrite(const std::string& relative, const uint8_t* data, size_t size) {
  const fs::path path = fs::path(g_dir) / relative;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void fuzzWrite(const std::string& relative, const std::string& text) {
  fuzzWrite(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string fuzzRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fuzzSampleDir() {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  std::string dir = env && *env ? env : GAME_FUZZ_SAMPLE_DIR;
  std::error_code ec;
  return fs::is_directory(dir, ec) ? dir : std::string();
}

void fuzzWriteTga(const std::string& relative, int w, int h, const std::function<bool(int)>& white) {
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = char(w & 255);
  tga[13] = char(w >> 8);
  tga[14] = char(h & 255);
  tga[15] = char(h >> 8);
  tga[16] = 32;
  tga[17] = 0x28;
  for (int i = 0; i < w * h; ++i) tga += white(i) ? "\xff\xff\xff\xff" : std::string(4, '\0');
  fuzzWrite(relative, tga);
}

void fuzzWriteFont(const std::string& relative) {
  // A 64 x 64 picture, white glyph cells on black.
  constexpr int kSize = 64;
  fuzzWriteTga(relative, kSize, kSize, [](int i) { return (i / 8 + i / (8 * kSize)) % 2 != 0; });
  std::string metrics = relative.substr(0, relative.size() - 3) + "fh";
  fuzzWrite(metrics, "0 8 4\n65 0 0 8 8\n66 8 0 8 8\n1040 16 0 8 8\n32 24 0 8 8\n");
}
