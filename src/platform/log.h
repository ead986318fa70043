// The text log gerr.log in the working folder, started afresh by each run.
#pragma once

#include <cstdio>

extern FILE* g_logFile;
extern int g_LogEnabled;

void logOpen();
int logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Closes the log (at exit, and by tests that start a new one).
void logClose();
