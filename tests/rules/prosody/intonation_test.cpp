#include <gmock/gmock.h>

#include <algorithm>

#include "rules/language/language.h"
#include "runtime/error.h"
#include "support/durations_text.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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

// The figures below are worked out by hand. A lone "[1mi]" in the default voice has a base of 980 + 14 and a range of
// 400 + 42, both declined once at its [m] (x 0.997, x 0.995) to 991.0 and 439.8, and the nuclear downstep of five
// steps widens the range x 1.0629 to 467.4. Its [m] lasts 80 ms, and its vowel's acoustic nucleus runs on to 330 ms.

// The last vowel carries the phrase tone at 0.7 (255 ms), and the boundary tone at 0.99 (327 ms).
TEST(Intonation, BoundaryTonesByPhraseToneBoundaryToneAndBreak) {
  const auto last_two = [](std::string_view text) {
    const std::vector<Target> targets = targets_of(text);
    return std::vector<Target>(targets.end() - 2, targets.end());
  };
  EXPECT_THAT(last_two("[1mi]."), ElementsAre(Target{255, 991}, Target{327, 827}));        // 0, -0.35
  EXPECT_THAT(last_two("[1mi]`/."), ElementsAre(Target{255, 874}, Target{327, 757}));      // -0.25, -0.5
  EXPECT_THAT(last_two("[1mi],"), ElementsAre(Target{255, 1107}, Target{327, 991}));       // 0.25, 0
  EXPECT_THAT(last_two("[1mi]`%."), ElementsAre(Target{255, 991}, Target{327, 1224}));     // 0, 0.5
  EXPECT_THAT(last_two("[1mi]`%%%."), ElementsAre(Target{255, 1364}, Target{327, 1318}));  // 0.8, 0.7
  EXPECT_THAT(last_two("[1mi]?"), ElementsAre(Target{255, 1364}, Target{327, 1388}));      // 0.8, 0.85
  EXPECT_THAT(last_two("`ah [1mi]?"),
              ElementsAre(Target{255, 1364}, Target{327, 1552}));  // 0.8, 1.2 after a high accent
}

// Low at 0.15 of the accented vowel, then high at 0.45, or at 0.99 when a syllable follows it. The downstep that comes
// with the accent lowers the boundary tones after it: range x 0.7861, base x 0.98.
TEST(Intonation, AScoopedAccentRisesAfterItsLowTarget) {
  EXPECT_THAT(targets_of("`as [1mi]."),
              ElementsAre(Target{8, 1210}, Target{117, 991}, Target{192, 1458}, Target{255, 971}, Target{327, 842}));
  // Its vowel now has 100 ms, and the boundary tones go to the [a], at 0.55 and 0.99 of its 150 ms from 280.
  EXPECT_THAT(targets_of("`as [1mi0la]."),
              ElementsAre(Target{8, 1210}, Target{95, 991}, Target{179, 1458}, Target{362, 971}, Target{428, 842}));
}

// The stressed syllable alone: its 340 ms become trunc(1.2 x 340) = 408, each part rounded on its own.
TEST(Intonation, FocusLengthensTheStressedSyllableOfTheNuclearWord) {
  EXPECT_EQ(durations_of("[0la1mi]."), "l 50 (14) a 56 (21) m 90 (19) i 231 (30)");
  EXPECT_EQ(durations_of("`3 [0la1mi]."), "l 50 (14) a 56 (21) m 108 (23) i 277 (30)");
}

// The span of a vowel's targets runs on through a nasal that closes its syllable: in "[1mAn]" from 80 ms over the
// acoustic nucleus to 320, and over the [n] to 420. Across a syllable boundary the span is 143 ms of acoustic nucleus.
TEST(Intonation, AToneSpansANasalOfItsSyllable) {
  EXPECT_THAT(targets_of("[1mAn]."),
              ElementsAre(Target{8, 1210}, Target{199, 1458}, Target{318, 991}, Target{416, 827}));
  EXPECT_EQ(targets_of("[1mA0na].")[1], (Target{130, 1458}));
}

// A focused word before the nucleus whose vowel follows a stressed vowel: its leading target goes to 0.99 + 0.2 of the
// vowel before, 80 + trunc(1.19 x 130) = 234 ms, past the end of that vowel's acoustic nucleus at 210. Its level is
// 0.75 in a frame declined by 1 + 2: base 985.1, range 435.4.
TEST(Intonation, ATimeFractionAboveOneReachesPastTheVowel) {
  EXPECT_EQ(targets_of("[1mi] `3 [1a] `2 [1la].")[2], (Target{234, 1311}));
}

// An unaccented content word holds the level of the target before it, here the trailing 0.85 of a scooped accent kept
// to 0.7, before an accent that starts high; before one that starts low it falls by the share of the time gone by,
// 0.7 x (1 - 370 / 605) = 0.272. The scooped accent has downstepped the frame, and the [l] declines it by 2.25: base
// 964.7, range 341.8. The target lies at 0.75 of the acoustic nucleus, 185 ms from 420.
TEST(Intonation, AnUnaccentedWordHoldsOrFallsTowardTheNextAccent) {
  const auto second_word = [](std::string_view text) {
    run_until(Stage::intonation, text);
    return targets_in(Word::after(left_end()).next().span());
  };
  EXPECT_THAT(second_word("`as [1mis] `0 [1la] `af [1mu]."), ElementsAre(Target{558, 1203}));
  EXPECT_THAT(second_word("`as [1mis] `0 [1la] `ar [1mu]."), ElementsAre(Target{558, 1057}));
}

// Four or more function words in a fall dip to 0.3 at 0.08 of the last one's [n], 734 ms + 2. The frame is that of the
// trailing target before them (range 439, base 991), declined by the [a] after it at 1.0 and six phones at 0.25. In
// slow speech an [s] in place of the [n] lasts long enough to tell 0.08 of it from 0.1.
TEST(Intonation, AFallOverFourWordsDipsBeforeTheLast) {
  const auto last_function_word = [](int count, std::string_view settings = "", std::string_view phones = "na") {
    std::string text = concat(settings, "`as [1mi0sa]");
    for (int i = 0; i < count; ++i) text += concat(" `00 [0", phones, "]");
    run_until(Stage::intonation, text + " [1la].");
    Word word = Word::after(left_end());
    for (int i = 0; i < count; ++i) word = word.next();
    return word;
  };
  EXPECT_THAT(targets_in(last_function_word(4).span()), ElementsAre(Target{736, 1113}));  // 983.6 + 0.3 x 433.5
  EXPECT_THAT(targets_in(last_function_word(3).span()), IsEmpty());

  const Word slow = last_function_word(4, "`vs0 ", "sa");
  const Span s = Phone::after(slow.left()).span();
  const int dip = duration({left_end(), s.left}) + static_cast<int>(0.08 * duration(s));
  EXPECT_THAT(targets_in(slow.span()), ElementsAre(Target{dip, 1113}));
}

// Declination lowers the base by 0.997 a unit of time while the mid-range lies above 1.1 x base, and by only 0.999 once
// the range is under a fifth of the base. The word declines once, by its 7 phones, at its [m], and the comma's boundary
// tone at level 0 is the base: 994 x 0.997^7 = 973.3; in a voice whose range is 66 + 42, 994 x 0.999^7 = 987.1.
TEST(Intonation, DeclinationSlowsInANarrowRange) {
  EXPECT_EQ(targets_of("[0la0la0la1mi],").back().pitch, 973);
  EXPECT_EQ(targets_of("`vf0 [0la0la0la1mi],").back().pitch, 987);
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
