/*
 * Turns a stretch of the time stream into sound, on the audio device or in a numbered file, and
 * can write a trace beside it. A request is checked, its parameter overrides are gathered, and
 * runklatt then readies the output and the synthesiser before it runs the frames. Output,
 * synthesiser and the count of announced time still to come live in the shared driver state, so
 * one utterance can be spread over several calls.
 */
#include "synth/driver.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/braid/braid.h"
#include "runtime/error.h"
#include "synth/frame_loop.h"
#include "synth/output_state.h"
#include "synth/track_sampler.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "RUNKLATT";
constexpr int kDefaultFrameMs = 5;

std::string numbered_file(int number, std::string_view extension) { return concat("braid", number, ".", extension); }

// Converting a double beyond the range of int is undefined, hence the clamp. The fraction is
// dropped, so 0.4 ms counts as nothing.
int whole_ms(double ms) { return static_cast<int>(std::clamp(ms, -1e9, 1e9)); }

bool set_up_once() {
  static bool done = false;
  if (done) return true;
  if (!register_sound_formats()) return report_error(kTag, "Can't open sound library");
  if (std::atexit([] { close_output(); }) != 0) return report_error(kTag, "Can't register cleanup function");
  // Set after both steps have succeeded, so a failed set-up is tried again and the exit handler is
  // registered once.
  done = true;
  return true;
}

SynthConfig config_for(const SynthesisVoice& voice) {
  SynthConfig config{.sr = static_cast<float>(voice.sample_rate),
                     .sample_bits = 16,
                     .gv = static_cast<float>(voice.gv),
                     .gh = static_cast<float>(voice.gh),
                     .gf = static_cast<float>(voice.gf),
                     .go = static_cast<float>(voice.go),
                     .on_error = [](std::string_view who, std::string_view what) { return report_error(who, what); }};
  // A count of 0 leaves the number of formants at the default of SynthConfig.
  if (voice.formant_count != 0) config.nf = voice.formant_count;
  return config;
}

// The rate is not among them: it belongs to the output.
bool same_settings(const SynthConfig& a, const SynthConfig& b) {
  return a.nf == b.nf && a.go == b.go && a.gh == b.gh && a.gf == b.gf && a.gv == b.gv;
}

// A file keeps the rate that it began with, for opening it again would empty it.
bool output_suits(std::string_view name, int rate) {
  const DriverState& driver = driver_state();
  return driver.output && driver.output->name() == name && (driver.requested_rate == rate || name != kAudioDeviceName);
}

bool prepare_output(std::string_view name, const SynthesisVoice& voice, Trace& trace) {
  DriverState& driver = driver_state();
  SynthConfig config = config_for(voice);
  if (!output_suits(name, voice.sample_rate)) {
    if (!close_output() || !open_output(name, voice.sample_rate)) return false;
    trace.write_settings(config);
  }
  // A started synthesiser with equal settings is not opened again, so consecutive calls carry on
  // with the same one.
  if (driver.started && same_settings(config, driver.synthesiser.config())) return true;
  config.output = driver.output.get();
  driver.synthesiser.set_config(config);
  driver.started = driver.synthesiser.open();
  return driver.started;
}

void announce(int total_ms, int held_back_ms, int rate) {
  // 250 ms at a rate of 16000 gives 4000 samples. The wide type is needed because a billion ms at
  // that rate is 16 billion samples.
  const auto samples = [rate](int ms) { return static_cast<std::int64_t>(ms * 0.001 * rate); };
  driver_state().remaining_ms = total_ms;
  driver_state().output->expect(samples(total_ms), samples(held_back_ms));
}

bool runklatt(std::string_view name, const SynthesisRequest& request, const ParamVector& params, Trace& trace) {
  const BusyDriver busy;
  DriverState& driver = driver_state();
  const auto [from, to] = request.stretch;
  if (!set_up_once()) return false;
  driver.utterance = true;  // even by a call that turns out to have nothing to say
  if (!from.in(Stream::Ms) || !to.in(Stream::Ms)) {
    return report_error(kTag, "Sync marks ", absolute_sync(from), " and/or ", absolute_sync(to),
                        " not defined in time stream");
  }
  const int ms = sum_durations(request.stretch);
  const int expected_ms = whole_ms(request.expected_ms);
  if (ms == 0 && expected_ms == 0) return false;  // nothing to say and nothing to announce, so nothing was done

  if (!prepare_output(name, request.voice, trace)) return false;
  // The output must be ready by now, since announce uses it. The larger figure is taken so that
  // the announcement covers this stretch: 800 ms to play against 500 expected announces 800.
  if (expected_ms != 0) announce(std::max(ms, expected_ms), whole_ms(request.held_back_ms), request.voice.sample_rate);

  const int frame_ms = request.voice.frame_ms > 0 ? request.voice.frame_ms : kDefaultFrameMs;
  // A call with an expected length but no stretch to play makes the announcement alone and counts
  // as success.
  const bool sound = ms == 0 || synth_frames(from, ms, frame_ms, params, driver.synthesiser, trace);

  const bool stopped = pump_messages();
  if (stopped) driver.output->stop();
  // After an announcement of 1000 ms, a call of 400 leaves 600 and the utterance stays open; a
  // further 700 brings the count to 0, not below, and ends it unless more follows.
  driver.remaining_ms = std::max(driver.remaining_ms - ms, 0);
  // end_utterance stands before the test of the sound, so the utterance is closed even when the
  // frames failed.
  if (stopped || (driver.remaining_ms == 0 && !request.more_follows)) return end_utterance() && sound;
  return sound;
}

}  // namespace

bool klatt_synthesize(const SynthesisRequest& request) {
  const int selector = request.selector;
  if (selector != 0 && !selects_file(selector) && !selects_trace(selector)) return false;

  Trace trace;
  // The trace number is the selector less 1000, so 1003 would give braid3.par.
  const std::string trace_name = selects_trace(selector) ? numbered_file(selector - 1000, "par") : "";
  if (selects_trace(selector) && !trace.open(trace_name)) {
    return report_error(kTag, "Can't open ", trace_name, " for output");
  }

  ParamVector params;
  for (const auto [number, value] : request.voice.overrides) {
    if (number < 0) return false;  // the trace is closed, empty
    const std::optional<Param> param = param_numbered(number);
    if (!param) return report_error(kTag, "No synthesiser parameter has the number ", number);
    params[*param] = static_cast<float>(value);
  }
  // A selector that asks for a trace and not for a file still plays on the audio device.
  const std::string name = selects_file(selector) ? numbered_file(selector, "wav") : std::string(kAudioDeviceName);
  const bool done = runklatt(name, request, params, trace);
  // Closing comes first, so the trace is finished even after a failed synthesis, and a failure to
  // close makes the whole call fail.
  return (trace.close() || report_error(kTag, "Can't finish writing ", trace_name)) && done;
}

bool play_synth_file(int number) {
  // These numbers count as success, with nothing played.
  if (number == 0 || number > 999) return true;
  const std::string name = numbered_file(number, "wav");
  // The formats are registered here too, since a file may be played before anything has been
  // synthesised.
  return (register_sound_formats() && play_sound_file(name)) ||
         report_error("TOQRN", "Couldn't play sound file ", name);
}

int stretch_duration(Stream stream, Span span) {
  // An end outside the stream gives 0, which the caller can't tell from a stretch without
  // duration.
  return span.left.in(stream) && span.right.in(stream) ? sum_durations(span, stream) : 0;
}

}  // namespace narrex
