#include <gmock/gmock.h>

#include <algorithm>

#include "rules/language/language.h"
#include "runtime/error.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

using testing::ElementsAre;

struct Target {
  int ms;
  int pitch;  // tenths of Hz

  bool operator==(const Target& other) const {
    return std::abs(ms - other.ms) <= 1 && std::abs(pitch - other.pitch) <= 1;
  }
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.ms << ':' << target.pitch; }

std::vector<Target> targets_in(Span span) {
  std::vector<Target> targets;
  for (const Span target : tokens_in(Stream::F0, span)) {
    targets.push_back({duration({left_end(), target.left}), target.left.value(Stream::F0)});
  }
  return targets;
}

// The sentence taken as a whole.
std::vector<Target> targets_of(std::string_view text) {
  run_until(Stage::intonation, text);
  return targets_in({left_end(), right_end()});
}

std::vector<int> pitches(const std::vector<Target>& targets) {
  std::vector<int> values;
  for (const Target& target : targets) values.push_back(target.pitch);
  return values;
}

// The last sentence of the text, taken chunk by chunk as in word-by-word speech. `deleting`: only what is left of it
// once its last word has been spoken.
std::vector<int> pitches_by_chunk(std::string_view text, bool deleting = false) {
  std::vector<int> values;
  watch_braid(concat(deleting ? "" : "`dbgns1 ", "`dbgnsp1 ", text), [&] {
    std::vector<int> now;
    for (const Span target : tokens_in(Stream::F0, {left_end(), right_end()}))
      now.push_back(target.left.value(Stream::F0));
    if (!now.empty()) values = now;
  });
  return values;
}

TEST(Intonation, TargetsOfStatements) {
  EXPECT_THAT(targets_of("[1i]."), ElementsAre(Target{5, 1422}, Target{87, 1458}, Target{175, 991}, Target{247, 827}));
  EXPECT_THAT(targets_of("[1mi]!"),
              ElementsAre(Target{8, 1061}, Target{167, 1668}, Target{255, 961}, Target{327, 786}));
  EXPECT_EQ(targets_of("[1mi] [1mi] [1mi]."),
            (std::vector<Target>{
                {4, 1342}, {187, 1430}, {273, 1311}, {430, 1420}, {476, 1194}, {691, 1437}, {741, 979}, {813, 818}}));
  EXPECT_EQ(targets_of("[1mi], [1mi]."),
            (std::vector<Target>{
                {8, 1210}, {167, 1458}, {255, 1107}, {327, 991}, {521, 1205}, {698, 1447}, {786, 991}, {858, 831}}));
}

TEST(Intonation, ChunkByChunkAStatementFallsAndAQuestionRises) {
  const auto falls = [](const std::vector<int>& tune) {
    return tune.back() == std::ranges::min(tune) && tune.back() > 600;
  };
  const auto rises = [](const std::vector<int>& tune) { return tune.back() > 1250 && tune.back() > tune.front(); };
  for (const bool deleting : {false, true}) {
    EXPECT_PRED1(falls, pitches_by_chunk("[1mi] [1la] [1mu0ni].", deleting));
    EXPECT_PRED1(falls, pitches_by_chunk("[1mi] [1la] [1mu0ni]? [1mi] [1la] [1mu0ni].", deleting));
    EXPECT_GT(pitches_by_chunk("[1mi] [1la] [1mu0ni]?", deleting).back(), 1250);
  }
  EXPECT_PRED1(rises, pitches_by_chunk("is it [1mu0ni]?"));
}

// The trailing tone of a scooped word is placed with the next chunk, and the last rise long after the accent it
// follows.
TEST(Intonation, ChunkByChunkGivesTheTuneOfTheWholeSentence) {
  for (const char* text : {"`as [1mi] [0la1mu] [1ni].", "[1mi], of the [1la] in a [1mu0ni] [1ni].",
                           "`ah `2 [1mi] [1la] [1mu] [1ni0na]?", "`3 [1mi] [0la1mu] `2 [1ni]."}) {
    const std::vector<int> whole = pitches(targets_of(text));
    EXPECT_EQ(pitches_by_chunk(text), whole) << text;
    EXPECT_EQ(pitches_by_chunk(text, true).back(), whole.back()) << text;
  }
}

TEST(Intonation, AfterTheNucleusOnlyAPrimaryStressGetsAnAccentShape) {
  const auto targets_in_third_word = [](std::string_view text) {
    run_until(Stage::intonation, text);
    return targets_in(Word::after(left_end()).next().next().span()).size();
  };
  EXPECT_EQ(targets_in_third_word("`2 [1mi] [1la] [1mu0ni] [1na]."), 4U);  // one trails from [1la]
  EXPECT_EQ(targets_in_third_word("`2 [1mi] [1la] [2mu0ni] [1na]."), 1U);
}

TEST(Intonation, TwoPrimaryStressesGetAnAccentEach) {
  EXPECT_EQ(targets_of("[1mi1la].").size(), targets_of("[1mi0la].").size() + 1);
  EXPECT_EQ(targets_of("[1mi1la0mi] [1nu].").size(), targets_of("[1mi0la0mi] [1nu].").size() + 1);
}

TEST(Intonation, AFemaleVoiceHasATrachealPairAtEachTarget) {
  const std::vector<Target> targets = targets_of("`v2 [1mi].");
  const Mark first = F0Target::after(left_end()).left();
  EXPECT_EQ(first.value(Stream::FTP), targets[0].pitch / 10 - 100);
  EXPECT_EQ(first.value(Stream::FTZ), targets[0].pitch / 10 - 50);
}

TEST(Intonation, OddSettingsGiveATuneAllTheSame) {
  EXPECT_EQ(targets_of("`3 [1i] [0la1mu] `2 [1ni]?").front().ms, 0) << "focus would put it before the start";
  EXPECT_EQ(std::ranges::max(pitches(targets_of("`vb1000 `vf2000 [1mi]!"))), INT16_MAX);
  for (const char* text : {"`vf-5 the [1mi] `0 [1la] of the [1mu].", "[1mi] '' [1la].", "`2 [1mi] of it, `2 y."}) {
    EXPECT_GE(std::ranges::min(pitches(targets_of(text))), 400) << text;
    EXPECT_FALSE(pitches_by_chunk(text, true).empty()) << text;
  }
}

}  // namespace
}  // namespace narrex::test
