// Named key bindings kept in an ini file, and the mapping from the game's input codes
// (keys, mouse buttons 1/2/4, joystick buttons 10/11/14/15, joystick directions 58..61)
// to binding codes.
#pragma once

#include <cstdint>

#include "platform/array.h"

struct KeyBinding {
  char action[16];
  int16_t key1;
  int16_t key2;  // 0 = none
};

extern CArray<KeyBinding> g_keyBindings;

int keyMapInputCode(uint32_t lParam, int inputCode, int* extra);
const char* keyGetName(const char* file, int code);
int keyBindingFind(const char* action);
int keyBindingFindByCode(int code);
void keyBindingAdd(const char* action, int key1, int key2);
int keyBindingGetNames(const char* file, const char* action, char* out1, char* out2);
int keyBindingSet(const char* action, int inputCode, uint32_t lParam);
void keyBindingsLoad(const char* file);
void keyBindingsSave(const char* file);
