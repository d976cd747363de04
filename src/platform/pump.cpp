/*
 * Dispatches the host's messages, then reads a stop flag that stays raised until set_stop_flag
 * lowers it.
 */
#include "platform/platform.h"

namespace narrex {
namespace {

bool stop_flag = false;

}  // namespace

bool pump_messages() {
  platform::dispatch_messages();
  return stop_flag;
}

void set_stop_flag(bool raised) { stop_flag = raised; }

bool stop_flag_raised() { return stop_flag; }

}  // namespace narrex
