#include "runtime/io/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "runtime/io/plain_text.h"

namespace narrex {
namespace {

constexpr int kPrintPrecision = 6;

std::string real_text(double value, std::chars_format format) {
  std::array<char, std::numeric_limits<double>::max_exponent10 + 16> buffer;
  return {buffer.data(),
          std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, kPrintPrecision).ptr};
}

// Removes a leading sign; true for a minus.
bool take_sign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

template <class T, class Format>
std::optional<T> whole_text_as(std::string_view text, Format format) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, format);
  return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view text) { return std::ranges::all_of(text, is_digit); }

}  // namespace

std::string general_text(double value) { return real_text(value, std::chars_format::general); }
std::string fixed_text(double value) { return real_text(value, std::chars_format::fixed); }

std::optional<int> text_to_int(std::string_view text) {
  if (text.empty()) return 0;
  text = trim_left(text);
  const bool negative = take_sign(text);
  const int base = text.starts_with("0x") || text.starts_with("0X") ? 16 : text.starts_with('0') ? 8 : 10;
  const auto magnitude = whole_text_as<std::uint32_t>(text.substr(base == 16 ? 2 : 0), base);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -std::int64_t{*magnitude} : std::int64_t{*magnitude};
  return std::in_range<int>(value) ? std::optional(static_cast<int>(value)) : std::nullopt;
}

std::optional<double> text_to_double(std::string_view text) {
  if (text.empty()) return 0.0;
  text = trim_left(text);
  const bool negative = take_sign(text);
  if (text.empty() || !(is_digit(text[0]) || text[0] == '.')) return std::nullopt;  // "inf" and "nan" are no numbers
  const auto magnitude = whole_text_as<double>(text, std::chars_format::general);
  return magnitude && negative ? -*magnitude : magnitude;
}

std::optional<int> parse_int(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::string_view digits = trim(text.substr(negative ? 1 : 0));
  const auto magnitude = all_digits(digits) ? whole_text_as<int>(digits, 10) : std::nullopt;
  return magnitude && negative ? -*magnitude : magnitude;
}

bool text_is_int(std::string_view text) {
  if (text.empty()) return false;
  take_sign(text);
  return all_digits(text);
}

bool text_is_float(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return text_is_int(text);
  return (dot == 0 || text_is_int(text.substr(0, dot))) && dot + 1 < text.size() && all_digits(text.substr(dot + 1));
}

}  // namespace narrex
