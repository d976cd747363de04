// Keeps arithmetic on numbers from a file from ending the host's process: while the guard is on, the floating-point
// exception signal is only noted, and errors can be recorded in a sticky flag.
#pragma once

namespace narrex {

// Returns the sticky flag and clears it.
bool fpe_guard_on();
// Gives the signal back to the host.
void fpe_guard_off();
// Records an error; false, and nothing is recorded, when the guard is off.
bool fpe_guard_raise();
// Returns the sticky flag and clears it.
bool fpe_guard_error();
bool fpe_guard_peek_error();

class ScopedFpeGuard {
 public:
  ScopedFpeGuard() { fpe_guard_on(); }
  ScopedFpeGuard(const ScopedFpeGuard&) = delete;
  ScopedFpeGuard& operator=(const ScopedFpeGuard&) = delete;
  ~ScopedFpeGuard() { fpe_guard_off(); }
};

// The signal catcher. Each of the six signals of standard C has a flag that says whether it has arrived.

// Clears the signal's flag, and from now on has the signal do nothing but set it.
void catch_signal(int number);
// Gives the signal the handling that it had before it was caught.
void default_signal(int number);
// Returns the flag and clears it.
bool take_signal_flag(int number);
bool peek_signal_flag(int number);

}  // namespace narrex
