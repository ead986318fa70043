// Runs a test body that must end the process (a fault, a signal) in a forked child.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// Forks; the child runs body without writing core files and exits with 2 if body returns.
// Answers the child's wait status, or -1 when it could not be started or waited for.
template <class Body>
int runInChild(Body&& body) {
  fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    body();
    _exit(2);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child ? status : -1;
}
