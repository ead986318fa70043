/*
 * Opens gerr.log on first use and writes each formatted message to it. The file starts with a
 * header giving the build date and the run's local day:month:year and time. logClose lets a later
 * call open the file again.
 */
#include "platform/log.h"

#include <cstdarg>
#include <ctime>

#include "platform/file.h"
#include "platform/strings.h"

FILE* g_logFile = nullptr;
int g_LogEnabled = 0;

void logOpen() {
  if (g_logFile) return;
  g_logFile = fileOpen("gerr.log", 2);
  if (!g_logFile) return;
  char buf[4096];
  int n = strFormat(buf, sizeof buf, "------------------- Compilation data: %s time: %s -------------------\n",
                    __DATE__, __TIME__);
  // strFormat reports the untruncated length, so each write is capped at the buffer size minus its
  // terminator.
  fileWrite(g_logFile, buf, n < int(sizeof buf) ? n : int(sizeof buf) - 1);
  time_t now = time(nullptr);
  tm lt{};
  localtime_r(&now, &lt);
  n = strFormat(buf, sizeof buf, "------------------- Run data: %d:%d:%d time: %d:%d:%d -------------------\n",
                lt.tm_mday, lt.tm_mon + 1, lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec);
  fileWrite(g_logFile, buf, n < int(sizeof buf) ? n : int(sizeof buf) - 1);
}

int logPrintf(const char* format, ...) {
  logOpen();
  char buf[4096];
  va_list ap;
  va_start(ap, format);
  int n = strFormatV(buf, sizeof buf, format, ap);
  va_end(ap);
  if (n < 0) return 0;
  if (n > int(sizeof buf) - 1) n = int(sizeof buf) - 1;
  return fileWrite(g_logFile, buf, n);
}

void logClose() {
  if (!g_logFile) return;
  fileClose(g_logFile);
  g_logFile = nullptr;
}
