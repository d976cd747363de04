// The word tables that rules consult, by their place in the data file. Each is written in the file of the same name
// in dictionaries/, whose head says what membership does. The places that have no name here are empty.
#pragma once

#include <cstddef>
#include <cstdint>

namespace narrex {

enum class WordTable : std::uint8_t {
  before_past_read = 0,
  ambiguous_abbreviations = 1,
  reduced_man_stems = 2,
  reduced_land_stems = 3,
  false_compounds = 4,
  compound_tails = 5,
  compound_heads = 6,
  not_plurals = 7,
  plurals_in_is_us = 8,
  second_syllable_stress = 9,
  singulars_in_ie = 11,
  plurals_keeping_oe = 12,
  before_spanish_name = 13,
  hard_ch = 14,
  french_ch = 15,
  hard_g = 16,
  final_re = 17,
  voiced_s = 18,
  silent_u_after_g = 19,
  false_re_words = 20,
  false_prefix_openings = 21,
  de_prefix_openings = 22,
  false_second_prefixes = 23,
  prefixable_words = 24,
  real_prefix_openings = 25,
  negative_a_openings = 26,
  unstressed_prefix_words = 27,
  spelled_capitals = 28,
  spoken_capitals = 29,
  apostrophe_words = 30,
  weak_forms = 31,
  before_question_word = 32,
  question_words = 33,
  weak_h_words = 34,
  full_vowel_function_words = 35,
  stressed_prefix = 38,
  stressed_prefix_long = 39,
  no_restored_e = 40,
  al_suffix_words = 41,
  unsuffixed = 42,
  kept_double = 43,
  kept_final_i = 44,
  light_syllables = 45,
  plural_before_one = 47,
  determiners = 48,
  root_openers = 49,
  prepositions = 50,
  verb_prefixes = 51,
  verb_prefixes_not_adjective = 52,
  adjective_prefixes = 53,
  verb_endings = 54,
  before_verb = 56,
  modals = 57,
  plural_determiners = 58,
  before_adjective = 61,
  agent_endings = 64,
};

inline constexpr std::size_t kWordTableCount = 65;

}  // namespace narrex
