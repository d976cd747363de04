// From acoustics to arithmetic: frequencies and bandwidths become filter coefficients, and decibels become gains.
#pragma once

#include <cstdint>

#include "synth/formant/fixed_point.h"

namespace narrex {

// A pole or a zero, in Hz.
struct Resonance {
  float frequency = 0;
  float bandwidth = 0;

  bool operator==(const Resonance&) const = default;
};

// A second-order section weighs its input by a, and its two delayed samples by b and c.
template <typename Number>
struct Abc {
  Number a = 0;
  Number b = 0;
  Number c = 0;

  bool operator==(const Abc&) const = default;
};
using RealCoefficients = Abc<float>;
using Coefficients = Abc<FastInt>;

// What stands for 1.0 in fixed point. An antiresonator's coefficients run into the hundreds and need fewer bits.
inline constexpr int kResonatorUnit = 4096;
inline constexpr int kAntiresonatorUnit = 16;
inline constexpr int kGainUnit = 2048;

// The `k` of the formulas below: pi over the sample rate.
float rate_constant(int rate);

// Both have unit gain at 0 Hz, and each undoes the other.
RealCoefficients resonator_coeffs(Resonance pole, float k);
RealCoefficients antiresonator_coeffs(Resonance zero, float k);

inline Coefficients to_fixed_point(RealCoefficients real, double unit) {
  return {whole_part(real.a * unit), whole_part(real.b * unit), whole_part(real.c * unit)};
}

// Exactly 0 dB means off, and gives 0.
double db_to_linear(float db);

// The same in units of 1 / kGainUnit. It stops growing at 120 dB.
inline std::int32_t db_to_gain(float db) { return whole_part(db_to_linear(db) * kGainUnit); }

}  // namespace narrex
