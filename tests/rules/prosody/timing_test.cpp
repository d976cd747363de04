#include <gmock/gmock.h>

#include "rules/acoustics/acoustics.h"
#include "rules/prosody/prosody.h"
#include "support/braid_text.h"
#include "support/durations_text.h"

namespace narrex::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each case gives a part of the line.
void expect_in_durations(std::initializer_list<Case> cases) {
  for (const Case& row : cases) {
    EXPECT_THAT(concat(" ", durations_of(row.text), " "), HasSubstr(concat(" ", row.expected, " "))) << row.text;
  }
}

Span whole_braid() { return {left_end(), right_end()}; }

std::vector<int> durations_in(Stream stream, Span span = whole_braid()) {
  std::vector<int> ms;
  for (const Span token : tokens_in(stream, span)) ms.push_back(duration(token));
  return ms;
}

// A braid of nothing but these phones.
Span bare_phones(std::string_view phones) {
  restart_engine();
  const std::vector<Mark> marks = braid_of("x");
  return put(Stream::phone, phones, {marks.front(), marks.back()});
}

TEST(Timing, WholeWords) {
  EXPECT_EQ(durations_of("[1bAd]."), "b 90 (39) A 229 (32) d 60 (130)");
  EXPECT_EQ(durations_of("[1spAt]."), "s 100 (1) p 60 (39) A 158 (28) t 50 (80)");
  EXPECT_EQ(durations_of("[1CRC]."), "t 45 (1) S 75 (52) R 126 (47) t 65 (1) S 160 (30)");
  EXPECT_EQ(durations_of("[1mYl]."), "m 80 (19) a 96 (105) y 25 (70) l 10 (30)");
  EXPECT_EQ(durations_of("[1wc0tR]."), "w 50 (40) c 85 (20) F 20 (32) R 88 (30)");
  EXPECT_EQ(durations_of("[0x1hEd]."), "x 49 h 90 E 173 (32) d 60 (130)");
}

TEST(Timing, EveryPhoneHasAnInstantAtEitherEnd) {
  run_until(Stage::phones, "[1mYl].");
  const Span sentence{left_end(), token_after(Stream::word, left_end()).right};
  apply_phone_rules(sentence);
  time_consonants(sentence);
  make_acoust_nuc(sentence, timing.anuc_continues);
  time_nuclei(sentence);
  EXPECT_THAT(durations_in(Stream::Ms), ElementsAre(0, 80, 0, 19, 0, 96, 0, 105, 0, 25, 0, 70, 0, 10, 0, 30, 400));
  EXPECT_EQ(timing.cons_dur, 10);
}

TEST(Timing, Consonants) {
  expect_in_durations({
      {"[1tap].", "t 60 (70)"},
      {"[1tap].", "p 115 (40)"},
      {"[1kAts].", "k 80 (70)"},
      {"[1kAts].", "t 95 (1) s 80"},
      {"[1lIsts].", "s 110 (1) t 35 (1) s 110"},
      {"[1lIst].", "s 150"},
      {"[1mIs].", "s 200 (30)"},
      {"[1kold].", "d 40 (40)"},
      {"[1bAnd].", "n 100 (1) d 15 (130)"},
      {"[1lAf] [1Sip].", "S 99"},
      {"[1DAt].", "D 15"},
      {"[1bAd], [1DAt].", "d 60 (130) # 150 (1) D 15"},
      {"[1bAT].", "T 115 (40)"},
      {"[1sHm].", "m 100 (50)"},
      {"[1sIG].", "G 120 (30)"},
      {"[1brid].", "b 90 (10) r 30"},
      {"[1tri].", "t 60 (70) r 10"},
      {"[1kwin].", "w 20"},
  });
}

TEST(Timing, TheLastSOfAClusterNeedsNoPhoneAfterIt) {
  const Span phones = bare_phones("sts");
  time_consonants(phones);
  EXPECT_THAT(durations_in(Stream::phone), ElementsAre(100, 35, 110));
}

TEST(Timing, Nuclei) {
  expect_in_durations({
      {"[1bIk] [1fAd].", "(30) I 30 (25)"},            // 70 ms, of which 10 lie in the transition into [k]
      {"[1bIs] [1fAd].", "(30) I 29 (25)"},            // x 1.2 before a voiceless fricative
      {"[1bIg] [1fAd].", "(30) I 50 (25)"},            // x 1.5 before voicing
      {"[1bIv] [1bAd].", "(30) I 71 (25)"},            // both
      {"[1bi] [1fAd].", "(30) i 85 (15)"},             // x 1.3 at the end of a word
      {"[1pIg] [1fAd].", "(50) I 60 (25)"},            // less 20 after aspiration
      {"[1pIg].", "(50) I 138 (32)"},                  // and 40 before a pause
      {"[2bAg1bAd].", "(30) A 50 (25) g"},             // x 0.7 with secondary stress
      {"[0bx1bAd].", "(21) x 18 (11)"},                // x 0.7, transitions and all, with none
      {"[1dYk] [1fAd].", "(50) a 10 (62) y 8 (15)"},   // the glide makes room for the vowel
      {"[1dUk] [1fAd].", "(41) U 2 (35)"},             // the transitions alone are too long
      {"[1bi] [1ib] [1fAd].", "i 68 (65) i 92 (25)"},  // two vowels share a transition
      {"[1bard].", "r 70"},
  });
}

TEST(Timing, FunctionWordsAreShortUnlessListed) {
  run_until(Stage::intonation, "by [1fAd].");
  EXPECT_EQ(durations_in(Stream::acoust_nuc).front(), 110);
  run_until(Stage::intonation, "why [1fAd].");
  EXPECT_EQ(durations_in(Stream::acoust_nuc).front(), 143);
}

