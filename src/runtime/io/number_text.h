// Numbers to and from text, the same in every locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace narrex {

// As "%g" and as "%f" print it.
std::string general_text(double value);
std::string fixed_text(double value);

// The whole text as C writes numbers, with 0x for hexadecimal and a leading 0 for octal. An empty text is 0.
std::optional<int> text_to_int(std::string_view text);
std::optional<double> text_to_double(std::string_view text);

// Decimal only: an optional minus sign, then digits, with any white space around these.
std::optional<int> parse_int(std::string_view text);

// The numbers of token text: a sign and digits, for a float with at most one dot, which is not the last character.
// A lone sign passes.
bool text_is_int(std::string_view text);
bool text_is_float(std::string_view text);

}  // namespace narrex
