// The typed token lists of the rules' constants: a type byte, then the values of the tokens, each in the form that its
// type has. The statements that insert and match tokens take them.
#pragma once

#include <charconv>
#include <cstdint>
#include <span>

namespace narrex {

enum class ListType : std::uint8_t {
  enumerated = 199,  // one byte a value: the value index
  enum16 = 200,      // two bytes a value, as below, of an enumeration with two-byte indices
  integers = 201,    // two bytes a value, high byte first: bit 7 the sign, the other 15 bits the magnitude
  reals = 202,       // a length byte and that many characters of decimal text a value
};

constexpr bool is_list_type(std::uint8_t type) { return type >= 199 && type <= 202; }

// The values in order, each as a number. False when the bytes end inside a value, after the values before it.
template <class Each>
bool decode_token_list(ListType type, std::span<const std::uint8_t> bytes, Each each) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    switch (type) {
      case ListType::enumerated: each(static_cast<double>(bytes[at++])); break;
      case ListType::enum16:
      case ListType::integers: {
        if (at + 2 > bytes.size()) return false;
        const int magnitude = (bytes[at] & 0x7f) << 8 | bytes[at + 1];
        each(static_cast<double>((bytes[at] & 0x80) != 0 ? -magnitude : magnitude));
        at += 2;
        break;
      }
      case ListType::reals: {
        const std::size_t length = bytes[at++];
        if (at + length > bytes.size()) return false;
        const char* const text = reinterpret_cast<const char*>(bytes.data() + at);
        double number = 0;
        if (std::from_chars(text, text + length, number).ec != std::errc()) number = 0;
        each(number);
        at += length;
        break;
      }
    }
  }
  return true;
}

}  // namespace narrex
