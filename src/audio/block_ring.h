// The blocks in which samples go to a wave-output device. The ring grows whenever the block that it would use again is
// still playing, so a writer never waits for playback; it does not shrink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <span>

#include "platform/platform.h"

namespace narrex {

// Every operation reports its own outcome. After `no_memory` the caller may wait and try again.
class WinSampleBufferRing {
 public:
  // The device outlives the ring. Throws std::bad_alloc.
  WinSampleBufferRing(platform::WaveOut& device, std::size_t block_samples, std::size_t sample_bytes);
  WinSampleBufferRing(const WinSampleBufferRing&) = delete;
  WinSampleBufferRing& operator=(const WinSampleBufferRing&) = delete;
  // Returns when every sample has been played, and runs the host's messages meanwhile.
  ~WinSampleBufferRing();

  // Takes samples off the front of `bytes`, all of them unless it fails, and submits each block that they fill. A span
  // of one sample puts just that one.
  platform::WaveStatus put_samples(std::span<const std::byte>& bytes);
  // Submits the current block, however little it holds.
  platform::WaveStatus flush();
  void drop_unsent() { current().fill = 0; }

  // The samples that the device holds, counted in whole blocks.
  std::size_t queued();
  // The blocks that the device has done with and that come next in turn, which the ring reuses before it grows.
  std::size_t count_free();
  // The samples in the current block.
  std::size_t unsent() const { return blocks_.back().fill / sample_bytes_; }

 private:
  struct WinSampleBuffer {
    explicit WinSampleBuffer(std::size_t capacity) : memory(new std::byte[capacity]) {}

    std::unique_ptr<std::byte[]> memory;
    std::size_t fill = 0;      // in bytes; 0 again once submitted
    std::uint64_t ticket = 0;  // the block is free when the device has done this many
  };

  WinSampleBuffer& current() { return blocks_.back(); }
  bool in_use(const WinSampleBuffer& block) { return block.ticket > device_.blocks_done(); }
  platform::WaveStatus advance();

  platform::WaveOut& device_;
  std::size_t sample_bytes_;
  std::size_t block_bytes_;
  std::list<WinSampleBuffer> blocks_;  // from the one submitted longest ago to the current one
  std::uint64_t submitted_ = 0;
};

}  // namespace narrex
