/*
 * Polls the host, testing for an abort only after its messages have run.
 */
#include "rules/driver/state.h"

#include "platform/platform.h"
#include "runtime/error.h"

namespace narrex {

void host_poll() {
  pump_messages();
  if (abort_test()) rule_abort();
}

}  // namespace narrex
