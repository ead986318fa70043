/*
 * Holds the process-wide debug switch behind a getter and setter.
 */
#include "platform/sys.h"

namespace {
int g_debug = 0;
}

int sysIsDebug() { return g_debug; }
void sysSetDebug(int on) { g_debug = on; }
