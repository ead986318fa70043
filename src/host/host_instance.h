// One running copy per game: a lock file in the user's runtime folder, named from the window
// name, and a request pipe through which a second copy asks the first to show its window.
#pragma once

#include <string>

enum HostInstance { HOST_INSTANCE_FIRST = 1, HOST_INSTANCE_OTHER = 0 };

class HostInstanceLock {
 public:
  HostInstanceLock() = default;
  ~HostInstanceLock() { Release(); }
  HostInstanceLock(const HostInstanceLock&) = delete;
  HostInstanceLock& operator=(const HostInstanceLock&) = delete;

  // Takes the lock for name. HOST_INSTANCE_OTHER when another holder has it (that holder has
  // been asked to restore and raise its window); HOST_INSTANCE_FIRST otherwise, also when
  // the lock cannot be made at all (the game then runs unguarded).
  int Acquire(const char* name);
  // True once per request of a second copy since the last call.
  bool RaiseRequested();
  void Release();

 private:
  int m_lockFd = -1;
  int m_pipeFd = -1;
  std::string m_pipePath;
};

// The program's own lock.
int hostInstanceAcquire(const char* name);
bool hostInstanceRaiseRequested();
void hostInstanceRelease();
// The lock file's path for name.
std::string hostInstanceLockPath(const char* name);
