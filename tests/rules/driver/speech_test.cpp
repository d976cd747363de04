// From text to sound: files, traces, and word-by-word speech.

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "audio/sound_stream.h"
#include "narrex/messages.h"
#include "narrex/narrex.h"
#include "rules/driver/speech.h"
#include "rules/driver/state.h"
#include "rules/driver/voice_setup.h"
#include "rules/language/language.h"
#include "runtime/error.h"
#include "support/engine.h"
#include "support/scratch_directory.h"
#include "support/test_platform.h"
#include "synth/output_state.h"
#include "synth/param_vector.h"

namespace narrex::test {
namespace {

constexpr std::string_view kLongSentence =
    "When the [1rAn0dR] of the [1zorb] had [1flImd] a [0bx1lun] in the [1mor0nIG], they [1TIGk] it was [1gUd] for "
    "[1sE0vXn] [1lY0vli] [1Jus].";
constexpr std::string_view kWordByWordFile = "`ef1 `dbgww1 `dbgnc0 ";

// A file that can't be opened, or whose length is unknown, gives an empty vector, so tests can use
// `empty()` to ask whether sound was written.
std::vector<std::int32_t> samples_of(std::string_view file) {
  SoundStream stream(file);
  std::vector<std::int32_t> samples(stream.open_read() ? stream.length().value_or(0) : 0);
  stream.read(kPcm16Range, samples);
  return samples;
}

class Speech : public testing::Test {
 protected:
  Speech() {
    restart_engine();
    // Files left by an earlier test would otherwise pass for the output of this one.
    for (const char* file : {"braid1.wav", "braid2.wav", "braid3.wav", "braid999.wav"}) std::filesystem::remove(file);
  }
};

std::vector<ParamVector> traced_frames(std::string_view text) {
  process(concat("`ef1001 ", text));
  const std::string trace = read_file("braid1.par");
  // The numbers start after the first line that ends in a closing brace; what stands before it is
  // skipped.
  std::istringstream numbers(trace.substr(trace.find("}\n") + 2));
  std::vector<ParamVector> frames;
  // Each frame is `kParamCount` numbers in a row. The loop ends when no first number of a further
  // frame can be read.
  for (ParamVector frame; numbers >> frame.values[0]; frames.push_back(frame)) {
    for (std::size_t i = 1; i < kParamCount; ++i) numbers >> frame.values[i];
  }
  return frames;
}

TEST_F(Speech, TheFramesReachTheirTargets) {
  // The targets must be met exactly, and all in the same frame, not one after another.
  EXPECT_TRUE(std::ranges::any_of(traced_frames("[1sEs]."), [](const ParamVector& frame) {
    return frame[Param::f1] == 570 && frame[Param::f2] == 1650 && frame[Param::f3] == 2520;
  }));
  EXPECT_TRUE(std::ranges::any_of(traced_frames("[1fHs]."), [](const ParamVector& frame) {
    return frame[Param::af] == 60 && frame[Param::ab] == 65;
  }));
}

TEST_F(Speech, AVoiceSetsTheSynthesiserUp) {
  struct Row {
    KlattToken voice;
    int formants;
    double go, gf, df1;
  };
  for (const Row& row : {Row{{.gain_fac = 86, .sr = 11025, .hed_size = 5}, 5, 0, 0, 0},
                         Row{{.gain_fac = 86, .sr = 8000, .hed_size = 5}, 4, -8, 0, 0},
                         Row{{.gain_fac = 100, .sr = 11025, .gender = 1, .hed_size = 3}, 4, 9, -10, 100},
                         Row{{.gain_fac = 60, .sr = 11025, .gender = 1, .hed_size = 2}, 3, 1, 0, 100}}) {
    settings.cur_voice = row.voice;
    const SynthesisVoice setup = setup_voice(row.voice);
    EXPECT_EQ(std::tuple(setup.formant_count, setup.go, setup.gf, setup.overrides[0].value),
              std::tuple(row.formants, row.go, row.gf, row.df1));
  }
}

TEST_F(Speech, EachSentenceGivesOneWholeFileInEitherMode) {
  const std::string text = concat(kLongSentence, " [1bY].");
  process(concat("`ef1 ", text));
  const double whole[] = {static_cast<double>(samples_of("braid1.wav").size()),
                          static_cast<double>(samples_of("braid2.wav").size())};
  // At 11025 samples a second this asks for more than four seconds, so that the comparisons below
  // are not made on an empty or broken-off file.
  EXPECT_GT(whole[0], 4 * 11025);

  // The estimate may be missing, far too small or far too large. It must not change how much is
  // spoken: the lengths may differ by two per cent at most.
  for (const char* estimate : {"", "`dbgdur100 ", "`dbgdur30000 "}) {
    std::filesystem::remove("braid1.wav");
    std::filesystem::remove("braid2.wav");
    process(concat(kWordByWordFile, estimate, text));
    EXPECT_NEAR(static_cast<double>(samples_of("braid1.wav").size()), whole[0], 0.02 * whole[0]) << estimate;
    EXPECT_NEAR(static_cast<double>(samples_of("braid2.wav").size()), whole[1], 0.02 * whole[1]) << estimate;
    // A third file would mean that word-by-word speech had split a sentence.
    EXPECT_FALSE(std::filesystem::exists("braid3.wav"));
  }
}

TEST_F(Speech, DeletingWhatWasSpokenDoesNotChangeTheSound) {
  for (const char* voice : {"`v1 ", "`v2 ", "`v5 "}) {
    // This run keeps the spoken part of the braid and serves as the reference; the run below
    // deletes it.
    process(concat(kWordByWordFile, voice, "`dbgns1 ", kLongSentence));
    const std::vector<std::int32_t> kept = samples_of("braid1.wav");
    int most_times = 0;
    watch_braid(concat(kWordByWordFile, voice, kLongSentence), [&] {
      // The highest count seen at any moment is kept. Staying under 150 shows that spoken tokens
      // really go during the sentence, since equal sound alone would not prove it.
      most_times = std::max(most_times, count_tokens(Stream::Ms, {left_end(), right_end()}));
    });
    // Comparing inside `EXPECT_TRUE` keeps a failure from printing the samples of both vectors.
    EXPECT_TRUE(samples_of("braid1.wav") == kept) << voice;
    EXPECT_LT(most_times, 150) << voice;
  }
}

// What the sound device is told to expect as the sentence begins: the estimate of the chunks that it holds back, and
// of the words after them. The pause that ends the sentence is counted only where words follow the held-back ones.
TEST_F(Speech, TheSentenceIsAnnouncedAsTheEstimateOfItsWords) {
  const auto first_announcement = [](std::string_view text) {
    int announced = 0;
    watch_braid(text, [&] {
      // Only the first value other than 0 is taken; later ones shrink or change as the speech goes
      // on.
      if (announced == 0) announced = driver_state().remaining_ms;
    });
    return announced;
  };
  constexpr int kMade = 290, kZib = 475, kPause = 400;  // as the estimate gives them
  // By default both words are held back, so no pause is counted: 290 + 475 = 765. With the two
  // delays below, words follow the held-back ones and the sum is 765 + 400 = 1165.
  EXPECT_EQ(first_announcement("made zib."), kMade + kZib);
  EXPECT_EQ(first_announcement("`dbgdel1 made zib."), kMade + kZib + kPause);
  EXPECT_EQ(first_announcement("`dbgdel0 made zib."), kMade + kZib + kPause);
  // A duration given for the chunk replaces the estimate altogether.
  EXPECT_EQ(first_announcement("`dbgdurch1000 made zib."), 1000);
}

TEST_F(Speech, TheCountOfFilesEndsInAnErrorButASelectorOutOfRangeIsSilent) {
  TestPlatform& platform = TestPlatform::fresh();
  EXPECT_EQ(narrexProcessRemaining("`ef999 [1wHn]."), 0);
  // The first text has used file 999, so the next sentence would need number 1000, and the call
  // fails with an error from the rules.
  EXPECT_EQ(narrexProcessRemaining("[1tu]. [1Tri]."), 1);
  EXPECT_EQ(narrexGetLastError(nullptr, nullptr), NARREX_ERROR_RULES);
  EXPECT_FALSE(samples_of("braid999.wav").empty());
  // Chosen directly, 1000 is no error: the text is processed, but no block of sound reaches the
  // platform.
  process("`ef1000 [1wHn]. [1tu]. [1Tri].");
  EXPECT_TRUE(platform.blocks.empty());
}

TEST_F(Speech, AnAbortInMidSentenceLeavesACompleteFile) {
  // A lambda that captures something can't become a plain function pointer, so the counter is
  // static. The callback gets its own address as its argument and posts itself again with it.
  static int pumps_left;
  NarrexCallback count_down = [](void* again) {
    --pumps_left > 0 ? narrexPostMessage(*static_cast<NarrexCallback*>(again), again) : narrexSetAbort();
  };
  // The callback posts itself 599 times, and its 600th call sets the abort.
  pumps_left = 600;
  narrexPostMessage(count_down, &count_down);
  EXPECT_EQ(narrexProcessRemaining(concat(kWordByWordFile, kLongSentence).c_str()), 1);
  EXPECT_EQ(narrexOutputPlaying(), 0);
  // The whole sentence takes more than 4 * 11025 samples, so a length below that shows that speech
  // broke off, and more than 1000 that it had begun.
  EXPECT_THAT(samples_of("braid1.wav").size(), testing::AllOf(testing::Gt(1000U), testing::Lt(4U * 11025)));
}

TEST_F(Speech, TheReportingVariantCountsItsFilesAndSaysWhenItFails) {
  run_until(Stage::tracks, "[1wHn].");
  settings.output_file_no = 3;
  EXPECT_TRUE(synthesize_or_report());
  // The number moves on only after a file has been written: 3 is used, 4 is next. At 1000 the call
  // returns false and leaves its message in the diagnostics.
  EXPECT_EQ(settings.output_file_no, 4);
  EXPECT_FALSE(samples_of("braid3.wav").empty());
  settings.output_file_no = 1000;
  EXPECT_FALSE(synthesize_or_report());
  EXPECT_EQ(diagnostics(), "Couldn't synthesize.\n");
}

}  // namespace
}  // namespace narrex::test
