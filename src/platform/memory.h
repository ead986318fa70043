// Allocation wrappers behind the debug-memory switch ([main] "dbgmemory").
#pragma once

#include <cstddef>

extern int g_dbgMemory;

void dbgMemoryInit();
void* memAlloc(size_t bytes);
void memFree(void* block);
