// Guarded regions: a call into code that may fault on damaged input (the system's decoders)
// runs inside one, and a hardware fault raised by the calling thread while it is inside
// (arithmetic fault, segmentation fault, bus error, illegal instruction) ends the call
// instead of the process. Faults anywhere else go on to the handler that was installed
// before the guard's (the crash reporter, the sanitizers, or the default action).
#pragma once

// Deviation: a fault inside a system decoder ends that call (the sound fails with a log line), not the game.
// Runs fn(arg) inside a guarded region of the calling thread; false when a fault ended it.
// The jump out of a fault skips whatever fn had not finished, destructors included: fn must
// hold nothing that needs cleaning up, and the state it was changing must not be used again.
// Regions nest (a fault ends the innermost). Installs the guard's handler on first use.
bool faultGuard(void (*fn)(void*), void* arg);

template <class F>
bool faultGuard(F&& f) {
  auto call = [&f] { f(); };
  return faultGuard([](void* p) { (*static_cast<decltype(call)*>(p))(); }, &call);
}

// For another fault handler: when the calling thread is inside a guarded region, leaves it
// as the guard's own handler does (does not return); otherwise returns. Async-signal-safe.
void faultGuardEscape(int sig);

// For code that replaced or restored the fault handlers: puts the guard's handler back in
// front of the current ones when the guard is in use (nothing otherwise).
void faultGuardRefresh();
