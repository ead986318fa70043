/*
 * Creates and removes per-test folders, swaps XDG_DATA_HOME for a scope, and reads and writes
 * whole files. TempDir owns one folder from construction to destruction and, when asked, also
 * holds the working folder for that time.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

TempDir::TempDir(bool chdirInto) {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && base[0] ? base : "/tmp") + "/gametest-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  // mkdtemp replaces the trailing XXXXXX in place with a unique name, so buf must be writable and
  // NUL-terminated, and it then holds the created path.
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
  if (chdirInto) {
    char cwd[4096];
    // If getcwd fails, oldCwd_ stays empty and the destructor leaves the working folder where it
    // is.
    if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
  }
}

TempDir::~TempDir() {
  if (!oldCwd_.empty()) {
    if (chdir(oldCwd_.c_str()) != 0) {
    }
  }
  // Every filesystem error lands in ec, so the destructor never throws and removal is best effort.
  std::error_code ec;
  // Make everything removable again (tests may have taken permissions away).
  // Links are left alone: chmod would follow them out of the folder.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
  ::chmod(path_.c_str(), 0755);
  fs::remove_all(path_, ec);
}

ScopedUserHome::ScopedUserHome(const std::string& dir) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Absence is tracked apart from the value, so a variable that was unset is unset again rather
  // than left set to an empty string.
  had_ = old != nullptr;
  if (had_) old_ = old;
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
}

ScopedUserHome::~ScopedUserHome() {
  if (had_)
    setenv("XDG_DATA_HOME", old_.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A missing or unreadable file yields an empty string, the same as an empty file.
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

bool pathExists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

void makeDirs(const std::string& path) {
  std::error_code ec;
  // Folders that already exist and failures are both ignored.
  fs::create_directories(path, ec);
}

bool runningAsRoot() { return geteuid() == 0; }
