// The inner loops of the synthesiser: second-order sections run over a stretch of samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "synth/formant/coefficients.h"
#include "synth/formant/fixed_point.h"

namespace narrex {

inline constexpr int kMaxFormants = 5;

// The memory of a section: a resonator's last two outputs, or an antiresonator's last two inputs.
struct Delay {
  FastInt last = 0;
  FastInt second_last = 0;

  void push(FastInt sample) {
    second_last = last;
    last = sample;
  }
  bool is_quiet() const { return last == 0 && second_last == 0; }
};

// One run of a section. A jump in its coefficients would click, so the first three samples ramp from `from` towards
// `to` by quarters; the others use `to`.
struct Pass {
  Coefficients from;
  Coefficients to;
  Delay* delay;
};

// These work in place.
void resonator_filter(const Coefficients& coefficients, Delay& delay, Samples samples);
void resonator_filter_ramp(const Pass& pass, Samples samples);
void antiresonator_filter_ramp(const Pass& pass, Samples samples);

// Up to kMaxFormants resonators, each feeding the next: the same as one resonator_filter_ramp after another, but
// faster.
void resonator_series(std::span<const Pass> passes, Samples samples);

// These add to `sum`: the source times gain / 1024 through a resonator, and the source times gain / 4.
void parallel_resonator_filter(const Coefficients& coefficients, std::int32_t gain, Delay& delay,
                               std::span<const Sample> source, Samples sum);
void bypass_filter(std::int32_t gain, std::span<const Sample> source, Samples sum);

}  // namespace narrex
