/*
 * Installs handlers with std::signal and keeps, for each signal number, the one that the first
 * successful call replaced. Later calls leave that entry alone; restoring puts it back and empties
 * the entry, so the next set saves afresh.
 */
#include <csignal>
#include <optional>

#include "platform/platform.h"

namespace narrex::platform {
namespace {

// Optional, because SIG_DFL is itself a null pointer and must still count as saved.
constinit std::optional<SignalHandler> host_handlers[NSIG];

bool is_signal(int number) { return number > 0 && number < NSIG; }

}  // namespace

void set_signal_handler(int number, SignalHandler handler) {
  if (!is_signal(number)) return;
  const SignalHandler previous = std::signal(number, handler);
  if (previous != SIG_ERR && !host_handlers[number]) host_handlers[number] = previous;
}

void restore_signal_handler(int number) {
  if (!is_signal(number) || !host_handlers[number]) return;
  std::signal(number, *host_handlers[number]);
  host_handlers[number].reset();
}

}  // namespace narrex::platform
