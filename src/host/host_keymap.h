// The keyboard table of the host: SDL scan codes to virtual-key codes and the keyboard's
// own scan codes that key messages carry.
#pragma once

#include <cstdint>

struct HostKeyInfo {
  uint32_t vk;     // virtual-key code; 0 for keys the game never sees
  uint32_t scan;   // keyboard scan code (bits 16-23 of lParam)
  bool extended;   // extended key (bit 24 of lParam)
};

// Fills info for an SDL scan code; false for keys without a virtual-key code.
bool hostKeyInfo(int sdlScancode, HostKeyInfo* info);
