// The window's input as window messages: SDL events are translated into the messages and
// wParam/lParam packing of a desktop message loop, queued behind posted messages.
#include <cstring>

#include "host/host_internal.h"
#include "host/host_keymap.h"
#include "host/host_window.h"

namespace {

// x goes in the low 16 bits and y in the high 16 bits, each as a signed 16-bit value: (-1, 2)
// packs to 0x0002FFFF.
uint32_t pack(int x, int y) { return uint32_t(uint16_t(int16_t(x))) | uint32_t(uint16_t(int16_t(y))) << 16; }

bool held(SDL_Scancode a, SDL_Scancode b) {
  const HostWindowState& s = hostState();
  return s.scancodeDown[a] || s.scancodeDown[b];
}

bool altHeld() { return held(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT); }
bool ctrlHeld() { return held(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL); }
bool shiftHeld() { return held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT); }

// wParam of mouse messages: buttons and modifier keys held.
uint32_t mouseKeys() {
  uint32_t k = hostState().buttons;
  if (shiftHeld()) k |= MK_SHIFT;
  if (ctrlHeld()) k |= MK_CONTROL;
  return k;
}

void push(uint32_t message, uint32_t wParam, uint32_t lParam) {
  hostState().input.push_back(HostMessage{message, wParam, lParam});
}

void translateKey(const SDL_KeyboardEvent& k, bool down) {
  HostKeyInfo info;
  SDL_Scancode sc = k.keysym.scancode;
  // Scancodes out of range or without an entry in the key table produce no message.
  if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES || !hostKeyInfo(sc, &info)) return;
  HostWindowState& s = hostState();
  uint32_t vk = info.vk;
  // Letters follow the keyboard layout where it has Latin letters.
  if (k.keysym.sym >= 'a' && k.keysym.sym <= 'z') vk = uint32_t(k.keysym.sym - 'a' + 'A');
  // A key release always reports the key as previously down; a press counts as a repeat when SDL
  // marks it so or when the key is already held.
  bool wasDown = down ? (k.repeat != 0 || s.scancodeDown[sc]) : true;
  // The state is set before the modifiers are read and cleared after, so pressing or releasing Alt
  // itself counts as Alt held and yields a system key message.
  if (down) s.scancodeDown[sc] = true;
  bool alt = altHeld();
  bool ctrl = ctrlHeld();
  if (!down) s.scancodeDown[sc] = false;
  // Keys pressed with Alt (not AltGr, which comes with Ctrl) and F10 are system keys.
  bool sys = (alt && !ctrl) || vk == VK_F10;
  uint32_t message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  uint32_t lParam = keyLParam(info.scan, info.extended, alt && !ctrl, wasDown, !down);
  push(message, vk, lParam);
  // Keys whose character is a control code type it, as the message loop's translation does.
  if (down && !sys && (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE))
    push(WM_CHAR, vk == VK_BACK ? 8u : vk == VK_TAB ? 9u : vk == VK_RETURN ? 13u : 27u, lParam);
}

void translateButton(const SDL_MouseButtonEvent& b, bool down) {
  HostWindowState& s = hostState();
  uint32_t bit, downMsg, upMsg, dblMsg;
  switch (b.button) {
    case SDL_BUTTON_LEFT: bit = MK_LBUTTON; downMsg = WM_LBUTTONDOWN; upMsg = WM_LBUTTONUP; dblMsg = WM_LBUTTONDBLCLK; break;
    case SDL_BUTTON_RIGHT: bit = MK_RBUTTON; downMsg = WM_RBUTTONDOWN; upMsg = WM_RBUTTONUP; dblMsg = WM_RBUTTONDBLCLK; break;
    case SDL_BUTTON_MIDDLE: bit = MK_MBUTTON; downMsg = WM_MBUTTONDOWN; upMsg = WM_MBUTTONUP; dblMsg = WM_MBUTTONDBLCLK; break;
    default: return;
  }
  s.pointerX = b.x;
  s.pointerY = b.y;
  hostWindowToScreen(b.x, b.y, &s.mouseX, &s.mouseY);
  if (down) s.buttons |= bit; else s.buttons &= ~bit;
  // Even click counts give double-click messages and odd ones plain presses, so clicks 2 and 4 are
  // double-clicks while 3 is a press.
  uint32_t message = !down ? upMsg : (b.clicks >= 2 && b.clicks % 2 == 0) ? dblMsg : downMsg;
  // The mouse position is stored in screen coordinates as converted by hostWindowToScreen, while
  // pointerX and pointerY keep window pixels for followPointer.
  push(message, mouseKeys(), pack(s.mouseX, s.mouseY));
}

