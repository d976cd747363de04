/*
 * Keeps two kinds of flag for the whole process: one error mark that code sets itself while the
 * guard is on, and one mark per signal that the handler sets. Switching the guard on or off also
 * catches or restores the floating-point signal.
 */
#include "audio/formats/fpe_guard.h"

#include <csignal>
#include <utility>

#include "platform/platform.h"

namespace narrex {
namespace {

struct Guard {
  // A switch, not a count: with nested guards, the end of the inner one would turn off the outer.
  bool on = false;
  bool error = false;
};
constinit Guard guard;

struct SignalFlag {
  int number;
  // A type that a signal handler may write while other code reads it.
  volatile std::sig_atomic_t caught = 0;
};
constinit SignalFlag signal_flags[] = {{SIGINT}, {SIGILL}, {SIGFPE}, {SIGSEGV}, {SIGTERM}, {SIGABRT}};

SignalFlag* flag_of(int number) {
  for (SignalFlag& flag : signal_flags) {
    if (flag.number == number) return &flag;
  }
  return nullptr;
}

void signal_flag_handler(int number) {
  if (SignalFlag* flag = flag_of(number)) flag->caught = 1;
  // Some systems drop a handler as they call it.
  platform::set_signal_handler(number, signal_flag_handler);
}

}  // namespace

bool fpe_guard_on() {
  guard.on = true;
  catch_signal(SIGFPE);
  // Clears an error left over from an earlier guarded stretch.
  return fpe_guard_error();
}

void fpe_guard_off() {
  guard.on = false;
  default_signal(SIGFPE);
}

bool fpe_guard_raise() {
  if (guard.on) guard.error = true;
  return guard.on;
}

bool fpe_guard_error() { return std::exchange(guard.error, false); }

bool fpe_guard_peek_error() { return guard.error; }

void catch_signal(int number) {
  take_signal_flag(number);
  platform::set_signal_handler(number, signal_flag_handler);
}

void default_signal(int number) { platform::restore_signal_handler(number); }

bool take_signal_flag(int number) {
  if (!peek_signal_flag(number)) return false;
  // The peek was true, so the number is in the table and the pointer is not null.
  flag_of(number)->caught = 0;
  return true;
}

bool peek_signal_flag(int number) {
  const SignalFlag* flag = flag_of(number);
  return flag && flag->caught;
}

}  // namespace narrex
