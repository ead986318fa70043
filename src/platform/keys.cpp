/*
 * Keeps a global list of named actions, each with up to two binding codes, and turns raw input
 * events into those codes. keyBindingSet maps an event through keyMapInputCode and gives the code
 * to one action, after taking it away from whichever binding held it. The list is stored as one
 * ini section per action with key1 and key2 entries, and display names are looked up in the [key]
 * section.
 */
#include "platform/keys.h"

#include <cstdlib>
#include <cstring>

#include "platform/ini.h"
#include "platform/strings.h"

CArray<KeyBinding> g_keyBindings;

// Mouse and joystick buttons get codes 129..135 with extra 15. Directions 58..61 get 136..139 with
// the low 15 bits of lParam as extra. Input 19 gives 255, and any other input takes bits 16..23 of
// lParam. For example, lParam 0x001E0005 in the default case gives code 30 and extra 12 + min(5,
// 3) = 15.
int keyMapInputCode(uint32_t lParam, int inputCode, int* extra) {
  int low = int(lParam & 0x7FFF);
  int repeatExtra = 12 + (low < 3 ? low : 3);
  int code;
  int ex;
  switch (inputCode) {
    case 1: code = 129; ex = 15; break;
    case 2: code = 130; ex = 15; break;
    case 4: code = 131; ex = 15; break;
    case 10: code = 132; ex = 15; break;
    case 11: code = 133; ex = 15; break;
    case 14: code = 134; ex = 15; break;
    case 15: code = 135; ex = 15; break;
    case 59: code = 136; ex = low; break;
    case 58: code = 137; ex = low; break;
    case 60: code = 138; ex = low; break;
    case 61: code = 139; ex = low; break;
    case 19: code = 255; ex = repeatExtra; break;
    default: code = int((lParam >> 16) & 0xFF); ex = repeatExtra; break;
  }
  if (extra) *extra = ex;
  return code;
}

const char* keyGetName(const char* file, int code) {
  char key[16];
  strFormat(key, sizeof key, "%d", code);
  return iniGetString(file, "key", key, "");
}

int keyBindingFind(const char* action) {
  for (int i = 0; i < g_keyBindings.size; ++i)
    if (StrCmpNoCase(g_keyBindings[i].action, action) == 0) return i;
  return -1;
}

int keyBindingFindByCode(int code) {
  for (int i = 0; i < g_keyBindings.size; ++i)
    if (g_keyBindings[i].key1 == code || g_keyBindings[i].key2 == code) return i;
  return -1;
}

void keyBindingAdd(const char* action, int key1, int key2) {
  // Takes the slot one past the last binding; the name is zero-filled, then cut to 15 characters.
  KeyBinding* b = g_keyBindings.At(g_keyBindings.size);
  std::memset(b->action, 0, sizeof b->action);
  strCopyN(b->action, action ? action : "", int(sizeof b->action));
  b->key1 = int16_t(key1);
  b->key2 = int16_t(key2);
}

int keyBindingGetNames(const char* file, const char* action, char* out1, char* out2) {
  int i = keyBindingFind(action);
  if (i < 0) return 1;
  const KeyBinding& b = g_keyBindings[i];
  if (out1) strCopyN(out1, keyGetName(file, b.key1), INI_RESULT_BYTES);
  // out2 is left untouched when the action has no second code.
  if (b.key2 && out2) strCopyN(out2, keyGetName(file, b.key2), INI_RESULT_BYTES);
  return 0;
}

int keyBindingSet(const char* action, int inputCode, uint32_t lParam) {
  int extra = 0;
  int code = keyMapInputCode(lParam, inputCode, &extra);
  if (code < 0) return 2;
  int self = keyBindingFind(action);
  int holder = keyBindingFindByCode(code);
  // A code bound to another action is cleared there first; rebinding an action to a code it
  // already holds changes nothing.
  if (holder >= 0) {
    if (holder == self) return 0;
    KeyBinding& h = g_keyBindings[holder];
    if (h.key1 == code) h.key1 = 0;
    if (h.key2 == code) h.key2 = 0;
  }
  if (self >= 0) {
    KeyBinding& b = g_keyBindings[self];
    // The new code becomes key1 and the old key1 moves to key2, so the previous key2 is dropped.
    b.key2 = b.key1;
    b.key1 = int16_t(code);
  } else {
    keyBindingAdd(action, code, 0);
  }
  return 0;
}

void keyBindingsLoad(const char* file) {
  g_keyBindings.Free();
  const int size = 32768;
  char* names = static_cast<char*>(std::calloc(size, 1));
  if (!names) return;
  iniGetSectionNames(file, names, size);
  for (const char* p = names; *p; p += std::strlen(p) + 1) {
    int k1 = iniGetInt(file, p, "key1", 0);
    int k2 = iniGetInt(file, p, "key2", 0);
    // Sections with both codes zero, such as [key], are skipped.
    if (k1 || k2) keyBindingAdd(p, k1, k2);
  }
  std::free(names);
}

void keyBindingsSave(const char* file) {
  for (int i = 0; i < g_keyBindings.size; ++i) {
    const KeyBinding& b = g_keyBindings[i];
    iniWriteInt(file, b.action, "key1", b.key1);
    iniWriteInt(file, b.action, "key2", b.key2);
  }
}
