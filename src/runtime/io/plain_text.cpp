#include "runtime/io/plain_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "runtime/error.h"

namespace narrex {
namespace {

// The letters that stand for the control characters 7 to 13.
constexpr std::string_view kControlLetters = "abtnvfr";
constexpr char kFirstControl = '\a';

constexpr std::size_t kMaxShownLength = 67;

char take(std::string_view& text) {
  const char c = text.front();
  text.remove_prefix(1);
  return c;
}

char control_character(char letter) {
  const std::size_t index = kControlLetters.find(letter);
  return index == std::string_view::npos ? letter : static_cast<char>(kFirstControl + index);
}

bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The low byte of the number that the text begins with.
char take_number(std::string_view& text, unsigned base, std::size_t max_digits = std::string_view::npos) {
  unsigned value = 0;
  for (; max_digits > 0 && !text.empty(); --max_digits) {
    unsigned digit = 0;
    if (std::from_chars(text.data(), text.data() + 1, digit, static_cast<int>(base)).ec != std::errc()) break;
    value = value * base + digit;
    text.remove_prefix(1);
  }
  return static_cast<char>(value);
}

std::string unescape_up_to(std::string_view text, std::optional<char> close_quote) {
  std::string result;
  while (!text.empty() && text.front() != close_quote) {
    const char c = take(text);
    if (c != '\\' || text.empty()) {
      result += c;
    } else if (is_octal(text.front())) {
      result += take_number(text, 8, 3);
    } else {
      const char letter = take(text);
      result += letter == 'a' || letter == 'v' ? letter : control_character(letter);
    }
  }
  return result;
}

// What follows the backslash. A byte above 127 is shown as the negative number that it is to a signed char.
std::string escape_code(signed char c) {
  if (c >= '\a' && c <= '\r') return {kControlLetters[static_cast<std::size_t>(c - kFirstControl)]};
  std::array<char, 8> digits;
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::uint32_t>(c), 16).ptr;
  const std::string_view hex(digits.data(), end);
  return concat(hex.size() == 1 ? "x " : "x", hex);
}

}  // namespace

std::string_view trim_left(std::string_view text) {
  while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
  return trim_left(text);
}

std::string str_copy_trunc(std::string_view text, std::size_t length) {
  if (text.size() <= length) return std::string(text);
  const std::size_t dots = std::min<std::size_t>(length, 3);
  return std::string(text.substr(0, length - dots)).append(dots, '.');
}

std::string str_unescape(std::string_view text) { return unescape_up_to(text, std::nullopt); }

std::optional<std::string> str_unescape(std::string_view text, char open_quote, char close_quote) {
  if (!text.starts_with(open_quote)) return std::nullopt;
  return unescape_up_to(text.substr(1), close_quote);
}

char read_escape(std::string_view& text) {
  if (text.empty()) return '\\';
  if (is_octal(text.front())) return take_number(text, 8);
  const char letter = take(text);
  return letter == 'x' || letter == 'X' ? take_number(text, 16) : control_character(letter);
}

std::string show_escaped(std::string_view text) {
  std::string shown;
  while (!text.empty() && shown.size() < kMaxShownLength) {
    const auto c = static_cast<signed char>(take(text));
    if (c >= ' ' && c <= '~') {
      shown += static_cast<char>(c);
    } else {
      shown += concat("'\\", escape_code(c), '\'');
    }
  }
  return shown;
}

}  // namespace narrex
