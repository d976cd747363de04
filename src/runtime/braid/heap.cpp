#include "runtime/braid/heap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "runtime/error.h"

namespace narrex {
namespace {

// Every piece starts on such a boundary, with the word that names its block. While a piece is free, the second word of
// what it holds links it to the next free piece of its block; a freed mark's first word, its generation, stays 0.
constexpr std::size_t kUnit = alignof(SyncMark);
constexpr std::size_t kMaxWaiting = 10;
constexpr std::size_t kMarkers = 10;

static_assert(sizeof(void*) <= kUnit && alignof(SyncMark::Place) <= kUnit);

constexpr std::size_t rounded(std::size_t size) { return (size + kUnit - 1) / kUnit * kUnit; }
constexpr std::size_t kLeastHeld = 2 * sizeof(std::byte*);
constexpr std::size_t piece_size(std::size_t size) { return kUnit + rounded(std::max(size, kLeastHeld)); }
constexpr std::size_t kMarkPiece = piece_size(sizeof(SyncMark));
static_assert(kMarkPiece == kSyncSize);

// The carving starts at the last aligned address of the data.
std::byte* top(const HeapBlock* block) {
  const auto end = reinterpret_cast<std::uintptr_t>(block->data) + block->size;
  return reinterpret_cast<std::byte*>(end / kUnit * kUnit);
}

std::size_t room(const HeapBlock* block) { return static_cast<std::size_t>(top(block) - block->data); }

std::byte* position(const HeapBlock* block) { return top(block) - block->in_use; }

bool holds(const HeapBlock* block, const std::byte* address) {
  return address >= block->data && address <= block->last;
}

std::byte*& link_of(std::byte* piece) { return *reinterpret_cast<std::byte**>(piece + kUnit + sizeof(std::byte*)); }

void name_block(std::byte* piece, HeapBlock* block) { *reinterpret_cast<HeapBlock**>(piece) = block; }

void empty(HeapBlock* block) {
  block->in_use = 0;
  block->live = 0;
  block->free_pieces = nullptr;
}

// A marker is the moment it was taken: its position is its era, later than that of every marker before it.
struct Marker {
  std::uintptr_t era;
  bool free = true;
};

// The blocks that hold pieces of one size: the one that is carved, and those with freed pieces to give.
struct SizeClass {
  HeapBlock* carving = nullptr;
  HeapBlock* with_free = nullptr;  // linked through `next_with_free`
};

struct Chain {
  bool holds_marks;
  HeapBlock* first = nullptr;  // the blocks, those of one size in the order they were taken
  HeapBlock* last = nullptr;
  std::size_t block_size = kHeapBlockBytes;
  std::uintptr_t era = 0;        // of the newest marker in use, 0 when none is; the braid heap's alone has markers
  std::vector<SizeClass> sizes;  // by the piece size in units, up to the block size
  std::size_t sizes_used = 0;    // beyond it the sizes have been empty since they were last cleared
  HeapBlock* waiting = nullptr;  // emptied, for reuse; linked through `next`
  std::size_t waiting_count = 0;
  // Given back since the last sentence ended, and given back before that: the system has their pages at the end of the
  // next sentence that does not take them again, so that sentences of one size do not fault in the same pages anew.
  std::array<HeapBlock*, 2> returning{};
  HeapBlock* given_back = nullptr;  // their memory is the system's again; their addresses stay ours
};

struct Heap {
  Chain braid{.holds_marks = false};
  Chain marks{.holds_marks = true};
  std::array<Marker, kMarkers> markers{};
  std::uintptr_t eras = 0;                          // the newest marker's
  std::uint64_t generations = kSentinelGeneration;  // the newest mark's
};

// Never destroyed: stale handles may be read until the very end of the process.
Heap* const the_heap = new Heap;

Heap& heap() { return *the_heap; }

Chain& chain_of(const HeapBlock* block) { return block->holds_marks ? heap().marks : heap().braid; }

SizeClass& size_class(Chain& chain, std::size_t piece) {
  const std::size_t index = piece / kUnit;
  chain.sizes_used = std::max(chain.sizes_used, index + 1);
  return chain.sizes[index];
}

// Only the sizes that have been used are emptied: a chain of small pieces never touches the most of them.
void clear_sizes(Chain& chain) {
  std::fill_n(chain.sizes.begin(), chain.sizes_used, SizeClass{});
  chain.sizes_used = 0;
}

// Whether the block may take pieces: only then is it on the lists of its size.
bool open(const Chain& chain, const HeapBlock* block) { return block->era >= chain.era; }

HeapBlock* pop(HeapBlock*& list) {
  HeapBlock* const block = list;
  if (block) list = block->next;
  return block;
}

void forget_free_pieces(SizeClass& size, HeapBlock* block) {
  (block->previous_with_free ? block->previous_with_free->next_with_free : size.with_free) = block->next_with_free;
  if (block->next_with_free) block->next_with_free->previous_with_free = block->previous_with_free;
}

void offer_free_pieces(SizeClass& size, HeapBlock* block) {
  block->previous_with_free = nullptr;
  block->next_with_free = size.with_free;
  if (size.with_free) size.with_free->previous_with_free = block;
  size.with_free = block;
}

void withhold_free_pieces(Chain& chain, HeapBlock* block) {
  if (block->free_pieces && open(chain, block)) forget_free_pieces(size_class(chain, block->piece), block);
}

void detach(Chain& chain, HeapBlock* block) {
  (block->previous ? block->previous->next : chain.first) = block->next;
  (block->next ? block->next->previous : chain.last) = block->previous;
}

// Whether a block in which nothing is in use any more stays in the chain: the first one does, so that the chain is
// never without a block and its numbers always start at the same place. It then holds no size and belongs to the newest
// era, and the next size that has no block of its own takes it (`idle_first`).
bool stays_emptied(Chain& chain, HeapBlock* block) {
  if (block != chain.first) return false;
  empty(block);
  block->piece = 0;
  block->era = chain.era;
  return true;
}

HeapBlock* idle_first(const Chain& chain) {
  HeapBlock* const first = chain.first;
  return first && first->piece == 0 && open(chain, first) ? first : nullptr;
}

// The lists of every size anew from the open blocks: within a size, the block taken last is the one still carved.
void list_sizes(Chain& chain) {
  clear_sizes(chain);
  for (HeapBlock* block = chain.first; block; block = block->next) {
    if (block->piece == 0 || !open(chain, block)) continue;
    SizeClass& size = size_class(chain, block->piece);
    size.carving = block;
    if (block->free_pieces) offer_free_pieces(size, block);
  }
}

void give_back(HeapBlock* block) {
  Chain& chain = chain_of(block);
  empty(block);
  block->next = chain.returning[0];
  chain.returning[0] = block;
}

// At the end of a sentence: the pages of the blocks given back before the sentence, which it did not take again, go
// back to the system.
void settle(Chain& chain) {
  while (HeapBlock* const block = pop(chain.returning[1])) {
    platform::discard_pages(block->data, block->size);
    block->next = chain.given_back;
    chain.given_back = block;
  }
  chain.returning[1] = std::exchange(chain.returning[0], nullptr);
}

void set_aside(HeapBlock* block) {
  Chain& chain = chain_of(block);
  if (chain.waiting_count == kMaxWaiting) return give_back(block);
  empty(block);
  block->next = chain.waiting;
  chain.waiting = block;
  ++chain.waiting_count;
}

HeapBlock* new_block(Chain& chain, std::size_t data_size) {
  HeapBlock* block = pop(chain.waiting);
  if (block) {
    --chain.waiting_count;
  } else if (!(block = pop(chain.returning[0])) && !(block = pop(chain.returning[1])) &&
             !(block = pop(chain.given_back))) {
    std::byte* const data = platform::allocate_pages(data_size);
    if (!data) return nullptr;
    block = new (std::nothrow) HeapBlock{.data = data, .last = data + data_size - 1, .size = data_size};
    if (!block) return nullptr;
    block->holds_marks = chain.holds_marks;
  }
  empty(block);
  block->previous = block->next = block->next_with_free = block->previous_with_free = nullptr;
  block->piece = 0;
  block->era = chain.era;
  return block;
}

void append(Chain& chain, HeapBlock* block) {
  block->previous = chain.last;
  (chain.last ? chain.last->next : chain.first) = block;
  chain.last = block;
}

// A block for pieces of that size: the first block of a chain has none until its first allocation.
HeapBlock* carving_block(Chain& chain, std::size_t piece) {
  SizeClass& size = size_class(chain, piece);
  if (!size.carving) {
    if (HeapBlock* const first = idle_first(chain)) {
      size.carving = first;
    } else if (HeapBlock* const block = new_block(chain, chain.block_size)) {
      append(chain, block);
      size.carving = block;
    }
    if (size.carving) size.carving->piece = piece;
  }
  return size.carving;
}

std::byte* take_piece(Chain& chain, std::size_t piece) {
  SizeClass& size = size_class(chain, piece);
  if (HeapBlock* const block = size.with_free) {
    std::byte* const freed = std::exchange(block->free_pieces, link_of(block->free_pieces));
    if (!block->free_pieces) forget_free_pieces(size, block);
    ++block->live;
    return freed;
  }
  HeapBlock* block = carving_block(chain, piece);
  std::byte* const carved = block ? heap_block_carve(block, static_cast<int>(piece)) : nullptr;
  if (!carved) return nullptr;
  if (!holds(block, carved)) {  // the block was full, and one after it has been carved
    block = block->next;
    block->piece = piece;
    size.carving = block;
  }
  name_block(carved, block);
  ++block->live;
  return carved;
}

void* allocate(Chain& chain, std::size_t size) {
  // The size itself is asked first, since its rounding up to whole units could carry past the largest size.
  const bool fits = size <= chain.block_size && piece_size(size) <= chain.block_size;
  std::byte* const piece = fits ? take_piece(chain, piece_size(size)) : nullptr;
  if (!piece) {
    heap_error(HeapFault::no_memory);
    return nullptr;
  }
  return piece + kUnit;
}

std::byte* piece_of(void* address) { return static_cast<std::byte*>(address) - kUnit; }

HeapBlock* block_of(const void* address) {
  return *reinterpret_cast<HeapBlock* const*>(static_cast<const std::byte*>(address) - kUnit);
}

void release(Chain& chain, void* address) {
  HeapBlock* const block = block_of(address);
  if (--block->live == 0) {
    withhold_free_pieces(chain, block);
    if (block == size_class(chain, block->piece).carving) {  // carving starts again at its top
      block->era = chain.era;
      return empty(block);
    }
    if (stays_emptied(chain, block)) return;
    detach(chain, block);
    return set_aside(block);
  }
  std::byte* const piece = piece_of(address);
  if (!block->free_pieces && open(chain, block)) offer_free_pieces(size_class(chain, block->piece), block);
  link_of(piece) = block->free_pieces;
  block->free_pieces = piece;
}

bool start(Chain& chain, std::size_t block_size) {
  chain.block_size = block_size;
  clear_sizes(chain);
  chain.sizes.resize(block_size / kUnit + 1);
  chain.first = chain.last = new_block(chain, block_size);
  return chain.first || heap_error(HeapFault::not_initialized);
}

// Every mark that the chain's blocks ever held reads as freed from now on, also after their memory has gone back.
void unset_marks(const Chain& chain) {
  for (const HeapBlock* block = chain.first; block; block = block->next) {
    for (std::size_t carved = kMarkPiece; carved <= block->in_use; carved += kMarkPiece) {
      auto* const mark = reinterpret_cast<SyncMark*>(top(block) - carved + kUnit);
      mark->generation = 0;
      mark->merged.into = nullptr;
    }
  }
}

void free_chain(Chain& chain) {
  HeapBlock* const first = std::exchange(chain.first, nullptr);
  chain.last = nullptr;
  clear_sizes(chain);
  heap_free_blocks(first);
}

void forget_marks(Chain& marks) {
  unset_marks(marks);
  free_chain(marks);
}

}  // namespace

HeapBlock* heap_block_new(std::size_t data_size) { return new_block(heap().braid, data_size); }

std::byte* heap_block_carve(HeapBlock* block, int size) {
  if (size <= 0) return position(block);
  const std::size_t wanted = rounded(static_cast<std::size_t>(size));
  if (block->in_use + wanted > room(block)) {
    Chain& chain = chain_of(block);
    if (wanted > room(block)) return nullptr;
    HeapBlock* const added = new_block(chain, chain.block_size);
    if (!added) return nullptr;
    if (wanted > room(added)) {  // one that waited, smaller than the blocks that the heap makes now
      set_aside(added);
      return nullptr;
    }
    added->previous = block;
    added->next = block->next;
    (block->next ? block->next->previous : chain.last) = added;
    block->next = added;
    block = added;
  }
  block->in_use += wanted;
  return position(block);
}

void heap_free_blocks(HeapBlock* first) {
  while (first) set_aside(std::exchange(first, first->next));
}

bool heap_error(HeapFault fault) {
  switch (fault) {
    case HeapFault::not_initialized: return report_error("HEAP", "Braid heap can not be initialized");
    case HeapFault::marker_not_found: return report_error("HEAP", "Braid heap free marker not found");
    case HeapFault::no_free_marker: return report_error("HEAP", "Braid heap cannot allocate marker");
    case HeapFault::no_memory: return report_error("HEAP", "Braid heap can not get memory");
  }
  return report_error("HEAP", "Braid heap unknown error ", static_cast<int>(fault));
}

bool heap_init(std::size_t block_size) {
  Heap& all = heap();
  for (Marker& marker : all.markers) marker.free = true;
  all.braid.era = 0;
  return start(all.braid, block_size) && start(all.marks, block_size);
}

void* heap_alloc(std::size_t size) { return allocate(heap().braid, size); }

void heap_free(void* address) { release(heap().braid, address); }

bool heap_reset() {
  Heap& all = heap();
  settle(all.braid);
  settle(all.marks);
  free_chain(all.braid);
  forget_marks(all.marks);
  return heap_init(all.braid.block_size);
}

// From now on, only blocks of the new marker's era are carved; an empty block joins it at once.
bool heap_take_marker() {
  Heap& all = heap();
  Chain& chain = all.braid;
  const auto slot = std::ranges::find(all.markers, true, &Marker::free);
  if (slot == all.markers.end()) return heap_error(HeapFault::no_free_marker);
  *slot = {.era = chain.era = ++all.eras, .free = false};
  for (HeapBlock* block = chain.first; block; block = block->next) {
    if (block->live == 0) block->era = chain.era;
  }
  list_sizes(chain);
  return true;
}

std::uintptr_t heap_marker_position() { return heap().braid.era; }

// The blocks of the marker's era and of later ones are dropped whole. A marker names a moment, not a block, so a
// release always finds what to drop: "Braid heap free marker not found" cannot arise.
void heap_release(std::uintptr_t position, bool free_marker) {
  Heap& all = heap();
  Chain& chain = all.braid;
  settle(chain);
  const auto found = std::ranges::find_if(
      all.markers, [position](const Marker& marker) { return !marker.free && marker.era == position; });
  if (found == all.markers.end()) return;
  chain.era = 0;
  for (Marker& marker : all.markers) {
    if (marker.era > position || (marker.era == position && free_marker)) marker.free = true;
    if (!marker.free) chain.era = std::max(chain.era, marker.era);
  }
  for (HeapBlock *block = chain.first, *next; block; block = next) {
    next = block->next;
    if (block->era < position || stays_emptied(chain, block)) continue;
    detach(chain, block);
    set_aside(block);
  }
  list_sizes(chain);
}

// The block is the one whose data holds the address, not the one that the word before the address names: once the
// block's memory has gone back to the system, or been carved anew, that word no longer tells.
int heap_number(const void* address, int unit) {
  const auto* const at = static_cast<const std::byte*>(address);
  const Heap& all = heap();
  for (const Chain* const chain : {&all.marks, &all.braid}) {
    int index = 0;
    for (const HeapBlock* block = chain->first; block; block = block->next, ++index) {
      if (!holds(block, at)) continue;
      const auto below_last = static_cast<std::size_t>(block->last - at);
      return index * static_cast<int>(block->size / static_cast<std::size_t>(unit)) +
             static_cast<int>(below_last / static_cast<std::size_t>(unit));
    }
  }
  for (const Chain* const chain : {&all.marks, &all.braid}) {
    for (const HeapBlock* block = chain->waiting; block; block = block->next) {
      if (holds(block, at)) return -2;
    }
  }
  return -1;
}

SyncMark* vnew_sync() {
  Heap& all = heap();
  void* const room = allocate(all.marks, sizeof(SyncMark));
  if (!room) return nullptr;
  auto* const mark = static_cast<SyncMark*>(room);
  std::memset(static_cast<void*>(mark), 0, sizeof *mark);
  mark->generation = ++all.generations;
  mark->places = mark->near_places.data();
  mark->capacity = static_cast<std::uint8_t>(mark->near_places.size());
  return mark;
}

void vfree_marks() {
  Chain& marks = heap().marks;
  settle(marks);
  forget_marks(marks);
  start(marks, marks.block_size);
}

void vretire_sync(SyncMark* mark, SyncMark* redirect) {
  if (!mark->places_near()) heap_free(mark->places);
  mark->places = nullptr;
  if (redirect) {  // The mark stays in use until the next reset, to show its handles the way.
    ptr_redirect(mark, redirect);
    return;
  }
  mark->generation = 0;
  mark->merged.into = nullptr;
  release(heap().marks, mark);
}

void vreserve_places(SyncMark* mark, std::size_t count) {
  if (count <= mark->capacity) return;
  auto* const places = static_cast<SyncMark::Place*>(heap_alloc(count * sizeof(SyncMark::Place)));
  if (!places) rule_abort();
  std::memcpy(places, mark->places, mark->count * sizeof *places);
  if (!mark->places_near()) heap_free(mark->places);
  mark->places = places;
  mark->capacity = static_cast<std::uint8_t>(count);
}

// The last place fills the gap.
void vremove_place(SyncMark* mark, Stream stream) {
  SyncMark::Place* const places = mark->places;
  const std::uint8_t at = mark->slot[index_of(stream)];
  if (SyncMark::Place::kTokensApart.contains(stream) && places[at].token.apart) heap_free(places[at].token.apart);
  mark->present -= stream;
  mark->token_follows -= stream;
  const std::uint8_t last = --mark->count;
  if (at == last) return;
  places[at] = places[last];
  for (const Stream moved : mark->present) {
    if (mark->slot[index_of(moved)] == last) {
      mark->slot[index_of(moved)] = at;
      return;
    }
  }
}

std::byte* SyncMark::token_apart(Stream stream, Place& at) {
  at.token.apart = static_cast<std::byte*>(heap_alloc(token_size(stream)));
  if (!at.token.apart) rule_abort();
  return at.token.apart;
}

}  // namespace narrex
