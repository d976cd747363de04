// Samples held in memory, each with the range in which it came, until they are written to a stream or dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <vector>

#include "audio/sound_stream.h"

namespace narrex {

class ACSampleBufferQueue {
 public:
  // Returns the number of samples taken: all of them, unless memory has run out.
  std::size_t append(SampleRange range, std::span<const std::int32_t> samples);
  // Empties the cache even when a write fails.
  bool write_to(SoundStream& stream);
  void discard();

  std::size_t size() const { return size_; }

 private:
  struct ACSampleBuffer {
    SampleRange range;
    std::vector<std::int32_t> samples;  // never grown beyond the capacity that it is made with

    std::size_t append(SampleRange from, std::span<const std::int32_t> more);
  };

  std::list<ACSampleBuffer> blocks_;
  std::size_t size_ = 0;
};

}  // namespace narrex
