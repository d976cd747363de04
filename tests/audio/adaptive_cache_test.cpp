#include "audio/adaptive_cache.h"

#include "audio/device_fixture.h"

namespace narrex {
namespace {

using platform::WaveFormat;
using platform::WaveStatus;
using testing::ElementsAre;
using testing::IsEmpty;

class AdaptiveCache : public DeviceTest {
 protected:
  // At 10,000 Hz a millisecond is ten samples.
  bool open(std::optional<DeviceSpeed> speed = DeviceSpeed{0, 1000}) {
    stream.close();
    saved_device_speed = speed;
    return DeviceTest::open("dev", 10000);
  }

  // Synthesises frames of 10 ms until playback starts; returns the samples that took, or 0 when `total` was not enough.
  std::size_t samples_until_playback(std::size_t total, std::int64_t ms_per_frame) {
    system.blocks.clear();
    for (std::size_t count = 100; count <= total; count += 100) {
      system.spend(ms_per_frame);
      EXPECT_TRUE(write(100));
      if (!system.blocks.empty()) return count;
    }
    return 0;
  }

  void take_ms_per_block(std::int64_t ms) {
    system.on_write = [this, ms] {
      system.spend(ms);
      return WaveStatus::ok;
    };
  }
};

TEST_F(AdaptiveCache, StartsPlaybackOnceTheRestFitsIntoTheLead) {
  // With work w per unit of sound, playback starts when w * rest <= 0.95 * total * (1 - the device's own share).
  const struct {
    std::size_t total, chunk;
    std::int64_t ms_per_frame;
    float ms_per_sample;
    std::size_t start;
  } cases[] = {
      {20000, 100, 5, 0, 2100},        // fast: just past the least threshold
      {20000, 5000, 5, 0, 5100},       // or past the first chunk
      {20100, 100, 20, 0, 10600},      // half of real time: the rest is 954 ms at most
      {20100, 100, 20, 0.05f, 15400},  // and a device that takes half of the time: 477 ms
      {20000, 100, 0, 0, 0},           // no time has passed, so no pace is known
      {20000, 20000, 5, 0, 0},         // all in one chunk
  };
  for (const auto& row : cases) {
    ASSERT_TRUE(open(DeviceSpeed{row.ms_per_sample, 1000}));
    stream.expect(std::int64_t(row.total), std::int64_t(row.chunk));
    EXPECT_EQ(samples_until_playback(row.total, row.ms_per_frame), row.start);
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(system.heard, written);
  }
}

TEST_F(AdaptiveCache, ALaterEstimateCountsFromTheStartAndANewUtteranceReleasesTheOld) {
  ASSERT_TRUE(open());
  stream.expect(90000, 100);
  EXPECT_EQ(samples_until_playback(5000, 20), 0u);
  EXPECT_EQ(stream.queued(), 5000u);
  stream.expect(15100, 0);
  EXPECT_EQ(samples_until_playback(15100, 20), 10600u - 5000);

  ASSERT_TRUE(open());
  stream.expect(90000, 100);
  EXPECT_EQ(samples_until_playback(5000, 20), 0u);
  stream.expect(90000, 100);
  EXPECT_EQ(system.blocks.size(), 2u);
}

TEST_F(AdaptiveCache, KeepsTheRangeOfEverySample) {
  ASSERT_TRUE(open());
  stream.expect(20000, 100);
  const std::int32_t samples[] = {129, 127};
  for (const SampleRange range : {kPcm16Range, kPcm8Range, kPcm16Range}) EXPECT_TRUE(stream.write(range, samples));
  stream.close();
  EXPECT_THAT(system.heard, ElementsAre(129, 127, 258, -258, 129, 127));
}

TEST_F(AdaptiveCache, StopDropsTheCacheAndEndsCaching) {
  ASSERT_TRUE(open());
  stream.expect(20000, 10000);
  write(5000);
  EXPECT_TRUE(stream.stop());
  EXPECT_EQ(stream.queued(), 0u);
  system.spend(1000);
  EXPECT_THAT(system.heard, IsEmpty());
  EXPECT_EQ(samples_until_playback(20000, 0), 2100u);
}

TEST_F(AdaptiveCache, AFastUtteranceWaitsUntilLittleOfTheLastIsLeft) {
  ASSERT_TRUE(open());
  write(40 * 2048);
  stream.expect(20000, 100);
  system.spend(1);
  write(3000);
  EXPECT_EQ(system.heard.size() / 2048, 40u - 26);  // 26 blocks are within the limit
}

TEST_F(AdaptiveCache, APausedDeviceHoldsTheWriterUntilTheHostResumesOrStops) {
  ASSERT_TRUE(open() && stream.pause(true));
  std::int64_t start = platform::clock_ms();
  EXPECT_TRUE(write(26 * 2048) && write(2048));
  EXPECT_EQ(platform::clock_ms(), start);

  system.post_after(3000, [&] { stream.pause(false); });
  EXPECT_TRUE(write(2048));
  EXPECT_EQ(platform::clock_ms() - start, 3000 + 205);  // and one block's playing

  stream.pause(true);
  start = platform::clock_ms();
  system.post_after(500, [] { set_stop_flag(true); });
  EXPECT_TRUE(write(1));
  EXPECT_EQ(platform::clock_ms() - start, 500);
}

TEST_F(AdaptiveCache, MeasuresTheDeviceOnceOnAtMostASecondOfSilence) {
  ASSERT_TRUE(open(std::nullopt));
  EXPECT_EQ(saved_device_speed->measured_samples, 10000u);
  EXPECT_EQ(stream.queued(), 0u);

  take_ms_per_block(60);  // the second block is filled in the fifth round
  ASSERT_TRUE(open(std::nullopt));
  EXPECT_EQ(saved_device_speed->measured_samples, 5000u);
  EXPECT_FLOAT_EQ(saved_device_speed->ms_per_sample, 120.0f / 5000);

  system.blocks.clear();
  ASSERT_TRUE(open(saved_device_speed));
  EXPECT_THAT(system.blocks, IsEmpty());
}

TEST_F(AdaptiveCache, RefinesTheSpeedByWhatItReleases) {
  ASSERT_TRUE(open(DeviceSpeed{0.01f, 1000}));
  take_ms_per_block(15);
  stream.expect(20000, 100);
  system.spend(1);
  write(5000);
  stream.close();
  EXPECT_EQ(saved_device_speed->measured_samples, 6000u);
  EXPECT_FLOAT_EQ(saved_device_speed->ms_per_sample, (10.0f + 30) / 6000);
}

TEST_F(AdaptiveCache, PassesOnTheFormatAndTheFailuresOfTheDevice) {
  system.on_open = [](int, WaveFormat format) { return format.bits == 8 ? WaveStatus::ok : WaveStatus::bad_format; };
  ASSERT_TRUE(open());
  EXPECT_EQ(stream.bits(), 8);
  EXPECT_EQ(stream.range(), kPcm8Range);

  system.on_write = [] { return WaveStatus::failed; };
  stream.expect(20000, 100);
  system.spend(1);
  EXPECT_FALSE(write(5000));
  EXPECT_FALSE(stream.finish());

  EXPECT_FALSE(open(std::nullopt));  // nothing can be measured
  EXPECT_EQ(system.open_devices(), 0);
  system.device_count = 0;
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace narrex
