// Guarded regions: real faults raised inside one end the call, on any thread, as often as
// they come; faults outside every region still reach the handler installed before.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/fault.h"
#include "support/child_process.h"

namespace {

volatile int g_zero = 0;
volatile uintptr_t g_unmappedAddress = 16;  // a real fault, not a null pointer the checks catch first

// An integer division by zero that the undefined-behaviour checks leave to the processor.
[[gnu::noinline, gnu::no_sanitize("integer-divide-by-zero")]] int divideByZero() { return 7 / g_zero; }
void faultFpe() { g_zero = divideByZero(); }
void faultSegv() { *reinterpret_cast<volatile int*>(g_unmappedAddress) = 1; }
void faultIll() { __builtin_trap(); }

struct FaultCase {
  const char* label;
  void (*fault)();
};
const FaultCase kFaults[] = {{"arithmetic", faultFpe}, {"segmentation", faultSegv}, {"illegal", faultIll}};

TEST(FaultGuard, FaultsInsideARegionEndTheCallAndRegionsWorkAgainAfterwards) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.label);
    // Twice each: the first jump must leave the signal unblocked for the second.
    for (int round = 0; round < 2; ++round) {
      int reached = 0;
      EXPECT_FALSE(faultGuard([&] {
        reached = 1;
        c.fault();
        reached = 2;
      }));
      EXPECT_EQ(reached, 1);
    }
  }
  int ran = 0;
  EXPECT_TRUE(faultGuard([&] { ran = 1; }));
  EXPECT_EQ(ran, 1);
}

TEST(FaultGuard, AFaultEndsOnlyTheInnermostRegion) {
  bool inner = true, after = false;
  EXPECT_TRUE(faultGuard([&] {
    inner = faultGuard(faultFpe);
    after = true;
  }));
  EXPECT_FALSE(inner);
  EXPECT_TRUE(after);
  // The outer region is the thread's again: a fault now ends it.
  EXPECT_FALSE(faultGuard([&] {
    EXPECT_TRUE(faultGuard([] {}));
    faultFpe();
  }));
}

TEST(FaultGuard, EachThreadHasItsOwnRegion) {
  bool results[2] = {true, true};
  std::thread a([&] { results[0] = faultGuard(faultFpe); });
  std::thread b([&] { results[1] = faultGuard(faultSegv); });
  a.join();
  b.join();
  EXPECT_FALSE(results[0]);
  EXPECT_FALSE(results[1]);
}

// In a forked child: a handler of the child's own installed before the guard's still gets
// the faults raised outside every region, on the thread that used the guard and on another.
volatile sig_atomic_t g_guardedFaultRecovered = 0;
void previousHandler(int sig) { _exit(g_guardedFaultRecovered ? 100 + sig : 50); }

TEST(FaultGuard, FaultsOutsideEveryRegionReachThePreviousHandler) {
  const struct {
    const char* label;
    void (*fault)();
    int signal;
    bool otherThread;
  } cases[] = {
      {"arithmetic", faultFpe, SIGFPE, false},
      {"segmentation", faultSegv, SIGSEGV, false},
      {"arithmetic on another thread", faultFpe, SIGFPE, true},
      {"default action", faultFpe, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const int status = runInChild([&] {
      struct sigaction sa{};
      sa.sa_handler = c.signal ? previousHandler : SIG_DFL;
      sigemptyset(&sa.sa_mask);
      sigaction(SIGFPE, &sa, nullptr);
      sigaction(SIGSEGV, &sa, nullptr);
      faultGuardRefresh();  // when an earlier test already uses the guard in this process
      if (faultGuard(faultFpe)) _exit(3);
      g_guardedFaultRecovered = 1;
      if (c.otherThread) std::thread(c.fault).join();
      else c.fault();
    });
    ASSERT_NE(status, -1);
    if (c.signal) {
      ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
      EXPECT_EQ(WEXITSTATUS(status), 100 + c.signal);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
      EXPECT_EQ(WTERMSIG(status), SIGFPE);
    }
  }
}

}  // namespace
