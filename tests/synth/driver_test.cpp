#include "synth/driver.h"

#include <gmock/gmock.h>

#include <limits>
#include <sstream>

#include "audio/sound_stream.h"
#include "support/braid_text.h"
#include "support/scratch_directory.h"
#include "support/test_platform.h"
#include "synth/output.h"
#include "synth/param_vector.h"
#include "synth/track_sampler.h"

namespace narrex::test {
namespace {

using testing::ElementsAre;

void put_value(Stream stream, int value, Range range) {
  vinsert_value(stream, range_2pt(range, stream), static_cast<std::int16_t>(value));
}

// A neutral vowel whose marks lie these many ms apart.
std::vector<Mark> vowel_of(const std::vector<int>& durations) {
  std::vector<Mark> m = braid_of(std::string(durations.size(), 'a'));
  for (std::size_t i = 0; i < durations.size(); ++i) put_value(Stream::Ms, durations[i], {m[i], m[i + 1]});
  for (const Stream track : kParameterTracks) {
    std::string name(vstream_name(track));
    for (char& c : name) c = static_cast<char>(std::tolower(c));
    const auto param = std::ranges::find(kParams, name, &ParamInfo::name);
    put_value(track, static_cast<int>(param->default_value), {m.front(), m.back()});
  }
  return m;
}

std::vector<int> sampled(Stream track, Mark origin, std::initializer_list<int> times,
                         int horizon_ms = std::numeric_limits<int>::max()) {
  MsClock clock(origin);
  TrackSampler sampler(track, clock, horizon_ms);
  std::vector<int> values;
  for (const int ms : times) values.push_back(sampler.param_value_at(ms).value_or(-1));
  return values;
}

// The clock learns the times of more marks than its table first holds, passes those beyond its look-ahead without
// learning them, forgets those behind the tracks, and agrees with the sums along the stream all the while.
TEST(TrackSampler, TheClockOfAStretchAgreesWithTheSumsOfItsDurations) {
  std::vector<int> durations(300);
  for (std::size_t i = 0; i < durations.size(); ++i) durations[i] = static_cast<int>(i % 7) * 20;
  const auto m = vowel_of(durations);
  MsClock clock(m[3]);
  const auto agrees = [&](std::size_t from, std::size_t to) {
    EXPECT_EQ(clock.between(m[from], m[to]), sum_durations({m[from], m[to]})) << from << " " << to;
  };
  for (std::size_t i = 3; i < m.size(); i += 13) {
    for (std::size_t j = i; j < m.size(); j += 29) agrees(i, j);
  }
  EXPECT_GT(clock.learnt(), 32U);
  EXPECT_LT(clock.learnt(), 100U) << "the marks beyond the look-ahead are passed, not learnt";

  const std::size_t learnt = clock.learnt();
  clock.look_ahead_from(sum_durations({m[3], m[200]}));
  EXPECT_EQ(clock.learnt(), 0U) << "all that it knew lies behind";
  for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{200, 290}, {150, 210}, {1, 150}, {250, 251}}) {
    agrees(from, to);
  }
  EXPECT_LE(clock.learnt(), learnt + 1) << "it learns no more than the look-ahead again";
  EXPECT_FALSE(abort_test());
  EXPECT_EQ(clock.between(m[220], m[210]), 0);
  EXPECT_TRUE(abort_test()) << "marks in the wrong order are reported";
}

TEST(TrackSampler, TokensArePlateausAndGapsAreRamps) {
  const auto m = vowel_of({10, 30, 10, 10, 10});
  vinit_streams(Stream::F1);
  put_value(Stream::F1, 500, {m[0], m[1]});
  put_value(Stream::F1, 700, {m[2], m[3]});
  put_value(Stream::F1, 300, {m[3], m[4]});
  EXPECT_THAT(sampled(Stream::F1, m[0], {5, 10, 11, 25, 40, 50, 51, 69}),
              ElementsAre(500, 500, 506, 600, 700, 700, 300, 300));

  const Mark inside_ramp = vensure_syncs(Stream::Ms, {m[1], 15});
  EXPECT_THAT(sampled(Stream::F1, inside_ramp, {0, 15}), ElementsAre(600, 700));
  EXPECT_FALSE(abort_test());
}

TEST(TrackSampler, AFaultyTrackIsReported) {
  const auto m = vowel_of({10, 10});
  ins_tokens_i(Stream::F1, {m[0], m[2]}, std::vector{500, 700});
  EXPECT_THAT(sampled(Stream::F1, m[0], {0}), ElementsAre(-1)) << "it changes at a mark without a time";
  put_value(Stream::F2, kUndefinedInt, {m[1], m[2]});
  EXPECT_THAT(sampled(Stream::F2, m[0], {0}), ElementsAre(-1));
  EXPECT_TRUE(abort_test());
}

