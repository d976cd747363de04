// Samples travel as 32-bit integers beside a range that says what silence and full scale are. Every file and device
// converts between its caller's range and its own, and saturates what does not fit.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace narrex {

struct SampleRange {
  std::int32_t zero = 0;     // the value of silence
  std::int32_t max = 32767;  // the largest excursion above it

  friend constexpr bool operator==(SampleRange, SampleRange) = default;
};

inline constexpr SampleRange kPcm16Range{0, 32767};
inline constexpr SampleRange kPcm8Range{128, 127};

// The value of `Narrow` that is nearest to `value`: saturate<std::int16_t>(40000) is 32767.
template <std::integral Narrow, std::signed_integral Wide>
requires(sizeof(Narrow) < sizeof(Wide)) constexpr Narrow saturate(Wide value) {
  using Limits = std::numeric_limits<Narrow>;
  return static_cast<Narrow>(std::clamp<Wide>(value, Limits::min(), Limits::max()));
}

// Scales by the whole-number quotient of the two maxima, so ranges within a factor of two of each other share a scale.
// A range without any excursion holds only silence.
constexpr std::int32_t convert_sample(SampleRange from, SampleRange to, std::int32_t sample) {
  if (from.max <= 0 || to.max <= 0) return to.zero;
  std::int64_t excursion = std::int64_t{sample} - from.zero;
  if (to.max < from.max) excursion /= from.max / to.max;
  if (to.max > from.max) excursion *= to.max / from.max;
  return saturate<std::int32_t>(excursion + to.zero);
}

}  // namespace narrex
