/*
 * Checks the formants, nasal zero, voicing and breath that the rules give to vowels and to the
 * glides, liquids and nasals that share their nucleus. A table pairs a text and a phone with
 * expected text, and expect_of_phones runs each row to the tracks stage and hands the phone it
 * finds to a describing function. These functions read the tracks left by the latest run, so a
 * Phone has to be described before the next text is run. The context in a row matters as much as
 * the phone, since many rows differ in just a neighbour, a word boundary or the speed.
 */
#include <gmock/gmock.h>

#include "support/engine.h"
#include "support/tracks_text.h"

namespace narrex::test {
namespace {

// The phone can be one that the text does not spell: [Y] is looked up as 'a' or 'y', and [O] as
// 'c' or 'y'.
struct PhoneCase {
  std::string_view text;
  char phone;
  std::string_view expected;
};

void expect_of_phones(std::string (*describe)(Phone), std::span<const PhoneCase> cases) {
  for (const PhoneCase& row : cases) {
    run_until(Stage::tracks, row.text);
    EXPECT_EQ(describe(find_phone(row.phone)), row.expected) << '[' << row.phone << "] of " << row.text;
  }
}

// F1 / F2 / F3, each with its start and its end where they differ.
std::string formants(Phone p) {
  return concat(values_over(Stream::F1, p.span()), " / ", values_over(Stream::F2, p.span()), " / ",
                values_over(Stream::F3, p.span()));
}

std::string nasal_zero(Phone p) { return values_over(Stream::FNZ, p.span()); }

// The nucleus is looked up from the left mark of the phone, so the phone given should be the one
// that opens it. Its acoustic span, not that of the phone, is where the voicing levels are read.
Span acoustic_nucleus(Phone vowel) { return Nucleus(token_after(Stream::nucleus, vowel.left())).acoustic(); }

std::string voicing(Phone vowel) { return values_over(Stream::AV, acoustic_nucleus(vowel)); }

// The transition is dereferenced without a check, so the vowel must have one before it, as it does
// after the consonants used here.
std::string breath_before(Phone vowel) { return values_over(Stream::AH, *vowel.transition_before()); }

TEST(Vowels, FrontVowelsInContext) {
  // Word boundaries count: an [r] in the same word lowers the F2 of [i] from 2160 to 1880, but one
  // that opens the next word does not. So does speed: at `vs200 the [I] before [t] stays at 1800
  // and does not move to 1650.
  const PhoneCase cases[] = {
      {"[1fis].", 'i', "320 / 2160 / 2720"},          {"[1fir].", 'i', "320 / 1880 / 2800"},
      {"[1fi] [1rEd].", 'i', "320 / 2160 / 2720"},    {"[1fil].", 'i', "320 / 2160 / 2800"},
      {"[1ril].", 'i', "320 / 1920 / 2400"},          {"[1kIt].", 'I', "440 / 1800 1650 / 2720"},
      {"[1kIg].", 'I', "440 / 1800 / 2720"},          {"[1lIp].", 'I', "440 / 1560 1650 / 2720"},
      {"[1wIl].", 'I', "440 / 1600 1650 / 2720"},     {"`vs200 [1fIt].", 'I', "440 / 1800 / 2720"},
      {"[1fek].", 'e', "470 350 / 1760 2000 / 2600"}, {"[1fer].", 'e', "470 520 / 1640 / 2600"},
      {"[1let].", 'e', "470 350 / 1680 2120 / 2600"}, {"[1Dem].", 'e', "470 350 / 1760 1960 / 2600"},
      {"[1sEs].", 'E', "570 / 1650 / 2520"},          {"[1lEs].", 'E', "650 / 1560 / 2520"},
      {"[1rEs].", 'E', "570 / 1540 / 2520"},          {"[1lEl].", 'E', "570 / 1640 / 2520"},
      {"[1wEl].", 'E', "570 / 1560 / 2520"},          {"[1kEg].", 'E', "570 / 1760 / 2520"},
      {"[1fAt].", 'A', "780 / 1580 / 2480"},          {"[1fAm].", 'A', "700 / 1800 / 2600"},
  };
  expect_of_phones(formants, cases);
}

TEST(Vowels, CentralVowelsInContext) {
  const PhoneCase cases[] = {
      {"[1fHs].", 'H', "600 / 1300 / 2560"},    {"[1fRs].", 'R', "440 / 1200 / 1640"},
      {"[1fe0sXz].", 'X', "400 / 1600 / 2560"}, {"[1ke0px0bxl].", 'x', "440 / 1000 / 2560"},
      {"[1ke0pxl].", 'x', "440 / 900 / 2560"},  {"[0x1lon].", 'x', "550 / 1000 / 2560"},
      {"[1ka0mx].", 'x', "550 / 1300 / 2560"},  {"[1pR0fxkt].", 'x', "525 / 1300 / 2560"},
      {"[1ka0sx].", 'x', "550 / 1400 / 2560"},  {"[0x1fit].", 'x', "600 / 1300 / 2560"},
      {"[0sx1fit].", 'x', "400 / 1300 / 2560"}, {"[1fas].", 'a', "780 / 1200 / 2550"},
      {"[1fWs].", 'a', "780 / 1500 / 2600"},    {"[1was].", 'a', "720 / 1200 / 2520"},
      {"[1far].", 'a', "700 / 1100 / 2400"},
  };
  expect_of_phones(formants, cases);
}

TEST(Vowels, BackVowelsInContext) {
  // In [1sud] F2 goes from 1400 to 1040, but at `vs150 from 1360 to 1240: in faster speech the
  // vowel covers much less of the way. The vowel of the next syllable also pulls the end, to 1160
  // before [i] and 1080 before [a].
  const PhoneCase cases[] = {
      {"[1fuf].", 'u', "320 300 / 1240 1040 / 2320"},
      {"[1ful].", 'u', "320 / 880 / 2600"},
      {"[1fur].", 'u', "320 / 960 / 2200"},
      {"[1ruf].", 'u', "320 300 / 1360 1040 / 2320"},
      {"[1sud].", 'u', "320 300 / 1400 1040 / 2320"},
      {"[1sum].", 'u', "320 300 / 1400 800 / 2320"},
      {"`vs150 [1sud].", 'u', "320 300 / 1360 1240 / 2320"},
      {"[1bu0ki].", 'u', "320 300 / 1240 1160 / 2320"},
      {"[1bu0ka].", 'u', "320 300 / 1240 1080 / 2320"},
      {"[1pUl].", 'U', "450 / 960 / 2350"},
      {"[1tUk].", 'U', "450 / 1240 1150 / 2350"},
      {"[1tUd].", 'U', "450 / 1240 / 2350"},
      {"[1fUt].", 'U', "450 / 1150 / 2350"},
      {"[1fos].", 'o', "550 400 / 1250 850 / 2400"},
      {"[1fol].", 'o', "550 450 / 1000 850 / 2400 2850"},
      {"[1fo0lo].", 'o', "550 400 / 1250 850 / 2400"},
      {"[1fcs].", 'c', "700 / 1000 / 2550"},
      {"[1fOs].", 'c', "480 / 880 / 2550"},
      {"[1fcr].", 'c', "450 / 850 / 2550"},
      {"[1fcl].", 'c', "680 / 960 / 2550"},
  };
  expect_of_phones(formants, cases);
}

TEST(Vowels, GlidesAndLiquidsOfANucleus) {
  // The next word can pull on a final [l]: before [E] its F2 moves from 700 to 1100 and its F1
  // from 450 to 300, while before [y] both hold still.
  const PhoneCase cases[] = {
      {"[1fYs].", 'y', "400 / 1800 / 2500"},
      {"[1fOl].", 'y', "400 / 1640 / 2440"},
      {"my [1fEs].", 'y', "400 / 1760 / 2360"},
      {"[1fWs].", 'w', "400 / 1020 / 2560"},
      {"[1fil].", 'l', "450 / 900 / 3000"},
      {"[1ful] [1Et].", 'l', "450 300 / 700 1100 / 3000"},
      {"[1fHl] [1yEt].", 'l', "450 / 1050 / 3000"},
      {"[1fir].", 'r', "440 / 1320 / 1600"},
      {"[1far].", 'r', "520 / 1320 / 1800"},
      {"[1fcr].", 'r', "520 / 1240 / 1600"},
      {"[1fH0txn] [1fEs].", 'n', "300 / 1600 1900 / 2500"},
      {"[1fH0txn] [1SEs].", 'n', "300 / 1600 2000 / 2500 3300"},
  };
  expect_of_phones(formants, cases);
  run_until(Stage::tracks, "[1fWl].");
  // The span runs from the start of the [a] to the end of the [l], so a further B3 value anywhere
  // between them would show up here.
  EXPECT_EQ(values_over(Stream::B3, {find_phone('a').left(), find_phone('l').right()}), "150 500 400");
}

TEST(Vowels, AreNasalisedOnlyByANasalOfTheirSyllable) {
  // 270 is the value without nasalisation. In [1fIlm] the [l] beside the nasal gets 305, but the
  // [I] before it keeps 270, and so does the [x] of [0fx1nAt], whose [n] opens the next syllable.
  const PhoneCase cases[] = {
      {"[1fAn].", 'A', "305"},    {"[1fIlm].", 'l', "305"},   {"[1fIlm].", 'I', "270"},
      {"[0fx1nAt].", 'x', "270"}, {"[1fH0txn].", 'n', "450"},
  };
  expect_of_phones(nasal_zero, cases);
}

TEST(Vowels, BeforeAPause) {
  // Reads the most recent run, so each call has to follow the run_until for its text.
  const auto after = [](char name) {
    const Span transition = *find_phone(name).transition();
    return concat(duration(transition), " ms, AH ", values_over(Stream::AH, transition));
  };
  run_until(Stage::tracks, "[1far].");
  EXPECT_EQ(after('r'), "60 ms, AH 45");
  run_until(Stage::tracks, "[1far], [1fEs].");
  // The comma shortens the transition from the 60 ms of the sentence end to 45 ms.
  EXPECT_THAT(after('r'), testing::StartsWith("45 ms"));
  run_until(Stage::tracks, "[1fH0txn], [1fEs].");
  EXPECT_THAT(after('n'), testing::EndsWith("AH 60"));
}

TEST(Voicing, LevelOfEachKindOfNucleus) {
  // In every row the level falls by 2 from the first point to the second. The first depends on
  // context as well as on the vowel: [E] starts at 56 before [s] but at 58 before [n].
  const PhoneCase cases[] = {
      {"[1fars].", 'a', "55 53"},   {"[1fWl].", 'a', "53 51"},    {"[1fYs].", 'a', "54 52"},
      {"[1fOl].", 'c', "58 56"},    {"[1fcs].", 'c', "54 52"},    {"[1fAs].", 'A', "51 49"},
      {"[1fers].", 'e', "55 53"},   {"[1fEs].", 'E', "56 54"},    {"[1fEn].", 'E', "58 56"},
      {"[1fIs].", 'I', "60 58"},    {"[1ke0fxl].", 'x', "55 53"}, {"[1ka0sx].", 'x', "54 52"},
      {"[1ka0sxm].", 'x', "54 52"}, {"[0fx1nAs].", 'x', "60 58"}, {"[1fH0txn].", 'n', "54 52"},
  };
  expect_of_phones(voicing, cases);
}

TEST(Voicing, BreathBeforeAVowelFollowsItsLevel) {
  // After [p] the breath equals the first voicing level of the vowel in the table above: 60 for
  // [I] and 51 for [A]. After [h] it is lower, 43 for the same [A].
  const PhoneCase cases[] = {
      {"[1pIs].", 'I', "60"},   {"[1pAs].", 'A', "51"},        {"[1his].", 'i', "50"},
      {"[0x1hAs].", 'A', "43"}, {"[1fEs] [1hAs].", 'A', "43"},
  };
  expect_of_phones(breath_before, cases);
}

TEST(Voicing, ANucleusTooShortForTwoPointsHasOneValue) {
  run_until(Stage::tracks, "`vs250 [0fIs1tAs].");
  // Makes sure that the speed really leaves the nucleus under 3 ms. In a longer one, two values
  // would be right and the check below would mean nothing.
  ASSERT_LT(duration(acoustic_nucleus(find_phone('I'))), 3);
  EXPECT_EQ(voicing(find_phone('I')), "60");
}

}  // namespace
}  // namespace narrex::test
