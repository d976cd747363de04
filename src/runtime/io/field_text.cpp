/*
 * Turns token fields into text and typed text into field values, led by the field descriptions of
 * the stream. An enumerated value is the index of its name, and one prefix test serves conversion,
 * checking of characters and completion. "undefined" is shown as "---", and hyphens are accepted
 * for that name in return.
 */
#include "runtime/io/field_text.h"

#include <algorithm>

#include "runtime/io/number_text.h"

namespace narrex {
namespace {

constexpr std::string_view kUndefinedName = "undefined";

const FieldDesc& field_desc(Stream stream, std::size_t field) { return stream_desc(stream).fields[field]; }

std::string shown_name(std::string_view name) { return std::string(name == kUndefinedName ? "---" : name); }

// An empty prefix fits every name; one of hyphens alone, however many, also fits "undefined".
bool completes(std::string_view name, std::string_view prefix) {
  const bool hyphens = prefix.find_first_not_of('-') == std::string_view::npos;
  return name.starts_with(prefix) || (hyphens && name == kUndefinedName);
}

std::optional<FieldValue> enumerated_value(const FieldDesc& desc, std::string_view text, bool unique) {
  // Where values are named by characters, "G" is one of them, and not short for the "GAP" that comes first.
  const bool symbols =
      desc.storage == FieldDesc::Storage::inp_symbol || desc.storage == FieldDesc::Storage::phone_symbol;
  std::optional<FieldValue> found;
  for (std::size_t i = symbols && text.size() == 1 ? 1 : 0; i < desc.value_names.size(); ++i) {
    if (!completes(desc.value_names[i], text)) continue;
    // Reached when `unique` keeps the search going: a second fit refuses the text, even if one of
    // the two is exact, as "up" would be among "up" and "upper".
    if (found) return std::nullopt;
    found = FieldValue{static_cast<double>(i), shown_name(desc.value_names[i])};
    if (!unique) break;
  }
  return found;
}

std::optional<FieldValue> field_value(const FieldDesc& desc, std::string_view text, bool unique) {
  // Without this, an empty text would count as an abbreviation of the first enumerated name.
  if (text.empty()) return std::nullopt;
  if (desc.type == FieldType::enumerated) return enumerated_value(desc, text, unique);
  std::optional<double> value;
  if (desc.type == FieldType::real) {
    value = text_to_double(text);
  } else if (const std::optional<int> whole = text_to_int(text)) {
    // A 40000 becomes -25536 here, while the shown text stays as it was typed.
    value = static_cast<std::int16_t>(*whole);
  }
  if (!value) return std::nullopt;
  return FieldValue{*value, std::string(text)};
}

}  // namespace

std::optional<Stream> stream_named(std::string_view name) {
  for (const Stream stream : kAllStreams) {
    if (vstream_name(stream) == name) return stream;
  }
  return std::nullopt;
}

std::string vformat_field(const Token& token, std::size_t field) {
  const FieldDesc& desc = field_desc(token.stream(), field);
  const double value = token.field(field);
  // Tested before the type, as an integer field would otherwise show the number that stands for
  // undefined.
  if (desc.name_valued && value == undefined_value(desc.type)) return "GAP";
  if (desc.type == FieldType::real) return general_text(value);
  if (desc.type == FieldType::integer) return std::to_string(static_cast<int>(value));
  // The value is used as an index, so it must lie within the names.
  return shown_name(desc.value_names[static_cast<std::size_t>(value)]);
}

std::string vfield_text(const Token& token, std::size_t field) {
  const std::string text = vformat_field(token, field);
  return text == " " ? "' '" : text;
}

std::optional<FieldValue> vtext_to_value(Stream stream, std::size_t field, std::string_view text) {
  return field_value(field_desc(stream, field), text, false);
}

std::optional<FieldValue> vtext_to_value_unique(Stream stream, std::size_t field, std::string_view text) {
  return field_value(field_desc(stream, field), text, true);
}

bool vtext_valid(Stream stream, std::size_t field, std::string_view text) {
  return text.empty() || vtext_to_value(stream, field, text);
}

// Judges the character by itself and not by its place: a hyphen or digit passes anywhere in a
// number, and for an enumerated field the character must begin a name.
bool vchar_valid(Stream stream, std::size_t field, char c) {
  const FieldDesc& desc = field_desc(stream, field);
  if (desc.type == FieldType::enumerated) {
    return std::ranges::any_of(desc.value_names, [&](std::string_view name) { return completes(name, {&c, 1}); });
  }
  return c == '-' || (c >= '0' && c <= '9') || (c == '.' && desc.type == FieldType::real);
}

std::vector<std::string_view> vname_complete(Stream stream, std::size_t field, std::string_view prefix) {
  std::vector<std::string_view> names;
  for (const std::string_view name : field_desc(stream, field).value_names) {
    // Names are listed as stored, so "undefined" is not turned into "---" here.
    if (completes(name, prefix)) names.push_back(name);
  }
  return names;
}

}  // namespace narrex
