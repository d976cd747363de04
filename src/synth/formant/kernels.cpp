/*
 * Runs second-order sections over samples, in place or into a sum. The ramped filters take up to
 * three samples through moving coefficients, then hand the same delay to a loop with fixed ones,
 * so the two parts join without a break. The series does its ramps section by section and the rest
 * sample by sample.
 */
#include "synth/formant/kernels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace narrex {
namespace {

// The fourth quarter is `to` itself: a coefficient going from 100 to 200 takes 125, 150 and 175
// here, and 200 from the fourth sample on.
constexpr std::size_t kRampLength = 3;

// The newest delayed sample comes last, as it is the one that the processor has to wait for.
std::int64_t weigh(const Coefficients& k, FastInt input, const Delay& delay) {
  // A 32-bit coefficient times a sample within kSampleLimit stays below 2^58, so the sum of three
  // such products fits in 64 bits.
  return std::int64_t{k.a} * input + std::int64_t{k.c} * delay.second_last + std::int64_t{k.b} * delay.last;
}

// The limited output is what enters the delay, so feedback cannot grow past kSampleLimit. A
// weighted sum of 4095 or -4095 gives 0.
FastInt resonate(const Coefficients& k, Delay& outputs, FastInt input) {
  outputs.push(limit(weigh(k, input, outputs) / kResonatorUnit));
  return outputs.last;
}

// The input is pushed after the sum is formed, which needs the two inputs before it.
FastInt antiresonate(const Coefficients& k, Delay& inputs, FastInt input) {
  const FastInt output = limit(weigh(k, input, inputs) / kAntiresonatorUnit);
  inputs.push(input);
  return output;
}

// Works on copies of the section, which the compiler can keep in registers while it stores samples.
template <auto step>
void run(Coefficients k, Delay& delay, Samples samples) {
  Delay local = delay;
  for (Sample& sample : samples) sample = static_cast<Sample>(step(k, local, sample));
  delay = local;
}

Samples ramp_of(Samples samples) { return samples.first(std::min(samples.size(), kRampLength)); }
Samples after_ramp(Samples samples) { return samples.subspan(ramp_of(samples).size()); }

// The 64-bit parameters keep the difference of two 32-bit values far apart from overflowing.
FastInt quarter_step(std::int64_t from, std::int64_t to) { return static_cast<FastInt>((to - from) / 4); }

template <auto step>
void run_ramp(const Pass& pass, Samples samples) {
  const auto [from, to, delay] = pass;
  const Coefficients rise{quarter_step(from.a, to.a), quarter_step(from.b, to.b), quarter_step(from.c, to.c)};
  Coefficients k = from;
  for (Sample& sample : ramp_of(samples)) {
    k = {k.a + rise.a, k.b + rise.b, k.c + rise.c};
    sample = static_cast<Sample>(step(k, *delay, sample));
  }
}

// A resonator on its own leaves the processor idle, since each output waits for the one before. Taking every sample
// through all the sections at once lets their waits overlap.
template <std::size_t... section>
void run_interleaved(std::span<const Pass> passes, Samples samples, std::index_sequence<section...>) {
  // There must be as many passes as section indices.
  const std::array coefficients{passes[section].to...};
  std::array delays{*passes[section].delay...};
  for (Sample& sample : samples) {
    FastInt value = sample;
    ((value = resonate(coefficients[section], delays[section], value)), ...);
    sample = static_cast<Sample>(value);
  }
  ((*passes[section].delay = delays[section]), ...);
}

}  // namespace

void resonator_filter(const Coefficients& coefficients, Delay& delay, Samples samples) {
  run<resonate>(coefficients, delay, samples);
}

void resonator_filter_ramp(const Pass& pass, Samples samples) {
  run_ramp<resonate>(pass, samples);
  run<resonate>(pass.to, *pass.delay, after_ramp(samples));
}

void antiresonator_filter_ramp(const Pass& pass, Samples samples) {
  run_ramp<antiresonate>(pass, samples);
  run<antiresonate>(pass.to, *pass.delay, after_ramp(samples));
}

void resonator_series(std::span<const Pass> passes, Samples samples) {
  // A section depends on its input and its own delay alone, so finishing one ramp before the next
  // gives the same samples as interleaving them.
  for (const Pass& pass : passes) run_ramp<resonate>(pass, samples);
  const Samples rest = after_ramp(samples);
  static_assert(kMaxFormants == 5);
  // An empty list matches no case, and the samples stay as they are.
  switch (passes.size()) {
    case 1: return run_interleaved(passes, rest, std::make_index_sequence<1>{});
    case 2: return run_interleaved(passes, rest, std::make_index_sequence<2>{});
    case 3: return run_interleaved(passes, rest, std::make_index_sequence<3>{});
    case 4: return run_interleaved(passes, rest, std::make_index_sequence<4>{});
    case 5: return run_interleaved(passes, rest, std::make_index_sequence<5>{});
  }
}

// `sum` must be at least as long as `source`. The scaled input is limited before it enters the
// resonator; the addition to `sum` is not.
void parallel_resonator_filter(const Coefficients& coefficients, std::int32_t gain, Delay& delay,
                               std::span<const Sample> source, Samples sum) {
  const Coefficients k = coefficients;
  Delay local = delay;
  for (std::size_t i = 0; i < source.size(); ++i) {
    sum[i] += static_cast<Sample>(resonate(k, local, limit(std::int64_t{gain} * source[i] / 1024)));
  }
  delay = local;
}

void bypass_filter(std::int32_t gain, std::span<const Sample> source, Samples sum) {
  for (std::size_t i = 0; i < source.size(); ++i) {
    sum[i] += static_cast<Sample>(limit(std::int64_t{gain} * source[i] / 4));
  }
}

}  // namespace narrex
