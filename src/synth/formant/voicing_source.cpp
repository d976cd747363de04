/*
 * Makes the voiced sound period by period, as a state machine that the end of a frame may
 * interrupt anywhere. generate() takes in the frame's parameters through update(), then lets the
 * delay, open and closed phases fill the frame in turn, filtering and listing each piece.
 * start_period() turns the latest parameters into the lengths and the pulse of one period, and the
 * phases work from those. The fraction of a sample left in position_ carries over to the next
 * period.
 */
#include "synth/formant/voicing_source.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace narrex {
namespace {

constexpr float kInitialF0 = 1500;

// A period lasts at least a sample, and no more samples than single precision can count.
constexpr float kMostCycles = 1;
// This makes ten million samples, below the 2^24 = 16777216 up to which a float holds every whole
// number, so adding 1 to position_ still moves it.
constexpr float kFewestCycles = 1e-7F;

// An open phase shorter than this has no sample in it.
constexpr float kShortestPulse = 0.5F;

float cycles_per_sample(float f0, float sample_period) { return single(f0 * 0.1 * sample_period); }

// With fl at 25 each of the three sines swings the pitch by 0.5 percent, so together they reach
// 1.5 percent at most.
float flutter_depth(float fl, float cycles) { return single(0.0002 * fl * cycles); }

float fraction_of(float percent) { return percent > 0 ? single(std::min(percent, 100.0F) * 0.01) : 0; }

std::size_t sample_count(int samples) { return static_cast<std::size_t>(std::max(samples, 0)); }

}  // namespace

VoicingSource::VoicingSource(float rate, float gain_db)
    : sample_period_(1 / rate),
      gain_db_(std::trunc(gain_db)),
      tilt_filter_(whole_part(rate)),
      base_cycles_(cycles_per_sample(kInitialF0, sample_period_)),
      flutter_depth_(flutter_depth(fl_, base_cycles_)) {}

void VoicingSource::generate(const ParamVector& params, Samples frame, SegmentList& segments) {
  segments.clear();
  if (!update(params)) {
    segments.push_back({Glottis::open, frame.size()});
    tilt_filter_.ring_out(frame);
    return;
  }

  if (state_ == State::between_periods) start_period();
  while (true) {
    const Segment segment = next_segment(frame);
    if (segment.length != 0) segments.push_back(segment);
    // Filtered piece by piece, because start_period() may set another tilt, which must not reach
    // the samples of the period before.
    tilt_filter_.filter(frame.first(segment.length));
    frame = frame.subspan(segment.length);
    if (frame.empty()) return;
    if (state_ == State::between_periods && base_cycles_ != 0 && amplitude_ != 0) start_period();
  }
}

// False when the frame has no voicing: none is asked for, and the last period is over.
bool VoicingSource::update(const ParamVector& params) {
  using enum Param;
  const float pitch = params[f0] > 0 ? params[f0] : 0;
  // Only a finished period can end the voicing. One still in progress runs on with its old pulse,
  // even when this frame asks for no amplitude.
  if (state_ == State::between_periods && (params[av] == 0 || pitch == 0)) {
    position_ = 0;
    second_of_pair_ = false;
    return false;
  }

  base_cycles_ = cycles_per_sample(pitch, sample_period_);
  if (params[av] != av_) {
    av_ = params[av];
    amplitude_ = av_ == 0 ? 0 : single(db_to_gain(av_ + gain_db_) / double{kGainUnit});
  }
  // The depth is fixed in Hz at the pitch that the voice had when its flutter last changed.
  if (params[fl] != fl_) {
    fl_ = params[fl];
    flutter_depth_ = flutter_depth(fl_, base_cycles_);
  }
  open_fraction_ = fraction_of(params[oq]);
  diplophonia_ = fraction_of(params[di]);
  tilt_ = std::clamp(whole_part(params[tl]), 0, kMaxTilt);
  return true;
}

