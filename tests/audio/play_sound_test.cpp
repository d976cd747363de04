/*
 * Plays a wave file into a recording device and compares what arrives with what was written. The
 * recorder registers under the device's extension, and its results go into a global, because a
 * port is created inside the player and is out of the test's reach. The checks run in a child
 * process and depend on their order: the first attempt to play must come before the recorder is
 * registered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "audio/formats/file_formats.h"
#include "audio/sound_stream.h"
#include "support/scratch_directory.h"

namespace narrex {
namespace {

struct Recording {
  int rate = 0;
  std::int64_t announced = 0;
  std::vector<std::int32_t> samples;
  bool broken = false;
};
Recording recording;

// An 8-bit device that keeps what it is given.
class Recorder final : public SoundPort {
 public:
  static std::unique_ptr<SoundPort> open(SoundSetup& setup) {
    recording.rate = setup.rate;
    recording.samples.clear();
    return std::make_unique<Recorder>();
  }

  SampleRange range() const override { return kPcm8Range; }
  void expect(std::int64_t total, std::int64_t) override { recording.announced = total; }
  bool write(SampleRange, std::span<const std::int32_t> samples) override {
    recording.samples.insert(recording.samples.end(), samples.begin(), samples.end());
    return !recording.broken;
  }
  bool finish() override { return true; }
};
constexpr FormatDesc kRecorderFormat = {.long_name = "Recorder", .extension = "dev", .open = Recorder::open};

void check_playing() {
  const ScratchDirectory scratch;
  register_sound_format(kWaveFormat);
  // 500 samples at 128, the zero of the 8-bit range, and then a ramp from 1 to 100.
  std::vector<std::int32_t> samples(600, 128);
  std::iota(samples.end() - 100, samples.end(), 1);
  SoundStream file("a.wav");
  file.set_rate(8000);
  file.set_bits(16);
  ASSERT_TRUE(file.open_write() && file.write(kPcm8Range, samples));
  EXPECT_FALSE(play_sound_stream(file)) << "there is no device yet";

  register_sound_format(kRecorderFormat);
  EXPECT_TRUE(play_sound_stream(file));
  EXPECT_EQ(file.mode(), SoundMode::closed);
  EXPECT_EQ(recording.rate, 8000);
  EXPECT_EQ(recording.announced, 600);
  EXPECT_EQ(recording.samples, samples);

  // A stream that is already being read plays from its position and stays open. Sample 599 is the
  // last one, with the value 100.
  EXPECT_TRUE(file.open_read() && file.seek(599) && play_sound_stream(file));
  EXPECT_EQ(file.mode(), SoundMode::reading);
  EXPECT_EQ(recording.samples, std::vector{100});

  EXPECT_TRUE(play_sound_file("a.wav"));
  EXPECT_FALSE(play_sound_file("missing.wav"));
  recording.broken = true;
  EXPECT_FALSE(play_sound_file("a.wav"));
}

// In a new process, whose registry is still empty, so that the recorder can take the loudspeaker's place.
TEST(PlaySoundDeathTest, CopiesAFileToTheDevice) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code carries failed expectations out of the child, where the parent would not see
  // them otherwise.
  EXPECT_EXIT((check_playing(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace narrex