void translateWindow(const SDL_WindowEvent& w) {
  HostWindowState& s = hostState();
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: push(WM_ACTIVATEAPP, 1, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys and buttons held while the focus leaves are released without messages.
      std::memset(s.scancodeDown, 0, sizeof s.scancodeDown);
      s.buttons = 0;
      push(WM_ACTIVATEAPP, 0, 0);
      break;
    case SDL_WINDOWEVENT_MINIMIZED: push(WM_SIZE, SIZE_MINIMIZED, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED: push(WM_SIZE, SIZE_MAXIMIZED, pack(s.logicalW, s.logicalH)); break;
    case SDL_WINDOWEVENT_RESTORED: push(WM_SIZE, SIZE_RESTORED, pack(s.logicalW, s.logicalH)); break;
    case SDL_WINDOWEVENT_CLOSE: push(WM_CLOSE, 0, 0); break;
    // The window's contents were lost (uncovered, resized by the system): draw them again.
    case SDL_WINDOWEVENT_EXPOSED: push(WM_PAINT, 0, 0); break;
    // Entering the window is reported as a hit test at the last known mouse position.
    case SDL_WINDOWEVENT_ENTER: push(WM_NCHITTEST, 0, pack(s.mouseX, s.mouseY)); break;
    case SDL_WINDOWEVENT_LEAVE:
      // The pointer's window position is marked unknown, so followPointer does nothing until the
      // pointer moves again.
      s.pointerX = s.pointerY = -1;
      push(WM_NCMOUSEMOVE, 0, pack(s.mouseX, s.mouseY));
      break;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // wParam 16 is passed as the colour depth of the new display.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: push(WM_DISPLAYCHANGE, 16, 0); break;
#endif
    default: break;
  }
}

// A positive timeout waits up to that many milliseconds; zero or less only polls. An event that is
// read is translated at once into the input queue.
bool pumpOne(int timeoutMs) {
  SDL_Event e;
  int got = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e);
  if (!got) return false;
  hostTranslateEvent(e);
  return true;
}

Uint32 windowId() { return hostState().window ? SDL_GetWindowID(hostState().window) : 0; }

// Injected events are dropped while video is not initialised.
void pushSdl(SDL_Event& e) {
  if (hostState().videoInited) SDL_PushEvent(&e);
}

// A move of the pointer to (x, y) in window pixels.
SDL_Event motionEvent(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId();
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// After the screen moved and changed scale under a pointer that stayed put, a move at the
// pointer's place tells the game what is under it now, as nothing else would until it moves.
// It comes after the input from before the change, whose places are out of date: the X
// server's answer follows the events it sent before, which are taken in first.
void followPointer() {
  HostWindowState& s = hostState();
  if (!s.followPointer) return;
  s.followPointer = false;
  // hostX11Pointer may replace the stored place with the live pointer. When it does, SDL events
  // already pending are translated first, so their messages come before the move.
  int x = s.pointerX, y = s.pointerY;
  if (hostX11Pointer(&x, &y)) {
    while (pumpOne(0)) {
    }
  }
  // A pointer outside the client area produces no move.
  if (x < 0 || y < 0 || x >= s.clientW || y >= s.clientH) return;
  SDL_Event e = motionEvent(x, y);
  hostTranslateEvent(e);
}

}  // namespace

void hostResetInput() {
  HostWindowState& s = hostState();
  std::memset(s.scancodeDown, 0, sizeof s.scancodeDown);
  s.buttons = 0;
  s.mouseX = s.mouseY = 0;
  s.pointerX = s.pointerY = -1;
  s.followPointer = false;
}