// A word spoken on its own is followed by the rest of its sentence, not yet timed.
TEST(TrackSampler, ReadsNoFurtherThanItsHorizon) {
  const auto m = vowel_of({10, 10, 10, 0, 0});
  put_value(Stream::F2, 1500, {m[0], m[4]});
  put_value(Stream::F2, kUndefinedInt, {m[4], m[5]});
  EXPECT_THAT(sampled(Stream::F2, m[0], {0, 19}, 20), ElementsAre(1500, 1500));
  EXPECT_FALSE(abort_test());
  EXPECT_THAT(sampled(Stream::F2, m[0], {0, 19}), ElementsAre(-1, -1)) << "the fault beyond it is met";
  EXPECT_TRUE(abort_test());
}

class Driver : public testing::Test {
 protected:
  ~Driver() override {
    stop_output();
    stop_output();
    pause_output(false);
  }

  static SynthesisRequest request(int selector, Mark from, Mark to, double expected_ms = 0) {
    return {.selector = selector, .stretch = {from, to}, .expected_ms = expected_ms, .voice = {.sample_rate = 11025}};
  }

  static std::uint32_t samples_in(std::string_view file) {
    SoundStream stream(file);
    return stream.open_read() ? stream.length().value_or(0) : 0;
  }

  ScratchDirectory directory;
  TestPlatform& platform = TestPlatform::fresh();
};

TEST_F(Driver, TheTraceHasTheSettingsAndALineForEveryFrame) {
  const auto m = vowel_of({23});
  SynthesisRequest traced = request(1002, m[0], m[1]);
  const ParamOverride df1[] = {{12, 100}};
  traced.voice.overrides = df1;
  traced.voice.go = 3.5;
  ASSERT_TRUE(klatt_synthesize(traced));

  const std::string trace = read_file("braid2.par");
  EXPECT_THAT(trace, testing::StartsWith("/*\n\tst=1.000000\n\tsr=11025.000000\n\tnf=5\n\trs=8\n\tsb=1\n\tgv=0.000000\n"
                                         "\tgh=0.000000\n\tgf=0.000000\n\tgo=3.500000\n*/\nformat {\n\tui\n\tf0\n"));
  std::istringstream frames(trace.substr(trace.find("}\n") + 2));
  std::string durations;
  for (std::string line; std::getline(frames, line);) {
    durations += line[0];
    EXPECT_THAT(line.substr(1), testing::StartsWith(" 1000 60 50 0 0 0 0 0 500 60 100 0 1500 "));
    EXPECT_EQ(std::ranges::count(line, ' '), 62);
  }
  EXPECT_EQ(durations, "55553");
}

TEST_F(Driver, AFileTakesEveryStretchOfItsUtterance) {
  const auto m = vowel_of({100, 100, 100});
  SynthesisRequest first = request(1, m[0], m[1], 50);  // the estimate is too short
  first.more_follows = true;
  ASSERT_TRUE(klatt_synthesize(first));
  SynthesisRequest second = request(1, m[1], m[2], 200);
  second.voice = {.sample_rate = 8000, .formant_count = 4};
  ASSERT_TRUE(klatt_synthesize(second));
  EXPECT_TRUE(output_playing());
  ASSERT_TRUE(klatt_synthesize(request(1, m[2], m[3])));
  EXPECT_FALSE(output_playing());
  EXPECT_EQ(samples_in("braid1.wav"), 60U * 55);

  ASSERT_TRUE(play_synth_file(1));
  EXPECT_GE(platform.heard.size(), 60U * 55);
  EXPECT_FALSE(play_synth_file(2));
}

// The synthesiser stays open for the whole utterance, so its formants ring on and its glottal cycle keeps its phase
// from one stretch to the next, also where the estimate of what is to come ran short, or none was given. Opened anew at
// such a join, it would cut off the ringing and start a new cycle there: a click.
TEST_F(Driver, TheStretchesOfAnUtteranceJoinWithoutASeam) {
  const auto m = vowel_of({105, 100});
  const auto heard = [this] {
    platform.idle(3000);
    std::vector<std::int32_t> samples = std::exchange(platform.heard, {});
    samples.erase(samples.begin(), std::ranges::find_if(samples, [](std::int32_t x) { return x != 0; }));
    return samples;
  };
  ASSERT_TRUE(klatt_synthesize(request(0, m[0], m[2], 205)));
  const std::vector<std::int32_t> whole = heard();
  ASSERT_GT(whole.size(), 2000U);
  for (const double estimate : {105.0, 0.0}) {
    SynthesisRequest first = request(0, m[0], m[1], estimate);
    first.more_follows = true;
    ASSERT_TRUE(klatt_synthesize(first) && klatt_synthesize(request(0, m[1], m[2], estimate == 0 ? 0 : 100)));
    EXPECT_EQ(heard(), whole) << "estimated " << estimate << " ms";
  }
}

