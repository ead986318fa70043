/*
 * Design-file reading on top of the shared binary cursor, using the design file's four error texts
 * and nesting limit. String fields are either copied into owned names or skipped. ExpectEnd treats
 * trailing bytes as damage. designReportError sends a problem to the log and to a message box.
 */
#include "world/design_io.h"

#include "platform/log.h"
#include "platform/strings.h"
#include "platform/syswindow.h"
#include "world/names.h"

namespace {

const BinReadTexts kDesignTexts = {"the file ends inside a field", "a string is longer than the bytes left",
                                   "a record count is larger than the bytes left can hold",
                                   "records are nested too deeply"};

}  // namespace

CDesignReader::CDesignReader(const unsigned char* data, int size, const char* fileName)
    : CBinReader(data, size, kDesignTexts, DESIGN_MAX_NESTING), fileName_(fileName ? fileName : "") {}

char* CDesignReader::ReadString() {
  const char* bytes;
  int n;
  // A failed read gives null, so an earlier failure makes every later string null.
  if (!ReadStringBytes(bytes, n)) return nullptr;
  return nameDupN(bytes, n);
}

void CDesignReader::SkipString() {
  const char* bytes;
  int n;
  ReadStringBytes(bytes, n);
}

void CDesignReader::ExpectEnd() {
  // Checked only when no earlier read failed, so the first problem stays the one reported.
  if (Ok() && Left() > 0) Fail("bytes are left after the last record");
}

void designReportError(const char* fileName, int offset, const char* what) {
  // The log line depends on g_LogEnabled, but the message box is shown every time.
  if (g_LogEnabled) logPrintf("ERROR: design file %s is damaged at offset %d: %s\n", fileName, offset, what);
  char text[512];
  strFormat(text, sizeof text, "%s\n%s (offset %d)", fileName, what, offset);
  sysMessageBox(text, "Design file error", SYS_MB_OK | SYS_MB_ICONERROR);
}
