// The display going away under the running program (the X server ends, as at logout): the
// program ends as at a quit. Runs the program on a virtual X server of its own (Xvfb), which
// the test then ends; skipped where there is no Xvfb.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_video.h"
#include "host/host_window.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

#ifdef GAME_BINARY

std::string findProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(at, end - at) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return "";
}

void sleepMs(int ms) {
  timespec ts{ms / 1000, long(ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

// The exit status of the child, or -1 when it has not ended within the time.
int waitFor(pid_t pid, int ms) {
  for (int waited = 0; waited <= ms; waited += 10) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    sleepMs(10);
  }
  return -1;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& workDir,
            posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(actions, workDir.c_str());
  pid_t pid = 0;
  return posix_spawn(&pid, args[0].c_str(), actions, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

// A virtual X server on a free display; its number is empty when it did not start.
struct VirtualDisplay {
  pid_t pid = -1;
  std::string number;

  explicit VirtualDisplay(const std::string& program) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    // Xvfb writes the number of the display it took to this descriptor once it serves.
    pid = spawn({program, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                env, "", &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The number and its line end come in two writes, and the server ends at once when the
    // second finds the pipe closed: read up to the line end before closing it.
    std::string line;
    const time_t deadline = std::time(nullptr) + 20;
    while (pid > 0 && line.find('\n') == std::string::npos && std::time(nullptr) < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      const int ready = poll(&p, 1, 1000);
      if (ready == 0) continue;
      char buf[16];
      const ssize_t got = ready > 0 ? read(fds[0], buf, sizeof buf) : -1;
      if (got <= 0) break;
      line.append(buf, size_t(got));
    }
    close(fds[0]);
    if (line.find('\n') != std::string::npos) number = line.substr(0, line.find('\n'));
  }
  // Ends the server, as a session's end does; true once it has gone.
  bool end() {
    if (pid <= 0) return true;
    kill(pid, SIGTERM);
    bool gone = waitFor(pid, 20000) != -1;
    if (!gone) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
    return gone;
  }
  ~VirtualDisplay() { end(); }
};

TEST(DisplayLost, TheProgramEndsAsAtAQuitWithoutACrashReport) {
  const std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  ASSERT_TRUE(sample && sample[0]);
  ASSERT_TRUE(pathExists(std::string(sample) + "/game.ini"));

  // The sample game in a folder of its own: its game.ini, a link per data entry.
  TempDir dir(true);
  makeDirs(dir.file("game/data"));
  for (const auto& e : fs::directory_iterator(std::string(sample) + "/data"))
    fs::create_symlink(e.path(), dir.file("game/data/" + e.path().filename().string()));
  writeFile(dir.file("game/game.ini"), readFile(std::string(sample) + "/game.ini"));
  makeDirs(dir.file("xdg"));
  makeDirs(dir.file("run"));
  chmod(dir.file("run").c_str(), 0700);
  // The display library keeps a little memory of its own that a program ended without its
  // display cannot give back.
  writeFile(dir.file("lsan.supp"), "leak:libdbus-1.so\n");

  VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.number.empty()) << "Xvfb did not start";

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const char* name :
         {"DISPLAY=", "SDL_VIDEODRIVER=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=", "LSAN_OPTIONS=", "TSAN_OPTIONS="})
      replaced = replaced || v.rfind(name, 0) == 0;
    if (!replaced) env.push_back(v);
  }
  env.push_back("DISPLAY=:" + display.number);
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back("XDG_DATA_HOME=" + dir.file("xdg"));
  env.push_back("XDG_RUNTIME_DIR=" + dir.file("run"));
  env.push_back("LSAN_OPTIONS=suppressions=" + dir.file("lsan.supp"));
  // The display library takes its own locks in another order while it reports the lost
  // connection; under the race checker that is not this program's order to judge.
  env.push_back("TSAN_OPTIONS=halt_on_error=1:detect_deadlocks=0");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const pid_t game = spawn({GAME_BINARY}, env, dir.file("game"), &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(game, 0);

  // The user folder is made right after the window; the first screens follow.
  const std::string user = dir.file("xdg/Casual Sample");
  for (int waited = 0; waited < 60000 && !pathExists(user); waited += 20) sleepMs(20);
  sleepMs(2000);
  if (!pathExists(user)) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
  }
  ASSERT_TRUE(pathExists(user)) << "the program did not open its window on the virtual display";

  ASSERT_TRUE(display.end());
  int status = waitFor(game, 60000);
  if (status == -1) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
  }
  ASSERT_NE(status, -1) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // What a quit writes: the window's settings in the user's game.ini. No crash report.
  ASSERT_TRUE(pathExists(user + "/game.ini"));
  const std::string ini = readFile(user + "/game.ini");
  for (const char* key : {"FullScreen=0", "x=0", "y=0", "xs=800", "ys=600"})
    EXPECT_NE(ini.find(key), std::string::npos) << key << " in\n" << ini;
  for (const auto& e : fs::directory_iterator(user))
    EXPECT_EQ(e.path().extension(), fs::path(".ini")) << "a crash report: " << e.path();
  EXPECT_NE(readFile(dir.file("game/gerr.log")).find("display is lost"), std::string::npos);
}

// The descriptor of this process's connection to the X server (-1 when none is found).
int displaySocket() {
  for (int fd = 3; fd < 1024; ++fd) {
    sockaddr_un peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX) continue;
    const size_t at = offsetof(sockaddr_un, sun_path);
    const std::string path(peer.sun_path, length > at ? length - at : 0);  // may start with a zero byte
    if (path.find(".X11-unix/X") != std::string::npos) return fd;
  }
  return -1;
}

// A write to a connection that broke (as when the server goes while the program writes to it)
// ends the program through the lost-display path, not by the write's SIGPIPE.
TEST(DisplayLost, AWriteToTheBrokenConnectionEndsThroughTheLostDisplayPath) {
  const std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
  VirtualDisplay display(xvfb);
  ASSERT_FALSE(display.number.empty()) << "Xvfb did not start";
  constexpr int kLostPath = 42, kNoSocket = 43, kNoWindow = 44, kGoesOn = 45;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child starts as a fresh program would: tests run before it in this process may have
    // opened the video on the dummy driver and set the broken pipe's signal aside.
    hostDestroyWindow();
    signal(SIGPIPE, SIG_DFL);
    setenv("DISPLAY", (":" + display.number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    hostSetDisplayLostHandler([] { _exit(kLostPath); });
    if (!hostCreateWindow("Display lost test", 0, 0, 800, 600, 0)) _exit(kNoWindow);
    // The connection's place gets a socket that takes no more writes and whose other end
    // stays open, so the next write fails before any read can see the connection end.
    const int fd = displaySocket();
    int pair[2];
    if (fd < 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) _exit(kNoSocket);
    shutdown(pair[0], SHUT_WR);
    dup2(pair[0], fd);
    const std::vector<uint16_t> frame(800 * 600, 0x1234);
    for (int i = 0; i < 10; ++i) {
      hostPresent(frame.data(), 1600, 0, 0, 800, 600);
      HostMessage m;
      while (hostPeekMessage(&m)) {
      }
    }
    _exit(kGoesOn);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kLostPath);
}

#endif

}  // namespace
