#include "runtime/braid/heap.h"

#include <memory>
#include <vector>

namespace narrex {
namespace {

constexpr std::size_t kMarksPerBlock = 64;
constexpr int kFirstNumber = 3;

using Block = std::array<SyncMark, kMarksPerBlock>;

struct Heap {
  std::vector<std::unique_ptr<Block>> blocks;
  std::size_t carved = 0;         // marks taken from the blocks since the last reset
  SyncMark* free_list = nullptr;  // chained through the spine links

  SyncMark& at(std::size_t index) { return (*blocks[index / kMarksPerBlock])[index % kMarksPerBlock]; }
};

// Never destroyed: handles may be read until the very end of the process.
Heap& heap() {
  static Heap* const instance = new Heap;
  return *instance;
}

SyncMark* take(Heap& from) {
  if (SyncMark* const mark = from.free_list) {
    from.free_list = mark->spine[Direction::right];
    return mark;
  }
  if (from.carved == from.blocks.size() * kMarksPerBlock) from.blocks.push_back(std::make_unique<Block>());
  SyncMark& mark = from.at(from.carved);
  mark.number = kFirstNumber + static_cast<int>(from.carved++);
  return &mark;
}

}  // namespace

SyncMark* vnew_sync() {
  SyncMark* const mark = take(heap());
  mark->present = mark->token_follows = mark->marked = {};
  mark->search = 0;
  mark->nonsequential = false;
  return mark;
}

void vretire_sync(SyncMark* mark, SyncMark* redirect) {
  ++mark->generation;
  if (redirect) {  // The mark stays out of use until the next reset, to show its handles the way.
    mark->merged_into = redirect;
    mark->merged_generation = redirect->generation;
    return;
  }
  mark->spine[Direction::right] = heap().free_list;
  heap().free_list = mark;
}

void heap_reset() {
  Heap& all = heap();
  for (std::size_t i = 0; i < all.carved; ++i) {
    ++all.at(i).generation;
    all.at(i).merged_into = nullptr;
  }
  all.carved = 0;
  all.free_list = nullptr;
}

}  // namespace narrex
