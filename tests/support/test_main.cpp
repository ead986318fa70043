// The main() of every test program: headless SDL drivers and the folders tests read, unless
// the environment already names them.
//
// Every test program runs in a private folder of its own: the user data folder, the runtime
// folder (the single-instance lock lives there), the temporary folders and the working folder
// all point into it, so a game running on the same machine, another checkout or an earlier
// test cannot change what a test sees, and nothing is left behind. Each test also starts with an empty ini cache
// and the log closed, so tests do not depend on the order they run in.
//
// Message boxes are recorded instead of printed (many tests load content that is missing on
// purpose), from before the first test on: a passing test prints none, a failing one prints
// those it raised (and those its suite's set-up raised before it) after its result.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

// Creates the program's private folder under $TMPDIR (or /tmp) and points the environment at it.
std::string isolateFolders() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && base[0] ? base : "/tmp") + "/gametest-run-XXXXXX";
  std::string buf = tmpl;
  if (!mkdtemp(buf.data())) return {};
  for (const char* sub : {"tmp", "xdg", "run", "cwd"}) ::mkdir((buf + "/" + sub).c_str(), 0700);
  setenv("TMPDIR", (buf + "/tmp").c_str(), 1);
  setenv("XDG_DATA_HOME", (buf + "/xdg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (buf + "/run").c_str(), 1);
  // Files a test writes into the working folder (the log, settings) stay inside too.
  if (::chdir((buf + "/cwd").c_str()) != 0) std::perror("chdir");
  return buf;
}

void removeFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  // Tests may have taken permissions away; links are left alone (chmod would follow them).
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
  fs::remove_all(path, ec);
}

std::mutex g_boxLock;
std::vector<std::string> g_boxes;  // the current test's message boxes, "caption: text"

// Answers as the headless default does: Yes to a yes/no question, OK to anything else.
int recordMessageBox(const char* text, const char* caption, unsigned flags) {
  {
    std::lock_guard<std::mutex> lock(g_boxLock);
    g_boxes.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
  }
  return (flags & 0xF) == HOST_MB_YESNO ? HOST_IDYES : HOST_IDOK;
}

// The boxes recorded since the last test ended (a suite's set-up included) belong to the test
// that ends next.
class CleanState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    logClose();
    iniCacheFree();
  }
  void OnTestEnd(const testing::TestInfo& info) override {
    logClose();
    iniCacheFree();
    std::lock_guard<std::mutex> lock(g_boxLock);
    if (info.result() && info.result()->Failed())
      for (const std::string& box : g_boxes) std::fprintf(stderr, "[message box] %s\n", box.c_str());
    g_boxes.clear();
    // Tests that install a backend of their own put back none.
    hostSetMessageBoxBackend(recordMessageBox);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("GAME_TEST_SOURCE_DIR", GAME_DEFAULT_SOURCE_DIR, 0);
  setenv("GAME_SAMPLE_DIR", GAME_DEFAULT_SAMPLE_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  std::string root = isolateFolders();
  hostSetMessageBoxBackend(recordMessageBox);
  testing::UnitTest::GetInstance()->listeners().Append(new CleanState);
  int r = RUN_ALL_TESTS();
  removeFolder(root);
  return r;
}
