// Plain text: white space, shortening, and backslash escapes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace narrex {

constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trim_left(std::string_view text);
std::string_view trim(std::string_view text);

// At most `length` characters; where something is cut off, the last three are dots.
std::string str_copy_trunc(std::string_view text, std::size_t length);

// Decodes \n \r \t \b \f and up to three octal digits. Any other character stands for itself after a backslash, and so
// does a backslash at the very end.
std::string str_unescape(std::string_view text);

// The same for what stands between the two quotes; nothing when the text does not begin with the first.
std::optional<std::string> str_unescape(std::string_view text, char open_quote, char close_quote);

// The escapes of token text, which also has \a, \v and \x, and takes any number of digits, of whose value the low byte
// counts. `text` begins behind the backslash, and the escape is removed from it.
char read_escape(std::string_view& text);

// For messages: the start of the text, with every byte that is not printable ASCII written as a quoted escape.
std::string show_escaped(std::string_view text);

}  // namespace narrex
