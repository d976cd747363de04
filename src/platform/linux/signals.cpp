#include <signal.h>

#include <optional>

#include "platform/platform.h"

namespace narrex::platform {
namespace {

// The whole action is kept: signal() would lose the host's flags and mask.
constinit std::optional<struct sigaction> host_actions[NSIG];

bool is_signal(int number) { return number > 0 && number < NSIG; }

}  // namespace

void set_signal_handler(int number, SignalHandler handler) {
  struct sigaction ours = {};
  ours.sa_handler = handler;
  struct sigaction previous;
  if (!is_signal(number) || sigaction(number, &ours, &previous) != 0) return;
  if (!host_actions[number]) host_actions[number] = previous;
}

void restore_signal_handler(int number) {
  if (!is_signal(number) || !host_actions[number]) return;
  sigaction(number, &*host_actions[number], nullptr);
  host_actions[number].reset();
}

}  // namespace narrex::platform
