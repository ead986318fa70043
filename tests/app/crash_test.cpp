// The crash reporter: the dump type from [test] "crash", the report file names per version,
// their rotation through .0 to .9, and the reports that real faults leave.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/crash.h"
#include "entry_fixture.h"
#include "platform/fault.h"
#include "support/child_process.h"

namespace {

class CrashTest : public ::testing::Test {
 protected:
  void TearDown() override { crashReset(); }
  TempDir dir;
};

TEST_F(CrashTest, TypesOutsideZeroToTwoCountAsZero) {
  const int types[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (const auto& t : types) {
    ASSERT_EQ(crashInstall("dump", dir.path().c_str(), "1.02", t[0], nullptr), 1);
    EXPECT_EQ(crashDumpType(), t[1]);
  }
}

TEST_F(CrashTest, ReportsRotateThroughTenNamesPerVersion) {
  crashInstall("dump", dir.path().c_str(), "1.02", 1, nullptr);
  writeFile(dir.file("dump1.02.0.dmp"), "old");
  ASSERT_EQ(crashWriteDump("test"), 1);
  EXPECT_TRUE(pathExists(dir.file("dump1.02.1.dmp")));
  EXPECT_EQ(readFile(dir.file("dump1.02.0.dmp")), "old");
  for (int i = 2; i <= 9; ++i) ASSERT_EQ(crashWriteDump("test"), 1);
  EXPECT_EQ(crashWriteDump("test"), 0);  // all ten names taken
}

TEST_F(CrashTest, EmptyVersionGivesDumpDotZero) {
  static std::string reported;
  crashInstall("dump", dir.path().c_str(), "", 0, [](const char* p) { reported = p; });
  ASSERT_EQ(crashWriteDump("why"), 1);
  EXPECT_EQ(reported, dir.file("dump.0.dmp"));
  EXPECT_NE(readFile(dir.file("dump.0.dmp")).find("reason=why"), std::string::npos);
}

// Faults raised in a forked child: each leaves a report with the signal, the faulting
// address, the version and a backtrace, and the child still ends with its own signal.
int g_depth = 0;
[[gnu::noinline]] int overflowStack(int n) {
  volatile char pad[1024];
  pad[0] = char(n);
  if (++g_depth < 0) return 0;  // never: the stack runs out first
  return overflowStack(n + 1) + pad[0];
}

// A store to an unmapped low address: a real fault (not a null pointer, which the
// undefined-behaviour checks of the test build would catch first).
volatile uintptr_t g_unmapped = 16;
void faultSegv() { *reinterpret_cast<volatile int*>(g_unmapped) = 1; }
void faultAbort() { std::abort(); }
void faultOverflow() { g_depth = overflowStack(0); }

TEST_F(CrashTest, FaultsInAChildWriteAFullReportAndEndWithTheirSignal) {
  struct Case {
    const char* label;
    void (*fault)();
    int signal;
    const char* signalLine;
    const char* addressLine;
  } cases[] = {
      {"segfault", faultSegv, SIGSEGV, "reason=segmentation fault\nsignal=11 SIGSEGV", "\naddress=0x10\n"},
      {"abort", faultAbort, SIGABRT, "signal=6 SIGABRT", "\naddress=none\n"},  // sent, not a fault
      {"stack overflow", faultOverflow, SIGSEGV, "signal=11 SIGSEGV", "\naddress=0x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string sub = dir.file(c.label);
    makeDirs(sub);
    const int status = runInChild([&] {
      if (freopen("/dev/null", "w", stderr) == nullptr) _exit(3);
      crashInstall("dump", sub.c_str(), "3.1", 2, nullptr);
      c.fault();
    });
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    std::string report = readFile(sub + "/dump3.1.0.dmp");
    EXPECT_NE(report.find("version=3.1\ntype=2\n"), std::string::npos) << report;
    EXPECT_NE(report.find(c.signalLine), std::string::npos) << report;
    EXPECT_NE(report.find(c.addressLine), std::string::npos) << report;
    size_t trace = report.find("\nbacktrace:\n");
    ASSERT_NE(trace, std::string::npos) << report;
    EXPECT_GT(report.size(), trace + 20) << "no frames after the backtrace line";
    EXPECT_FALSE(pathExists(sub + "/dump3.1.1.dmp"));  // one report per crash
  }
}

// An integer division by zero that the undefined-behaviour checks leave to the processor.
volatile int g_zero = 0;
[[gnu::noinline, gnu::no_sanitize("integer-divide-by-zero")]] int divideByZero() { return 7 / g_zero; }
void faultFpe() { g_zero = divideByZero(); }

// Whichever of the guard and the reporter handles faults first: a fault inside a guarded
// region ends that region without a report, and one outside still writes the report and
// ends the child with its signal.
TEST_F(CrashTest, GuardedFaultsAreRecoveredAndOthersStillReported) {
  for (bool guardFirst : {false, true}) {
    SCOPED_TRACE(guardFirst ? "guard installed first" : "reporter installed first");
    std::string sub = dir.file(guardFirst ? "guard-first" : "reporter-first");
    makeDirs(sub);
    const int status = runInChild([&] {
      if (freopen("/dev/null", "w", stderr) == nullptr) _exit(3);
      if (guardFirst && !faultGuard([] {})) _exit(4);
      crashInstall("dump", sub.c_str(), "4", 0, nullptr);
      for (int i = 0; i < 2; ++i)
        if (faultGuard(faultFpe)) _exit(5);
      if (pathExists(sub + "/dump4.0.dmp")) _exit(6);
      faultFpe();
    });
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGFPE);
    std::string report = readFile(sub + "/dump4.0.dmp");
    EXPECT_NE(report.find("reason=arithmetic fault\nsignal=8 SIGFPE"), std::string::npos) << report;
    EXPECT_FALSE(pathExists(sub + "/dump4.1.dmp"));
  }
}

TEST_F(CrashTest, ResetGivesBackThePreviousHandler) {
  struct sigaction before{};
  sigaction(SIGSEGV, nullptr, &before);
  crashInstall("dump", dir.path().c_str(), "1", 0, nullptr);
  crashReset();
  struct sigaction after{};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
}

TEST_F(EntryTest, CrashSevenInstallsTheReporterWithDumpTypeZero) {
  makeDirs(dir.file("data"));
  writeFile(dir.file("data/version.ini"), "[version]\nversion=2.5\n");
  std::string ini = "[main]\nname=Entry Test\nxs=800\nys=600\n[test]\ncrash=7\n";
  ASSERT_EQ(start(ini), 1);
  EXPECT_EQ(crashDumpType(), 0);
  EXPECT_EQ(std::string(crashDumpPath()), dir.file("xdg") + "/Entry Test/dump2.5.0.dmp");
  crashReset();
}

TEST_F(EntryTest, CrashZeroInstallsNothing) {
  crashReset();
  ASSERT_EQ(start(gameIni()), 1);
  EXPECT_EQ(std::string(crashDumpPath()), "");
}

}  // namespace
