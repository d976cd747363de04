// All that the engine needs of the operating system. Each system has a folder of its own behind this header.
#pragma once

#include <cstdint>

namespace narrex::platform {

// Milliseconds on a steady clock.
std::int64_t clock_ms();

// Runs every message and timer that waits for the host's thread; false when there was none.
bool dispatch_messages();

}  // namespace narrex::platform

namespace narrex {

// Lets the host's messages run in the middle of long work, and returns the stop flag, through which they end it.
bool pump_messages();
void set_stop_flag(bool raised);

}  // namespace narrex
