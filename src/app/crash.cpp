#include "app/crash.h"

#include <csignal>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/syswindow.h"

namespace {
char g_DumpPath[1000] = {};
char g_Version[256] = {};
int g_DumpType = 0;
CrashCallback g_Callback = nullptr;
const int kFaultSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL};

// The process's fault handler: writes the report once, then lets the fault end the process.
void crashSignal(int sig) {
  for (int s : kFaultSignals) std::signal(s, SIG_DFL);
  crashWriteDump(sig == SIGSEGV ? "segmentation fault" : sig == SIGABRT ? "abort" : sig == SIGFPE ? "arithmetic fault"
                                                                                                 : "illegal instruction");
  std::raise(sig);
}
}  // namespace

int crashInstall(const char* libraryFolder, const char* dumpFolder, const char* version, int type,
                 CrashCallback callback) {
  (void)libraryFolder;  // no dump library here: the report is written by the game itself
  g_DumpType = (type >= 0 && type <= 2) ? type : 0;
  strCopyN(g_Version, version ? version : "", sizeof g_Version);
  strFormat(g_DumpPath, sizeof g_DumpPath, "%s/dump%s.0.dmp", dumpFolder ? dumpFolder : "", g_Version);
  g_Callback = callback;
  for (int s : kFaultSignals) std::signal(s, crashSignal);
  return 1;
}

int crashWriteDump(const char* what) {
  if (!g_DumpPath[0]) return 0;
  size_t n = std::strlen(g_DumpPath);
  if (n < 6) return 0;
  // The digit of the ".N.dmp" part: the first name that does not exist yet is used.
  char& digit = g_DumpPath[n - 5];
  bool found = false;
  for (char d = '0'; d <= '9'; ++d) {
    digit = d;
    if (!fileExists(g_DumpPath)) {
      found = true;
      break;
    }
  }
  if (!found) return 0;
  std::string text = "version=" + std::string(g_Version) + "\ntype=" + std::to_string(g_DumpType) + "\nreason=" +
                     (what ? what : "") + "\n";
  bool ok = fileWriteAll(g_DumpPath, text.data(), int(text.size())) != 0;
  logPrintf("crash: report %s %s\n", g_DumpPath, ok ? "written" : "could not be written");
  if (g_Callback) g_Callback(g_DumpPath);
  return ok ? 1 : 0;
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
  for (int s : kFaultSignals) std::signal(s, SIG_DFL);
  g_DumpPath[0] = 0;
  g_Version[0] = 0;
  g_DumpType = 0;
  g_Callback = nullptr;
}
