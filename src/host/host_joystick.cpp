/*
 * Reads joysticks for the game in two fixed slots, where a slot's index is also the SDL device
 * index it opens. Each read starts the subsystem if needed, refreshes SDL's joystick state,
 * reopens a slot whose device was unplugged, and reports a game controller through its standard
 * mapping or a plain joystick through its first axes and buttons. A virtual device lets tests feed
 * readings through the same path.
 */
#include "host/host_joystick.h"

#include <SDL.h>

namespace {

constexpr int kMaxDevices = 2;

struct Device {
  SDL_Joystick* joystick = nullptr;
  SDL_GameController* controller = nullptr;
};

bool g_inited = false;
Device g_devices[kMaxDevices];
int g_virtualIndex = -1;
SDL_Joystick* g_virtual = nullptr;

bool init() {
  if (g_inited) return true;
  // Readings are taken whether or not the window has the focus; the game decides when to poll.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
  g_inited = true;
  return true;
}

// -32768..32767 becomes 0..65535.
uint32_t scaleAxis(Sint16 v) { return uint32_t(int32_t(v) + 32768); }

void close(Device& d) {
  // Closing a controller also closes the joystick it was opened with, so only one close is made.
  if (d.controller) SDL_GameControllerClose(d.controller);
  else if (d.joystick) SDL_JoystickClose(d.joystick);
  d = Device{};
}

bool open(int index, Device& d) {
  if (d.joystick) {
    if (SDL_JoystickGetAttached(d.joystick) == SDL_TRUE) return true;
    close(d);  // unplugged: a device plugged in again is opened anew
  }
  if (index >= SDL_NumJoysticks()) return false;
  // A device SDL maps as a game controller is opened as one; when that fails it is opened as a
  // plain joystick.
  if (SDL_IsGameController(index)) {
    d.controller = SDL_GameControllerOpen(index);
    if (d.controller) d.joystick = SDL_GameControllerGetJoystick(d.controller);
  }
  if (!d.joystick) d.joystick = SDL_JoystickOpen(index);
  return d.joystick != nullptr;
}

}  // namespace

int hostJoystickCount() {
  if (!init()) return 0;
  int n = SDL_NumJoysticks();
  return n < 0 ? 0 : n;
}

bool hostJoystickRead(int index, HostJoyReading* out) {
  if (index < 0 || index >= kMaxDevices || !init()) return false;
  // Refreshes the state of all opened joysticks before this read.
  SDL_JoystickUpdate();
  Device& d = g_devices[index];
  if (!open(index, d)) return false;
  HostJoyReading r;
  if (d.controller) {
    // A game controller: left stick, the right trigger as the third axis, A B X Y as buttons.
    SDL_GameController* c = d.controller;
    r.x = scaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    r.y = scaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    r.z = scaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    const SDL_GameControllerButton order[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    for (int i = 0; i < 4; ++i)
      if (SDL_GameControllerGetButton(c, order[i])) r.buttons |= 1u << i;
  } else {
    SDL_Joystick* j = d.joystick;
    int axes = SDL_JoystickNumAxes(j);
    // A missing axis reads as centre 32768; for example -32768, 0 and 32767 become 0, 32768 and
    // 65535.
    r.x = axes > 0 ? scaleAxis(SDL_JoystickGetAxis(j, 0)) : 32768;
    r.y = axes > 1 ? scaleAxis(SDL_JoystickGetAxis(j, 1)) : 32768;
    r.z = axes > 2 ? scaleAxis(SDL_JoystickGetAxis(j, 2)) : 32768;
    int buttons = SDL_JoystickNumButtons(j);
    // Buttons past the 32nd have no bit.
    for (int i = 0; i < buttons && i < 32; ++i)
      if (SDL_JoystickGetButton(j, i)) r.buttons |= 1u << i;
  }
  // A null out still reports whether the device answers.
  if (out) *out = r;
  return true;
}

void hostJoystickShutdown() {
  // Detaching also closes every slot, so no device stays open past the subsystem's end.
  hostJoystickDetachVirtual();
  if (g_inited) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  g_inited = false;
}

int hostJoystickAttachVirtual() {
  if (!init()) return -1;
  // A repeated attach returns the same device index without adding a second device.
  if (g_virtualIndex >= 0) return g_virtualIndex;
  g_virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 0);
  if (g_virtualIndex >= 0) g_virtual = SDL_JoystickOpen(g_virtualIndex);
  return g_virtualIndex;
}

void hostJoystickSetVirtual(int16_t x, int16_t y, int16_t z, uint32_t buttons) {
  if (!g_virtual) return;
  SDL_JoystickSetVirtualAxis(g_virtual, 0, x);
  SDL_JoystickSetVirtualAxis(g_virtual, 1, y);
  SDL_JoystickSetVirtualAxis(g_virtual, 2, z);
  // Only bits 0 to 3 of buttons are used; the update makes the new values visible to the next
  // read.
  for (int i = 0; i < 4; ++i) SDL_JoystickSetVirtualButton(g_virtual, i, (buttons >> i) & 1u ? 1 : 0);
  SDL_JoystickUpdate();
}

void hostJoystickDetachVirtual() {
  // The slots are closed first, as one of them may hold the virtual device opened by its index.
  for (Device& d : g_devices) close(d);
  if (g_virtual) SDL_JoystickClose(g_virtual);
  g_virtual = nullptr;
  if (g_virtualIndex >= 0) SDL_JoystickDetachVirtual(g_virtualIndex);
  g_virtualIndex = -1;
}