void hostTranslateEvent(const SDL_Event& e) {
  HostWindowState& s = hostState();
  switch (e.type) {
    case SDL_KEYDOWN: translateKey(e.key, true); break;
    case SDL_KEYUP: translateKey(e.key, false); break;
    case SDL_TEXTINPUT: {
      char text[64];
      // Each byte of the text's single-byte code page form becomes one WM_CHAR with lParam 1.
      int n = hostUtf8ToCp1251(e.text.text, text, sizeof text);
      for (int i = 0; i < n; ++i) push(WM_CHAR, uint32_t(uint8_t(text[i])), 1);
      break;
    }
    case SDL_MOUSEMOTION:
      s.pointerX = e.motion.x;
      s.pointerY = e.motion.y;
      hostWindowToScreen(e.motion.x, e.motion.y, &s.mouseX, &s.mouseY);
      push(WM_MOUSEMOVE, mouseKeys(), pack(s.mouseX, s.mouseY));
      break;
    case SDL_MOUSEBUTTONDOWN: translateButton(e.button, true); break;
    case SDL_MOUSEBUTTONUP: translateButton(e.button, false); break;
    case SDL_MOUSEWHEEL: {
      // Flipped wheels have their sign inverted. One notch up gives WHEEL_DELTA in the high word
      // as a signed 16-bit value, and the button and modifier bits go in the low word.
      int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches == 0) break;
      uint32_t delta = uint32_t(uint16_t(int16_t(notches * WHEEL_DELTA)));
      push(WM_MOUSEWHEEL, delta << 16 | (mouseKeys() & 0xFFFF), pack(s.mouseX, s.mouseY));
      break;
    }
    case SDL_WINDOWEVENT:
      // Window events of other windows are ignored, unless no window exists yet.
      if (!s.window || e.window.windowID == SDL_GetWindowID(s.window)) translateWindow(e.window);
      break;
    case SDL_QUIT: push(WM_CLOSE, 0, 0); break;
    default: break;
  }
}

// Posted messages always go before input. Input is refilled from SDL only when empty, and a
// pending pointer follow-up is produced only when nothing else is queued.
bool hostPeekMessage(HostMessage* out) {
  HostWindowState& s = hostState();
  if (!s.posted.empty()) {
    if (out) *out = s.posted.front();
    s.posted.pop_front();
    return true;
  }
  if (s.input.empty() && s.videoInited) {
    while (s.input.empty() && pumpOne(0)) {
    }
  }
  if (s.input.empty()) followPointer();
  if (s.input.empty()) return false;
  if (out) *out = s.input.front();
  s.input.pop_front();
  return true;
}

// SDL events are drained into the queue first, then key, character, button and wheel messages are
// removed. Mouse moves and window messages stay.
void hostDropPendingInput() {
  HostWindowState& s = hostState();
  if (s.videoInited) {
    while (pumpOne(0)) {
    }
  }
  std::erase_if(s.input, [](const HostMessage& m) {
    switch (m.message) {
      case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_IME_CHAR:
      case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: case WM_MOUSEWHEEL:
        return true;
      default:
        return false;
    }
  });
}

// Returns at once while anything is queued or a pointer follow-up is pending, because the next
// peek would return it. Otherwise it waits for one event, at least 1 ms.
void hostWaitMessage(int timeoutMs) {
  HostWindowState& s = hostState();
  if (!s.posted.empty() || !s.input.empty() || !s.videoInited || s.followPointer) return;
  pumpOne(timeoutMs > 0 ? timeoutMs : 1);
}

void hostPostMessage(uint32_t message, uint32_t wParam, uint32_t lParam) {
  hostState().posted.push_back(HostMessage{message, wParam, lParam});
}

void hostInjectMouseMove(int x, int y) {
  SDL_Event e = motionEvent(x, y);
  pushSdl(e);
}

void hostInjectMouseButton(int button, bool down, int x, int y, int clicks) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId();
  e.button.button = uint8_t(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = uint8_t(clicks);
  e.button.x = x;
  e.button.y = y;
  pushSdl(e);
}

void hostInjectWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = windowId();
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  pushSdl(e);
}

// Key names are looked up by SDL's scancode names; an unknown name injects nothing and returns
// false.
bool hostInjectKey(const char* key, bool down, bool repeat) {
  SDL_Scancode sc = SDL_GetScancodeFromName(key ? key : "");
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  pushSdl(e);
  return true;
}

void hostInjectText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = windowId();
  // Longer text is cut to fit SDL's text field.
  SDL_strlcpy(e.text.text, utf8 ? utf8 : "", sizeof e.text.text);
  pushSdl(e);
}

namespace {
void pushWindowEvent(Uint8 ev) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId();
  e.window.event = ev;
  pushSdl(e);
}
}  // namespace

void hostInjectFocus(bool gained) { pushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST); }

void hostInjectMinimized(bool minimized) {
  pushWindowEvent(minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

void hostInjectCloseRequest() { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }
