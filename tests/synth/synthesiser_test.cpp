/*
 * Feeds frames of parameters to the synthesiser and examines the samples that come out, first of
 * the voice source alone, then of the noise, the formant filters and the output stage. A Sound is
 * a run of equal frames; synthesise() plays a list of them through a new Synthesiser into the
 * global wave, and synthesise_to_file() through a sound file. The configuration must be set before
 * open(), and open() must succeed before the first frame. At 11025 Hz a default frame has 55
 * samples, which is where most of the sample positions below come from.
 */
#include "synth/synthesiser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace narrex {
namespace {

using enum Param;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Wave = std::vector<Sample>;

// So many frames, with these changes to the defaults.
struct Sound {
  int frames;
  std::vector<std::pair<Param, float>> changes;
};

// Filled by listen() and emptied by whoever takes the samples; what is left in it would be put
// before the next result.
Wave heard;
std::vector<std::string> errors;

bool listen(std::span<const Sample> samples) {
  heard.insert(heard.end(), samples.begin(), samples.end());
  return true;
}

bool note_error(std::string_view who, std::string_view message) {
  errors.push_back(std::string(who) + ": " + std::string(message));
  return false;
}

void play(Synthesiser& synthesiser, const std::vector<Sound>& sounds) {
  for (const Sound& sound : sounds) {
    ParamVector params;
    // The vector is new for each sound, so changes do not carry over to the next one. Within a
    // sound the last change to a parameter wins.
    for (const auto& [param, value] : sound.changes) params[param] = value;
    for (int i = 0; i < sound.frames; ++i) EXPECT_TRUE(synthesiser.frame(params));
  }
}

Wave synthesise(const std::vector<Sound>& sounds, SynthConfig config = {}) {
  // A rate of zero is refused by open(), so a test that names none gets 11025.
  if (config.sr == 0) config.sr = 11025;
  config.output = listen;
  Synthesiser synthesiser;
  synthesiser.set_config(config);
  EXPECT_TRUE(synthesiser.open());
  play(synthesiser, sounds);
  return std::exchange(heard, {});
}

Wave voicing(const std::vector<Sound>& sounds) { return synthesise(sounds, {.source_only = true}); }

// Through a 16-bit WAVE file that has this rate, whatever the configuration asks for.
Wave synthesise_to_file(const std::vector<Sound>& sounds, int rate, SynthConfig config) {
  EXPECT_TRUE(register_sound_formats());
  SoundStream file("sound.wav");
  // Set before opening, and it takes precedence over the rate in the configuration.
  file.set_rate(rate);
  file.set_bits(16);
  EXPECT_TRUE(file.open_write());
  config.output = &file;
  Synthesiser synthesiser;
  synthesiser.set_config(config);
  EXPECT_TRUE(synthesiser.open());
  play(synthesiser, sounds);
  synthesiser.close();
  // Closing the synthesiser does not close the stream, which belongs to the caller and must be
  // closed before it can be read.
  EXPECT_EQ(file.mode(), SoundMode::writing);

  EXPECT_TRUE(file.close() && file.open_read());
  Wave wave(file.length().value_or(0));
  file.read(kPcm16Range, wave);
  return wave;
}

Wave part(const Wave& wave, std::ptrdiff_t from, std::ptrdiff_t to) { return {wave.begin() + from, wave.begin() + to}; }

// The amplitude at one frequency, under a Hann window.
double level(const Wave& wave, double hz) {
  // A sine of amplitude A comes out as about A/4, half lost to the window's mean and half to the
  // negative frequency, so levels are fit for ratios only. The rate is fixed at 11025 Hz.
  std::complex<double> sum;
  const auto size = static_cast<double>(wave.size());
  for (double t = 0; const Sample sample : wave) {
    const double window = std::pow(std::sin(std::numbers::pi * t / size), 2);
    sum += sample * window * std::polar(1.0, 2 * std::numbers::pi * hz * t++ / 11025);
  }
  return std::abs(sum) / size;
}

class SynthesiserTest : public testing::Test, ScratchDirectory {
 protected:
  SynthesiserTest() {
    heard.clear();
    errors.clear();
  }
};
using Voicing = SynthesiserTest;
using Noise = SynthesiserTest;
using Tract = SynthesiserTest;
using Output = SynthesiserTest;

// Numbers run from 1 to 62, and those just outside have no parameter.
TEST(Parameters, NumbersAndNamesAgree) {
  const std::tuple<int, Param, std::string_view> rows[] = {{1, ui, "ui"},  {12, df1, "df1"}, {35, btz, "btz"},
                                                           {44, ab, "ab"}, {47, b3f, "b3f"}, {62, atv, "atv"}};
  for (const auto& [number, param, name] : rows) {
    EXPECT_EQ(param_numbered(number), param);
    EXPECT_EQ(kParams[static_cast<std::size_t>(param)].name, name);
  }
  EXPECT_FALSE(param_numbered(0));
  EXPECT_FALSE(param_numbered(63));
}

TEST_F(Voicing, PulseAt100Hz) {
  const Wave wave = voicing({{5, {}}});
  // The glottis is open for the first half of the period, samples 0 to 54. The wave rises, then
  // falls ever more steeply to its lowest value at the last open sample, and is zero until the
  // next pulse.
  EXPECT_THAT(part(wave, 0, 5), ElementsAre(0, 488, 950, 1384, 1791));
  EXPECT_EQ(std::ranges::max(part(wave, 0, 55)), 4615);
  EXPECT_THAT(part(wave, 53, 55), ElementsAre(-11777, -12738));
  EXPECT_THAT(part(wave, 55, 111), Each(0));
  // The period is 110.25 samples, so the next starts 0.75 into its pulse, which is a sample shorter.
  EXPECT_EQ(wave[111], 369);
  EXPECT_LT(wave[164], 0);
  EXPECT_EQ(wave[165], 0);
}

TEST_F(Voicing, APeriodIsFinishedAndTheNextSoundStartsAfresh) {
  // f0 is in tenths of Hz: 50 Hz makes a period of 220.5 samples, about four frames.
  const Wave steady = voicing({{4, {{f0, 500}}}});
  for (const auto& stop : {std::pair{av, 0.0F}, {f0, 0.0F}, {f0, -1000.0F}}) {
    // Voicing stops after 55 samples, yet the period begun is completed up to 220. Silence fills
    // the rest of the five frames, to 330, and the next sound starts at the beginning of a pulse,
    // not at some phase counted on through the silence.
    const Wave wave = voicing({{1, {{f0, 500}}}, {5, {stop}}, {4, {{f0, 500}}}});
    EXPECT_EQ(part(wave, 0, 220), steady);
    EXPECT_THAT(part(wave, 220, 330), Each(0));
    EXPECT_EQ(part(wave, 330, 550), steady);
  }
}

TEST_F(Voicing, DiplophoniaDelaysAndWeakensEveryOtherPulse) {
  const Wave plain = voicing({{6, {}}});
  const Wave creaky = voicing({{6, {{di, 50}}}});
  EXPECT_EQ(part(creaky, 0, 111), part(plain, 0, 111));
  // Half of the 55 or so closed samples is 27, so the second pulse moves from 111 to 138, at half
  // its height.
  EXPECT_THAT(part(creaky, 111, 111 + 27), Each(0));
  for (std::size_t i = 111; i < 165; ++i) EXPECT_NEAR(creaky[i + 27], plain[i] / 2, 1);
}

TEST_F(Voicing, FlutterWobblesThePeriod) {
  const Wave wave = voicing({{200, {{fl, 100}}}});
  std::vector<std::size_t> periods;
  for (std::size_t i = 1, last = 0; i < wave.size(); ++i) {
    // The jump from a deep minimum to zero marks the closing of the glottis, once in each period.
    // The first closing only gives a place to measure from.
    if (wave[i - 1] >= -5000 || wave[i] != 0) continue;
    if (last != 0) periods.push_back(i - last);
    last = i;
  }
  // Three sines of 2 percent each.
  const auto [shortest, longest] = std::ranges::minmax(periods);
  // If all three sines peaked together, the pitch would reach 106 and 94 Hz, or periods of 104 and
  // 117 samples. Within this one second they come close to that.
  EXPECT_NEAR(static_cast<double>(shortest), 105, 2);
  EXPECT_NEAR(static_cast<double>(longest), 116, 2);
}

TEST_F(Voicing, TiltTakesItsDecibelsOffTheHighFrequencies) {
  const Wave plain = voicing({{100, {}}});
  const Wave dull = voicing({{100, {{tl, 20}}}});
  EXPECT_NEAR(level(dull, 300) / level(plain, 300), 1, 0.01);
  // Twenty decibels are a factor of ten, taken off at 3000 Hz while 300 Hz stays as it is. Both
  // are harmonics of the 100 Hz pitch.
  EXPECT_NEAR(level(dull, 3000) / level(plain, 3000), 0.1, 0.005);
}

TEST_F(Voicing, ParametersAreClampedToTheirRange) {
  const std::tuple<Param, float, float> rows[] = {{oq, 250, 100}, {oq, -20, 0}, {di, 300, 100},
                                                  {di, -50, 0},   {tl, 45, 41}, {tl, -3, 0}};
  for (const auto& [param, asked, taken] : rows) {
    EXPECT_EQ(voicing({{10, {{param, asked}}}}), voicing({{10, {{param, taken}}}})) << asked;
  }
}

TEST_F(Noise, AspirationSoundsWhileTheGlottisIsOpen) {
  // Without formants the noise comes out unfiltered. Its products are truncated: -23647 x 390.625
  // / 32767 is -281.9 and gives -281.
  const Wave whisper = synthesise({{4, {{av, 0}, {ah, 60}}}}, {.nf = 0});
  // The generator's -23647, -5690, 3463, 5300, -10019, at 390.625 / 32767 each.
  EXPECT_THAT(part(whisper, 0, 5), ElementsAre(-281, -67, 41, 63, -119));

  const Wave voice = voicing({{4, {}}});
  const Wave both = synthesise({{4, {{ah, 60}}}}, {.nf = 0});
  for (std::size_t i = 0; i < both.size(); ++i) {
    // The noise is added in the open phases alone, but its generator runs on through the closed
    // one, or the second pulse would not match the same samples of the whisper.
    const bool open = i < 55 || (i >= 111 && i < 165);
    EXPECT_EQ(both[i], voice[i] + (open ? whisper[i] : 0)) << i;
  }
}

TEST_F(Noise, ParallelBranch) {
  // The frication noise starts -20, -4, 2, 4, -8.
  const auto fricative = [](Sound sound, int nf = 5) {
    sound.changes.insert(sound.changes.end(), {{av, 0}, {af, 60}});
    return synthesise({sound}, {.nf = nf});
  };
  // The bypass turns the sign and scales by about 3.75: -20 gives 75, and 2 gives -7.5, truncated
  // to -7.
  EXPECT_THAT(part(fricative({1, {{ab, 60}}}), 0, 5), ElementsAre(75, 15, -7, -15, 30));
  // Noise without the amplitude of any branch is not heard.
  EXPECT_THAT(fricative({2, {}}), Each(0));
  // With two formants, the third branch is absent and its amplitude has no effect.
  EXPECT_THAT(fricative({2, {{a3f, 60}}}, 2), Each(0));
  // The second branch is given the frequency and bandwidth of the third. Neighbouring branches are
  // added with opposite signs, so the two cancel exactly.
  EXPECT_THAT(fricative({2, {{a2f, 60}, {a3f, 60}, {f2, 2500}, {b2f, 350}}}), Each(0));
  // -20 x 4000 / 1024 = -78, into a resonator whose a is 1.556.
  EXPECT_EQ(fricative({1, {{a3f, 60}}})[0], -121);
}

TEST_F(Tract, AVowelPeaksAtItsFormantsOnTheHarmonicsOfItsPitch) {
  // Each formant lies on a harmonic, which must stand out from its neighbours and from what lies just beside it.
  const struct {
    float f0;  // in tenths of Hz
    std::array<float, 3> formants;
  } vowels[] = {{1000, {700, 1200, 2600}}, {1250, {500, 1500, 2500}}};
  for (const auto& [pitch, formants] : vowels) {
    // 200 frames are almost a second, so the window spreads a harmonic over only about 2 Hz to
    // either side. That is why 5 Hz beside it the level must be down to a twentieth.
    const Wave wave = synthesise({{200, {{f0, pitch}, {f1, formants[0]}, {f2, formants[1]}, {f3, formants[2]}}}});
    const double harmonic = pitch / 10;
    for (const double formant : formants) {
      SCOPED_TRACE(testing::Message() << formant << " Hz at a pitch of " << harmonic << " Hz");
      EXPECT_GT(level(wave, formant), 1.3 * level(wave, formant - harmonic));
      EXPECT_GT(level(wave, formant), 1.3 * level(wave, formant + harmonic));
      EXPECT_GT(level(wave, formant), 20 * level(wave, formant + 5));
    }
  }
}

// At the default pitch of 100 Hz both 700 and 1000 Hz are harmonics, so each level measures
// something that is there.
TEST_F(Tract, AZeroCutsANotch) {
  const Wave oral = synthesise({{100, {}}});
  for (const auto& [pole, zero] : {std::pair{fnp, fnz}, {ftp, ftz}}) {
    const Wave notched = synthesise({{100, {{pole, 700}, {zero, 1000}}}});
    EXPECT_LT(level(notched, 1000), 0.2 * level(oral, 1000));
    EXPECT_GT(level(notched, 700), 3 * level(oral, 700));
  }
}

TEST_F(Tract, APairComesOutOfBypassWithoutAClick) {
  // The pair opens, by next to nothing, in the middle of a pulse.
  const Wave oral = synthesise({{2, {{f0, 500}}}}, {.nf = 0});
  const Wave nasal = synthesise({{1, {{f0, 500}}}, {1, {{f0, 500}, {fnp, 2000}, {fnz, 2001}}}}, {.nf = 0});
  EXPECT_NE(nasal, oral);
  // At 50 Hz the pulse lasts 110 samples, so the pair opens halfway through it, at 55. Pole and
  // zero 1 Hz apart nearly cancel, and so a larger difference here would come from filters that
  // started without the samples before.
  for (std::size_t i = 55; i < 65; ++i) EXPECT_NEAR(nasal[i], oral[i], 1000) << i;
}

TEST_F(Tract, RingsOutAndThenForgetsTheLastSound) {
  const Sound next{4, {{f1, 300}, {f2, 2200}}};
  const Wave wave = synthesise({{4, {{af, 60}, {a3f, 60}}}, {96, {{av, 0}}}, next});
  // A frame after the last period has ended, the formants still ring.
  EXPECT_THAT(part(wave, 275, 330), testing::Not(Each(0)));
  EXPECT_THAT(part(wave, 5000, 5500), Each(0));
  // After the long silence the sound equals one from a new synthesiser, so neither old filter
  // state nor a ramp from the old formants remains.
  EXPECT_EQ(part(wave, 5500, 5720), synthesise({next}));
}

TEST_F(Tract, AFrameMayHoldManyPeriods) {
  Sound sound{20, {{f0, 4000}, {ah, 50}, {af, 50}, {a2f, 60}}};
  const Wave short_frames = synthesise({sound});
  sound.frames = 1;
  // One frame of 100 ms in place of twenty of 5 ms. It holds 1102 samples, a little more than 20 x
  // 55, so the first 1100 are compared. At 400 Hz that is 40 periods in the one frame.
  sound.changes.push_back({ui, 100});
  EXPECT_EQ(part(synthesise({sound}), 0, 1100), short_frames);

  // An increment too small to matter sends the first formant through every one of the segments.
  sound.changes.push_back({db1, 1e-9F});
  EXPECT_EQ(part(synthesise({sound}), 0, 1100), short_frames);
}

TEST_F(Output, FrameLengths) {
  // One less than the 40 samples that make 5 ms, so frame lengths should not be worked out from
  // the rate by hand.
  EXPECT_EQ(synthesise({{1, {}}}, {.sr = 8000}).size(), 39U);
  EXPECT_EQ(synthesise({{1, {}}}, {.sr = 11025}).size(), 55U);
  EXPECT_EQ(synthesise({{1, {}}}, {.sr = 22050}).size(), 110U);
  // The stretch factor lengthens the frame: 2 x 55.125 samples, cut to 110.
  EXPECT_EQ(synthesise({{1, {}}}, {.st = 2}).size(), 110U);
  // A frame of no or negative length gives no samples, but the call still succeeds.
  EXPECT_THAT(synthesise({{1, {{ui, 0}}}, {1, {{ui, -5}}}}), IsEmpty());
}

// A whole factor is held to 16 times either way; a fraction is taken to the hundredth as it stands, however large.
TEST_F(Output, Volume) {
  // Made while there is no volume file, so at 100 percent.
  const Wave plain = voicing({{1, {}}});
  // Leading blanks and trailing text are passed over. Zero, text without a number and values that
  // are not finite leave the volume at 100, while a small positive factor becomes at least 1
  // percent. A negative one turns the wave over.
  const std::pair<std::string_view, int> percents[] = {
      {"0.5", 50},      {" \n+1.25 x", 125}, {"3", 300},   {"-2", -200},  {"20", 1600}, {"40.5", 4050},
      {"-1e30", -1600}, {"0.015", 1},        {"0.025", 2}, {"0.001", 1},  {"0", 100},   {"loud", 100},
      {"", 100},        {"nan", 100},        {"inf", 100}, {"1e99", 100},
  };
  for (const auto& [text, percent] : percents) {
    write_file("synthvol.txt", text);
    Wave expected = plain;
    for (Sample& sample : expected) sample = sample * percent / 100;
    EXPECT_EQ(voicing({{1, {}}}), expected) << text;
  }
}

TEST_F(Output, ReopeningForgetsEverythingButTheVolume) {
  // The first sound puts the noise, tilt, flutter and pole-zero filters to work, so each has state
  // that reopening must clear.
  const std::vector<Sound> sounds{{3, {{fnz, 400}, {tl, 10}, {fl, 50}, {ah, 50}, {af, 50}, {a2f, 60}, {df1, 100}}},
                                  {2, {}}};
  Synthesiser synthesiser;
  synthesiser.set_config({.sr = 11025, .output = listen});
  ASSERT_TRUE(synthesiser.open());
  play(synthesiser, sounds);
  const Wave first = std::exchange(heard, {});
  EXPECT_EQ(synthesiser.peak(), std::max(std::ranges::max(first), -std::ranges::min(first)));

  // The volume stays as the first open() found it. Were the file read again, the second wave would
  // be twice the first.
  write_file("synthvol.txt", "2");
  ASSERT_TRUE(synthesiser.open());
  EXPECT_EQ(synthesiser.peak(), 0);
  play(synthesiser, sounds);
  EXPECT_EQ(heard, first);
}

TEST_F(Output, TheFiltersFollowTheRateOfTheStream) {
  // A low level, for the file path scales loud sound down and the listener gets it as it is.
  const std::vector<Sound> sounds{{10, {{av, 50}, {tl, 10}}}};
  EXPECT_EQ(synthesise_to_file(sounds, 22050, {.sr = 8000}), synthesise(sounds, {.sr = 22050}));
}

TEST_F(Output, LoudSoundIsScaledAndClippedButNeverWraps) {
  // The pulse ends at -127380, three times full scale and most of a fourth; the quiet pulse after it is scaled too.
  const std::vector<Sound> sounds{{2, {{av, 80}}}, {2, {}}};
  Wave expected = voicing(sounds);
  // The divisor is the whole part of 127380 / 32768, which is 3. That leaves the lowest sample at
  // -42460, so clipping is still needed; the positive peak, near 46000, fits after the division.
  for (Sample& sample : expected) sample = std::max(sample / 3, -32768);
  EXPECT_EQ(synthesise_to_file(sounds, 11025, {.source_only = true}), expected);
}

TEST_F(Output, AHighGainOnlyMakesTheSoundLouder) {
  const Wave normal = synthesise({{10, {}}});
  const Wave loud = synthesise({{10, {}}}, {.go = 40});
  // 40 dB are a factor of 100, which takes the samples far beyond 16 bits. The tolerance covers
  // the truncation at the lower level, which is coarser in proportion.
  for (std::size_t i = 0; i < normal.size(); ++i) ASSERT_NEAR(loud[i] / 100, normal[i], 200) << i;
}

TEST_F(Output, Failures) {
  const FrameFunction refuse = [](std::span<const Sample>) { return false; };
  ASSERT_TRUE(register_sound_formats());
  SoundStream closed("closed.wav");
  const struct {
    SynthConfig config;
    bool opens;
    bool writes;
    std::string message;
  } rows[] = {
      {{.sr = 11025, .parallel = true, .output = listen}, false, false, "Not compiled for Parallel Processing"},
      {{.output = listen}, false, false, "Sample rate of 0 not valid"},
      {{.sr = 11025, .output = refuse}, true, false, "Couldn't write output"},
      {{.output = &closed}, true, false, "Couldn't write output"},
      {{.st = 1e9F, .sr = 11025, .output = listen}, true, false, "Not enough memory"},
      {{.sr = 11025, .nf = 6, .output = listen}, true, true, "Formant loop-unrolling limits formant count to 5"},
  };
  // Copied, not referenced, so that the error function can be put into the configuration.
  for (auto [config, opens, writes, message] : rows) {
    SCOPED_TRACE(message);
    config.on_error = note_error;
    Synthesiser synthesiser;
    synthesiser.set_config(config);
    EXPECT_EQ(synthesiser.open(), opens);
    // A frame is tried only after a successful open(). Each row must leave exactly one message,
    // whichever of the two calls reports it.
    EXPECT_EQ(opens && synthesiser.frame({}), writes);
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("Halvern-Klatt: " + message));
  }
}

