/*
 * Runs short phonetic texts through the rules up to the tracks stage and compares what the
 * parameter tracks hold inside one phone, or in the transition after it, with expected text. The
 * tables go through expect_tracks, which checks values without their times, while the times_
 * helpers add the times in ms. The engine's result is shared state: find_phone and values_over
 * read what the last run_until left, so a run has to come before a lookup. A few tests stop at the
 * intonation stage instead and call a single rule by hand.
 */
#include <gtest/gtest.h>

#include <source_location>

#include "rules/acoustics/acoustics.h"
#include "rules/acoustics/targets.h"
#include "rules/driver/state.h"
#include "support/engine.h"
#include "support/tracks_text.h"

namespace narrex::test {
namespace {

using enum Stream;

struct TrackValues {
  Stream track;
  std::string_view values;
};

// One text and the phone to look up in it. The phone need not be a letter of the text: [C] is
// checked through the phone 'S', and [J] through 'Z'. A track that is not listed is not checked,
// while a track listed with "" must have no value there.
struct Row {
  std::string_view text;
  char phone;
  std::initializer_list<TrackValues> inside;
  std::initializer_list<TrackValues> after = {};  // in the transition that follows the phone
  // In an aggregate, this default is evaluated where the row is written, so a failure points at
  // the row in its table. A constructor for Row would make it point at the constructor instead.
  std::source_location where = std::source_location::current();
};

void expect_values(std::initializer_list<TrackValues> expected, Span span) {
  for (const auto& [track, values] : expected) EXPECT_EQ(values_over(track, span), values) << vstream_name(track);
}

void expect_tracks(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    const testing::ScopedTrace trace(row.where.file_name(), static_cast<int>(row.where.line()), row.text);
    run_until(Stage::tracks, row.text);
    const Phone phone = find_phone(row.phone);
    expect_values(row.inside, phone.span());
    // A phone with no transition after it gives a default Span, which is read just when the row
    // lists values for it.
    expect_values(row.after, phone.transition().value_or(Span{}));
  }
}

// The track's tokens in the span with their times from its start: "37@40" for an instant, "0@40-150" for a stretch.
std::string times_over(Stream track, Span span) {
  std::string text;
  for (const Span token : tokens_in(track, span)) {
    const int from = duration({span.left, token.left});
    text += concat(text.empty() ? "" : " ", token.left.value(track), "@", from);
    // A token 110 ms long that starts 40 ms in becomes "0@40-150". One of no length keeps the bare
    // "37@40", so a point and a stretch can be told apart.
    if (const int ms = duration(token); ms > 0) text += concat("-", from + ms);
  }
  return text;
}

std::string times_in(std::string_view text, char phone, Stream track) {
  run_until(Stage::tracks, text);
  return times_over(track, find_phone(phone).span());
}

std::string times_after(std::string_view text, char phone, Stream track) {
  run_until(Stage::tracks, text);
  return times_over(track, find_phone(phone).transition().value_or(Span{}));
}

TEST(Consonants, VoicelessStops) {
  // The rows vary the neighbours of a stop. The AF of [p] goes from 0 to 60 before [i] but to 50
  // before [l], and the F2 of [k] ends at 1900 after [i] but at 1500 after [a].
  expect_tracks({
      {"[1pis].", 'p', {{AF, "0 60"}, {AB, "70"}}, {{AV, "0"}, {AF, "0"}}},
      {"[1plas].", 'p', {{AF, "0 50"}, {Ms, "0 60 0 5"}}, {{AH, "60"}}},
      {"[1sap].", 'p', {{F1, "500 300"}, {F2, "1000"}}, {{AH, "40"}}},
      {"[1sIp].", 'p', {{F2, "1200 1000"}, {AF, "0 60"}}, {{AH, "55"}}},
      {"[1sYp].", 'p', {{F2, "1500 1000"}}},
      {"[1sarp].", 'p', {{F3, "1800 2300"}}},
      {"[1sit].", 't', {{F2, "1800 1600"}, {F3, "2600"}, {F4, "4000"}, {A5F, "50"}}, {{AH, "55"}}},
      {"[1sIt].", 't', {{F2, "1800 1600"}, {F3, "2800 2600"}, {AF, "0 70"}}},
      {"[0x1tAs].", 't', {{F2, "1600"}, {F3, "2600 2700"}}},
      {"[1twas].", 't', {{F2, "1600"}}, {{AV, "0"}, {AH, "63"}}},
      {"[0x1Cas].", 't', {{F2, "1600 1700"}, {A4F, "60"}}},
      {"[1sIt0nas].", 't', {{AF, "0"}, {Ms, "0 75 30"}}},
      {"[1sik].", 'k', {{F2, "2100 1900"}, {AF, "0 60"}, {A3F, "60"}}, {{AH, "50"}}},
      {"[1sa0sIk].", 'k', {{F2, "1900 1500"}}, {{AH, "55"}}},
      {"[1sak].", 'k', {{F1, "500 300"}, {F2, "1760 1500"}, {AF, "0 70"}, {A2F, "70"}}},
      {"[1sark].", 'k', {{F1, "500 300"}, {F2, "1680 1500"}, {A3F, "70"}}},
      {"[0o1kis].", 'k', {{F2, "960 1900"}, {F3, "2300 2500"}, {A3F, "60"}}},
      {"[0u1kos].", 'k', {{F2, "1000 1150"}, {F3, "2300 2000"}, {A2F, "70"}}},
  });
}

TEST(Consonants, VoicedStops) {
  expect_tracks({
      {"[0x1bis].", 'b', {{F1, "200"}, {F2, "800 1500"}, {AV, "35 0"}, {TL, "35 0"}, {AF, "0 60"}}},
      {"[0x1bras].", 'b', {{F3, "2500 1800"}}, {{AV, "50"}}},
      {"[1sIb].", 'b', {{AF, "0 43"}, {Ms, "1 80 0 5"}}, {{AH, "50"}}},
      {"[1sIbz].", 'b', {{AV, "0"}}},
      {"[1sid].", 'd', {{F2, "1900 1600"}, {F3, "2700 2600"}, {AF, "0 58"}, {A5F, "60"}}, {{AH, "55"}}},
      {"[1sold].", 'd', {{F2, "1100 1600"}, {AV, "0"}}, {{AH, "60"}}},
      {"[1sAd0kas].", 'd', {{AF, "0 0"}}},
      {"[1sAg].", 'g', {{F1, "400 300"}, {F2, "2000"}, {AV, "0"}, {A2F, "65"}}, {{AV, "45 0"}}},
      {"[1sYg].", 'g', {{F2, "2200 1900"}, {F3, "2900 2300"}, {A2F, "70"}}},
      {"[1sarg].", 'g', {{F2, "1680 1500"}, {AF, "0 55"}, {A3F, "60"}, {A4F, "50"}}},
      {"[0x1gras].", 'g', {{F2, "1500 1600"}}, {{AV, "0"}}},
      {"[1si0Fa].", 'F', {{F2, "1900"}, {F3, "2700"}, {AV, "35"}, {AF, "0 45"}, {A5F, "60"}}},
      {"[1su0Fi].", 'F', {{F2, "1400 1800"}}},
  });
  // AV stays at 50 for 30 ms and is 0 from 40 ms on. The 10 ms between have no token, which leaves
  // room for the fall.
  EXPECT_EQ(times_after("[1sIb].", 'b', AV), "50@0-30 0@40-75");
}

TEST(Consonants, Fricatives) {
  expect_tracks({
      {"[1fHs].", 'f', {{AF, "60"}, {AB, "65"}, {A1F, "55"}, {A2F, "55"}, {AV, "0"}}},
      {"[1flas].", 'f', {{AF, "55"}}},
      {"[0i1fras].", 'f', {{F2, "1400 1000"}, {F3, "2500 1700"}}},
      {"[1si0vas].", 'v', {{F2, "1500 1000"}, {B2, "95"}, {B3, "125"}}},
      {"[1si0Ta].", 'T', {{F1, "200 400"}, {F2, "2200 1600"}, {AF, "60 64"}}},
      {"[1si0DIs].", 'D', {{F2, "1600 1650"}, {AF, "52"}, {AV, "30"}, {AB, "70"}}},
      {"[1sEf].", 's', {{F2, "1260 1560"}, {F4, "4000"}, {F5, "4300"}, {AF, "70"}, {A4F, "0"}, {A5F, "50"}}},
      {"[1smAf].", 's', {{AF, "60"}}},
      {"[1fi0sA].", 's', {{F2, "1800 1360"}}},
      {"[1fElz].", 'z', {{F2, "1000"}, {AF, "65"}, {A4F, "50"}}},
      {"[1fIz0ka].", 'z', {{AV, "0"}}},
      {"[1CRf].", 'S', {{F2, "1800"}, {F3, "2600 2200"}, {F4, "3800"}, {A3F, "62"}}},
      {"[1fE0ZR].", 'Z', {{F2, "1700"}, {AV, "40"}, {A3F, "65"}}},
      {"[1fIJ].", 'Z', {{AV, "0"}}},
  });
}

TEST(Consonants, NoiseFollowsTheVoice) {
  // The same [d] has its noise in A4F under `v2 and in A3F under `v3, with the next amplitude up
  // at 0. Under `esr0 the A5F of [t] is 0, but that of [s] is 50.
  expect_tracks({
      {"`esr0 [1sat].", 't', {{F4, "3500"}, {A4F, "50"}, {A5F, "0"}}},
      {"`esr0 [1sat].", 's', {{F4, "3500"}, {A4F, "50"}, {A5F, "50"}}},
      {"`v2 [1sad].", 'd', {{A4F, "60"}, {A5F, "0"}}},
      {"`v3 [1sad].", 'd', {{A3F, "60"}, {A4F, "0"}}},
      {"`v3 [1sad].", 's', {{A3F, "50"}, {A4F, "50"}}},
      {"`v3 [1Sad].", 'S', {{A2F, "59"}}},
  });
}

// They go by the duration of the last consonant of the sentence: 50 ms for [t], 200 ms for [s].
TEST(Consonants, VoicingPointsOfVAndZ) {
  EXPECT_EQ(times_in("[0x1vat].", 'v', AV), "30@25");
  EXPECT_EQ(times_in("[1sa0vas].", 'v', AV), "30@20 30@40");
  // The point and the stretch share the time 40, so AV reaches 30 and drops to 0 at once, without
  // a glide.
  EXPECT_EQ(times_in("[1fav].", 'v', AV), "30@40 0@40-150");
  EXPECT_EQ(times_in("[1fan0zas].", 'z', AV), "37@40 37@45");
}

// 40 ms before the end of this [v] lies before the start of the braid, and 100 ms into the [z] lies after its end.
TEST(Consonants, VoicingPointsStayInsideTheirPhone) {
  EXPECT_EQ(times_in("`v5 [1vAs].", 'v', AV), "30@0");
  EXPECT_EQ(times_in("[1fIz1Das].", 'z', AV), "37@50");
}

TEST(Consonants, Nasals) {
  expect_tracks({
      {"[1si0na].", 'n', {{F2, "1800 1600"}, {F3, "2600 2500"}, {AV, "48"}, {FNP, "270"}, {B2, "300"}}},
      {"[1sWn].", 'n', {{F2, "1200 1600"}, {AV, "45"}}, {{AH, "45"}, {FNZ, "250"}, {FNP, "250"}}},
      {"[1sYn].", 'n', {{F2, "1700 1600"}}},
      {"[1mis].", 'm', {{AV, "57"}, {B1, "80"}}},
      {"[1sim].", 'm', {{F1, "300 200"}, {F2, "1100 1000"}, {F3, "2500 2300"}}, {{AH, "60"}}},
      {"[1palm].", 'm', {{F2, "1400 1000"}}},
      {"[1sAmd].", 'm', {{AV, "48"}}},
      {"[1sIG].", 'G', {{F2, "1900 2000"}, {F3, "2500 2300"}, {F5, "4400"}, {AV, "50"}}, {{AH, "50"}}},
      {"[1sa0Ga].", 'G', {{F2, "1500 1600"}, {F3, "2300 2000"}}},
  });
  // These check times, which the table above can't show. The last AV point of [n] before [d] is at
  // 75 ms, that of [m] before [p] at 60 ms.
  EXPECT_EQ(times_in("[1sYnd].", 'n', FNZ), "320@37");
  EXPECT_EQ(times_in("[1sYnd].", 'n', AV), "40@75");
  EXPECT_EQ(times_in("[1sAmp].", 'm', AV), "40@60");
  EXPECT_EQ(times_after("[1sIn].", 'n', AV), "30@0-30 0@30-80");
}

TEST(Consonants, GlidesAndLiquids) {
  expect_tracks({
      {"[1yas].", 'y', {{F2, "2100"}, {F3, "2900"}, {AV, "58"}, {B3, "500"}}},
      {"[1was].", 'w', {{F2, "610"}, {AV, "50"}}},
      {"[1swas].", 'w', {{F2, "750"}}},
      {"[1far0was].", 'w', {{F3, "1800 2300"}}},
      {"[1las].", 'l', {{F2, "1100"}, {F3, "2800"}, {AV, "50"}}},
      {"[0i1las].", 'l', {{F2, "1050"}, {F3, "3000"}, {AV, "55"}}},
      {"[1pras].", 'r', {{F2, "1400"}, {F3, "1680"}, {AV, ""}}},
      {"[1bris].", 'r', {{F2, "960 1200"}, {F3, "1560 1800"}}},
      {"[1kras].", 'r', {{F2, "1280"}}},
      {"[1fras].", 'f', {}, {{AV, "50"}}},
  });
}

TEST(Consonants, PausesAreSilent) { expect_tracks({{"[1sa].", '#', {{AV, "0"}, {AF, "0"}, {AH, "0"}}}}); }

TEST(Consonants, EachIsReleasedOnce) {
  // The whole list has to match, so a second release would show as extra values after "0 80 0 5"
  // or "0 70".
  expect_tracks({{"[1sap] [1fas].", 'p', {{Ms, "0 80 0 5"}}}, {"[1sa] [1hkas].", 'k', {{AF, "0 70"}}}});
}

TEST(FormantEmission, NothingMovesOutOfSilenceOrIntoIt) {
  // Stopping here leaves the targets to the direct call of target_phones below.
  run_until(Stage::intonation, "[1pis].");
  // The sentence now begins at the [p], so there is no earlier sound for its formants to move
  // from.
  progress.sent_start = find_phone('p').left();
  target_phones(Word::after(left_end()).span());
  // A single value means that the formant holds still through the phone. A movement would show
  // two, as in "500 300".
  expect_values({{F1, "400"}, {F2, "1500"}}, find_phone('p').span());
  expect_values({{F2, "1800"}}, find_phone('s').span());
}

// F2 has no value at the start of this [p], so its one token is the 5 ms stretch from 115 to 120.
TEST(FormantEmission, AnEndTargetAloneStandsOnTheRelease) { EXPECT_EQ(times_in("[1sAmp].", 'p', F2), "1000@115-120"); }

TEST(FormantEmission, VowelsBesideVoicedStopsAndLiquids) {
  for (const auto& [text, stop, held] : {std::tuple{"[1das].", 'd', true}, {"[1gas].", 'g', false}}) {
    run_until(Stage::tracks, text);
    const std::vector<int> f1 = sample_track(F1, find_phone(stop).transition().value());
    // Sample 25 already equals the last one after [d], where F1 has arrived and is held, but not
    // after [g], where it is still moving. A transition of fewer than 26 samples would make at()
    // throw.
    EXPECT_EQ(f1.at(25) == f1.back(), held) << text;
  }

  run_until(Stage::tracks, "[1ras].");
  const Span vowel = find_phone('a').span();
  // The last F3 token before the vowel's right edge is also the one token in the vowel, so F3 has
  // a single target, 64 ms after the [r] ends.
  const Span target = token_before(F3, vowel.right);
  EXPECT_EQ(duration({find_phone('r').right(), target.left}), 64);
  EXPECT_EQ(count_tokens(F3, vowel), 1);
}

TEST(TrackValues, ProductsAreTruncatedWithoutRounding) {
  // As a double, 0.85 is slightly below 0.85, so the exact product is just under 850 and truncates
  // to 849. 1.2 is also stored low and gives 1199, while 1.1 is stored high and gives 1100.
  EXPECT_EQ(exact_product(1000, 0.85), 849);
  EXPECT_EQ(exact_product(1000, 1.2), 1199);
  EXPECT_EQ(exact_product(1000, 1.1), 1100);
  // Truncation goes toward zero, so this is -849 and not -850.
  EXPECT_EQ(exact_product(-1000, 0.85), -849);
  // 45000 does not fit 16 bits and is held at 32767, as is the absolute value of -32768 below.
  EXPECT_EQ(exact_product(30000, 1.5), 32767);
  EXPECT_EQ(abs_value(-32768), 32767);
}

TEST(Consonants, DefaultDuration) {
  run_until(Stage::intonation, "[1fas].");
  write_default_cons_duration(find_phone('f').span());
  EXPECT_EQ(values_over(Ms, find_phone('f').span()), "0 90 0");
}

// Every rule that counts ms from the edge of a phone, where fast speech leaves it less room than it counts on.
TEST(Consonants, EveryVoiceAtEverySpeedGivesReadableTracks) {
  constexpr std::string_view kText = "[1vA0zIb], [1zan], [1fhrIv], [1bAd0nxz], [1prIG0vag], [1damp] [1wRt0nId].";
  for (int voice = 1; voice <= 8; ++voice) {
    for (int speed = 0; speed <= 200; speed += 25) {
      // Adding voice % 4 shifts the speeds by 0 to 3, so that neighbouring voices do not repeat
      // the same values.
      const std::string text = concat("`v", voice, " `vs", speed + voice % 4, " ", kText);
      SCOPED_TRACE(text);
      run_until(Stage::tracks, text);
      // The samples are thrown away. Reading the tracks is the point, since the check below is on
      // the diagnostics that this run and these reads leave.
      for (const Stream track : {AV, AH, AF, F1, F2, F3, FNZ}) sample_track(track, {left_end(), right_end()});
      ASSERT_EQ(diagnostics(), "");
    }
  }
}

}  // namespace
}  // namespace narrex::test
