/*
 * Runs text up to the word stage, has estimate_durations write a duration in ms into each word
 * token, and checks those figures and the total that the call returns.
 */
#include <gtest/gtest.h>

#include "rules/prosody/prosody.h"
#include "runtime/error.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// The `wrddur` of each word of the sentence.
std::vector<int> estimates_of(std::string_view text) {
  run_until(Stage::words, text);
  const Span sentence{left_end(), right_end()};
  estimate_durations(sentence);
  std::vector<int> ms;
  for (const Word word : words_in(sentence)) ms.push_back(word->wrddur);
  return ms;
}

int late_estimate_of(std::string_view word) {
  // Five content words go first, so the word at index 5 gets no extra for an early place: made is
  // 230 here and 290 at the start.
  return estimates_of(concat("zib zib zib zib zib ", word, " zib.")).at(5);
}

TEST(DurationEstimate, LetterGroups) {
  const std::pair<std::string_view, int> cases[] = {
      {"made", 80 + 90 + 60 + 0},       {"time", 90 + 55 + 60 + 50}, {"atthe", 90 + 70 + 130 + 50},
      {"half", 50 + 90 + 110},          {"schmick", 130 + 55 + 70},  {"try", 70 + 70 + 140},
      {"kings", 90 + 55 + 70 + 110},    {"ski", 110 + 90 + 125},     {"whizz", 70 + 55 + 90},
      {"[hE1lo]", 50 + 100 + 70 + 170},
  };
  for (const auto& [word, ms] : cases) EXPECT_EQ(late_estimate_of(word), ms) << word;
}

TEST(DurationEstimate, TheFirstContentWordsGetMore) {
  EXPECT_EQ(estimates_of("made zib."), (std::vector{230 + 30 + 30, 30 + 140 + 55 + 100 + 150}));
  // Function words don't use up the extra: made is the ninth word but only the fifth content word.
  EXPECT_EQ(estimates_of("zib of the zib in a zib zib made zib.").at(8), 290);
}

TEST(DurationEstimate, TheTotalTakesInWhatIsTimedAndGoesByTheVoice) {
  run_until(Stage::words, "made zib.");
  const Span sentence{left_end(), right_end()};
  EXPECT_EQ(estimate_durations(sentence), 290 + 475 + 400);
  set(&KlattToken::stretch_fac, 0.5, sentence);
  // Half of 290 + 475 is 382.5 and comes out as 382; the 400 isn't stretched.
  EXPECT_EQ(estimate_durations(sentence), 145 + 237 + 400);
  EXPECT_EQ(estimate_durations({left_end(), left_end()}), 0);

  Token gap(Stream::Ms);
  gap.set_field(kNameField, kUndefinedInt);
  put(gap, open_after(Stream::Ms, left_end()));
  EXPECT_THROW(estimate_durations(sentence), RuleAbort) << "a GAP has no duration to add";
}

TEST(DurationEstimate, Saturates) {
  // With 200 pairs, 164 ms for each would pass 32767, where the estimate stops instead of
  // wrapping.
  std::string word;
  for (int i = 0; i < 200; ++i) word += "xa";
  EXPECT_EQ(late_estimate_of(word), INT16_MAX);
}

}  // namespace
}  // namespace narrex::test
