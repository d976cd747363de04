#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/lexicon/lexicon.h"
#include "support/braid_text.h"
#include "support/engine.h"
#include "support/own_lists.h"

namespace narrex::test {
namespace {

using Language = bool LexiconState::*;

// No text can choose most of the languages, so the words are put on the braid by hand. One that begins with "[" comes
// with its phones.
Span pronounce_as(Language language, std::string_view text) {
  restart_engine();
  const OwnLists lists({{"before_spanish_name", "san"}, {"roots", "jorb [zarb]"}});
  if (language) lexicon_state.*language = true;

  const std::vector<Mark> marks = braid_of(concat(" ", text, " "));
  int number = 0;
  for (std::size_t from = 0, to = 0; from < text.size(); from = to + 1) {
    to = std::min(text.find(' ', from), text.size());
    const Span word = put(word_token(++number), Span{marks[from + 1], marks[to + 1]});
    for (const Stream stream : {Stream::morph, Stream::syllable, Stream::phone}) erase(stream, word);
    if (text[from] != '[') continue;
    put(MorphType::root, word);
    put(Stream::phone, text.substr(from + 1, to - from - 1), word);
  }
  const Span words{marks[1], marks[text.size() + 1]};
  pronounce_chunk({.span = words, .lookahead_end = words.right});
  return words;
}

// Each syllable's stress and phones. Affricates and diphthongs show as two phones.
std::string syllables_as(Language language, std::string_view text) {
  std::string shown;
  for (const Syllable syllable : syllables_in(pronounce_as(language, text))) {
    if (!shown.empty() && syllable.starts(Stream::word)) shown += ' ';
    shown += concat(syllable->name, vspan_text(Stream::phone, syllable.span()));
  }
  return shown;
}

void expect_syllables(Language language, std::initializer_list<Case> cases) {
  expect_each([language](std::string_view text) { return syllables_as(language, text); }, cases);
}

bool is_spanish_function_word(std::string_view word) {
  return Word(pronounce_as(&LexiconState::spanish_names, word)).is_function_word();
}

TEST(ForeignNames, AWordAnnouncesOneSpanishName) {
  expect_syllables(nullptr, {{"san bamba", "1sAn 1bam0bx"},
                             {"san jamesa", "1sAn 0hx1me0sx"},
                             {"san quiso jamp", "1sAn 1ki0so 1dZAmp"},
                             {"san san jamp", "1sAn 1san 1dZAmp"},
                             {"san zasssa", "1sAn 1zas0sx"}});
}

TEST(ForeignNames, KnownPhonesAreKept) {
  expect_syllables(nullptr, {{"san jorb jamp", "1sAn 1zarb 1dZAmp"},
                             {"san [zEp jamp", "1sAn 1zEp 1dZAmp"},
                             {"san [kasal jamp", "1sAn 0ka0sal 1dZAmp"},
                             {"san jamp [zEp", "1sAn 1hamp 1zEp"}});
  // Nor do the Spanish stress and vowel reduction touch what was written, which would give [0kx1sal].
  expect_transcriptions({{"san [1kasal]", "[1sAn] [1ka0sal]"}, {"san [ka1sal]", "[1sAn] [0ka1sal]"}});
}

// clang-format off
TEST(ForeignNames, Spanish) {
  expect_syllables(&LexiconState::spanish_names, {
      {"zalla", "1za0yx"}, {"queno", "1ke0no"}, {"techna", "1tEk0nx"}, {"ruena", "1rwE0nx"}, {"gimol", "0hX1mol"},
      {"hamor", "0x1mcr"}, {"cinto", "1sIn0to"}, {"chorro", "1tSc0ro"}, {"xaxo", "1zak0so"}, {"guapo", "1gwa0po"},
      {"zacion", "1za0SXn"}, {"zamapor", "2za0mx1pcr"}, {"zab", "1zab"}, {"bz", "1bz"}});

  EXPECT_TRUE(is_spanish_function_word("del"));
  EXPECT_FALSE(is_spanish_function_word("delp"));
}

// A Spanish j is [h], which the consonant before it swallows, and with it the end of the nucleus: that grows too.
TEST(ForeignNames, ASwallowedHLeavesTheNucleusTimed) {
  expect_transcriptions({{"la balj", "[1la] [1bal]"}, {"el lociwjh", "[1El] [0lX1sIw]"}});
  process("la balj");
  process("el lociwjh");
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
      {"lamats", "0la1mats"}, {"zhan,an", "0dZan1an"}, {"tsoi", "1tscy"}, {"hsuh", "1SU"}, {"fiin", "1fin"},
      {"pannnan", "0pan1nan"}});
}
// clang-format on

}  // namespace
}  // namespace narrex::test
