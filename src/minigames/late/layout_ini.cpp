/*
 * Reads an integer from an ini file, clamped to -32768 .. 32767.
 */
#include "minigames/late/layout_ini.h"

#include "platform/ini.h"

int lateIniCoord(const char* file, const char* section, const char* key) {
  const int v = iniGetInt(file, section, key, 0);
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return v;
}
