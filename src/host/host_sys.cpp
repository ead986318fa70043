/*
 * Implements the host's clock, sleep, user folder, case-blind path resolution, atomic file writes
 * and message boxes on POSIX calls. Two atomic hooks let tests or the video host replace the tick
 * source and the message-box backend at run time; hostMessageBox counts every call whether or not
 * a backend is set.
 */
#include "host/host_sys.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace {

uint32_t realTicks() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Truncating the monotonic milliseconds to 32 bits makes the counter wrap about every 49.7 days.
  uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  return uint32_t(ms);
}

std::atomic<uint32_t (*)()> g_tickSource{nullptr};
std::atomic<HostMessageBoxFn> g_msgBoxBackend{nullptr};
std::atomic<int> g_msgBoxCount{0};

bool exists(const std::string& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0;
}

bool equalNoCase(const char* a, const char* b) {
  // Compares ASCII letters without case; the loop ends at the first difference or at the shared
  // terminator.
  for (;; ++a, ++b) {
    unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
    if (ca >= 'A' && ca <= 'Z') ca = ca - 'A' + 'a';
    if (cb >= 'A' && cb <= 'Z') cb = cb - 'A' + 'a';
    if (ca != cb) return false;
    if (!ca) return true;
  }
}

// Finds name inside dir ignoring case; empty when no entry matches.
std::string findNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  // The first matching entry in readdir order is taken.
  while (dirent* e = ::readdir(d)) {
    if (equalNoCase(e->d_name, name.c_str())) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

uint32_t hostTicks() {
  auto src = g_tickSource.load();
  return src ? src() : realTicks();
}

void hostSetTickSource(uint32_t (*source)()) { g_tickSource = source; }

void hostSleep(uint32_t ms) {
  timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
  // nanosleep writes the time left into ts, so a signal only resumes the rest of the sleep.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

std::string hostUserDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : "/tmp") + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

bool hostMakeDir(const char* path) {
  if (!path || !path[0]) return false;
  // Resolved for writing, so the new folder's own name may be missing while its parents are
  // matched.
  std::string p = hostResolvePath(path, true);
  if (::mkdir(p.c_str(), 0755) == 0) return true;
  struct stat st{};
  return errno == EEXIST && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string hostResolvePath(const char* path, bool forWrite) {
  if (!path) return {};
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  // An existing exact path, after the slash mapping, is returned without a directory walk.
  if (p.empty() || exists(p)) return p;

  // Walk the components, matching each one ignoring case where the exact one is missing.
  std::string out;
  size_t pos = 0;
  if (p[0] == '/') {
    out = "/";
    pos = 1;
  }
  std::vector<std::string> parts;
  // Splitting with <= keeps an empty last part for a trailing slash; for example "/Data/maps/"
  // gives Data, maps and an empty part.
  while (pos <= p.size()) {
    size_t next = p.find('/', pos);
    if (next == std::string::npos) next = p.size();
    parts.push_back(p.substr(pos, next - pos));
    pos = next + 1;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    if (part.empty() || part == "." || part == "..") {
      if (!part.empty()) out += part;
      if (!last) out += '/';
      continue;
    }
    std::string candidate = out + part;
    if (!exists(candidate)) {
      // out ends in a slash when not empty, and an empty out lists the current folder.
      std::string match = findNoCase(out.empty() ? std::string() : out, part);
      if (!match.empty()) {
        candidate = out + match;
      } else if (!(last && forWrite)) {
        return p;  // nothing matches: keep the mapped name so the open fails normally
      }
    }
    out = candidate;
    if (!last) out += '/';
  }
  return out;
}

long hostWriteFileAtomic(const char* resolvedPath, const void* data, size_t bytes) {
  if (!resolvedPath || !resolvedPath[0]) return -1;
  // The temporary file sits beside the target so that rename replaces it within one file system.
  std::string tmp = std::string(resolvedPath) + ".tmp-XXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  // mkstemp fills in the XXXXXX in place, hence the writable copy of the name.
  int fd = ::mkstemp(name.data());
  if (fd < 0) return -1;
  const char* p = static_cast<const char*>(data);
  size_t left = bytes;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= size_t(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  // Keep the usual permissions of a newly written file.
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) ok = false;
  // On any failure the temporary file is removed and the target is left as it was.
  if (!ok || ::rename(name.data(), resolvedPath) != 0) {
    ::unlink(name.data());
    return -1;
  }
  return long(bytes);
}

int hostMessageBox(const char* text, const char* caption, unsigned flags) {
  g_msgBoxCount.fetch_add(1);
  if (auto fn = g_msgBoxBackend.load()) return fn(text, caption, flags);
  std::fprintf(stderr, "[message box] %s: %s\n", caption ? caption : "", text ? text : "");
  unsigned buttons = flags & 0xF;
  // Without a backend, OK/Cancel also answers OK.
  return buttons == HOST_MB_YESNO ? HOST_IDYES : HOST_IDOK;
}

void hostSetMessageBoxBackend(HostMessageBoxFn fn) { g_msgBoxBackend = fn; }

int hostMessageBoxCount() { return g_msgBoxCount.load(); }