TEST(Timing, AnHBecomesABreath) {
  expect_in_durations({
      {"[1hEd].", "h 90 E 173"},
      {"[1bAd] [1hEd].", "d 60 h 90 E 173"},
      {"[0ho1tEl].", "h 75 o"},
      {"[1bAd], [1hEd].", "# 150 h 90 E 173"},
  });
  const Phone vowel = Phone::before(Phone::before(right_end()).left()).prev();
  const Span breath = *vowel.transition_before();
  EXPECT_EQ(breath.left.value(Stream::AH), 52);
  EXPECT_EQ(breath.left.value(Stream::AV), 0);
  EXPECT_TRUE(vowel.left().token_follows(Stream::nucleus));
}

// The breath before a sentence ends at its first word, and silent letters there leave the word a time to start at,
// from which its voice is stretched.
TEST(Timing, ABreathBeforeSilentLettersLeavesTheWordItsStart) {
  run_until(Stage::intonation, "hhi.");
  EXPECT_TRUE(has_time(Word::after(left_end()).left()));
  process("`vs80 hhi.");
}

// Its own breath and the one that it inherited from the [h] before it, and no phone left that has no time: in a
// breathy voice, word by word, the source tracks would need one.
TEST(Timing, AnHAfterAnHIsABreathToo) {
  expect_in_durations({{"[1Ih] [1hY].", "I 91 h 180 a"}});
  process("`v2 [1Ih] [1hY] [1wY].");
}

// A vowel that takes in the [h] before it, and its nucleus, begin where the [h] began, which is at or after the start
// of its word. So the walks over the nuclei of a chunk or of a word never meet one that reaches out of it, and no phone
// lies under two voices, nor across the end of a word at which the default tracks are fenced.
TEST(Timing, ANucleusOrAPhoneStaysInsideItsWord) {
  for (const char* text : {"[1hEd].", "[1bAd] [1hEd].", "hhi.", "[1bi] [1hi] [0x1hEd].", "the hat, his hat."}) {
    int straddling = 0;
    watch_braid(text, [&] {
      for (const Word word : words_in(whole_braid())) {
        for (const Mark edge : {word.left(), word.right()}) {
          for (const Stream stream : {Stream::nucleus, Stream::phone}) {
            if (!edge.in(stream) && at_or_before(stream, edge).token_follows(stream)) ++straddling;
          }
        }
      }
    });
    EXPECT_EQ(straddling, 0) << text;
  }
}

// The word read ahead of a chunk has its nuclei already, but its phones are not yet timed; the chunk's last acoustic
// nucleus ends at the latest where the next nucleus begins, and hands on only that the next one is to begin there.
TEST(Timing, TheAcousticNucleiOfAChunkAreItsOwn) {
  run_until(Stage::phones, "[1bi] [1ib] [1fAd].");
  const Span chunk = token_after(Stream::word, left_end());
  apply_phone_rules(chunk);
  time_consonants(chunk);
  bool continues = false;
  make_acoust_nuc(chunk, continues);
  EXPECT_TRUE(continues);
  const Span read_ahead = token_after(Stream::nucleus, token_after(Stream::nucleus, left_end()).right);
  EXPECT_EQ(count_tokens(Stream::acoust_nuc, whole_braid()), 1);
  EXPECT_FALSE(lies_before(read_ahead.left, token_after(Stream::acoust_nuc, left_end()).right));
}

TEST(Timing, TheVoiceStopsBeforeAVoicelessStop) {
  run_until(Stage::intonation, "[1bIk] [1fAd].");
  const Span silent = token_after(Stream::AV, left_end());
  EXPECT_EQ(silent.left, token_after(Stream::nucleus, left_end()).right);
  EXPECT_EQ(silent.right, token_after(Stream::acoust_nuc, left_end()).right);
  EXPECT_EQ(silent.left.value(Stream::AV), 0);
  EXPECT_EQ(duration(silent), 10);
}

TEST(Timing, AcousticNucleiCanBeScaled) {
  run_until(Stage::intonation, "[1bIg] [1bAd].");
  scale_acoust_nuc(2);
  EXPECT_THAT(durations_in(Stream::acoust_nuc), ElementsAre(210, 600));
}

TEST(Timing, ShortPhonesCanBeLengthened) {
  run_until(Stage::intonation, "[1brid].");
  for (const Phone phone : phones_in(whole_braid())) lengthen_short_phone(phone);
  EXPECT_THAT(show_durations(), testing::StartsWith("b 50 (10) r 50 "));
  EXPECT_THAT(show_durations(), testing::EndsWith(" d 60 (130)"));
}

TEST(Timing, Adjustment) {
  using Mode = DurationAdjustment::Mode;
  restart_engine();
  const auto adjusted = [](DurationAdjustment adjustment) {
    timing.adjustment = adjustment;
    return adjust_duration(80);
  };
  EXPECT_EQ(adjusted({0, Mode::replace}), 80);
  EXPECT_EQ(adjusted({25, Mode::replace}), 25);
  EXPECT_EQ(adjusted({25, Mode::add}), 105);
  EXPECT_EQ(adjusted({25, Mode::replace, true}), 20);
  EXPECT_EQ(adjusted({25, Mode::subtract, true}), 60);
  EXPECT_EQ(diagnostics(), "");
  EXPECT_EQ(adjusted({78, Mode::subtract}), 2);
  EXPECT_EQ(diagnostics(), "error: adjusted duration too small; must be at least 3\n");
}

}  // namespace
}  // namespace narrex::test
