// Test fixtures: a fresh temporary folder per test, optionally made the working folder,
// and small file helpers.
#pragma once

#include <string>
#include <vector>

class TempDir {
 public:
  // Creates a new folder under $TMPDIR (or /tmp). With chdirInto, it becomes the working
  // folder until the object is destroyed.
  explicit TempDir(bool chdirInto = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
  std::string oldCwd_;
};

// Points XDG_DATA_HOME (the user data folder's base) at a folder for the object's life.
class ScopedUserHome {
 public:
  explicit ScopedUserHome(const std::string& dir);
  ~ScopedUserHome();

 private:
  std::string old_;
  bool had_;
};

void writeFile(const std::string& path, const std::string& bytes);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
std::string readFile(const std::string& path);
bool pathExists(const std::string& path);
// Creates every missing folder of path.
void makeDirs(const std::string& path);
// True when this process can write where it has no permission (root), so permission tests
// must use another kind of unwritable path.
bool runningAsRoot();
