// The real ALSA code, on devices that need no hardware.

#include <alsa/asoundlib.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <numeric>

#include "audio/sound_stream.h"
#include "platform/platform.h"
#include "support/scratch_directory.h"
#include "support/stepped_card.h"

namespace narrex::platform {
namespace {

using Samples = std::vector<std::int16_t>;

// Counts up from 1, so a zero in what was heard is silence, and ramp(n) ends in the value n.
// Counts above 32767 would not fit the 16-bit samples.
Samples ramp(std::size_t count) {
  Samples samples(count);
  std::iota(samples.begin(), samples.end(), std::int16_t{1});
  return samples;
}

Samples without_silence(Samples samples) {
  std::erase(samples, 0);
  return samples;
}

class Alsa : public testing::Test, ScratchDirectory {
 protected:
  Alsa() { register_sound_formats(); }
  ~Alsa() override {
    unsetenv("ALSA_CONFIG_PATH");
    snd_config_update_free_global();
  }

  void configure(std::string_view config) {
    // ALSA keeps the parsed configuration in a global, so the old tree is dropped first and the
    // next open reads the file written here.
    snd_config_update_free_global();
    write_file("alsa.conf", config);
    setenv("ALSA_CONFIG_PATH", (path() / "alsa.conf").c_str(), 1);
  }
};

TEST_F(Alsa, TheFileDeviceCapturesWhatWasWrittenAfterLeadingSilence) {
  configure(R"(pcm.default { type file; slave.pcm { type null } file "out.raw" format "raw" })");
  const Samples samples = ramp(30000);
  SoundStream device(kAudioDeviceName);
  ASSERT_TRUE(device.open_write());
  device.expect(std::ssize(samples), 1000);
  EXPECT_TRUE(device.write(kPcm16Range, std::vector<std::int32_t>(samples.begin(), samples.end())));
  EXPECT_TRUE(device.close());

  const std::string bytes = read_file("out.raw");
  Samples captured(bytes.size() / 2);
  std::memcpy(captured.data(), bytes.data(), bytes.size());
  // The ramp starts with 1, so everything ahead of the first 1 goes. If nothing was captured, the
  // whole vector is erased and the comparison fails.
  captured.erase(captured.begin(), std::ranges::find(captured, 1));
  EXPECT_EQ(captured, samples);
}

TEST_F(Alsa, WithoutACardTheOpenFailsInSilence) {
  configure("pcm.default { type hw; card 31 }");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SoundStream(kAudioDeviceName).open_write());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

class AlsaCard : public Alsa {
 protected:
  void SetUp() override { open("{ type stepped }", 11025); }

  void open(const std::string& pcm, int rate) {
    // The old device is closed before its configuration is replaced. ASSERT_TRUE below leaves this
    // function alone, so a test that calls it wraps the call in ASSERT_NO_FATAL_FAILURE.
    device.reset();
    configure("pcm_type.stepped { lib '" STEPPED_CARD_LIBRARY "' } pcm.default " + pcm);
    device = open_wave_out(kWaveMapper, {rate, 16}).device;
    ASSERT_TRUE(device);
  }

  WaveStatus write(std::size_t first, std::size_t count) {
    return device->write(std::as_bytes(std::span(samples).subspan(first, count)));
  }

  // There is no time limit: waiting for more blocks than the device will report hangs the test.
  void wait_for_blocks(std::uint64_t count) {
    while (device->blocks_done() < count) dispatch_or_sleep();
  }

  // Declared ahead of the device, and so destroyed after it: the views that write() passes stay
  // valid for the device's whole life.
  const Samples samples = ramp(4000);
  SteppedCard card;
  std::unique_ptr<WaveOut> device;
};

TEST_F(AlsaCard, RefusesAFormatThatTheCardLacks) {
  EXPECT_EQ(open_wave_out(kWaveMapper, {11025, 8}).status, WaveStatus::bad_format);
  EXPECT_EQ(open_wave_out(kWaveMapper, {8000, 16}).status, WaveStatus::bad_format);
}

TEST_F(AlsaCard, AShortBlockStartsAtOnceAndIsDoneOnlyWhenHeard) {
  EXPECT_EQ(write(0, 50), WaveStatus::ok);
  card.play_until(49);
  EXPECT_EQ(device->blocks_done(), 0u);
  card.play_until(50);
  wait_for_blocks(1);
  EXPECT_EQ(card.heard(), ramp(50));
}

TEST_F(AlsaCard, AShortBlockGetsThroughAResampler) {
  ASSERT_NO_FATAL_FAILURE(open("{ type plug; slave.pcm { type stepped } rate_converter linear }", 22050));
  card.play_on();
  write(0, 200);
  wait_for_blocks(1);
  // The resampler changes the values, so just the tail is checked: 198 or more shows that the end
  // of the 200-sample ramp came through.
  EXPECT_THAT(card.heard(), testing::Contains(testing::Ge(198)));
}

TEST_F(AlsaCard, CarriesOnAfterRunningDry) {
  card.play_on();
  for (std::size_t block = 0; block < 8; ++block) {
    EXPECT_EQ(write(block * 150, 150), WaveStatus::ok);
    wait_for_blocks(block + 1);
  }
  // The gaps between blocks may hold any amount of silence, but the 8 * 150 samples must come in
  // order, with none lost or repeated.
  EXPECT_EQ(without_silence(card.heard()), ramp(1200));
}

TEST_F(AlsaCard, ResumesAtTheSampleWhereItPaused) {
  for (std::size_t first = 0; first < 4000; first += 1000) write(first, 1000);
  for (const std::size_t position : {300U, 310U, 1000U, 1999U}) {
    card.play_until(position);
    EXPECT_TRUE(device->pause() && device->pause());
    // A block counts once its last sample is played: position 310 gives 0, 1000 gives 1 and 1999
    // still gives 1.
    EXPECT_EQ(device->blocks_done(), position / 1000);
    EXPECT_TRUE(device->resume());
  }
  card.play_until(4000);
  EXPECT_EQ(card.heard(), samples);
}

TEST_F(AlsaCard, ResetDropsWhatIsQueuedAndWhatIsBuffered) {
  write(0, 1000);
  write(2000, 2000);
  card.play_until(100);
  EXPECT_TRUE(device->reset());
  EXPECT_EQ(device->blocks_done(), 2u);
  // Samples 101 to 200 continue the 100 already played, so anything left over from before the
  // reset would break the ramp.
  write(100, 100);
  card.play_until(200);
  EXPECT_EQ(card.heard(), ramp(200));
}

TEST_F(AlsaCard, AfterAFatalErrorEveryBlockIsDoneAndWritesFail) {
  write(0, 2000);
  write(2000, 2000);
  card.play_until(100);
  card.unplug();
  wait_for_blocks(2);
  EXPECT_EQ(write(0, 100), WaveStatus::failed);
}

}  // namespace
}  // namespace narrex::platform
