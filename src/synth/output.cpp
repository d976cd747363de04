/*
 * Opens, pauses, stops and closes the one output stream, all through the shared DriverState. An
 * utterance ends in end_utterance(), which closes the output at once if nothing is queued and
 * otherwise leaves that to a timer. Calls that arrive while the driver is busy must not take the
 * output away, so a stop then only raises a flag.
 */
#include "synth/output.h"

#include "runtime/error.h"
#include "synth/output_state.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "RUNKLATT";
constexpr int kSampleBits = 16;
constexpr int kCloseTimerMs = 1000;
constexpr int kIdleMs = 2000;

std::string_view shown_name(std::string_view name) { return name == kAudioDeviceName ? "audio device" : name; }

bool report_incomplete(const SoundStream& stream) {
  return report_error(kTag, "Can't finish writing ", shown_name(stream.name()));
}

void close_timer_tick(platform::TimerId /*timer*/) {
  DriverState& driver = driver_state();
  if (!driver.output) return;
  if (driver.output->queued() > 0) {
    // Idle time counts from the last tick that saw queued sound. If that was at 5000 ms, the tick
    // at 7000 still leaves the output open, as 2000 is not more than kIdleMs, and the one at 8000
    // closes it.
    driver.last_activity_ms = platform::clock_ms();
  } else if (!driver.utterance && platform::clock_ms() - driver.last_activity_ms > kIdleMs) {
    close_output();
  }
}

bool start_close_timer() {
  platform::TimerId& timer = driver_state().close_timer;
  if (timer == platform::kNoTimer) timer = platform::set_timer(kCloseTimerMs, close_timer_tick);
  return timer != platform::kNoTimer;
}

}  // namespace

DriverState& driver_state() {
  static DriverState state;
  return state;
}

bool open_output(std::string_view name, int rate) {
  DriverState& driver = driver_state();
  auto stream = std::make_unique<SoundStream>(name);
  stream->set_rate(rate);
  stream->set_bits(kSampleBits);
  if (!stream->open_write()) return report_error(kTag, "Can't open ", shown_name(name), " for output");
  if (driver.paused) stream->pause(true);
  // Reached only after a successful opening, so a failure leaves the former output and its rate in
  // place.
  driver.output = std::move(stream);
  driver.requested_rate = rate;
  return true;
}

bool close_output() {
  DriverState& driver = driver_state();
  if (driver.close_timer != platform::kNoTimer) platform::kill_timer(driver.close_timer);
  driver.close_timer = platform::kNoTimer;
  driver.started = false;

  // Closing may wait and run the host's messages, which must find no output any more.
  const std::unique_ptr<SoundStream> stream = std::move(driver.output);
  if (!stream) return true;
  // Only the stream is released; driver.paused stays, and the next output starts paused.
  stream->pause(false);
  return stream->close() || report_incomplete(*stream);
}

bool end_utterance() {
  const BusyDriver busy;
  DriverState& driver = driver_state();
  driver.synthesiser.close();
  driver.started = false;
  driver.remaining_ms = 0;

  bool complete = true;
  if (driver.output) {
    complete = driver.output->finish() || report_incomplete(*driver.output);
    if (!complete) driver.output->close();  // its failure would only be the same again
    // Without a timer nothing would close the output later, so it is closed here, even with sound
    // queued. close_output() stands before `complete` so that an earlier failure cannot skip it.
    if (driver.output->queued() == 0 || !start_close_timer()) complete = close_output() && complete;
  }
  driver.last_activity_ms = platform::clock_ms();
  // Cleared after the steps above, because close_timer_tick() leaves the output alone while an
  // utterance is under way.
  driver.utterance = false;
  return complete;
}

bool output_playing() {
  const DriverState& driver = driver_state();
  return driver.output && (driver.utterance || driver.output->queued() > 0);
}

bool pause_output(bool paused) {
  DriverState& driver = driver_state();
  // A refusal by the device leaves the recorded state as it was. Without an output the state is
  // only recorded.
  if (driver.output && paused != driver.paused && !driver.output->pause(paused)) return false;
  driver.paused = paused;
  return true;
}

bool stop_output() {
  DriverState& driver = driver_state();
  if (driver.busy) {
    set_stop_flag(true);
    return true;
  }
  if (!driver.utterance && !driver.output) return false;
  if (driver.output) driver.output->stop();
  // The result is dropped: true means that there was something to stop, not that the output was
  // completed.
  driver.utterance ? end_utterance() : close_output();
  return true;
}

bool finish_output() { return !driver_state().utterance || end_utterance(); }

}  // namespace narrex
