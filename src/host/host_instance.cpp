/*
 * Keeps one copy of a game per user: the first copy holds an exclusive flock on a lock file and
 * reads a FIFO beside it, both named by basePath; a later copy that finds the lock taken writes
 * one byte into that FIFO. The holder polls RaiseRequested for such bytes, and Release closes both
 * and removes the pipe.
 */
#include "host/host_instance.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

HostInstanceLock g_instance;

// Letters and digits stay, everything else becomes '_'; at most 64 characters.
std::string sanitise(const char* name) {
  std::string out;
  // A null name counts as empty; for example "My Game!" becomes "My_Game_", and only an empty
  // result falls back to "game".
  for (const char* p = name ? name : ""; *p && out.size() < 64; ++p) {
    unsigned char c = (unsigned char)*p;
    bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    out += keep ? char(c) : '_';
  }
  return out.empty() ? std::string("game") : out;
}

// $XDG_RUNTIME_DIR/<name> when that folder is usable, else /tmp/<name>-<uid>.
std::string basePath(const char* name) {
  std::string n = sanitise(name);
  const char* rt = std::getenv("XDG_RUNTIME_DIR");
  struct stat st{};
  if (rt && rt[0] == '/' && ::stat(rt, &st) == 0 && S_ISDIR(st.st_mode) && ::access(rt, W_OK) == 0)
    return std::string(rt) + "/" + n;
  // The user id keeps different users of a shared /tmp on different lock files.
  return "/tmp/" + n + "-" + std::to_string(unsigned(::getuid()));
}

void askOtherToRaise(const std::string& pipePath) {
  int fd = ::open(pipePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;  // the other copy has no pipe open: nothing to ask
  struct stat st{};
  // Only a FIFO gets the byte; a full pipe or a failed write is ignored, as the holder only needs
  // to see any byte.
  if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
    char b = 'r';
    ssize_t n = ::write(fd, &b, 1);
    (void)n;
  }
  ::close(fd);
}

int openPipe(const std::string& pipePath) {
  struct stat st{};
  // lstat does not follow links, so anything at the path that is not a FIFO, a link included, is
  // removed before mkfifo; an existing FIFO is reused.
  if (::lstat(pipePath.c_str(), &st) == 0 && !S_ISFIFO(st.st_mode)) ::unlink(pipePath.c_str());
  if (::mkfifo(pipePath.c_str(), 0600) != 0 && errno != EEXIST) return -1;
  int fd = ::open(pipePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd >= 0) {
    // Requests left from before this copy started do not count.
    char buf[64];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
  }
  return fd;
}

}  // namespace

std::string hostInstanceLockPath(const char* name) { return basePath(name) + ".lock"; }

int HostInstanceLock::Acquire(const char* name) {
  // A repeated call first drops the lock and pipe held from the previous one.
  Release();
  std::string base = basePath(name);
  std::string lockPath = base + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "host: cannot open the instance lock %s; running unguarded\n", lockPath.c_str());
    return HOST_INSTANCE_FIRST;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      askOtherToRaise(base + ".raise");
      return HOST_INSTANCE_OTHER;
    }
    // Any other flock error also answers HOST_INSTANCE_FIRST, with no lock and no pipe held.
    return HOST_INSTANCE_FIRST;
  }
  m_lockFd = fd;
  m_pipePath = base + ".raise";
  m_pipeFd = openPipe(m_pipePath);
  return HOST_INSTANCE_FIRST;
}

bool HostInstanceLock::RaiseRequested() {
  if (m_pipeFd < 0) return false;
  char buf[64];
  // Reads until the pipe is empty, so several requests pending at once give a single true.
  bool got = false;
  while (::read(m_pipeFd, buf, sizeof buf) > 0) got = true;
  return got;
}

void HostInstanceLock::Release() {
  // The pipe is unlinked only by the copy that opened it; the lock file stays on disk and its lock
  // ends with the close.
  if (m_pipeFd >= 0) {
    ::close(m_pipeFd);
    m_pipeFd = -1;
    ::unlink(m_pipePath.c_str());
  }
  if (m_lockFd >= 0) {
    ::close(m_lockFd);
    m_lockFd = -1;
  }
}

int hostInstanceAcquire(const char* name) { return g_instance.Acquire(name); }
bool hostInstanceRaiseRequested() { return g_instance.RaiseRequested(); }
void hostInstanceRelease() { g_instance.Release(); }
