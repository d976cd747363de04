// The actions that a row of a dictionary can name, where it does more than insert its phones or its text. The rules in
// rules/lexicon/ carry them out; tools/dictionary_compiler/catalogue.cpp tells the compiler their names.
#pragma once

#include <cstdint>

namespace narrex {

// Of `words`, `functwords` and `freqwords`.
enum class WordAction : std::uint8_t { plain, have, supposed, used, you, not_a_name, syllabic_n };

// Of `roots1`, `roots2` and `pnames`: each is the context rule of the root that it is named for.
enum class RootAction : std::uint8_t {
  plain,
  body,
  breath,
  close,
  des,
  kilo,
  live,
  louis,
  minute,
  our,
  produce,
  read,
  stein,
  unit,
  use,
};

// Of `multi_stress`: each is named for a word that behaves so.
enum class StressShift : std::uint8_t {
  like_import = 1,
  like_record,
  like_permit,
  like_content,
  like_present,
  like_compliment,
  like_attribute,
  like_separate,
  like_elaborate,
  like_estimate,
  like_abuse,
  like_refuse,
  like_diffuse,
};

// Of `except_stress`.
enum class StressPattern : std::uint8_t {
  first = 1,
  first_only,
  second,
  rising,
  rising_before_ly,
  level,
  falling,
  last,
  last_by_weight,
  last_secondary,
  last_secondary_by_weight,
  penult,
  penult_by_weight,
  penult_and_first,
  penult_secondary,
  penult_secondary_by_weight,
  ative,
  antepenult,
  antepenult_by_weight,
};

// Of `funct_words`.
enum class FunctionWordAction : std::uint8_t { plain, not_a_name };

// Of `suffixes`.
enum class SuffixAction : std::uint8_t { plain, bears_stress, contracted_d, ed, y };

// Of `abbr`.
enum class AbbreviationAction : std::uint8_t {
  plain,
  before_period,
  before_name,
  after_comma,
  before_digit,
  unit,
  unit_before_period,
};

// Of `char_name`.
enum class CharacterAction : std::uint8_t { plain, ampersand, asterisk, letter, letter_a, capital_i };

// Of `tok_dict`.
enum class TokenAction : std::uint8_t { plain, stressed_after, unstressed_after };

}  // namespace narrex
