/*
 * Turns parameter vectors into samples and delivers them to one of three kinds of output. open()
 * settles the real sample rate before it creates the renderer; frame() then renders, applies the
 * volume, tracks the peak and writes. A renderer exists only between open() and close(), and
 * frame() takes its absence as a failure. Failures pass through fail(), so the caller's callback
 * decides what the failing call returns.
 */
#include "synth/synthesiser.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "synth/formant/frame_renderer.h"

namespace narrex {
namespace {

constexpr std::string_view kIdentity = "Halvern-Klatt";
constexpr std::string_view kOutOfMemory = "Not enough memory";
constexpr std::string_view kWriteFailed = "Couldn't write output";

// Some 25 minutes at 11025 Hz. No memory is asked for a frame that is longer still.
constexpr int kLongestFrame = 1 << 24;

// The duration is rounded before the length is cut, so 5 ms at 8000 Hz are 39 samples.
int frame_length(float ms, const SynthConfig& config) {
  // The float nearest to 0.005 lies just below it, which makes slightly less than 40 samples at
  // 8000 Hz. At 11025 Hz, 5 ms are 55.125 samples, cut to 55.
  const double seconds = single(ms * 0.001 * config.st);
  return whole_part(seconds * config.sr);
}

Sample peak_of(Samples frame) {
  Sample peak = 0;
  for (const Sample sample : frame) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace

Synthesiser::Synthesiser() = default;
Synthesiser::~Synthesiser() = default;

void Synthesiser::set_config(const SynthConfig& config) {
  // The renderer was made from the old settings, so it must go; frame() fails until the next
  // open().
  close();
  config_ = config;
}

bool Synthesiser::open() {
  close();
  if (!register_sound_formats()) return abandon_open("Can't open sound library");
  if (std::holds_alternative<OwnAudioDevice>(config_.output) && !open_own_stream()) {
    return abandon_open("Can't open audio device");
  }
  if (const SoundStream* stream = output_stream()) {
    config_.sr = single(stream->rate());
    config_.sample_bits = stream->bits();
  }
  peak_ = 0;

  if (config_.parallel) return abandon_open("Not compiled for Parallel Processing");
  // A rate of 0 is refused here when the frames go to a function, as no stream has replaced it by
  // a real one.
  if (const int rate = whole_part(config_.sr); rate < 1) {
    return abandon_open("Sample rate of " + std::to_string(rate) + " not valid");
  }
  // Reported only: unlike the failures above, this does not abandon the opening.
  if (config_.nf > kMaxFormants) fail("Formant loop-unrolling limits formant count to 5");

  renderer_.reset(new (std::nothrow) FrameRenderer(config_));
  if (!renderer_) return abandon_open(kOutOfMemory);
  // Loaded once and kept through close(), so later openings do not read the file again.
  if (!volume_) volume_ = Volume::from_file();
  return true;
}

bool Synthesiser::frame(const ParamVector& params) {
  if (!renderer_) return fail(kWriteFailed);
  const int length = frame_length(params[Param::ui], config_);
  // A frame too short to hold a sample succeeds and writes nothing.
  if (length < 1) return true;
  if (length > kLongestFrame) return fail(kOutOfMemory);

  Samples samples;
  try {
    samples = config_.source_only ? renderer_->render_source_only(params, static_cast<std::size_t>(length))
                                  : renderer_->render_frame(params, static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return fail(kOutOfMemory);
  }
  volume_->apply(samples);
  // Measured after the volume, so that the peak is that of the samples written.
  peak_ = std::max(peak_, peak_of(samples));
  return write_output_frame(samples) || fail(kWriteFailed);
}

void Synthesiser::close() {
  // A stream that belongs to the caller is left open.
  own_stream_.close();
  renderer_.reset();
}

bool Synthesiser::fail(std::string_view message) const {
  // Without a callback this is false. With one that returns true, the failing call reports success
  // and its caller goes on.
  return config_.on_error && config_.on_error(kIdentity, message);
}

bool Synthesiser::abandon_open(std::string_view message) {
  close();
  return fail(message);
}

bool Synthesiser::open_own_stream() {
  own_stream_.set_name(kAudioDeviceName);
  own_stream_.set_rate(whole_part(config_.sr));
  own_stream_.set_bits(config_.sample_bits);
  return own_stream_.open_write();
}

// Null when the frames go to a function.
SoundStream* Synthesiser::output_stream() {
  if (std::holds_alternative<OwnAudioDevice>(config_.output)) return &own_stream_;
  SoundStream* const* stream = std::get_if<SoundStream*>(&config_.output);
  return stream ? *stream : nullptr;
}

bool Synthesiser::write_output_frame(Samples frame) {
  // Below full scale the maximum handed over is full scale itself, so a quiet sound does not count
  // as a loud one.
  if (SoundStream* stream = output_stream()) {
    // Once the sound has passed full scale, its peak is full scale for the rest of the utterance.
    return stream->write({.zero = 0, .max = std::max(kPcm16Range.max, peak_)}, frame);
  }
  // A null function, or a null stream in the settings, ends up as false, which frame() reports as
  // a failed write.
  const FrameFunction* function = std::get_if<FrameFunction>(&config_.output);
  return function && *function && (*function)(frame);
}

}  // namespace narrex
