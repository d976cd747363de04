// The words for a run of digits. Each reader takes in an ordinal or plural suffix that follows the span ("21st",
// "60s"), and returns the end of what it has read. Use that: the span's own end may have gone with the suffix.
#pragma once

#include <string_view>

#include "runtime/braid/sync_mark.h"

namespace narrex {

// Puts the words in place of the span's characters, and returns its end.
Mark say_instead(std::string_view words, Span span);

// Puts them directly before a position, and returns that.
Mark say_before(std::string_view words, Mark position);

Mark read_units(Span digit);
Mark read_tens(Span two_digits);

// One to twelve digits, with or without commas between their groups of three.
inline constexpr int kMaxCardinalDigits = 12;
Mark read_cardinal(Span number, int digits);

// One by one: "25" is two five.
Mark read_digits(Span digits);

}  // namespace narrex