// The sanitisers do the checking.
TEST_F(Output, SurvivesAnyParameters) {
  using Limits = std::numeric_limits<float>;
  const float wild[] = {0, -1, 0.3F, 101, 32767, -32767, 1e30F, 1e-42F, Limits::infinity(), Limits::quiet_NaN()};
  // Seeded by default, so every run draws the same numbers and a failure can be repeated.
  std::mt19937 random;
  const auto pick = [&] { return wild[random() % std::size(wild)]; };
  for (const float rate : {1.0F, 300.0F, 3000.0F, 6000.0F, 8000.0F, 11025.0F, 96000.0F}) {
    for (int utterance = 0; utterance < 20; ++utterance) {
      std::vector<Sound> sounds(20, {2, {}});
      for (Sound& sound : sounds) {
        for (int i = 0; i < 20; ++i) sound.changes.push_back({static_cast<Param>(random() % kParamCount), pick()});
        // Added last, so it overrides a wild frame length from the loop above and holds the frame
        // to about 39 samples at any rate; otherwise one value could ask for an enormous buffer.
        sound.changes.push_back({ui, static_cast<float>(random() % 40) * 1000 / rate});
      }
      synthesise(sounds, {.sr = rate, .go = pick()});
    }
  }
}

}  // namespace
}  // namespace narrex
