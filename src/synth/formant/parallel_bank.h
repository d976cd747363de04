// The parallel branch, which shapes frication: formants side by side, each with an amplitude of its own, and a bypass
// for the flat spectra of [f] and [T].
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "synth/formant/coefficients.h"
#include "synth/formant/kernels.h"
#include "synth/param_vector.h"

namespace narrex {

class ParallelBank {
 public:
  // `formant_count` is 0 to kMaxFormants.
  ParallelBank(int formant_count, float k);

  // False when there is no frication and the formants have rung out: the frame then needs no filtering.
  bool update(const ParamVector& params);

  // Adds the filtered source to the frame.
  void filter(std::span<const Sample> source, Samples frame);

 private:
  struct Formant {
    Resonance resonance;
    Coefficients coefficients;
    float amplitude = 0;
    std::int32_t gain = 0;
    Delay delay;
    bool active = false;
  };

  std::span<Formant> formants() { return std::span(formants_).first(formant_count_); }
  void set_bypass_gain(float amplitude);

  std::size_t formant_count_;
  float k_;
  std::array<Formant, kMaxFormants> formants_;
  float bypass_amplitude_ = 0;
  std::int32_t bypass_gain_ = 0;
};

}  // namespace narrex
