/*
 * Checks how the phones of a braid are written back as phoneme text in brackets. Most tests build
 * the braid by hand: `word_of` restarts the engine and lays phones, syllables, a word and a phrase
 * over fresh marks. It returns those marks, so that a test can add or erase tokens before
 * `written` prints the word and reads the text back through the host's interface. The tests with
 * `expect_transcriptions` give whole texts instead.
 */
#include "rules/driver/transcription.h"

#include <gtest/gtest.h>

#include <array>

#include "narrex/narrex.h"
#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "support/braid_text.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// A phrase of one word, with a phone over each character of the syllables. The last syllable has the main stress.
std::vector<Mark> word_of(std::initializer_list<std::string_view> syllables) {
  restart_engine();
  std::string phones;
  for (const std::string_view syllable : syllables) phones += syllable;
  std::vector<Mark> marks = braid_of(phones);
  // n phones lie between n + 1 marks, and phone i reaches from mark i to mark i + 1.
  for (std::size_t i = 0; i < phones.size(); ++i) put(Stream::phone, phones[i], {marks[i], marks[i + 1]});

  std::size_t end = 0;
  for (const std::string_view syllable : syllables) {
    // `end` is moved first, so each syllable reaches back by its own length: "tSay" covers marks 0
    // to 4 and "dZcy" 4 to 8. Only the syllable that ends at the last phone gets stress 1.
    end += syllable.size();
    put(Stream::syllable, end == phones.size() ? 1 : 0, {marks[end - syllable.size()], marks[end]});
  }
  put(word_token(1), {marks.front(), marks.back()});
  put(PhraseToken{}, {marks.front(), marks.back()});
  progress.output_pos = marks.back();
  return marks;
}

std::string written(const TranscriptionOptions& options = {}) {
  print_transcription(options);
  std::array<char, 64> text{};
  narrexReadPhonemes(text.data(), text.size() - 1, nullptr);
  return text.data();
}

TEST(Transcription, JoinsTheHalvesOfAPhonemeWithinASyllable) {
  word_of({"tSay", "dZcy", "awt", "Sank"});
  // By default tS becomes C, ay Y, dZ J, cy O and aw W. The narrow form keeps the halves apart,
  // but in both the n before k is written G.
  EXPECT_EQ(written(), "[0CY0JO0Wt1SaGk]");
  EXPECT_EQ(written({.spr_narrow = true}), "[0tSay0dZcy0awt1SaGk]");
}

TEST(Transcription, RestoresWhatPhonologyHasChanged) {
  const std::vector<Mark> marks = word_of({"a", "Fi", "F?"});
  set(Ghost::h, {marks[0], marks[1]});
  set(Ghost::d, {marks[1], marks[2]});
  // The h is written in either form; the d replaces F only in the default one, while the narrow
  // one shows the phones F and ? as they are.
  EXPECT_EQ(written(), "[0ha0di1---t]");
  EXPECT_EQ(written({.spr_narrow = true}), "[0ha0Fi1F?]");
}

// An [h] in no syllable is written with the next one, and one that ends a syllable only there.
TEST(Transcription, WritesEachHOnce) {
  const std::vector<Mark> marks = word_of({"h", "ab"});
  // The h keeps its phone but loses its syllable, so it has no stress digit of its own.
  erase(Stream::syllable, {marks[0], marks[1]});
  EXPECT_EQ(written(), "[1hab]");
  word_of({"sIh", "sI"});
  EXPECT_EQ(written(), "[0sIh1sI]");
  expect_transcriptions({{"[1sIh] [1sI]", "[1sIh] [1sI]"}, {"la bajh dog", "[1la] [1bah] [1dcg]"}});
}

TEST(Transcription, VoicesAnSOnlyInsideTheMorphPronouncedLast) {
  const std::vector<Mark> marks = word_of({"asmi"});
  EXPECT_EQ(written({.span_end = marks[4]}), "[1azmi]");
  // The span now ends before the i, and the s is no longer voiced, though the whole word is still
  // written.
  EXPECT_EQ(written({.span_end = marks[3]}), "[1asmi]");
  // This mark lies between s and m, so the s now falls outside the last morph.
  project(Stream::morph, marks[2]);
  EXPECT_EQ(written({.span_end = marks[4]}), "[1asmi]");
  const std::vector<Mark> persuade = word_of({"swed"});  // the [w] leaves the [s] of the braid as it is
  EXPECT_EQ(written({.span_end = persuade[4]}), "[1swed]");
}

TEST(Transcription, KeepsThePunctuationOfItsOwnSentence) {
  expect_transcriptions({
      {"[1bi] [1gu]", "[1bi] [1gu]"},
      {"[1bi], [1gu]?", "[1bi],  [1gu]?"},
      {"[1bi]! [1gu].", "[1bi]![1gu]."},
      {"[1bi]. \"[1gu]; [1bi].", "[1bi].[1gu];  [1bi]."},
  });
}

}  // namespace
}  // namespace narrex::test
