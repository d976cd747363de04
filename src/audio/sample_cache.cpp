/*
 * Queues samples in blocks that each have a single range, and plays them into a stream in the
 * order they came. `append` fills the last block before it adds another, and `size_` is kept equal
 * to the samples in all blocks.
 */
#include "audio/sample_cache.h"

#include <algorithm>
#include <new>

namespace narrex {
namespace {

constexpr std::size_t kBlockSamples = 2048;

}  // namespace

std::size_t ACSampleBufferQueue::ACSampleBuffer::append(SampleRange from, std::span<const std::int32_t> more) {
  if (from != range) return 0;
  // Staying within the capacity means that the insertion never reallocates, so it cannot run out
  // of memory.
  more = more.first(std::min(more.size(), samples.capacity() - samples.size()));
  samples.insert(samples.end(), more.begin(), more.end());
  return more.size();
}

std::size_t ACSampleBufferQueue::append(SampleRange range, std::span<const std::int32_t> samples) {
  const std::size_t taken = blocks_.empty() ? 0 : blocks_.back().append(range, samples);
  size_ += taken;
  const std::span<const std::int32_t> rest = samples.subspan(taken);
  if (rest.empty()) return taken;

  try {
    ACSampleBuffer block{range};
    // A run of 10 samples gets room for 2048, so later ones can join it; a run of 5000 gets a
    // block of its own size.
    block.samples.reserve(std::max(rest.size(), kBlockSamples));
    block.append(range, rest);
    blocks_.push_back(std::move(block));
  } catch (const std::bad_alloc&) {
    // The new block was not queued, so `size_` counts only what the last block took.
    return taken;
  }
  size_ += rest.size();
  return samples.size();
}

bool ACSampleBufferQueue::write_to(SoundStream& stream) {
  bool all_written = true;
  while (!blocks_.empty()) {
    // Taken out first: a write may run the host's messages, and one of them may discard the rest.
    const ACSampleBuffer block = std::move(blocks_.front());
    blocks_.pop_front();
    size_ -= block.samples.size();
    if (!stream.write(block.range, block.samples)) all_written = false;
  }
  return all_written;
}

void ACSampleBufferQueue::discard() {
  blocks_.clear();
  size_ = 0;
}

}  // namespace narrex
