/*
 * Checks the integer arithmetic of the formant filters from the bottom up: coefficients made from
 * a frequency and a bandwidth, the kernels that run them over samples, the equations that choose
 * each pass and its ramp, and the table of tilt filters. The kernels are pinned down with small
 * numbers first. The series and the first formant are then compared with resonator_filter_ramp
 * applied step by step to a copy of the same wave, so a fault in that kernel would show in the
 * kernel tests first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/formant/filter_equation.h"
#include "synth/formant/first_formant.h"
#include "synth/formant/kernels.h"
#include "synth/formant/tilt_table.h"

namespace narrex {
namespace {

using testing::Each;
using testing::ElementsAre;
using Wave = std::vector<Sample>;

const float kRateConstant = rate_constant(11025);

Coefficients resonator(float frequency, float bandwidth) {
  return to_fixed_point(resonator_coeffs({frequency, bandwidth}, kRateConstant), kResonatorUnit);
}

Wave jagged_wave(std::size_t length) {
  Wave wave(length);
  // Runs -2000, -1023, 1908, -1209 and so on, within 2000 either way. The cast comes before the
  // subtraction to keep that signed.
  for (std::size_t i = 0; i < length; ++i) wave[i] = static_cast<Sample>(i * i * 977 % 4001) - 2000;
  return wave;
}

TEST(Coefficients, OfResonatorsAndAntiresonators) {
  // With neither frequency nor bandwidth, b is 2 and c is -1, so 1.0 is stored as 4096.
  EXPECT_EQ(resonator(0, 0), (Coefficients{0, 8192, -4096}));
  // Truncated, not rounded: a is 0.07957, which times 4096 is 325.9. The antiresonator below is
  // the inverse, 1/a, -b/a and -c/a, in sixteenths, so its a of 12.57 becomes 201.
  EXPECT_EQ(resonator(500, 60), (Coefficients{325, 7728, -3958}));
  EXPECT_EQ(to_fixed_point(antiresonator_coeffs({500, 60}, kRateConstant), kAntiresonatorUnit),
            (Coefficients{201, -379, 194}));
}

TEST(Coefficients, ZeroDecibelsAreOff) {
  // Zero decibels give no sound at all instead of a factor of 1. Other levels follow the usual
  // rule, 20 dB for a factor of ten.
  EXPECT_EQ(db_to_linear(0.0F), 0);
  EXPECT_EQ(db_to_linear(-0.0F), 0);
  EXPECT_EQ(db_to_linear(20), 10);
  EXPECT_NEAR(db_to_linear(-6), 0.501, 0.001);
  EXPECT_EQ(db_to_gain(60), 1000 * kGainUnit);
}

TEST(Kernels, DivisionTruncatesTowardsZero) {
  Wave wave{-4097, 4097, -4095};
  Delay delay;
  resonator_filter({1, 0, 0}, delay, wave);
  // The divisor is 4096. An arithmetic shift in its place would round down and give -2, 1, -1.
  EXPECT_THAT(wave, ElementsAre(-1, 1, 0));
}

TEST(Kernels, CoefficientsRampByQuarters) {
  // With b = c = 0 and an input of one unit, the output is the coefficient a.
  const auto ramp = [](auto kernel, Sample unit, FastInt to, std::size_t length) {
    Wave wave(length, unit);
    Delay delay;
    kernel({{0, 0, 0}, {to, 0, 0}, &delay}, wave);
    return wave;
  };
  // A quarter of the change is added from the first sample on, so the target is reached at the
  // fourth and then held. A shorter wave ends part of the way.
  EXPECT_THAT(ramp(resonator_filter_ramp, 4096, 4096, 5), ElementsAre(1024, 2048, 3072, 4096, 4096));
  EXPECT_THAT(ramp(resonator_filter_ramp, 4096, 4096, 2), ElementsAre(1024, 2048));
  // A quarter of -6 truncates to -1, and the fourth sample takes the target itself, so the
  // rounding leaves no error behind.
  EXPECT_THAT(ramp(antiresonator_filter_ramp, 16, -6, 4), ElementsAre(-1, -2, -3, -6));
}

TEST(Kernels, ASeriesEqualsOneResonatorAfterAnother) {
  for (std::size_t count = 1; count <= kMaxFormants; ++count) {
    std::vector<Delay> together(count), apart(count);
    // The delays live on from one length to the next, so the state left behind is checked too,
    // also after waves of 2 and 3 samples that end within the ramp.
    for (const std::size_t length : {55U, 2U, 3U, 11U}) {
      Wave wave = jagged_wave(length), expected = wave;
      std::vector<Pass> passes;
      for (std::size_t i = 0; i < count; ++i) {
        const float frequency = 4000 - 800 * static_cast<float>(i);
        passes.push_back({resonator(frequency, 100), resonator(frequency + 90, 150), &together[i]});
        resonator_filter_ramp({passes[i].from, passes[i].to, &apart[i]}, expected);
      }
      resonator_series(passes, wave);
      EXPECT_EQ(wave, expected) << count << " sections, " << length << " samples";
    }
  }
}

TEST(Kernels, LoudSamplesNeitherWrapNorRunAway) {
  Wave wave{3'000'000, -3'000'000};
  Delay delay;
  // The product, 3,000,000 times 4096, is far beyond 32 bits.
  resonator_filter({kResonatorUnit, 0, 0}, delay, wave);
  EXPECT_THAT(wave, ElementsAre(3'000'000, -3'000'000));

  Wave doubling(100, 0);
  // With b = 2 each output is twice the one before, starting from the -3,000,000 still in the
  // delay. It must stop at the limit and keep its sign, which a wrap would lose.
  resonator_filter({0, 2 * kResonatorUnit, 0}, delay, doubling);
  EXPECT_THAT(doubling, Each(testing::Lt(0)));
  EXPECT_EQ(doubling.back(), -kSampleLimit);
}

TEST(FormantEquation, RampsExceptAtTheStartOfASound) {
  FormantEquation formant({1000, 100}, kRateConstant);
  const auto ramp_starts_at = [&](float frequency) {
    formant.update({frequency, 100});
    const Pass pass = formant.next_pass();
    EXPECT_EQ(pass.to, resonator(frequency, 100));
    return pass.from;
  };
  // The first pass after construction or reset starts at its own target, not at the 1000 Hz given
  // to the constructor. Later ones start at the previous target, so an unchanged formant has equal
  // ends.
  EXPECT_EQ(ramp_starts_at(1200), resonator(1200, 100));
  EXPECT_EQ(ramp_starts_at(1300), resonator(1200, 100));
  EXPECT_EQ(ramp_starts_at(1300), resonator(1300, 100));
  formant.reset();
  EXPECT_EQ(ramp_starts_at(900), resonator(900, 100));
}

TEST(FirstFormant, FollowsTheGlottis) {
  using enum Glottis;
  Wave wave = jagged_wave(60), expected = wave;
  Formant1Equation f1(kRateConstant);
  // The second pair is added while the glottis is open: 600 Hz and 100 Hz wide when open, 500 and
  // 60 when closed.
  f1.update({500, 60}, {100, 40});
  f1.filter(Samples(wave).first(30), {{open, 10}, {closed, 8}, {open, 3}, {closed, 7}, {open, 2}});
  f1.update({550, 60}, {100, 40});
  f1.filter(Samples(wave).last(30), {{open, 20}, {closed, 10}});

  // What the segments above must come to. The 3 open samples take on the closed filter of the 7
  // after them, making the stretch of 10. The last 2 do not count as a starting point either: the
  // next frame ramps from the closed 500 Hz, not from 600.
  const struct {
    std::size_t length;
    Coefficients from, to;
  } stretches[] = {
      {10, resonator(600, 100), resonator(600, 100)},  // the first needs no ramp
      {8, resonator(600, 100), resonator(500, 60)},    // the glottis closes
      {10, resonator(500, 60), resonator(500, 60)},    // a short segment joins the next
      {2, resonator(600, 100), resonator(600, 100)},   // or has no ramp, if it is the last
      {20, resonator(500, 60), resonator(650, 100)},   // the formant has moved
      {10, resonator(650, 100), resonator(550, 60)},
  };
  Delay delay;
  Samples rest = expected;
  for (const auto& [length, from, to] : stretches) {
    resonator_filter_ramp({from, to, &delay}, rest.first(length));
    rest = rest.subspan(length);
  }
  EXPECT_EQ(wave, expected);
}

TEST(TiltTable, KnownEntries) {
  const struct {
    int rate;
    std::size_t db;
    RealCoefficients entry;
  } rows[] = {
      {11025, 0, {1, 0, 0}},
      {11025, 1, {0.886208F, 0.156372F, -0.042687F}},
      {11025, 2, {0.804033F, 0.260452F, -0.064072F}},
      {11025, 10, {0.399786F, 0.844097F, -0.240510F}},
      {11025, 20, {0.160586F, 1.314810F, -0.468986F}},
      {11025, 30, {0.059808F, 1.629690F, -0.678249F}},
      {11025, 35, {0.036106F, 1.773190F, -0.792085F}},
      {11025, 41, {0.036106F, 1.773190F, -0.792085F}},
      {8000, 1, {0.946127F, 0.081997F, -0.029001F}},
      {8000, 2, {0.888663F, 0.153221F, -0.042081F}},
      {8000, 10, {0.509947F, 0.672920F, -0.177925F}},
      {8000, 20, {0.221923F, 1.187920F, -0.398386F}},
      {8000, 30, {0.086707F, 1.573410F, -0.636957F}},
      {8000, 33, {0.065370F, 1.691910F, -0.726057F}},
      {8000, 34, {0.065370F, 1.691910F, -0.726057F}},
  };
  // Kept for all the rows, so it also has to change from one rate to the other.
  TiltArrayFunction kept;
  for (const auto& [rate, db, expected] : rows) {
    SCOPED_TRACE(testing::Message() << db << " dB at " << rate << " Hz");
    ASSERT_TRUE(kept.set_rate(rate));
    const RealCoefficients entry = kept.table()[db];
    EXPECT_NEAR(entry.a, expected.a, 1e-6);
    EXPECT_NEAR(entry.b, expected.b, 6e-6);
    EXPECT_NEAR(entry.c, expected.c, 1e-6);
  }
  // A refused rate leaves the table as it was, here that of the last row, 8000 Hz.
  EXPECT_FALSE(kept.set_rate(22050));
  EXPECT_EQ(kept.table(), tilt_build_table(8000));
  EXPECT_EQ(to_fixed_point(tilt_build_table(11025)[41], kResonatorUnit), (Coefficients{147, 7262, -3244}));
}

TEST(TiltTable, EachEntryTakesItsDecibelsOffAtAnotherRate) {
  const TiltTable table = tilt_build_table(22050);
  const float period = 1.0F / 22050;
  for (int db = 0; db <= kMaxTilt; ++db) {
    const RealCoefficients entry = table[static_cast<std::size_t>(db)];
    // Each entry is a resonator that leaves 300 Hz alone and takes the asked decibels off at 3000
    // Hz, but no more than 36 at this rate.
    EXPECT_NEAR(resonator_magnitude(entry, period, 300), 1, 1e-5) << db;
    EXPECT_NEAR(resonator_gain_db(entry, period, 300, 3000), -std::min(db, 36), 0.0101) << db;
  }
}

}  // namespace
}  // namespace narrex
