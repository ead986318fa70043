// Process-wide switches read by the core services.
#pragma once

// [main] "debug" of the working folder's game.ini (set by the program entry): ini reads
// bypass the cache so edited files take effect at once.
int sysIsDebug();
void sysSetDebug(int on);
