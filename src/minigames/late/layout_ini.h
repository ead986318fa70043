// Layout numbers of the late minigames' ini files.
#pragma once

// A screen coordinate or size of a layout file (default 0).
// Deviation: limited to the 16-bit range of screen positions so that sums of places, steps and sizes cannot overflow.
int lateIniCoord(const char* file, const char* section, const char* key);
