#include "platform/fault.h"

#include <pthread.h>
#include <setjmp.h>

#include <atomic>
#include <csignal>
#include <mutex>

namespace {

const int kGuardedSignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL};
constexpr int kGuardedCount = sizeof kGuardedSignals / sizeof *kGuardedSignals;

// The handlers that were current when the guard's was installed, one per signal.
struct sigaction g_Previous[kGuardedCount];
std::atomic<bool> g_InUse{false};
std::mutex g_InstallMutex;

// The innermost region of this thread; initial-exec so that the handler reads it without
// calling into the dynamic loader.
__attribute__((tls_model("initial-exec"))) thread_local sigjmp_buf* t_Region = nullptr;

int slotOf(int sig) {
  for (int i = 0; i < kGuardedCount; ++i)
    if (kGuardedSignals[i] == sig) return i;
  return -1;
}

void guardSignal(int sig, siginfo_t* info, void* context);

bool isGuardHandler(const struct sigaction& sa) {
  return (sa.sa_flags & SA_SIGINFO) && sa.sa_sigaction == guardSignal;
}

// Passes a fault outside any region on to the previous handler. A default or ignored
// action is put back and the signal raised again: it arrives once this handler returns
// (it is blocked while the handler runs), and a fault from an instruction repeats anyway.
void passOn(int sig, siginfo_t* info, void* context) {
  const int slot = slotOf(sig);
  if (slot < 0) return;
  const struct sigaction& previous = g_Previous[slot];
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) {
      previous.sa_sigaction(sig, info, context);
      return;
    }
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
    return;
  }
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
}

void guardSignal(int sig, siginfo_t* info, void* context) {
  faultGuardEscape(sig);
  passOn(sig, info, context);
}

void install() {
  struct sigaction sa{};
  sa.sa_sigaction = guardSignal;
  // The thread's own signal stack when it has one, as the crash reporter's handler needs.
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < kGuardedCount; ++i) {
    struct sigaction current{};
    ::sigaction(kGuardedSignals[i], nullptr, &current);
    if (isGuardHandler(current)) continue;
    g_Previous[i] = current;
    ::sigaction(kGuardedSignals[i], &sa, nullptr);
  }
}

}  // namespace

void faultGuardEscape(int sig) {
  sigjmp_buf* region = t_Region;
  if (!region || slotOf(sig) < 0) return;
  t_Region = nullptr;
  siglongjmp(*region, sig);
}

void faultGuardRefresh() {
  if (!g_InUse.load()) return;
  std::lock_guard<std::mutex> lock(g_InstallMutex);
  install();
}

bool faultGuard(void (*fn)(void*), void* arg) {
  if (!g_InUse.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(g_InstallMutex);
    if (!g_InUse.load()) {
      install();
      g_InUse.store(true, std::memory_order_release);
    }
  }
  sigjmp_buf region;
  sigjmp_buf* const outer = t_Region;
  // The signal mask is saved too: the jump leaves the handler with the fault still blocked.
  if (sigsetjmp(region, 1) != 0) {
    t_Region = outer;
    return false;
  }
  t_Region = &region;
  fn(arg);
  t_Region = outer;
  return true;
}
