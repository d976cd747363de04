/*
 * Checks how samples are converted between ranges, how sound formats are registered and found by
 * name, and how a SoundStream picks its format and limits its calls. The registry is shared by the
 * whole process, so a second registration must add nothing, and the test that fills it does so in
 * a child process.
 */
#include "audio/sound_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "audio/formats/file_formats.h"
#include "support/scratch_directory.h"

namespace narrex {
namespace {

TEST(SampleRange, ConvertsByWholeRatios) {
  // The scale is the whole quotient of the two amplitudes, here 32767 / 127 = 258, and 8-bit
  // silence lies at 128. So -257 / 258 is cut to 0 and gives 128, while 130 gives (130 - 128) *
  // 258 = 516. As 40000 / 32767 is 1, 39000 stays as it is.
  const struct {
    SampleRange from, to;
    std::int32_t sample, expected;
  } cases[] = {
      {kPcm16Range, kPcm16Range, 40000, 40000},
      {kPcm16Range, kPcm8Range, 32767, 255},
      {kPcm16Range, kPcm8Range, -32768, 1},
      {kPcm16Range, kPcm8Range, -257, 128},
      {kPcm8Range, {0, 127}, 100, -28},
      {kPcm8Range, kPcm16Range, 130, 516},
      {{0, 40000}, kPcm16Range, 39000, 39000},
      {{0, 1}, kPcm16Range, -100'000, INT32_MIN},
      {{0, 0}, kPcm8Range, 5, 128},
      {kPcm16Range, {0, 0}, 5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(convert_sample(c.from, c.to, c.sample), c.expected) << c.sample;
}

TEST(SoundFormats, AreFoundByAnyOfTheirNamesInOrder) {
  ASSERT_TRUE(register_sound_formats());
  const std::size_t count = sound_formats().size();
  ASSERT_TRUE(register_sound_formats());
  EXPECT_EQ(sound_formats().size(), count);

  EXPECT_EQ(find_sound_format("next mu-LAW"), &kNextMulawFormat);
  EXPECT_EQ(find_sound_format("klatt"), &kFloatFormat);
  EXPECT_EQ(find_sound_format("wa"), nullptr);
  // The search goes on behind the given format, so a name that two formats share leads to each in
  // turn and then to null.
  EXPECT_EQ(find_next_sound_format("au", kSunPcmFormat), &kSunMulawFormat);
  EXPECT_EQ(find_next_sound_format("au", kSunMulawFormat), nullptr);
}

TEST(SoundFormatsDeathTest, TheRegistryHoldsTwenty) {
  // The loop ends when a full registry refuses the next entry; the exit code carries the size out
  // of the child.
  const auto fill = [] {
    while (register_sound_format(kWaveFormat)) continue;
    std::_Exit(static_cast<int>(sound_formats().size()));
  };
  EXPECT_EXIT(fill(), testing::ExitedWithCode(20), "");
}

TEST(SoundStream, TakesItsFormatAndDefaultsFromItsName) {
  ASSERT_TRUE(register_sound_formats());
  // Only the last extension counts, in any case, and a bare "snd" is no extension.
  const struct {
    const char* name;
    std::string_view format;
    int rate, bits;
  } cases[] = {
      {"a.wav", "Windows WAVE", 11025, 8}, {"a.raw", "Windows WAVE", 11025, 8},    {"snd", "Windows WAVE", 11025, 8},
      {"a.wav.NSP", "Kay CSL", 12500, 16}, {"a.data", "Klatt default", 11025, 32}, {"a.au", "Sun PCM", 16000, 16},
      {"a.snd", "NeXT PCM", 16000, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundStream stream(c.name);
    EXPECT_EQ(stream.format()->long_name, c.format);
    EXPECT_EQ(stream.rate(), c.rate);
    EXPECT_EQ(stream.bits(), c.bits);
  }
}

TEST(SoundStream, DoesOnlyWhatItsModeAllows) {
  const ScratchDirectory scratch;
  ASSERT_TRUE(register_sound_formats());
  std::array<std::int32_t, 4> samples{};

  SoundStream stream;
  EXPECT_FALSE(stream.open_write());
  stream.set_name("missing/a.wav");
  EXPECT_FALSE(stream.open_write());
  EXPECT_FALSE(stream.open_read());
  EXPECT_FALSE(stream.write(kPcm16Range, samples));
  EXPECT_TRUE(stream.close());

  stream.set_name("a.wav");
  stream.set_rate(0);
  ASSERT_TRUE(stream.open_write());
  EXPECT_FALSE(stream.open_write());
  // Settings made while the stream is open don't reach the open file: it reads back below as a.wav
  // with 11025 Hz and 8 bits.
  stream.set_name("b.au");
  stream.set_rate(8000);
  stream.set_bits(16);
  EXPECT_TRUE(stream.write(kPcm16Range, samples) && stream.seek(0));
  EXPECT_EQ(stream.read(kPcm16Range, samples), 0u);
  EXPECT_TRUE(stream.pause(true) && stream.stop() && stream.queued() == 0);
  EXPECT_TRUE(stream.close());

  ASSERT_TRUE(stream.open_read());
  EXPECT_EQ(stream.name(), "a.wav");
  EXPECT_EQ(stream.rate(), 11025);
  EXPECT_EQ(stream.range(), kPcm8Range);
  EXPECT_FALSE(stream.write(kPcm16Range, samples));
  EXPECT_FALSE(stream.finish());
  EXPECT_TRUE(stream.close());
}

}  // namespace
}  // namespace narrex
