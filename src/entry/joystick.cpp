/*
 * Reads a joystick and turns each change against the previous reading into key-down and key-up
 * messages sent straight to the window procedure through sysSendMessage. Init or OpenDevice picks
 * the device and stores an opening reading in m_info. Poll then reads the same device and
 * ProcessReading compares its button bits and stick zones with m_info before replacing it. While
 * no device opened, m_id stays -1 and Poll does nothing.
 */
#include "entry/joystick.h"

#include "host/host_joystick.h"
#include "host/host_window.h"
#include "entry/entry.h"

CJoystick g_Joystick;

namespace {

bool readDevice(int id, JoyInfo* out) {
  HostJoyReading r;
  if (!hostJoystickRead(id, &r)) return false;
  out->wXpos = r.x;
  out->wYpos = r.y;
  out->wZpos = r.z;
  out->wButtons = r.buttons;
  return true;
}

JoyCaps hostCaps() {
  JoyCaps c;
  c.wXmin = c.wYmin = c.wZmin = HOST_JOY_MIN;
  c.wXmax = c.wYmax = c.wZmax = HOST_JOY_MAX;
  c.wNumButtons = 4;
  return c;
}

// Zone of a position: below 0 low, 0 the centre zone, above 0 high.
int zone(uint32_t position, uint32_t centre) { return int32_t(position - centre) >> 5; }

}  // namespace

CJoystick::CJoystick() : m_id(-1), m_window(nullptr) {}

// Tries device 0 first and falls back to device 1; returns 0 when the host reports no joystick or
// neither read succeeds.
int CJoystick::Init(void* window) {
  m_window = window;
  if (hostJoystickCount() <= 0) return 0;
  // The opening reading is kept as the previous one, so the first poll sends only changes
  // (a centred stick no key-ups for keys never pressed).
  if (readDevice(0, &m_info)) {
    m_id = 0;
    m_caps = hostCaps();
    return 1;
  }
  return OpenDevice(1);
}

int CJoystick::OpenDevice(int id) {
  if (!readDevice(id, &m_info)) return 0;
  m_id = int8_t(id);
  m_caps = hostCaps();
  return 1;
}

void CJoystick::Poll() {
  if (m_id < 0) return;
  JoyInfo current;
  if (!readDevice(m_id, &current)) return;
  ProcessReading(current);
}

void CJoystick::ProcessReading(const JoyInfo& current) {
  // The half of the X range serves as the centre for both axes.
  uint32_t centre = (m_caps.wXmax - m_caps.wXmin) >> 1;
  SendButtonKey(1, 10, current);
  SendButtonKey(2, 11, current);
  SendButtonKey(4, 14, current);
  SendButtonKey(8, 15, current);
  SendAxisKeys(m_info.wXpos, current.wXpos, centre, 59, 58);
  SendAxisKeys(m_info.wYpos, current.wYpos, centre, 60, 61);
  // Stored last, because both senders compare against m_info as the previous reading.
  m_info = current;
}

void CJoystick::SendButtonKey(uint32_t bit, uint32_t key, const JoyInfo& current) {
  bool now = (current.wButtons & bit) != 0;
  bool before = (m_info.wButtons & bit) != 0;
  // Key messages from buttons always carry lParam 15.
  if (now && !before) sysSendMessage(m_window, WM_KEYDOWN, key, 15);
  if (!now && before) sysSendMessage(m_window, WM_KEYUP, key, 15);
}

void CJoystick::SendAxisKeys(uint32_t previous, uint32_t current, uint32_t centre, uint32_t lowKey,
                             uint32_t highKey) {
  // A zone is the offset from the centre shifted right by 5: centre + 40 gives 1 (high), centre +
  // 20 gives 0, centre - 40 gives -2 (low).
  int before = zone(previous, centre);
  int now = zone(current, centre);
  // Leaving a direction sends its key-up; a jump from one side straight to the other sends the new
  // side's key-down as well.
  if (before > 0) {
    if (now > 0) return;
    sysSendMessage(m_window, WM_KEYUP, highKey, 0);
    if (now < 0) sysSendMessage(m_window, WM_KEYDOWN, lowKey, 15);
  } else if (before < 0) {
    if (now < 0) return;
    sysSendMessage(m_window, WM_KEYUP, lowKey, 0);
    if (now > 0) sysSendMessage(m_window, WM_KEYDOWN, highKey, 15);
  } else {
    if (now < 0) sysSendMessage(m_window, WM_KEYDOWN, lowKey, 15);
    if (now > 0) sysSendMessage(m_window, WM_KEYDOWN, highKey, 15);
  }
}
