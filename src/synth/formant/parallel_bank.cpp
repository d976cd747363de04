/*
 * Runs one frication source through the active formants and the bypass, adding each result to the
 * frame. update picks the active formants and refreshes their gains and coefficients where a
 * parameter changed. filter relies on those flags, so it must follow an update that returned true.
 */
#include "synth/formant/parallel_bank.h"

#include <algorithm>

namespace narrex {
namespace {

struct FormantParams {
  Param frequency;
  Param bandwidth;
  Param amplitude;
  int sign;
};

// Between their peaks two neighbours are in opposite phase; alternating signs keep them from cancelling there.
// clang-format off
constexpr FormantParams kFormants[kMaxFormants] = {
    {Param::f1, Param::b1f, Param::a1f, +1},
    {Param::f2, Param::b2f, Param::a2f, -1},
    {Param::f3, Param::b3f, Param::a3f, +1},
    {Param::f4, Param::b4f, Param::a4f, -1},
    {Param::f5, Param::b5f, Param::a5f, +1},
};
// clang-format on

// With the kernels' own divisors, these leave every path with 1/256 of its linear amplitude.
constexpr int kFormantGainDivisor = 512;
// At 60 dB the bypass gain is 2048000 / 131072, cut to 15, and the kernel's 15 / 4 comes near 1000
// / 256. Below about 36 dB it is cut to 0, and filter leaves the bypass out.
constexpr int kBypassGainDivisor = 131072;

constexpr float kInitialBypassAmplitude = 65;

}  // namespace

ParallelBank::ParallelBank(int formant_count, float k)
    : formant_count_(static_cast<std::size_t>(formant_count)), k_(k) {
  // These belong to the default resonance of 0 Hz and no bandwidth, against which update compares
  // before it solves anew.
  const Coefficients untuned = to_fixed_point(resonator_coeffs({}, k), kResonatorUnit);
  for (Formant& formant : formants_) formant.coefficients = untuned;
  set_bypass_gain(kInitialBypassAmplitude);
}

void ParallelBank::set_bypass_gain(float amplitude) {
  bypass_amplitude_ = amplitude;
  bypass_gain_ = -db_to_gain(amplitude) / kBypassGainDivisor;
}

bool ParallelBank::update(const ParamVector& params) {
  const auto is_quiet = [](const Formant& formant) { return formant.delay.is_quiet(); };
  // With a formant count of 0 the second test holds trivially, and frication alone decides.
  if (params[Param::af] == 0 && std::ranges::all_of(formants(), is_quiet)) return false;

  for (std::size_t i = 0; i < formant_count_; ++i) {
    Formant& formant = formants_[i];
    const Resonance resonance{params[kFormants[i].frequency], params[kFormants[i].bandwidth]};
    const float amplitude = params[kFormants[i].amplitude];

    // A formant whose amplitude drops to 0 stays active with no gain until its delay has rung out.
    formant.active = amplitude != 0 || !is_quiet(formant);
    if (!formant.active) continue;
    if (resonance != formant.resonance) {
      formant.resonance = resonance;
      formant.coefficients = to_fixed_point(resonator_coeffs(resonance, k_), kResonatorUnit);
    }
    if (amplitude != formant.amplitude) {
      formant.amplitude = amplitude;
      // 60 dB gives 2048000 / 512 = 4000, and the kernel's 4000 / 1024 equals 1000 / 256.
      formant.gain = kFormants[i].sign * db_to_gain(amplitude) / kFormantGainDivisor;
    }
  }
  if (single(whole_part(params[Param::ab])) != bypass_amplitude_) set_bypass_gain(params[Param::ab]);
  return true;
}

void ParallelBank::filter(std::span<const Sample> source, Samples frame) {
  for (Formant& formant : formants()) {
    if (formant.active) parallel_resonator_filter(formant.coefficients, formant.gain, formant.delay, source, frame);
  }
  if (bypass_gain_ != 0) bypass_filter(bypass_gain_, source, frame);
}

}  // namespace narrex
