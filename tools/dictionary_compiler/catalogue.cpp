/*
 * Sets down, list by list, what the dictionary compiler may find in the files of dictionaries/ and
 * which record of the data file each one fills. The action vectors come first, and the table in
 * catalogue() copies them into the entries of the lists whose rows may use them. read_lists() and
 * compile_lists() walk that table in order, so trouble in an earlier list is met before trouble in
 * a later one. What reaches the compiled data is the number of the enumerator, not the word beside
 * it.
 */
#include "dictionary_compiler/catalogue.h"

#include "data/entry_action.h"

namespace narrex {
namespace {

using Actions = std::vector<ActionName>;

// No action here has a code of its own, so CodeTable gives it the lowest free one when a row first
// needs it, unless the row fixes a code itself.
const Actions kWordActions = {
    {"have", WordAction::have},
    {"supposed", WordAction::supposed},
    {"used", WordAction::used},
    {"you", WordAction::you},
};

// Shared by freqwords and functwords. The numbers come from WordAction, as in the vector above, so
// have and used are stored as the same numbers for all three lists. The 1 at the end of a line is
// a count of texts, not a code.
const Actions kOneStepActions = {
    {"have", WordAction::have},
    {"used", WordAction::used},
    {"not_a_name", WordAction::not_a_name, 1},
    {"syllabic_n", WordAction::syllabic_n, 1},
};

// Shared by roots and pnames. Each dictionary builds its own codes, and roots becomes two
// dictionaries, so one action may have a different code in each of the three; its action number is
// the same in all.
const Actions kRootActions = {
    {"body", RootAction::body},       {"breath", RootAction::breath}, {"close", RootAction::close},
    {"des", RootAction::des},         {"kilo", RootAction::kilo},     {"live", RootAction::live},
    {"louis", RootAction::louis},     {"minute", RootAction::minute}, {"our", RootAction::our},
    {"produce", RootAction::produce}, {"read", RootAction::read},     {"stein", RootAction::stein},
    {"unit", RootAction::unit},       {"use", RootAction::use},
};

// The braces matter: {1} picks the constructor that takes codes, while a bare 1 would be a count
// of texts. The codes run from 1 to 14, each used once. For like_record, CodeTable defines 2 and
// then 14 with the same meaning. Rows that name the action get 2, but 14 has a record too, so an
// entry with that code leads to the same action.
const Actions kStressShifts = {
    {"like_import", StressShift::like_import, {1}},       {"like_record", StressShift::like_record, {2, 14}},
    {"like_permit", StressShift::like_permit, {3}},       {"like_content", StressShift::like_content, {4}},
    {"like_present", StressShift::like_present, {5}},     {"like_compliment", StressShift::like_compliment, {6}},
    {"like_attribute", StressShift::like_attribute, {7}}, {"like_separate", StressShift::like_separate, {8}},
    {"like_elaborate", StressShift::like_elaborate, {9}}, {"like_estimate", StressShift::like_estimate, {10}},
    {"like_abuse", StressShift::like_abuse, {11}},        {"like_refuse", StressShift::like_refuse, {12}},
    {"like_diffuse", StressShift::like_diffuse, {13}},
};

// The codes fill 1 to 65 with no gap and no repeat. Giving one of them to a second pattern as well
// makes CodeTable throw, whatever the rows hold. A row that names second gets 1, the first code in
// its braces, and 2 to 13 lead to the same action. All of these are defined before the rows are
// looked at, so a meaning found in none of them would get 66 at the lowest.
const Actions kStressPatterns = {
    {"first", StressPattern::first, {64}},
    {"first_only", StressPattern::first_only, {61, 62, 63, 65}},
    {"second", StressPattern::second, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"rising", StressPattern::rising, {14, 25, 26, 28, 29, 30, 31, 32, 33}},
    {"rising_before_ly", StressPattern::rising_before_ly, {27}},
    {"level", StressPattern::level, {15}},
    {"falling", StressPattern::falling, {16, 17, 18, 19, 20, 21, 22, 23, 24}},
    {"last", StressPattern::last, {52, 53, 54, 60}},
    {"last_by_weight", StressPattern::last_by_weight, {42, 50}},
    {"last_secondary", StressPattern::last_secondary, {34, 35, 36, 37, 56, 57, 58}},
    {"last_secondary_by_weight", StressPattern::last_secondary_by_weight, {43}},
    {"penult", StressPattern::penult, {39, 40, 51}},
    {"penult_by_weight", StressPattern::penult_by_weight, {44}},
    {"penult_and_first", StressPattern::penult_and_first, {46}},
    {"penult_secondary", StressPattern::penult_secondary, {38, 59}},
    {"penult_secondary_by_weight", StressPattern::penult_secondary_by_weight, {48}},
    {"ative", StressPattern::ative, {41}},
    {"antepenult", StressPattern::antepenult, {49, 55}},
    {"antepenult_by_weight", StressPattern::antepenult_by_weight, {45, 47}},
};

// The outer braces make the vector, the inner ones its single action. A duration is kept apart
// from the action, in the ms of the same record.
const Actions kFunctionWordActions = {{"not_a_name", FunctionWordAction::not_a_name}};

// Two is the highest count that can be stored, here and in the vectors below: a code's record has
// one offset and two lengths.
const Actions kSuffixActions = {
    {"bears_stress", SuffixAction::bears_stress, 1},
    {"contracted_d", SuffixAction::contracted_d, 2},
    {"ed", SuffixAction::ed, 2},
    {"y", SuffixAction::y, 2},
};

// The counts differ within the list: a row with before_name brings two texts, one with
// before_digit a single text. CodeTable puts the second right behind the first.
const Actions kAbbreviationActions = {
    {"before_period", AbbreviationAction::before_period, 1},
    {"before_name", AbbreviationAction::before_name, 2},
    {"after_comma", AbbreviationAction::after_comma, 1},
    {"before_digit", AbbreviationAction::before_digit, 1},
    {"unit", AbbreviationAction::unit, 2},
    {"unit_before_period", AbbreviationAction::unit_before_period, 2},
};

const Actions kCharacterActions = {
    {"ampersand", CharacterAction::ampersand, 2}, {"asterisk", CharacterAction::asterisk, 2},
    {"letter", CharacterAction::letter, 2},       {"letter_a", CharacterAction::letter_a, 2},
    {"capital_i", CharacterAction::capital_i, 2},
};

// With one text for each action, the second length in the record stays 0.
const Actions kTokenActions = {{"stressed_after", TokenAction::stressed_after, 1},
                               {"unstressed_after", TokenAction::unstressed_after, 1}};

}  // namespace

// The first call copies the vectors above, so it must come after this unit's static objects have
// been constructed, as it does once main has begun. The reference stays valid until the program
// ends.
const std::vector<ListDesc>& catalogue() {
  using Keys = ListDesc::Keys;
  using Value = ListDesc::Value;
  // A field left out takes its default: lower-case keys, no value, no actions. There is no entry
  // for roots2, because Compiler splits the rows of roots by their first letter. The order here
  // does not decide the order in the data file; Compiler sets that by the index of each dictionary
  // and by kTableOrder.
  static const std::vector<ListDesc> lists = {
      {"words", Dictionary::words, Keys::lower_case, Value::phones, kWordActions},
      {"roots", Dictionary::roots1, Keys::lower_case, Value::phones, kRootActions},
      {"multi_stress", Dictionary::multi_stress, Keys::lower_case, Value::action, kStressShifts},
      {"except_stress", Dictionary::except_stress, Keys::may_be_split, Value::action, kStressPatterns},
      {"funct_words", Dictionary::funct_words, Keys::lower_case, Value::duration, kFunctionWordActions},
      {"compounds", Dictionary::compounds, Keys::split},
      {"ess_suffix", Dictionary::ess_suffix, Keys::split},
      {"prod_prefixes", Dictionary::prod_prefixes, Keys::lower_case, Value::phones},
      {"gram_category", Dictionary::gram_category},
      {"suffixes", Dictionary::suffixes, Keys::lower_case, Value::phones, kSuffixActions},
      {"abbr", Dictionary::abbr, Keys::as_written, Value::text, kAbbreviationActions},
      {"char_name", Dictionary::char_name, Keys::as_written, Value::text, kCharacterActions},
      {"freqwords", Dictionary::freqwords, Keys::lower_case, Value::syllables, kOneStepActions},
      {"functwords", Dictionary::functwords, Keys::lower_case, Value::syllables, kOneStepActions},
      {"tok_dict", Dictionary::tok_dict, Keys::as_written, Value::text, kTokenActions},
      {"pnames", Dictionary::pnames, Keys::lower_case, Value::phones, kRootActions},

      {"before_past_read", WordTable::before_past_read},
      {"ambiguous_abbreviations", WordTable::ambiguous_abbreviations, Keys::as_written},
      {"reduced_man_stems", WordTable::reduced_man_stems},
      {"reduced_land_stems", WordTable::reduced_land_stems},
      {"false_compounds", WordTable::false_compounds},
      {"compound_tails", WordTable::compound_tails},
      {"compound_heads", WordTable::compound_heads},
      {"not_plurals", WordTable::not_plurals},
      {"plurals_in_is_us", WordTable::plurals_in_is_us},
      {"second_syllable_stress", WordTable::second_syllable_stress},
      {"singulars_in_ie", WordTable::singulars_in_ie},
      {"plurals_keeping_oe", WordTable::plurals_keeping_oe},
      {"before_spanish_name", WordTable::before_spanish_name},
      {"hard_ch", WordTable::hard_ch},
      {"french_ch", WordTable::french_ch},
      {"hard_g", WordTable::hard_g},
      {"final_re", WordTable::final_re},
      {"voiced_s", WordTable::voiced_s},
      {"silent_u_after_g", WordTable::silent_u_after_g},
      {"false_re_words", WordTable::false_re_words},
      {"false_prefix_openings", WordTable::false_prefix_openings},
      {"de_prefix_openings", WordTable::de_prefix_openings},
      {"false_second_prefixes", WordTable::false_second_prefixes},
      {"prefixable_words", WordTable::prefixable_words},
      {"real_prefix_openings", WordTable::real_prefix_openings},
      {"negative_a_openings", WordTable::negative_a_openings},
      {"unstressed_prefix_words", WordTable::unstressed_prefix_words},
      {"spelled_capitals", WordTable::spelled_capitals, Keys::as_written},
      {"spoken_capitals", WordTable::spoken_capitals, Keys::as_written},
      {"apostrophe_words", WordTable::apostrophe_words, Keys::as_written},
      {"weak_forms", WordTable::weak_forms},
      {"before_question_word", WordTable::before_question_word},
      {"question_words", WordTable::question_words},
      {"weak_h_words", WordTable::weak_h_words},
      {"full_vowel_function_words", WordTable::full_vowel_function_words},
      {"stressed_prefix", WordTable::stressed_prefix},
      {"stressed_prefix_long", WordTable::stressed_prefix_long},
      {"no_restored_e", WordTable::no_restored_e},
      {"al_suffix_words", WordTable::al_suffix_words},
      {"unsuffixed", WordTable::unsuffixed},
      {"kept_double", WordTable::kept_double},
      {"kept_final_i", WordTable::kept_final_i},
      {"light_syllables", WordTable::light_syllables},
      {"plural_before_one", WordTable::plural_before_one},
      {"determiners", WordTable::determiners},
      {"root_openers", WordTable::root_openers},
      {"prepositions", WordTable::prepositions},
      {"verb_prefixes", WordTable::verb_prefixes},
      {"verb_prefixes_not_adjective", WordTable::verb_prefixes_not_adjective},
      {"adjective_prefixes", WordTable::adjective_prefixes},
      {"verb_endings", WordTable::verb_endings},
      {"before_verb", WordTable::before_verb},
      {"modals", WordTable::modals},
      {"plural_determiners", WordTable::plural_determiners},
      {"before_adjective", WordTable::before_adjective},
      {"agent_endings", WordTable::agent_endings},
  };
  return lists;
}

}  // namespace narrex
