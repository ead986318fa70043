#include "platform/memory.h"

#include <cstdlib>

#include "platform/ini.h"

int g_dbgMemory = 0;

void dbgMemoryInit() { g_dbgMemory = iniGetInt("game.ini", "main", "dbgmemory", 0); }

// Both settings of the switch allocate from the ordinary heap; no tracker claims blocks.
void* memAlloc(size_t bytes) { return std::malloc(bytes ? bytes : 1); }

void memFree(void* block) { std::free(block); }
