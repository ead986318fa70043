// Calls of the installed world services with their defaults when a service is absent.
#pragma once

#include "world/world_services.h"

// Inline wrappers that call a g_WorldServices hook only when it is installed, returning 0 or null
// otherwise, so world code can call them without checking each hook. The effect wrappers also skip
// a null effect and return 0 for it.
inline void wsPushScreen(int screen) {
  if (g_WorldServices.pushScreen) g_WorldServices.pushScreen(screen);
}
inline int wsHasCursor() {
  return g_WorldServices.hasCursor ? g_WorldServices.hasCursor() : 0;
}
inline void wsSetCursor(const char* name) {
  if (g_WorldServices.setCursor) g_WorldServices.setCursor(name);
}
inline void wsSetCursorMarks(const char* name, int left, int top, int right, int bottom) {
  if (g_WorldServices.setCursorMarks) g_WorldServices.setCursorMarks(name, left, top, right, bottom);
}
inline int wsTipShown() {
  return g_WorldServices.tipShown ? g_WorldServices.tipShown() : 0;
}
inline const char* wsTipName() {
  return g_WorldServices.tipName ? g_WorldServices.tipName() : nullptr;
}
inline int wsUpdateEffect(CEffect* e, float dt) {
  return (e && g_WorldServices.updateEffect) ? g_WorldServices.updateEffect(e, dt) : 0;
}
inline void wsDrawEffect(CEffect* e, float alpha) {
  if (e && g_WorldServices.drawEffect) g_WorldServices.drawEffect(e, alpha);
}
