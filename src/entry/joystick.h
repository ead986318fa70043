// The joystick, read once per idle pass and turned into key messages to the game window:
// buttons become keys 10, 11, 14, 15 and the stick directions keys 59/58 (X low/high) and
// 60/61 (Y low/high).
#pragma once

#include <cstdint>

// One reading: unsigned positions and the button bits.
struct JoyInfo {
  uint32_t wXpos = 0, wYpos = 0, wZpos = 0;
  uint32_t wButtons = 0;
};

// The device's ranges.
struct JoyCaps {
  uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0, wZmin = 0, wZmax = 0;
  uint32_t wNumButtons = 0;
};

class CJoystick {
 public:
  CJoystick();

  int Init(void* window);
  int OpenDevice(int id);
  int IsPresent() const { return m_id >= 0; }
  void Poll();
  // The key messages of one reading against the previous one (Poll without the read).
  void ProcessReading(const JoyInfo& current);

  int8_t m_id;
  JoyInfo m_info;  // the previous reading
  JoyCaps m_caps;
  void* m_window;

 private:
  void SendButtonKey(uint32_t bit, uint32_t key, const JoyInfo& current);
  void SendAxisKeys(uint32_t previous, uint32_t current, uint32_t centre, uint32_t lowKey, uint32_t highKey);
};

extern CJoystick g_Joystick;
