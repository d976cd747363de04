/*
 * Collects sample bytes in the last block of a list and hands that block to the device when it is
 * full or flushed. Each submission gets a running number, and comparing it with the device's count
 * of finished blocks tells which blocks are free. Before each copy the oldest block is moved to
 * the end for reuse if it is free, and otherwise the list grows.
 */
#include "audio/block_ring.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace narrex {

using platform::WaveStatus;

WinSampleBufferRing::WinSampleBufferRing(platform::WaveOut& device, std::size_t block_samples, std::size_t sample_bytes)
    : device_(device), sample_bytes_(sample_bytes), block_bytes_(block_samples * sample_bytes) {
  // The list is never empty from here on, which current() relies on.
  blocks_.emplace_back(block_bytes_);
}

WinSampleBufferRing::~WinSampleBufferRing() {
  flush();
  while (queued() > 0) platform::dispatch_or_sleep();
}

WaveStatus WinSampleBufferRing::put_samples(std::span<const std::byte>& bytes) {
  while (!bytes.empty()) {
    if (const WaveStatus status = advance(); status != WaveStatus::ok) return status;

    WinSampleBuffer& block = current();
    const std::size_t count = std::min(bytes.size(), block_bytes_ - block.fill);
    std::copy_n(bytes.data(), count, block.memory.get() + block.fill);
    block.fill += count;
    bytes = bytes.subspan(count);

    if (block.fill < block_bytes_) break;
    // On a refusal the copied bytes stay in the full block and are already off the span, so a
    // retry with the rest neither loses nor repeats them.
    if (const WaveStatus status = flush(); status != WaveStatus::ok) return status;
  }
  return WaveStatus::ok;
}

WaveStatus WinSampleBufferRing::flush() {
  WinSampleBuffer& block = current();
  if (block.fill == 0) return WaveStatus::ok;
  const WaveStatus status = device_.write({block.memory.get(), block.fill});
  if (status == WaveStatus::ok) {
    block.fill = 0;
    // The third submission gets ticket 3, and its block is in use until the device has done 3.
    block.ticket = ++submitted_;
  }
  return status;
}

std::size_t WinSampleBufferRing::queued() {
  return static_cast<std::size_t>(submitted_ - device_.blocks_done()) * (block_bytes_ / sample_bytes_);
}

// Blocks were submitted in the order of the list, and so are done in that order too.
std::size_t WinSampleBufferRing::count_free() {
  std::size_t free = 0;
  for (auto block = blocks_.begin(); std::next(block) != blocks_.end() && !in_use(*block); ++block) ++free;
  return free;
}

// Makes the current block one that can take samples.
WaveStatus WinSampleBufferRing::advance() {
  // Only a block that the device has refused is left full.
  if (current().fill == block_bytes_) {
    if (const WaveStatus status = flush(); status != WaveStatus::ok) return status;
  }
  if (current().fill > 0 || !in_use(current())) return WaveStatus::ok;

  if (!in_use(blocks_.front())) {
    // Splicing relinks the node, so the block's memory stays where it is and nothing is allocated.
    blocks_.splice(blocks_.end(), blocks_, blocks_.begin());
    return WaveStatus::ok;
  }
  try {
    blocks_.emplace_back(block_bytes_);
    return WaveStatus::ok;
  } catch (const std::bad_alloc&) {
    return WaveStatus::no_memory;
  }
}

}  // namespace narrex
