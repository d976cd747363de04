// A filter section that follows a moving pole or zero from frame to frame.
#pragma once

#include <utility>

#include "synth/formant/coefficients.h"
#include "synth/formant/kernels.h"

namespace narrex {

template <RealCoefficients (*formula)(Resonance, float), int unit>
class FilterEquation {
 public:
  FilterEquation(Resonance resonance, float k) : k_(k), resonance_(resonance), coming_(solve()), in_force_(coming_) {}

  // Silences the section. The next sound starts on its own coefficients, with no ramp from those of the last.
  void reset() {
    delay = {};
    first_ = true;
  }

  void update(Resonance resonance) {
    if (resonance != resonance_) {
      resonance_ = resonance;
      coming_ = solve();
      if (first_) in_force_ = coming_;
    }
    first_ = false;
  }

  // How to filter the frame of the last update.
  Pass next_pass() { return {std::exchange(in_force_, coming_), coming_, &delay}; }

  Delay delay;

 private:
  Coefficients solve() const { return to_fixed_point(formula(resonance_, k_), unit); }

  float k_;
  Resonance resonance_;
  Coefficients coming_;
  Coefficients in_force_;
  bool first_ = true;
};

using FormantEquation = FilterEquation<resonator_coeffs, kResonatorUnit>;
using ZeroEquation = FilterEquation<antiresonator_coeffs, kAntiresonatorUnit>;

}  // namespace narrex
