// The numbers that inline commands take.
#pragma once

#include <optional>

#include "runtime/braid/sync_mark.h"

namespace narrex {

// Nothing for any other character, and for a digit that was escaped.
std::optional<int> digit_value(const InpToken& character);

// The decimal value, wrapped to 16 bits with a sign: "70000" is 4464. A character that is no digit draws a message on
// `cmdout`, and counts as the digit on its right.
int parse_command_number(Span digits);

// One to three digits as they would stand after a decimal point: "25" is 0.25.
std::optional<double> parse_command_fraction(Span digits);

}  // namespace narrex
