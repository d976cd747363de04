/*
 * Drives a SoundStream on the "winaudio" device against a simulated system with its own clock. The
 * hooks on_open and on_write decide how the device answers; samples pass from write() through the
 * stream's blocks to the device, and system.heard collects what was played, to be compared with
 * written. Time passes by system.spend() or while the stream itself waits, so the tests can count
 * on exact durations.
 */
#include <set>
#include <string>

#include "audio/device_fixture.h"

namespace narrex {
namespace {

using platform::Answer;
using platform::WaveFormat;
using platform::WaveStatus;
using testing::ElementsAre;
using testing::IsEmpty;

class WaveDevice : public DeviceTest {
 protected:
  bool open(int rate = 11025, int bits = 16) { return DeviceTest::open("winaudio", rate, bits); }

  // The device answers its next writes so, and takes those after them.
  void refuse(std::deque<WaveStatus> answers) {
    // The lambda owns its copy of the answers and uses them up from call to call, so a later
    // refuse() replaces whatever is left of an earlier one.
    system.on_write = [answers]() mutable {
      if (answers.empty()) return WaveStatus::ok;
      const WaveStatus answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }

  // A buffer that is submitted again keeps its address and counts once, so this tells how many
  // buffers the ring has used.
  std::size_t distinct_blocks() const {
    std::set<const std::byte*> addresses;
    for (const auto block : system.blocks) addresses.insert(block.data());
    return addresses.size();
  }
};

TEST_F(WaveDevice, FallsBackToFewerBitsAndThenToLowerRates) {
  // Fewer bits are tried first, then the lower rates at 8 bits. Below 11025 Hz there is no rate to
  // fall back to, so 8000 Hz fails after its two tries.
  const struct {
    WaveFormat asked, accepted;
    std::string tried;
    bool opens;
  } cases[] = {
      {{48000, 16}, {11025, 8}, "48000/16 48000/8 44100/8 22050/8 11025/8 ", true},
      {{11025, 32}, {11025, 16}, "11025/16 ", true},
      {{22050, 4}, {11025, 8}, "22050/8 11025/8 ", true},
      {{8000, 16}, {11025, 8}, "8000/16 8000/8 ", false},
  };
  for (const auto& row : cases) {
    std::string tried;
    system.on_open = [&](int, WaveFormat format) {
      tried += std::to_string(format.rate) + "/" + std::to_string(format.bits) + " ";
      return format == row.accepted ? WaveStatus::ok : WaveStatus::bad_format;
    };
    EXPECT_EQ(open(row.asked.rate, row.asked.bits), row.opens);
    EXPECT_EQ(tried, row.tried);
    // A failed open leaves the rate and bits that were asked for.
    EXPECT_EQ((WaveFormat{stream.rate(), stream.bits()}), row.opens ? row.accepted : row.asked);
  }
  EXPECT_THAT(system.boxes, IsEmpty());
}

TEST_F(WaveDevice, TriesEveryDeviceAndThenAsksTheUser) {
  std::vector<int> tried;
  system.device_count = 2;
  system.answers = {Answer::retry};
  system.on_open = [&](int device, WaveFormat) {
    tried.push_back(device);
    // Each round tries -1, 0 and 1. The one retry in system.answers starts a second round, whose
    // last try is the sixth and succeeds.
    return tried.size() == 6 ? WaveStatus::ok : WaveStatus::failed;
  };
  EXPECT_TRUE(open());
  EXPECT_THAT(tried, ElementsAre(-1, 0, 1, -1, 0, 1));
  EXPECT_THAT(system.boxes, ElementsAre("Audio: Can't open any audio device."));

  EXPECT_FALSE(open());  // cancelled
  EXPECT_EQ(system.boxes.size(), 2u);
}

TEST_F(WaveDevice, FailsQuietlyWithoutACardOrMemoryAndCannotBeRead) {
  system.on_open = [](int, WaveFormat) { return WaveStatus::no_memory; };
  EXPECT_FALSE(open());
  system.on_open = nullptr;
  EXPECT_FALSE(stream.open_read());
  system.device_count = 0;
  EXPECT_FALSE(open());
  EXPECT_THAT(system.boxes, IsEmpty());
}

TEST_F(WaveDevice, SubmitsABlockAsSoonAsItIsFull) {
  // A synchronous device gets blocks of up to 65535 bytes, which hold 32767 whole samples of 16
  // bits.
  const struct {
    int rate, bits;
    bool synchronous;
    std::size_t block;
  } cases[] = {{8000, 16, false, 2048},
               {22050, 8, false, 4096},
               {44100, 16, false, 8192},
               {11025, 8, true, 65535},
               {11025, 16, true, 32767}};
  for (const auto& row : cases) {
    system.synchronous = row.synchronous;
    ASSERT_TRUE(open(row.rate, row.bits));
    write(row.block - 1);
    EXPECT_EQ(stream.queued(), 0u);
    write(1);
    EXPECT_EQ(stream.queued(), row.block);
    write(10);
    EXPECT_TRUE(stream.finish());
    // The block begun with 10 samples is sent by finish() and counts in full.
    EXPECT_EQ(stream.queued(), 2 * row.block);
    stream.stop();
  }
}

TEST_F(WaveDevice, GrowsItsRingOnlyWhileTheOldestBlockPlaysAndPlaysOutOnClose) {
  ASSERT_TRUE(open());
  write(3 * 2048);
  EXPECT_EQ(distinct_blocks(), 3u);
  for (int round = 0; round < 5; ++round) {
    // 2048 samples at 11025 Hz last 185.8 ms, so after 186 ms the oldest block is free and the
    // next write reuses it.
    system.spend(186);  // one block
    EXPECT_EQ(stream.queued(), 2 * 2048u);
    write(2048);
  }
  EXPECT_EQ(distinct_blocks(), 3u);
  // No time has passed since the last write, so all three blocks are still in use and a fourth is
  // needed. The 7 samples left over are sent only by the close.
  write(2048 + 7);
  EXPECT_EQ(distinct_blocks(), 4u);

  bool served = false;
  system.post_after(100, [&] { served = true; });
  EXPECT_TRUE(stream.close());
  EXPECT_TRUE(served);
  EXPECT_EQ(system.heard, written);
  EXPECT_EQ(system.open_devices(), 0);
}

TEST_F(WaveDevice, SaturatesLoudSamples) {
  const std::int32_t loud[] = {0, 32767, -32768, 40000, -40000, 2'000'000'000};
  ASSERT_TRUE(open(11025, 16) && stream.write(kPcm16Range, loud) && stream.close());
  EXPECT_THAT(std::exchange(system.heard, {}), ElementsAre(0, 32767, -32768, 32767, -32768, 32767));
  ASSERT_TRUE(open(11025, 8) && stream.write(kPcm16Range, loud) && stream.close());
  // Clamping comes after the scaling: -32768 / 258 gives -127 and so 1, but -40000 / 258 gives
  // -155, which ends at 0.
  EXPECT_THAT(system.heard, ElementsAre(128, 255, 1, 255, 0, 255));
}

TEST_F(WaveDevice, PausesAndStopDropsQueuedAndUnsentSamples) {
  ASSERT_TRUE(open());
  system.can_pause = false;
  EXPECT_FALSE(stream.pause(true));
  EXPECT_TRUE(stream.pause(false));
  system.can_pause = true;
  EXPECT_TRUE(stream.pause(true));

  write(5000);
  system.spend(1000);
  // Paused, the device plays nothing in that second: two full blocks stay queued, and 5000 - 4096
  // = 904 samples are still unsent.
  EXPECT_EQ(stream.queued(), 4096u);
  EXPECT_TRUE(stream.stop());
  EXPECT_EQ(stream.queued(), 0u);

  // The dropped samples must not be expected in system.heard.
  written.clear();
  write(100);
  stream.close();  // resumes
  EXPECT_EQ(system.heard, written);
}

TEST_F(WaveDevice, ClosesEvenIfItCannotResume) {
  ASSERT_TRUE(open() && stream.pause(true) && write(5000));
  system.can_resume = false;
  EXPECT_FALSE(stream.pause(false));
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(system.open_devices(), 0);
}

TEST_F(WaveDevice, WaitsOutALackOfMemoryWithPlaybackResumed) {
  ASSERT_TRUE(open() && stream.pause(true) && write(2048));
  // Memory comes back only once the queued block has been heard, so a write that waited without
  // resuming the paused device would never end.
  system.on_write = [&] { return system.heard.size() < 2048 ? WaveStatus::no_memory : WaveStatus::ok; };
  EXPECT_TRUE(write(5000));
  refuse({WaveStatus::no_memory, WaveStatus::no_memory});
  EXPECT_TRUE(stream.finish());
  stream.close();
  EXPECT_EQ(system.heard, written);
}

// Nothing that plays can give memory back: to an empty device, or to one that has stopped playing.
TEST_F(WaveDevice, ALackOfMemoryIsWaitedOutOnlyWhilePlaybackGoesOn) {
  ASSERT_TRUE(open());
  system.on_write = [] { return WaveStatus::no_memory; };
  const std::int64_t start_ms = platform::clock_ms();
  EXPECT_FALSE(write(5000));
  EXPECT_FALSE(stream.finish());
  // The clock has not moved: with nothing queued, both calls give up without waiting.
  EXPECT_EQ(platform::clock_ms(), start_ms);

  system.on_write = nullptr;
  stream.stop();
  ASSERT_TRUE(write(2 * 2048) && stream.pause(true));
  system.can_resume = false;
  system.on_write = [] { return WaveStatus::no_memory; };
  EXPECT_FALSE(write(2048 + 1));
  EXPECT_FALSE(stream.finish());
  // Each of the two calls may wait for one block of 186 ms plus 1000 ms, and 1 ms for rounding.
  EXPECT_LT(platform::clock_ms() - start_ms, 2 * (186 + 1000 + 1));
  system.on_write = nullptr;
}

TEST_F(WaveDevice, AnErrorAfterALackOfMemoryEndsTheWait) {
  ASSERT_TRUE(open());
  refuse({WaveStatus::no_memory, WaveStatus::failed});
  EXPECT_FALSE(write(5000));
  refuse({WaveStatus::no_memory, WaveStatus::failed});
  EXPECT_FALSE(stream.finish());
}

}  // namespace
}  // namespace narrex
