// Deviation: a crash writes a small text report, not a memory dump, and sends no mail.
// The opt-in crash reporter for testers (game.ini [test] "crash" above 0). Here a crash writes
// a small report file (not a memory dump) into the user folder, named like the dumps were:
// "dump" + version + "." + digit + ".dmp", at most ten per version.
#pragma once

using CrashCallback = void (*)(const char* path);

// Remembers the dump folder, version, type and callback, prepares the report's texts and
// handles the process's faults (segmentation fault, bus error, abort, arithmetic fault,
// illegal instruction) on a stack of its own; 1 when installed. A fault writes the report
// (version, type, signal, faulting address and backtrace) with async-signal-safe calls
// only, writes the player's message to the error output instead of calling the callback
// (a message box is not safe inside a fault), and ends the process with the same signal.
// Deviation: at a fault the player's message goes to the error output, not a message box (not safe in a fault).
int crashInstall(const char* libraryFolder, const char* dumpFolder, const char* version, int type,
                 CrashCallback callback);
// Writes a report with the given reason (plus the version, the dump type and a backtrace)
// to the first free name (.0 to .9), then calls the callback with the path. Answers
// whether the file was written.
int crashWriteDump(const char* what);
// The report callback: tells the player, and for [test] "crash" = 1 notes that the report
// would be mailed (there is no mail system here).
void crashOnDump(const char* path);
// data/version.ini [version] "version" (empty by default).
const char* gameGetVersion();

// Installed state, for the shell and the tests; crashReset uninstalls (the previous
// handlers and signal stack come back).
const char* crashDumpPath();
int crashDumpType();
void crashReset();

constexpr const char* CRASH_MESSAGE =
    "If you see this message there is an error in the game. Please contact our support team: ";
constexpr const char* CRASH_CONTACT = "support@casual-sample.invalid";
