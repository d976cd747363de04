/*
 * Turns resonances into second-order sections and decibels into factors.
 */
#include "synth/formant/coefficients.h"

#include <cmath>
#include <numbers>

namespace narrex {

float rate_constant(int rate) { return single(std::numbers::pi / rate); }

// The gain at 0 Hz is a / (1 - b - c), so this choice of a makes it 1.
RealCoefficients resonator_coeffs(Resonance pole, float k) {
  const float radius = single(std::exp(-double{k} * pole.bandwidth));
  const float c = -radius * radius;
  const float b = single(2.0 * radius * std::cos(2.0 * k * pole.frequency));
  return {single(1.0 - b - c), b, c};
}

// Solves the resonator's equation for its input, hence the division by a.
RealCoefficients antiresonator_coeffs(Resonance zero, float k) {
  const RealCoefficients pole = resonator_coeffs(zero, k);
  const float a = 1 / pole.a;
  return {a, -a * pole.b, -a * pole.c};
}

// 20 dB gives 10; the power alone would turn 0 dB into 1.
double db_to_linear(float db) { return db == 0 ? 0 : std::pow(10.0, db * 0.05); }

}  // namespace narrex
