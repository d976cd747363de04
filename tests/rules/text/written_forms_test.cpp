// Abbreviations, the names of characters, special tokens and the user's own words.

#include <gmock/gmock.h>

#include "rules/language/language.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The lower-case "gen" comes back as an ordinary word, so the match has to respect case.
TEST(Abbreviations, ExpandWithOrWithoutAPeriodInTheirOwnCase) {
  expect_words({
      {"Mr. Zib and Mrs Zib", "mister zib and misses zib"},
      {"the NYSE fell", "the new york stock exchange fell"},
      {"gen zib", "gen zib"},
  });
}

// "Dr." is read two ways in one sentence: doctor before a name, drive after one. Of two OHs, the
// one right after the comma is the state.
TEST(Abbreviations, FollowTheirContext) {
  expect_words({
      {"Dr. Zib of Elm Dr. left", "doctor zib of elm drive left"},
      {"Dr Zib of St Zob", "doctor zib of saint zob"},    // a name after the blank alone
      {"Dr  Zib of Mt  Zob", "doctor zib of mount zob"},  // or after two
      {"Elm St, Zob", "elm street zob"},                  // a comma ends the street's name
      {"an apt zib in apt. 4", "an apt zib in apartment four"},
      {"Zob, OH OH zib", "zob ohio oh zib"},
      {"No. 5 and No 6", "number five and number six"},
      {"No, 5 zibs", "no five zibs"},  // an answer, not a number
  });
}

// A capital after "in." makes the period a sentence end, so it stays "in"; before "long" the same
// spelling gives "inches". An ellipsis is no abbreviation's period either.
TEST(Abbreviations, ThatAreAlsoWordsNeedAPeriodInsideTheSentence) {
  expect_words({
      {"on Jan. 5", "on january five"},
      {"Jan zibs", "jan zibs"},
      {"5 in. long", "five inches long"},
      {"come in. Zib left", "come in zib left"},
      {"come in... zib", "come in zib"},
  });
}

// The whole number decides, not its last word: 21 and 101 end in "one" yet take the plural.
TEST(Abbreviations, UnitsAreSingularAfterOneAlone) {
  expect_words({
      {"1 ft 2 ft", "one foot two feet"},
      {"just one lb", "just one pound"},
      {"21 ft and 101 kg", "twenty one feet and one hundred one kilograms"},
  });
}

// An ampersand between blanks is the plain word; touching another symbol it is read by its name,
// expected here as "annd".
TEST(CharacterNames, Symbols) {
  expect_words({
      {"cat & dog", "cat and dog"},
      {"cat &* dog", "cat annd asterisk dog"},
      {"zib @ 5 %", "zib att sign five percent"},
  });
}

// Brackets alone do not decide: "(a dog)" keeps the article, while a bracketed "a" by itself is
// the letter. In the last row the first "I" is spelled under `:s, and the one under `:r is a word
// again.
TEST(CharacterNames, AAndIAreWordsWhereTheyStandFree) {
  expect_words({
      {"I saw a dog", "i saw a dog"},
      {"saw (a dog) and \"a cat\"", "saw a dog and a cat"},
      {"saw 'a dog and [a cat]", "saw a dog and a cat"},
      {"plan a, plan b, plan i", "plan ay plan bee plan eye"},
      {"zib (a) and (I) zob", "zib ay and i zob"},
      {"4a zib", "four ay zib"},
      {"two I's zib", "two eye's zib"},
      {"`:s I `:ns `:r I HI", "eye i hotel india"},
  });
}

TEST(SpecialTokens, AreRewritten) {
  expect_words(
      {{"the 49ers met Zib III at Win32s today", "the forty niners met zib three at win thirty two ess today"}});
}

TEST(SpecialTokens, TakeTheStressOffTheSecondWordOfASetPhrase) {
  // A capital on the first word still matches the phrase, but a second blank between the words
  // breaks it.
  EXPECT_THAT(echo_of("a Question mark here"), HasSubstr("question `0 mark"));
  EXPECT_THAT(echo_of("a white House and a question  mark"), Not(HasSubstr("`0")));

  run_until(Stage::words, "Swimming pool zibs zob.");
  const Word pool = Word::after(left_end()).next();
  // Still a content word, so its zero stress comes from the phrase and not from its word class.
  EXPECT_TRUE(pool.is_content_word());
  EXPECT_EQ(pool->stress_level, 0);
}

TEST(UserWords, ReplaceEachRunOnce) {
  // The first two entries lead into each other, so looking up a replacement again would change the
  // results below or go round in circles. "zob's" is no match for "zob".
  const UserDictionaries dictionaries("zib\tone long zob tale\nzob\tzib\nIII\tthird\nr2\tartoo\n");
  expect_words({
      {"zib, then zob", "one long zob tale then zib"},
      {"zib-zib ends. So zob's III", "one long zob tale one long zob tale ends so zob's third"},
      {"r2 zibs", "artoo zibs"},
      {"`:s zob `:ns zob", "zee owe bee zib"},
  });
}

}  // namespace
}  // namespace narrex::test
