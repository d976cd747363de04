// The values of token fields as text, and back. An undefined value is "GAP"; the enumerated value "undefined" is "---".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/schema.h"

namespace narrex {

std::optional<Stream> stream_named(std::string_view name);

std::string vformat_field(const Token& token, std::size_t field);

// The same for display: a blank stands between quotes.
std::string vfield_text(const Token& token, std::size_t field);

struct FieldValue {
  double value;       // as Token::set_field takes it
  std::string shown;  // the text, with an abbreviation written out
};

// The name of an enumerated value may be abbreviated. The first form then takes the first name that fits, and the
// second refuses when several do. Of an integer, the low 16 bits are kept.
std::optional<FieldValue> vtext_to_value(Stream stream, std::size_t field, std::string_view text);
std::optional<FieldValue> vtext_to_value_unique(Stream stream, std::size_t field, std::string_view text);

// For checking a value while it is being typed: so the empty text is valid.
bool vtext_valid(Stream stream, std::size_t field, std::string_view text);
bool vchar_valid(Stream stream, std::size_t field, char c);

// The value names that complete the prefix, in the order of their values.
std::vector<std::string_view> vname_complete(Stream stream, std::size_t field, std::string_view prefix);

}  // namespace narrex
