/*
 * Checks the rules that fill the parameter tracks with defaults and those that later scale, raise,
 * cap, merge or refine them. Tests of the whole path run a text to the tracks stage and read the
 * result, while tests of one rule build a small braid with bare_word, put values on it by hand and
 * call that rule directly. Both work on the same shared braid, which show, left_end and the
 * readers take without being handed it. Spans and marks therefore belong to the braid they were
 * made on and should not be used after a new run or a new bare_word.
 */
#include "rules/acoustics/tracks.h"

#include <gmock/gmock.h>

#include "rules/acoustics/acoustics.h"
#include "rules/driver/state.h"
#include "support/braid_text.h"
#include "support/engine.h"
#include "support/tracks_text.h"

namespace narrex::test {
namespace {

using testing::Each;
using testing::IsEmpty;

Span whole_braid() { return {left_end(), right_end()}; }

// "F4 3300, B1 120" over one phone of the text.
std::string tracks_of(std::string_view text, char phone, std::initializer_list<Stream> tracks) {
  // The result of the run stays in place, so a test can go on to sample other tracks of the same
  // text after this call.
  run_until(Stage::tracks, text);
  std::string line;
  for (const Stream track : tracks) {
    line += concat(line.empty() ? "" : ", ", vstream_name(track), " ", values_over(track, find_phone(phone).span()));
  }
  return line;
}

// A braid of one word with nothing but these phones, and these values on one track.
Span bare_word(std::string_view phones, Stream track, std::initializer_list<int> values) {
  // One letter gives two marks, the front and the back, and the word takes the stretch between
  // them. The texts "ab" below give three.
  const std::vector<Mark> marks = braid_of("x");
  const Span word = put(word_token(1), Span{marks.front(), marks.back()});
  put(Stream::phone, phones, word);
  put(track, values, word);
  return word;
}

KlattToken voice_of(int gender, double head_size) {
  KlattToken voice = klatt_token(1);
  voice.gender = to_int16(gender);
  voice.hed_size = head_size;
  return voice;
}

TEST(DefaultTracks, GoByTheVoiceAndTheRate) {
  const auto tracks = {Stream::F4, Stream::F5, Stream::B1, Stream::B4, Stream::FL, Stream::OQ};
  EXPECT_EQ(tracks_of("[1sEs].", 'E', tracks), "F4 3300, F5 3650, B1 120, B4 330, FL 0, OQ 50");
  // At this rate the B4 of 330 becomes 2640, eight times as wide, which damps F4. The other
  // bandwidth listed stays as it was.
  EXPECT_EQ(tracks_of("`esr0 [1sEs].", 'E', tracks), "F4 3500, F5 3650, B1 120, B4 2640, FL 0, OQ 50");
  EXPECT_EQ(tracks_of("`v2 [1sEs].", 'E', tracks), "F4 3800, F5 4100, B1 300, B4 250, FL 25, OQ 70");
  // The voice changes between the words: the second word has the F4 of `v2, and the first, checked
  // below, keeps 3300.
  EXPECT_EQ(tracks_of("[1sEs] `v2 [1sAs].", 'A', {Stream::F4}), "F4 3800");
  EXPECT_EQ(tracks_of("[1sEs] `v2 [1sAs].", 'E', {Stream::F4, Stream::FTP}), "F4 3300, FTP 250");
}

TEST(DefaultTracks, AnUntimedStretchAtEitherEndOfTheBraidLastsNothing) {
  const Span word = bare_word("a", Stream::F1, {500});
  // The stretches on both sides of the word get an undefined duration by hand. They must come out
  // as 0, and the 80 of the word must stay.
  vinsert_value(Stream::Ms, range_2pt({left_end(), word.left}, Stream::Ms), kUndefinedInt);
  put(Stream::Ms, 80, word);
  vinsert_value(Stream::Ms, range_2pt({word.right, right_end()}, Stream::Ms), kUndefinedInt);
  set_default_tracks(word, klatt_token(1));
  EXPECT_EQ(values_over(Stream::Ms, whole_braid()), "0 80 0");
}

TEST(DefaultTracks, NoiseAndVoicingStayWithTheirPhones) {
  run_until(Stage::tracks, "[1sEs].");
  // The set is a range, so the tracks checked here depend on the order of the Stream enumerators
  // from AH to AB.
  for (const Stream track : StreamSet::range(Stream::AH, Stream::AB)) {
    EXPECT_THAT(sample_track(track, find_phone('E').span()), Each(0)) << vstream_name(track);
  }
  // Occurrences are counted from 0, so this is the second [s].
  EXPECT_EQ(values_over(Stream::AV, find_phone('s', 1).span()), "0");
}

TEST(SourceTracks, ABreathyVoiceIsHeardInItsResonants) {
  EXPECT_EQ(tracks_of("`vy40 [1sEs].", 'E', {Stream::OQ, Stream::TL}), "OQ 70, TL 14");
  EXPECT_THAT(sample_track(Stream::AH, find_phone('E').span()), Each(24));
  // [s] keeps a TL of 0 under the same breathiness that gives the [E], and the [n] below, a TL of
  // 14.
  EXPECT_EQ(values_over(Stream::TL, find_phone('s').span()), "0");
  EXPECT_EQ(tracks_of("`vy40 [1man].", 'n', {Stream::TL}), "TL 14");
}

TEST(SourceTracks, AWhisperHasNoVoicing) {
  EXPECT_EQ(tracks_of("`vy100 [1bAd] [1man].", 'A', {Stream::OQ, Stream::TL}), "OQ 100, TL 35");
  EXPECT_THAT(sample_track(Stream::AV, whole_braid()), Each(0));
}

TEST(SourceTracks, AbsurdBreathinessSaturates) {
  // At 40 and 100 the levels fit OQ = 50 + y / 2 and TL = 35 * y / 100, which would give 550 and
  // 350 for 1000. The expected numbers fit products held at 32767 and then divided by 100: 50 +
  // 327 and 327.
  EXPECT_EQ(tracks_of("`vy1000 [1sEs].", 'E', {Stream::OQ, Stream::TL}), "OQ 377, TL 327");
}

TEST(SourceTracks, AWordThatTouchesTheNextKeepsToItself) {
  const std::vector<Mark> marks = braid_of("ab");
  // The two words share the middle mark, with no gap between them.
  for (const Span word : {Span{marks[0], marks[1]}, Span{marks[1], marks[2]}}) {
    put(word_token(1), word);
    put(klatt_token(1), word);
  }
  set_source_tracks({marks[0], marks[1]}, klatt_token(1));
  set_default_tracks({marks[0], marks[1]}, klatt_token(1));
  for (const Stream track : {Stream::OQ, Stream::FL, Stream::FTP}) {
    // The first token must end exactly at the shared mark. One that ran on into the second word
    // would span more than these two marks.
    EXPECT_EQ(token_after(track, left_end()), (Span{marks[0], marks[1]})) << vstream_name(track);
  }
}

// Pitch, F3 and B5 start at 1000, 1000 and 100. Size 5.5 leaves them alone for gender 0, and 8
// scales the first two by 0.85, which truncates to 849. Below that, pitch and formants can part,
// as at size 3 with 1319 and 1100, and B5 is widened eight times.
TEST(HeadSize, ScalesPitchFormantsAndBandwidths) {
  const auto scaled = [](int gender, double size) {
    const Span word = bare_word("a", Stream::F0, {1000});
    put(Stream::F3, 1000, word);
    put(Stream::B5, 100, word);
    KlattToken voice = voice_of(gender, size);
    scale_head_size(word, voice);
    return concat(values_over(Stream::F0, word), " ", values_over(Stream::F3, word), " ",
                  values_over(Stream::B5, word));
  };
  EXPECT_EQ(scaled(0, 5.5), "1000 1000 100");
  EXPECT_EQ(scaled(0, 8), "849 849 100");
  EXPECT_EQ(scaled(0, 12), "750 750 100");
  EXPECT_EQ(scaled(0, 4), "1050 1050 800");
  EXPECT_EQ(scaled(0, 3), "1319 1100 800");
  EXPECT_EQ(scaled(0, -2), "1499 1250 800");
  EXPECT_EQ(scaled(1, 2), "1149 1149 100");
}

// The later stages of the word read the size as held here; the word's voice in the braid keeps the size asked for.
TEST(HeadSize, IsHeldWithinTheSizesThatTheRulesKnow) {
  // The voice is changed in place. 12 comes back as 10 and -2 as 0, but 10.5 and -0.5 stay, so a
  // size slightly past the limit is not pulled back to it.
  const std::pair<double, double> held[] = {{12, 10}, {10.5, 10.5}, {-2, 0}, {-0.5, -0.5}, {5.5, 5.5}};
  for (const auto& [asked, kept] : held) {
    KlattToken voice = voice_of(0, asked);
    scale_head_size(bare_word("a", Stream::F0, {1000}), voice);
    EXPECT_EQ(voice.hed_size, kept) << asked;
  }
  // The command counts in tenths: `vh120 asks for a size of 12.
  run_until(Stage::tracks, "`vh120 [1sEs].");
  EXPECT_EQ(settings.cur_voice.hed_size, 10);
  EXPECT_EQ(Voice::after(left_end())->hed_size, 12);
}

TEST(HeadSize, LeavesTheRestOfAPitchTarget) {
  const Span word = bare_word("a", Stream::F1, {500});
  put(F0Token{1000, 7, 9}, word);
  KlattToken voice = voice_of(0, 10);
  scale_head_size(word, voice);
  // Of the pitch token only the first number is scaled, from 1000 to 750. The other two must
  // survive the rewrite.
  EXPECT_EQ(word.left.token<F0Token>(), (F0Token{750, 7, 9}));
}

TEST(FemaleFormants, RiseByRangeAndContext) {
  const auto raised = [](std::string_view phones, Stream track, std::initializer_list<int> values) {
    const Span word = bare_word(phones, track, {0});
    // The values replace the 0 on the last phone alone. The phone ahead of it, if there is one, is
    // there as context.
    const Span last = put(track, values, Phone::before(word.right).span());
    raise_formants(word);
    return values_over(track, last);
  };
  EXPECT_EQ(raised("o", Stream::F1, {500, 501}), "525 551");
  // The factor grows with the range, and a limit belongs to the range below it: 350 * 1.07 gives
  // 374, but 351 * 1.1 gives 386. The next steps come after 500 and 650. For [o] above, 500
  // becomes 525 and not 550.
  EXPECT_EQ(raised("i", Stream::F1, {350, 351, 500, 501, 650, 651}), "374 386 550 591 766 813");
  EXPECT_EQ(raised("ot", Stream::F2, {1099, 1100}), "1131 1199");
  EXPECT_EQ(raised("it", Stream::F2, {1299, 1699, 1700}), "1480 1987 2056");
  // For F3 the factor falls as the value rises, so the higher input gives the lower result: 2349
  // becomes 2865, but 2352 becomes 2704.
  EXPECT_EQ(raised("u", Stream::F3, {2349, 2352}), "2865 2704");
  EXPECT_EQ(raised("oi", Stream::F3, {2699, 2701}), "3157 3025");
  EXPECT_EQ(tracks_of("`v2 [1sEs].", 'E', {Stream::F1, Stream::F2, Stream::F3}), "F1 672, F2 1930, F3 2948");
}

TEST(NarrowBand, CapsAndDampsTheHighestFormant) {
  const auto limited = [](const KlattToken& voice) {
    const Span word = bare_word("a", Stream::F3, {3800, 3801});
    put(Stream::F4, 3950, word);
    put(Stream::B3, 200, word);
    put(Stream::B4, {374, 376}, word);
    limit_formants_8k(word, voice);
    return concat(values_over(Stream::F3, word), " / ", values_over(Stream::F4, word), " / ",
                  values_over(Stream::B3, word), " / ", values_over(Stream::B4, word));
  };
  // F3 is capped at 3800 and F4 at 3900. B4 is multiplied by eight up to a ceiling of 3000: 374
  // gives 2992, but 376 would give 3008 and is held.
  EXPECT_EQ(limited(voice_of(0, 2)), "3800 3800 / 3900 / 200 / 2992 3000");
  EXPECT_EQ(limited(voice_of(1, 5)), "3800 3800 / 3900 / 200 / 2992 3000");
  // With gender 1 and size 2 it is B3 that is widened, from 200 to 1600, and F4 and B4 stay as
  // they were.
  EXPECT_EQ(limited(voice_of(1, 2)), "3800 3800 / 3950 / 1600 / 374 376");
}

TEST(TrackReset, ClosesTheGapAtTheFront) {
  const std::vector<Mark> marks = braid_of("ab");
  for (const Stream stream : {Stream::AV, Stream::F1, Stream::Ms}) {
    // Each track gets a mark at the front but no value before the second mark, which leaves the
    // gap that the reset has to close.
    project(stream, marks[0]);
    put(stream, 50, {marks[1], marks[2]});
  }
  // The second round shows that resetting tracks already reset changes nothing.
  for (int round = 0; round < 2; ++round) {
    reset_tracks();
    EXPECT_EQ(show(Stream::AV), "0||50|");
    EXPECT_EQ(show(Stream::Ms), "0||50|");
    // AV and Ms get a 0 in the gap, but F1 has no 0 put before its 50. Likewise an empty AF
    // becomes 0, while an empty F2 stays empty.
    EXPECT_EQ(show(Stream::F1), "50|");
    EXPECT_EQ(show(Stream::AF), "0");
    EXPECT_EQ(show(Stream::F2), "");
  }
}

TEST(Tracks, CanBeReadInEveryVoiceAtEveryRateAndSpeed) {
  for (const std::string_view rate : {"`esr0", "`esr1"}) {
    for (int voice = 1; voice <= 8; ++voice) {
      for (const int speed : {0, 50, 90, 130, 170, 200}) {
        const std::string text = concat(rate, " `v", voice, " `vs", speed,
                                        " [1hu] [1pred], [0x1hEd] [0xv] [1DY0R] [1bH0txn] [1kwOl] [1ze0brx]?");
        SCOPED_TRACE(text);
        run_until(Stage::tracks, text);
        // Nothing is compared. Sampling each parameter track over the whole braid must leave the
        // diagnostics empty, in each combination of rate, voice and speed.
        for (const Stream track : kParameterTracks) sample_track(track, whole_braid());
        ASSERT_THAT(diagnostics(), IsEmpty());
      }
    }
  }
}

TEST(TrackChanges, MergingRunsOfEqualTokens) {
  const Span word = bare_word("a", Stream::F1, {5, 5, 5, 6, 5, 5});
  put(Stream::OQ, {5, 5}, word);
  merge_track_runs();
  EXPECT_EQ(show(Stream::F1), "|5|6|5|");
  // OQ keeps its two equal tokens, so merging does not extend to every track.
  EXPECT_EQ(show(Stream::OQ), "|5|5|");
}

TEST(TrackChanges, FormantsRaisedByPhone) {
  const Span word = bare_word("Ais", Stream::F1, {0});
  for (const Phone p : phones_in(word)) put(Stream::F1, 401, p.span());
  raise_formants_by_phone(word);
  // The same 401 is raised by a different factor for each phone: about 1.25 for [A], 1.07 for [i]
  // and 1.13 for [s].
  EXPECT_EQ(values_over(Stream::F1, word), "501 429 453");
}

TEST(TrackChanges, LowerAmplitudes) {
  Span word = bare_word("a", Stream::AV, {56, 60, 57, 56, 55, 56});
  lower_voicing_amplitude(word);
  // Of the six points the second and the last drop by 4, from 60 to 56 and from 56 to 52. The
  // others keep their level.
  EXPECT_EQ(values_over(Stream::AV, word), "56 56 57 56 55 52");

  word = bare_word("z#", Stream::AH, {0});
  for (const Phone p : phones_in(word)) put(Stream::AV, {50, 40}, p.span());
  put(Stream::AF, {0, 60}, find_phone('z').span());
  lower_amplitudes(find_phone('z').span());
  // Both AV points of the [z] drop by 3, and so does the first one of the following pause, though
  // the call was given the span of the [z] alone.
  EXPECT_EQ(values_over(Stream::AV, word), "47 37 47 40");
  // A level of 0 stays 0 and does not go negative.
  EXPECT_EQ(values_over(Stream::AF, word), "0 57");
}

TEST(TrackChanges, TrachealPoleFromThePitch) {
  const Span word = bare_word("a", Stream::F0, {900, 2105});
  tracheal_from_f0(word);
  // The numbers fit a tenth of the pitch less 100, with a floor of 0: 2105 gives 210 - 100 = 110,
  // and 900 would give -10. FTZ lies 50 above FTP.
  EXPECT_EQ(values_over(Stream::FTP, word), "0 110");
  EXPECT_EQ(values_over(Stream::FTZ, word), "50 160");
  tracheal_from_mean_f0(word);
  // The mean of 900 and 2105 is about 1502, and a tenth of it is 150, now as one token for the
  // word.
  EXPECT_EQ(show(Stream::FTZ), "150");
  // A word without any pitch gets no FTZ token.
  tracheal_from_mean_f0(bare_word("a", Stream::F1, {500}));
  EXPECT_EQ(show(Stream::FTZ), "");
}

TEST(TrackChanges, Refinements) {
  const auto refined = [](std::string_view text) {
    run_until(Stage::tracks, text);
    // The refinements work on finished tracks, so they are called after the tracks stage has run.
    refine_acoustic_tracks();
  };
  refined("[1fAn].");
  EXPECT_EQ(values_over(Stream::FNZ, *find_phone('A').transition_before()), "305");

  refined("[1far].");
  EXPECT_EQ(values_over(Stream::F1, find_phone('r').span()), "700");

  refined("[1fAk] [1kAt].");
  // When a [k] meets another [k] across the word boundary, the first makes no noise at all and the
  // second has the burst.
  EXPECT_THAT(sample_track(Stream::AF, find_phone('k').span()), Each(0));
  EXPECT_THAT(sample_track(Stream::AF, find_phone('k', 1).span()), testing::Contains(testing::Gt(0)));

  refined("[1bcr].");
  EXPECT_THAT(values_over(Stream::F2, find_phone('b').span()), testing::EndsWith("800"));
  refined("[1fop].");
  EXPECT_THAT(values_over(Stream::F2, find_phone('p').span()), testing::StartsWith("800"));
}

// Between two fricatives the noise runs from the one into the other, with no level of its own. The rules leave the
// frication tracks open there, so the levels are put in by hand; a transition that is not between fricatives, into
// one or out of one, keeps them.
TEST(TrackChanges, RefinementsJoinTwoFricatives) {
  run_until(Stage::tracks, "[1fEs] [1TIn].");
  const Span between = *find_phone('s').transition();
  // The first of these goes into a fricative, from [E] to [s], and the second comes out of one,
  // from [f] to [E].
  const Span kept[] = {*find_phone('E').transition(), *find_phone('f').transition()};
  for (const Stream track : {Stream::AF, Stream::A3F, Stream::AB}) {
    put(track, 40, between);
    for (const Span transition : kept) put(track, 40, transition);
  }
  refine_acoustic_tracks();
  for (const Stream track : {Stream::AF, Stream::A3F, Stream::AB}) {
    EXPECT_EQ(values_over(track, between), "") << vstream_name(track);
    for (const Span transition : kept) EXPECT_EQ(values_over(track, transition), "40") << vstream_name(track);
  }
}

}  // namespace
}  // namespace narrex::test
