/*
 * Reads the digits of an inline command as one digit, a whole number or a fraction, the last by
 * scaling the whole number by its count of tokens.
 */
#include "rules/text/command_arguments.h"

#include "rules/language/language.h"
#include "runtime/error.h"
#include "runtime/io/io_statements.h"

namespace narrex {

std::optional<int> digit_value(const InpToken& character) {
  if (character.character_type != CharacterType::digit || character != inp_token(character.name)) return std::nullopt;
  return character.name - '0';
}

int parse_command_number(Span digits) {
  const std::string text = vspan_text(Stream::inp, digits);
  unsigned value = 0;
  unsigned weight = 1;
  // Outlives each turn, so that a character that is no digit repeats it: "1x5" gives 5 + 50 + 100
  // = 155. In last place such a character counts as 0.
  unsigned digit = 0;
  for (auto symbol = text.rbegin(); symbol != text.rend(); ++symbol, weight *= 10) {
    if (inp_token(*symbol).character_type == CharacterType::digit) {
      digit = static_cast<unsigned>(*symbol - '0');
    } else {
      lfile_write(Lfile::cmdout, concat("error: ", text, " is not a valid number\n"));
    }
    value += digit * weight;
  }
  return static_cast<std::int16_t>(value);
}

std::optional<double> parse_command_fraction(Span digits) {
  const int number = parse_command_number(digits);
  // Leading zeros count as places: "05" is 5 * 0.01.
  switch (count_tokens(Stream::inp, digits)) {
    case 1: return number * 0.1;
    case 2: return number * 0.01;
    case 3: return number * 0.001;
    default: return std::nullopt;
  }
}

}  // namespace narrex
