#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "support/braid_text.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// No text can choose most of the languages, so the word is put on the braid by hand.
Word pronounce_as(bool LexiconState::*language, std::string_view letters) {
  restart_engine();
  lexicon_state.*language = true;
  const std::vector<Mark> marks = braid_of(concat(" ", letters, " "));
  const Span word = put(word_token(1), Span{marks[1], marks[letters.size() + 1]});
  for (const Stream stream : {Stream::morph, Stream::syllable, Stream::phone}) erase(stream, word);
  pronounce_chunk({.span = word, .lookahead_end = word.right});
  return Word(word);
}

// Each syllable's stress and phones. Affricates and diphthongs show as two phones.
void expect_syllables(bool LexiconState::*language, std::initializer_list<Case> cases) {
  for (const Case& row : cases) {
    std::string text;
    for (const Syllable syllable : syllables_in(pronounce_as(language, row.text).span())) {
      text += std::to_string(syllable->name) + vspan_text(Stream::phone, syllable.span());
    }
    EXPECT_EQ(text, row.expected) << row.text;
  }
}

// clang-format off
TEST(ForeignNames, Spanish) {
  expect_syllables(&LexiconState::spanish_names, {
      {"zalla", "1za0yx"}, {"queno", "1ke0no"}, {"techna", "1tEk0nx"}, {"ruena", "1rwE0nx"}, {"gimol", "0hX1mol"},
      {"hamor", "0x1mcr"}, {"cinto", "1sIn0to"}, {"chorro", "1tSc0ro"}, {"xaxo", "1zak0so"}, {"guapo", "1gwa0po"},
      {"zacion", "1za0SXn"}, {"zamapor", "2za0mx1pcr"}, {"zab", "1zab"}, {"bz", "1bz"}});

  EXPECT_TRUE(pronounce_as(&LexiconState::spanish_names, "del").is_function_word());
  EXPECT_FALSE(pronounce_as(&LexiconState::spanish_names, "delp").is_function_word());
}

TEST(ForeignNames, AlternativeSpanish) {
  expect_syllables(&LexiconState::alt_spanish_names, {
      {"jaho", "1dZa0ho"}, {"quillo", "1kwi0lo"}, {"shamol", "1Sa0mxl"}, {"techna", "1tEk0nx"}, {"zab", "1zab"}});
}

TEST(ForeignNames, Slavic) {
  expect_syllables(&LexiconState::slavic_names, {
      {"czarko", "1tSar0kx"}, {"zbovic", "1zbc0vXtS"}, {"jatchuk", "1ya0tSxk"}, {"marzin", "0mx1rin"},
      {"lawsky", "1lav0ski"}, {"tschak", "1tSak"}, {"waj", "1waZ"}});
}

TEST(ForeignNames, Chinese) {
  expect_syllables(&LexiconState::chinese_names, {
      {"beijong", "0be1dZcG"}, {"xiaopung", "0Siaw1pUG"}, {"tianqin", "0tyan1tSIn"}, {"kuanleh", "0kwan1lE"},
      {"lamats", "0la1mats"}, {"zhan,an", "0dZan1an"}, {"tsoi", "1tscy"}, {"hsuh", "1SU"}, {"fiin", "1fin"}});
}
// clang-format on

}  // namespace
}  // namespace narrex::test