TEST_F(Driver, WhatSelectsNothingIsSilentAndWhatFailsIsReported) {
  const auto m = vowel_of({100});
  for (const int selector : {-1, 1000, 2000}) EXPECT_FALSE(klatt_synthesize(request(selector, m[0], m[1])));
  EXPECT_FALSE(klatt_synthesize(request(0, m[0], m[0])));  // no time, and none announced: nothing to do
  EXPECT_EQ(platform.open_devices(), 0);
  EXPECT_EQ(stretch_duration(Stream::Ms, {m[0], m[1]}), 100);
  EXPECT_FALSE(abort_test());

  std::filesystem::create_directory("braid1.par");
  std::filesystem::create_symlink("/dev/full", "braid2.wav");
  std::filesystem::create_symlink("/dev/full", "braid3.par");
  const ParamOverride no_such[] = {{63, 1}};
  SynthesisRequest overridden = request(0, m[0], m[1]);
  overridden.voice.overrides = no_such;
  for (const SynthesisRequest& faulty : {request(1001, m[0], m[1]), request(2, m[0], m[1]), request(1003, m[0], m[1]),
                                         request(0, m[0], Mark()), overridden}) {
    abort_clear();
    EXPECT_FALSE(klatt_synthesize(faulty)) << faulty.selector;
    EXPECT_TRUE(abort_test()) << faulty.selector;
  }
}

// Unlike a number above 62, which is reported, a negative one fails the call quietly, and the trace that the call has
// begun is left empty.
TEST_F(Driver, ANegativeParameterNumberFailsTheCallWithoutAReport) {
  const auto m = vowel_of({100});
  const ParamOverride negative[] = {{12, 100}, {-1, 1}};
  SynthesisRequest overridden = request(1001, m[0], m[1]);
  overridden.voice.overrides = negative;
  abort_clear();
  EXPECT_FALSE(klatt_synthesize(overridden));
  EXPECT_FALSE(abort_test());
  EXPECT_EQ(read_file("braid1.par"), "");
  EXPECT_EQ(platform.open_devices(), 0);
}

// A call begins an utterance before it looks at its stretch, and one that has nothing to say, or fails for a mark that
// is not on the time stream, leaves it begun: the device is kept for it until it is ended.
TEST_F(Driver, ACallBeginsAnUtteranceThoughItSaysNothing) {
  const auto m = vowel_of({100});
  for (const Mark to : {m[0], Mark()}) {
    ASSERT_TRUE(klatt_synthesize(request(0, m[0], m[1], 100)));
    platform.idle(500);
    ASSERT_FALSE(output_playing());

    abort_clear();
    EXPECT_FALSE(klatt_synthesize(request(0, m[0], to)));
    EXPECT_EQ(abort_test(), to != m[0]);  // a stretch of no time is no fault
    EXPECT_TRUE(output_playing());
    platform.idle(5000);
    EXPECT_EQ(platform.open_devices(), 1);
    EXPECT_TRUE(finish_output());
    EXPECT_FALSE(output_playing());
  }
}

TEST_F(Driver, WorksOnAfterTheDeviceFailedToOpen) {
  const auto m = vowel_of({100});
  platform.on_open = [](int, platform::WaveFormat) { return platform::WaveStatus::failed; };
  EXPECT_FALSE(klatt_synthesize(request(0, m[0], m[1], 100)));
  EXPECT_FALSE(output_playing());
  EXPECT_TRUE(stop_output());
  EXPECT_TRUE(klatt_synthesize(request(1, m[0], m[1], 100)));
  EXPECT_EQ(samples_in("braid1.wav"), 20U * 55);
}

TEST_F(Driver, TheDeviceIsReopenedOnlyForAnotherRateAndClosedWhenIdle) {
  const auto m = vowel_of({3000});
  std::vector<int> rates;
  platform.on_open = [&](int, platform::WaveFormat format) {
    rates.push_back(format.rate);
    return platform::WaveStatus::ok;
  };
  SynthesisRequest slow = request(0, m[0], m[1], 3000);
  ASSERT_TRUE(klatt_synthesize(slow) && klatt_synthesize(slow));
  slow.voice.sample_rate = 8000;
  ASSERT_TRUE(klatt_synthesize(slow));
  EXPECT_THAT(rates, ElementsAre(11025, 8000));

  platform.idle(2500);
  EXPECT_TRUE(output_playing());
  platform.idle(1000);
  EXPECT_FALSE(output_playing());
  EXPECT_EQ(platform.open_devices(), 1);
  platform.idle(2600);
  EXPECT_EQ(platform.open_devices(), 0);
  EXPECT_EQ(platform.running_timers(), 0);
}

TEST_F(Driver, PauseOutlivesTheOutputAndAStopDropsTheQueue) {
  const auto m = vowel_of({1000});
  ASSERT_TRUE(pause_output(true));
  ASSERT_TRUE(klatt_synthesize(request(0, m[0], m[1], 1000)));
  platform.idle(5000);
  EXPECT_TRUE(output_playing());
  EXPECT_TRUE(stop_output());
  EXPECT_EQ(platform.open_devices(), 0);
  EXPECT_THAT(platform.heard, testing::Each(0));

  platform.post_after(0, [] { stop_output(); });
  EXPECT_TRUE(klatt_synthesize(request(1, m[0], m[1], 5000)));
  EXPECT_TRUE(stop_flag_raised()) << "a stop in the middle of synthesis";
  EXPECT_FALSE(output_playing());
  EXPECT_EQ(samples_in("braid1.wav"), 0U);
}

}  // namespace
}  // namespace narrex::test
