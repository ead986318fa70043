#include "app/crash.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/fault.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/syswindow.h"

namespace {

// Everything the fault handler needs is prepared at install time: it runs on its own
// stack and uses only async-signal-safe calls (open, write, close, sigaction, raise), so a
// fault inside the allocator, the log or a stack overflow still leaves a report.
char g_DumpPath[1000] = {};
char g_Version[256] = {};
char g_Header[512] = {};  // "version=...\ntype=...\n"
size_t g_HeaderLength = 0;
char g_Message[512] = {};  // the text for the player, written to the error output
size_t g_MessageLength = 0;
int g_DumpType = 0;
CrashCallback g_Callback = nullptr;
volatile sig_atomic_t g_Handling = 0;

const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof kFaultSignals / sizeof *kFaultSignals;
struct sigaction g_Previous[kSignalCount];
bool g_Installed = false;

constexpr size_t kAltStackBytes = 256 * 1024;
alignas(16) char g_AltStack[kAltStackBytes];
stack_t g_PreviousAltStack{};

constexpr int kMaxFrames = 64;

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "";
  }
}

const char* signalReason(int sig) {
  switch (sig) {
    case SIGSEGV: return "segmentation fault";
    case SIGBUS: return "bus error";
    case SIGABRT: return "abort";
    case SIGFPE: return "arithmetic fault";
    case SIGILL: return "illegal instruction";
    default: return "";
  }
}

// ---- Async-signal-safe output ----

void put(int fd, const char* text, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, text, n);
    if (w <= 0) return;
    text += w;
    n -= size_t(w);
  }
}

void put(int fd, const char* text) { put(fd, text, std::strlen(text)); }

void putNumber(int fd, unsigned long long value, unsigned base) {
  char digits[32];
  int n = 0;
  do {
    digits[sizeof digits - 1 - n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value > 0 && n < int(sizeof digits));
  put(fd, digits + sizeof digits - n, size_t(n));
}

// Creates the first free report name (.0 to .9) as a new file; -1 when all are taken.
int createReport() {
  size_t n = std::strlen(g_DumpPath);
  if (n < 6) return -1;
  char& digit = g_DumpPath[n - 5];
  for (char d = '0'; d <= '9'; ++d) {
    digit = d;
    int fd = ::open(g_DumpPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
  }
  return -1;
}

// Writes the report: version, type, reason, the signal and its faulting address (none for
// a signal sent by a process, such as abort), and the backtrace of the calling thread.
// False when no file could be created.
bool writeReport(const char* reason, int sig, const siginfo_t* info) {
  int fd = createReport();
  if (fd < 0) return false;
  put(fd, g_Header, g_HeaderLength);
  put(fd, "reason=");
  put(fd, reason ? reason : "");
  put(fd, "\n");
  if (sig > 0) {
    put(fd, "signal=");
    putNumber(fd, unsigned(sig), 10);
    put(fd, " ");
    put(fd, signalName(sig));
    if (info && info->si_code > 0) {
      put(fd, "\naddress=0x");
      putNumber(fd, reinterpret_cast<uintptr_t>(info->si_addr), 16);
      put(fd, "\n");
    } else {
      put(fd, "\naddress=none\n");
    }
  }
  put(fd, "backtrace:\n");
  void* frames[kMaxFrames];
  int count = ::backtrace(frames, kMaxFrames);
  ::backtrace_symbols_fd(frames, count, fd);
  ::close(fd);
  return true;
}

void restoreDefaults() {
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int s : kFaultSignals) ::sigaction(s, &dfl, nullptr);
}

// The process's fault handler: writes the report once, tells the player on the error
// output, then ends the process with the same signal and its default action.
// Deviation: no message box at a crash, the message goes to the error output: a dialog is not safe in a fault handler.
void crashSignal(int sig, siginfo_t* info, void*) {
  // A fault inside a guarded decoder call is that call's to answer, whichever handler was
  // installed last.
  faultGuardEscape(sig);
  if (!g_Handling) {
    g_Handling = 1;
    if (writeReport(signalReason(sig), sig, info)) {
      put(STDERR_FILENO, "crash: report ");
      put(STDERR_FILENO, g_DumpPath);
      put(STDERR_FILENO, "\n");
    }
    put(STDERR_FILENO, g_Message, g_MessageLength);
  }
  restoreDefaults();
  // Delivered once the handler returns (the signal is blocked while it runs); a fault
  // from an instruction also repeats by itself.
  ::raise(sig);
}

}  // namespace

int crashInstall(const char* libraryFolder, const char* dumpFolder, const char* version, int type,
                 CrashCallback callback) {
  (void)libraryFolder;  // no dump library here: the report is written by the game itself
  if (g_Installed) crashReset();
  g_DumpType = (type >= 0 && type <= 2) ? type : 0;
  strCopyN(g_Version, version ? version : "", sizeof g_Version);
  strFormat(g_DumpPath, sizeof g_DumpPath, "%s/dump%s.0.dmp", dumpFolder ? dumpFolder : "", g_Version);
  int n = strFormat(g_Header, sizeof g_Header, "version=%s\ntype=%d\n", g_Version, g_DumpType);
  g_HeaderLength = n < 0 ? 0 : std::min(size_t(n), sizeof g_Header - 1);
  n = strFormat(g_Message, sizeof g_Message, "%s%s\n", CRASH_MESSAGE, CRASH_CONTACT);
  g_MessageLength = n < 0 ? 0 : std::min(size_t(n), sizeof g_Message - 1);
  g_Callback = callback;
  g_Handling = 0;

  // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
  void* frames[kMaxFrames];
  ::backtrace(frames, kMaxFrames);

  // A stack overflow leaves no stack for the handler: it runs on a stack of its own.
  stack_t alt{};
  alt.ss_sp = g_AltStack;
  alt.ss_size = kAltStackBytes;
  alt.ss_flags = 0;
  ::sigaltstack(&alt, &g_PreviousAltStack);

  struct sigaction sa{};
  sa.sa_sigaction = crashSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int s : kFaultSignals) sigaddset(&sa.sa_mask, s);  // one report, whatever follows
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kFaultSignals[i], &sa, &g_Previous[i]);
  g_Installed = true;
  return 1;
}

int crashWriteDump(const char* what) {
  if (!g_DumpPath[0]) return 0;
  bool ok = writeReport(what, 0, nullptr);
  if (!ok) return 0;
  logPrintf("crash: report %s written\n", g_DumpPath);
  if (g_Callback) g_Callback(g_DumpPath);
  return 1;
}

void crashOnDump(const char* path) {
  std::string msg = std::string(CRASH_MESSAGE) + CRASH_CONTACT;
  sysMessageBox(msg.c_str(), nullptr, 0x10);
  if (iniGetInt("game.ini", "test", "crash", 0) == 1)
    logPrintf("crash: no mail system; please send %s to %s\n", path ? path : "", CRASH_CONTACT);
}

const char* gameGetVersion() {
  return iniGetString("data/version.ini", "version", "version", "");
}

const char* crashDumpPath() {
  return g_DumpPath;
}

int crashDumpType() {
  return g_DumpType;
}

void crashReset() {
  if (g_Installed) {
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kFaultSignals[i], &g_Previous[i], nullptr);
    ::sigaltstack(&g_PreviousAltStack, nullptr);
    g_Installed = false;
    faultGuardRefresh();  // the handlers given back may be older than the guard's
  }
  g_DumpPath[0] = 0;
  g_Version[0] = 0;
  g_Header[0] = 0;
  g_HeaderLength = 0;
  g_DumpType = 0;
  g_Callback = nullptr;
}
