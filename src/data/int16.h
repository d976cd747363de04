// Whole numbers in tokens have 16 bits, and one of their values stands for "undefined".
#pragma once

#include <cstdint>

namespace narrex {

inline constexpr std::int16_t kUndefinedInt = -32767;

// Truncates toward zero and saturates. The result is never the undefined value; what is not a number gives 0.
constexpr std::int16_t to_int16(double value) {
  if (value >= INT16_MAX) return INT16_MAX;
  if (value <= kUndefinedInt) return kUndefinedInt + 1;
  return value == value ? static_cast<std::int16_t>(value) : std::int16_t{0};
}

}  // namespace narrex
