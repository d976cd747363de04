/*
 * Keeps a phrase's pitch base and range, and turns a tone's level into a pitch with them. Setup
 * loads both from the voice, then applies the phrase's own step counts or, where the range is
 * narrow, those remembered from earlier. Accents and declination go on changing the same two
 * values, so the result of `pitch` depends on when it is called; `as_at` brings back the values
 * stored with a target.
 */
#include "rules/prosody/intonation/pitch_frame.h"

#include <algorithm>
#include <cmath>

namespace narrex {
namespace {

constexpr int kUnset = -1;  // of a phrase's `base_level` and `wind_size`; 0 is the voice's own, else a step count
constexpr double kLowestPitch = 400;

// Three steps give 0.5 / 0.86^3, about 0.79 of the value; five give about 1.06.
double downstepped(double value, int steps) { return value * 0.5 / std::pow(0.86, steps); }

}  // namespace

void PitchFrame::setup_phrase_pitch(const KlattToken& voice, const Phrase& phrase) {
  pitch_variation_ = 0;
  range_limit_ = 1.25 * voice.f0_wind;
  init_pitch_range(voice, phrase);
  init_pitch_base(voice);
  if (!phrase) return;

  if (phrase->base_level == kUnset && phrase->wind_size == kUnset) {
    // The floor is 1.1 times the base, so a range of at least a fifth of the base stays as the
    // voice set it.
    if (decl_floor_ <= pitch_base_ + 0.5 * pitch_range_) return;
    init_pitch_range(voice, phrase);
    downstep_pitch(range_step_);
    init_pitch_base(voice);
    return downstep_base(base_step_);
  }

  // The base comes first because `downstep_pitch` also lowers it; a later `init_pitch_base` would
  // wipe that out.
  if (phrase->base_level != kUnset) {
    base_step_ = phrase->base_level;
    base_step_ == 0 ? init_pitch_base(voice) : downstep_base(base_step_);
  }
  if (phrase->wind_size != kUnset) {
    range_step_ = phrase->wind_size;
    range_step_ == 0 ? init_pitch_range(voice, phrase) : downstep_pitch(range_step_);
  }
}

void PitchFrame::init_pitch_range(const KlattToken& voice, const Phrase& phrase) {
  pitch_range_ = voice.f0_wind + 2 * pitch_variation_;
  if (phrase && !phrase.left().in(Stream::sentence)) pitch_range_ -= 10;
  pitch_variation_ += 7;
  if (pitch_variation_ >= 10) pitch_variation_ -= 10;
}

void PitchFrame::init_pitch_base(const KlattToken& voice) {
  set_base(voice.f0_base + pitch_variation_);
  pitch_variation_ += 7;
}

void PitchFrame::set_base(double base) {
  pitch_base_ = base;
  decl_floor_ = 1.1 * base;
}

void PitchFrame::downstep_base(int steps) { set_base(downstepped(pitch_base_, steps)); }

void PitchFrame::downstep_pitch(int steps) {
  range_step_ = steps;
  pitch_range_ = downstepped(pitch_range_, steps);
  set_base(pitch_base_ * (steps < 5 ? 0.95 + 0.01 * steps : 1.05 - 0.01 * steps));
}

void PitchFrame::apply_declination(double time) {
  // Tested once, before either value changes, so that both sink at the same rate. The floor stays
  // where `set_base` left it.
  const bool fast = decl_floor_ < pitch_base_ + 0.5 * pitch_range_;
  pitch_range_ *= std::pow(fast ? 0.995 : 0.997, time);
  pitch_base_ *= std::pow(fast ? 0.997 : 0.999, time);
}

PitchFrame PitchFrame::as_at(const F0Token& target) const {
  PitchFrame frame = *this;
  frame.pitch_range_ = target.f0_amana;
  frame.pitch_base_ = target.f0_bline;
  return frame;
}

double PitchFrame::pitch(double level) const {
  const double range = level < 0 ? std::min(pitch_range_, range_limit_) : pitch_range_;
  return std::max(kLowestPitch, level * range + pitch_base_);
}

}  // namespace narrex
