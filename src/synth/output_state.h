// The one output stream and the synthesiser that writes to it. Private to the driver and the output's life cycle.
//
// The stream stays open from one stretch to the next. A file is closed when its utterance ends; the device plays on,
// and a timer closes it once it has been idle for a while.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "synth/synthesiser.h"

namespace narrex {

struct DriverState {
  std::unique_ptr<SoundStream> output;
  int requested_rate = 0;  // what the output was opened for; it may have another
  Synthesiser synthesiser;
  bool started = false;    // the synthesiser is open for the present settings and output
  bool utterance = false;  // from the first stretch of an utterance to its end
  bool busy = false;       // the driver is at work, and the host can only call in through the message pump
  bool paused = false;
  int remaining_ms = 0;  // of what was announced for the utterance
  platform::TimerId close_timer = platform::kNoTimer;
  std::int64_t last_activity_ms = 0;
};
DriverState& driver_state();

class BusyDriver {
 public:
  BusyDriver() : was_busy_(driver_state().busy) { driver_state().busy = true; }
  ~BusyDriver() { driver_state().busy = was_busy_; }
  BusyDriver(const BusyDriver&) = delete;
  BusyDriver& operator=(const BusyDriver&) = delete;

 private:
  bool was_busy_;
};

// These report a failure.
bool open_output(std::string_view name, int rate);
bool close_output();
bool end_utterance();

}  // namespace narrex