// Three slow sines that do not line up for ten seconds pass for a random wobble.
float VoicingSource::fluttered_cycles() const {
  if (flutter_depth_ == 0) return base_cycles_;
  const auto wave = [this](double hz) { return std::sin(2 * std::numbers::pi * hz * flutter_clock_); };
  const float cycles = single(base_cycles_ + flutter_depth_ * (wave(4.7) + wave(7.1) + wave(12.7)));
  return cycles > 0 ? cycles : base_cycles_;
}

void VoicingSource::start_period() {
  period_length_ = 1 / std::clamp(fluttered_cycles(), kFewestCycles, kMostCycles);
  open_length_ = period_length_ * open_fraction_;
  // The lower limit keeps the divisions below finite when the open quotient is 0.
  const double pulse_length = std::max(open_length_, kShortestPulse);
  float slope = single(amplitude_ * 3546.0 / pulse_length / 256);
  state_ = State::open;

  // Diplophonia, as in a creaky voice: every other pulse comes late and weak.
  if (diplophonia_ != 0 && second_of_pair_) {
    slope = single((1.0 - diplophonia_) * slope);
    delay_left_ = single((double{period_length_} - open_length_) * diplophonia_);
    // Delay and shortened period add up to the old length: with 100 samples, 60 of them open, and
    // 25 percent, the delay is 10 and the period 90.
    period_length_ -= delay_left_;
    state_ = State::delay;
  }
  second_of_pair_ = !second_of_pair_;

  // The pulse is 2st - 3st^2/Te for a slope s. It crosses zero at two thirds of Te and would reach
  // -s * Te at the end; since s was divided by Te, that last value does not depend on the open
  // quotient.
  linear_term_ = 2 * slope;
  square_term_ = single(3.0 * slope / pulse_length);
  tilt_filter_.set_tilt(tilt_);
}

Segment VoicingSource::next_segment(Samples rest) {
  switch (state_) {
    case State::delay: return {Glottis::closed, run_delay(rest.size())};
    case State::open: return {Glottis::open, run_open_phase(rest)};
    case State::closed: return {Glottis::closed, run_closed_phase(rest.size())};
    case State::between_periods: break;
  }
  return {Glottis::closed, rest.size()};  // the voicing has ended within this frame
}

std::size_t VoicingSource::run_delay(std::size_t room) {
  const std::size_t needed = sample_count(whole_part(delay_left_));
  const std::size_t length = std::min(needed, room);
  delay_left_ -= static_cast<float>(length);
  advance_clock(length);
  if (length == needed) state_ = State::open;
  return length;
}

std::size_t VoicingSource::run_open_phase(Samples rest) {
  // Worked out afresh from position_ on each call, so a phase cut off by the end of a frame
  // resumes where it stopped.
  const std::size_t needed = sample_count(whole_part(double{open_length_} - position_ + 0.5));
  const std::size_t length = std::min(needed, rest.size());
  for (Sample& sample : rest.first(length)) {
    const double t = position_;
    sample = static_cast<Sample>((linear_term_ - square_term_ * t) * t);
    position_ += 1;
    flutter_clock_ += sample_period_;
  }
  if (length == needed) state_ = State::closed;
  return length;
}

std::size_t VoicingSource::run_closed_phase(std::size_t room) {
  // The extra sample carries position_ past the end, and the excess starts the next period. A
  // period of 110.25 samples from position 0 takes 111 and leaves 0.75; the next takes 110 and
  // leaves 0.5.
  const std::size_t needed = sample_count(whole_part(double{period_length_} - position_) + 1);
  const std::size_t length = std::min(needed, room);
  position_ += static_cast<float>(length);
  advance_clock(length);
  if (length == needed) {
    position_ -= period_length_;
    state_ = State::between_periods;
  }
  return length;
}

void VoicingSource::advance_clock(std::size_t samples) {
  flutter_clock_ = single(flutter_clock_ + static_cast<double>(samples) * sample_period_);
}

}  // namespace narrex
