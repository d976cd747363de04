/*
 * Filters F1 either in one pass per frame, through next_pass, or stretch by stretch with a tuning
 * for each phase of the glottis, through filter. New coefficients from update wait until the
 * filtering has noted the old ones, so that a ramp can join the two.
 */
#include "synth/formant/first_formant.h"

namespace narrex {
namespace {

// A segment too short to finish a ramp joins the one that follows it.
constexpr std::size_t kShortestStretch = 4;

}  // namespace

void Formant1Equation::Tuning::take_waiting() {
  if (waiting) in_force = *waiting;
  waiting.reset();
}

Formant1Equation::Formant1Equation(float k) : k_(k) { retune(closed_, resonance_); }

// Before the first sound there is nothing to ramp from, so the coefficients come into force at
// once.
void Formant1Equation::retune(Tuning& tuning, Resonance resonance) const {
  tuning.waiting = to_fixed_point(resonator_coeffs(resonance, k_), kResonatorUnit);
  if (first_) tuning.take_waiting();
}

void Formant1Equation::update(Resonance closed, Resonance increment) {
  const bool moved = closed != resonance_;
  const bool changed = moved || increment != increment_;
  resonance_ = closed;
  increment_ = increment;

  closed_.waiting.reset();
  if (moved) retune(closed_, closed);
  // With F1 at 500 Hz and an increment of 50 Hz, the open phase is tuned to 550 Hz.
  if (changed && is_pitch_synchronous()) {
    retune(open_, {closed.frequency + increment.frequency, closed.bandwidth + increment.bandwidth});
  }
  first_ = false;
}

Pass Formant1Equation::next_pass() {
  const Coefficients from = closed_.in_force;
  if (last_phase_) closed_.take_waiting();
  last_phase_ = Glottis::closed;
  return {from, closed_.in_force, &delay_};
}

void Formant1Equation::filter(Samples frame, const SegmentList& segments) {
  std::size_t length = 0;
  // Segments of 2 and 30 samples become one stretch of 32 in the phase of the second.
  for (const Segment& segment : segments) {
    length += segment.length;
    if (segment.length < kShortestStretch) continue;
    filter_stretch(frame.first(length), segment.glottis);
    frame = frame.subspan(length);
    length = 0;
  }
  // Short segments at the end of the frame have none to join.
  if (!frame.empty()) resonator_filter(tuning(segments.back().glottis).in_force, delay_, frame);
}

void Formant1Equation::filter_stretch(Samples stretch, Glottis glottis) {
  const auto& [in_force, waiting] = tuning(glottis);
  // The ramp starts from the tuning last used, so the waiting ones may come into force only after
  // it.
  if (last_phase_) {
    resonator_filter_ramp({tuning(*last_phase_).in_force, waiting.value_or(in_force), &delay_}, stretch);
  } else {
    resonator_filter(in_force, delay_, stretch);
  }
  last_phase_ = glottis;
  open_.take_waiting();
  closed_.take_waiting();
}

}  // namespace narrex
