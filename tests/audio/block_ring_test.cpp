#include "audio/block_ring.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_platform.h"

namespace narrex {
namespace {

using platform::WaveStatus;

// At 8000 samples a second, a block of 8 samples plays in a millisecond.
TEST(BlockRing, ReusesTheBlocksThatTheDeviceHasDoneWithBeforeItGrows) {
  TestPlatform& system = TestPlatform::fresh();
  const platform::OpenedWaveOut opened = platform::open_wave_out(0, {.rate = 8000, .bits = 16});
  ASSERT_EQ(opened.status, WaveStatus::ok);
  WinSampleBufferRing ring(*opened.device, 8, 2);
  const std::vector<std::byte> samples(2);
  const auto put = [&](int count) {
    for (int i = 0; i < count; ++i) {
      std::span<const std::byte> sample(samples);
      ASSERT_EQ(ring.put_samples(sample), WaveStatus::ok);
      EXPECT_TRUE(sample.empty());
    }
  };

  put(17);  // the second block full, and the third has one sample
  EXPECT_EQ(system.blocks.size(), 2u);
  EXPECT_EQ(ring.count_free(), 0u);
  system.spend(1);
  EXPECT_EQ(ring.count_free(), 1u);
  system.spend(1);
  EXPECT_EQ(ring.count_free(), 2u);

  put(7);
  EXPECT_EQ(system.blocks.size(), 3u);
  EXPECT_EQ(ring.count_free(), 2u);
  put(8);  // into the first block again
  ASSERT_EQ(system.blocks.size(), 4u);
  EXPECT_EQ(system.blocks[3].data(), system.blocks[0].data());
  EXPECT_EQ(ring.count_free(), 1u);
  EXPECT_EQ(ring.queued(), 16u);
}

}  // namespace
}  // namespace narrex
