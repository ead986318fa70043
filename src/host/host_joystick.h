// Raw joystick readings for the game's joystick poll: positions scaled to unsigned 0..65535
// (centre 32768) and button bits (bit 0 the first button).
#pragma once

#include <cstdint>

struct HostJoyReading {
  uint32_t x = 0, y = 0, z = 0;
  uint32_t buttons = 0;
};

constexpr uint32_t HOST_JOY_MIN = 0;
constexpr uint32_t HOST_JOY_MAX = 65535;

// Number of joystick devices attached (starts the joystick subsystem on first use).
int hostJoystickCount();
// Reads device index (opening it on first use); false when it does not answer.
bool hostJoystickRead(int index, HostJoyReading* out);
// Closes the opened devices and the joystick subsystem.
void hostJoystickShutdown();

// Tests: a virtual device with three axes and four buttons, and its state.
int hostJoystickAttachVirtual();
void hostJoystickSetVirtual(int16_t x, int16_t y, int16_t z, uint32_t buttons);
void hostJoystickDetachVirtual();
