// The arithmetic of the sample path. Samples are integers, products are formed in 64 bits, and every division and
// conversion truncates towards zero, so that a filter left alone rings out to exactly 0 and can then be skipped.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace narrex {

using Sample = std::int32_t;
using Samples = std::span<Sample>;

// A 32-bit value held at the width that the processor multiplies best.
using FastInt = std::int_fast32_t;

// No filter puts out more than this, 72 dB above 16-bit full scale. The bits to spare let the branches be summed
// without a further test.
inline constexpr std::int64_t kSampleLimit = 1 << 27;

constexpr FastInt limit(std::int64_t value) {
  if (value < -kSampleLimit || value > kSampleLimit) [[unlikely]] {
    return value < 0 ? -kSampleLimit : kSampleLimit;
  }
  return static_cast<FastInt>(value);
}

// The whole part of any number: the nearest 32-bit value if it is too large, and 0 if it is no number at all.
inline std::int32_t whole_part(double value) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  if (std::abs(value) < kLargest) [[likely]] {
    return static_cast<std::int32_t>(value);
  }
  if (std::isnan(value)) return 0;
  return value < 0 ? -kLargest : kLargest;
}

// Formulas are worked in double precision and their results kept in single; this marks each such rounding.
constexpr float single(double value) { return static_cast<float>(value); }

}  // namespace narrex
