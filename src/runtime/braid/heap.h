// Where the braid's nodes live. Two chains of blocks, carved from the top down: the braid heap, which holds the places
// of the marks in their streams and the tokens that do not fit there, and the pool of the marks themselves.
//
// Every allocation remembers its block. A block holds pieces of one size, and a freed piece is used again before the
// block is carved further; once nothing in it is in use, the block is reused whole. At most ten emptied blocks wait for
// reuse; every further one goes back to the system, its pages at the end of the next sentence that does not take it
// again. A marker closes the blocks begun before it to further carving, so that a release to it drops whole the blocks
// begun since. A mark block holds nothing but marks, always at the same places, and keeps its addresses when its memory
// goes back, so that a stale handle always reads memory that can tell it so.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "runtime/braid/sync_mark.h"

namespace narrex {

struct HeapBlock {
  HeapBlock* previous;
  std::size_t in_use;  // bytes carved, down from the top
  int live;            // allocations not yet freed
  std::byte* data;
  std::byte* last;  // the data's last byte
  HeapBlock* next;
  std::size_t size;  // of the data, as it was made
  bool holds_marks;  // then it is never used for anything else
  // The newest marker in use when the block began to be carved. A block of an older one takes nothing more until the
  // markers after it are released, so that a release has only to drop the blocks of later markers.
  std::uintptr_t era;

  // A block is carved into pieces of one size, which freed pieces are reused before the block is carved further.
  std::size_t piece;  // block word included; 0 while it has none
  std::byte* free_pieces;
  HeapBlock* next_with_free;  // of the blocks with freed pieces of that size
  HeapBlock* previous_with_free;
};

inline constexpr std::size_t kHeapBlockBytes = 16384;

// The room that a mark takes in its block, with the word that names the block: the unit of its number.
inline constexpr int kSyncSize = static_cast<int>(alignof(SyncMark) + sizeof(SyncMark));

// The sentinels' generation, which stays; marks from the heap have later ones.
inline constexpr std::uint64_t kSentinelGeneration = 1;

// Blocks.

// A block with nothing in use: one that waits for reuse, whatever its size, or else a new one.
HeapBlock* heap_block_new(std::size_t data_size);

// Carves the size, rounded up to whole alignment units, from the block or, when it is full, from a new block of the
// heap's block size linked after it; the address of the piece, or null when no block can be had or the size exceeds
// one. A size of 0 or less gives the block's top without carving.
std::byte* heap_block_carve(HeapBlock* block, int size);

// Empties every block of the chain from `first` on, for reuse or back to the system.
void heap_free_blocks(HeapBlock* first);

// The faults of the braid heap, by the codes under which they are reported.
enum class HeapFault {
  not_initialized = 0,   // "Braid heap can not be initialized"
  marker_not_found = 1,  // "Braid heap free marker not found"
  no_free_marker = 2,    // "Braid heap cannot allocate marker"
  no_memory = 3,         // "Braid heap can not get memory"
};

// Reports the fault under "HEAP", and a code of no fault as unknown; false.
bool heap_error(HeapFault fault);

// The braid heap.

bool heap_init(std::size_t block_size);
void* heap_alloc(std::size_t size);
void heap_free(void* address);

// Gives every block of both chains back and starts them anew; the blocks waiting for reuse stay.
bool heap_reset();

// Markers: up to ten positions of the braid heap, to which it can later be released in one step.
bool heap_take_marker();
// The position that the newest marker in use recorded, for a later release; 0 when none is.
std::uintptr_t heap_marker_position();
// Releases the heap to the marker at that position: whatever was allocated after it is gone, and so are the markers
// taken after it.
void heap_release(std::uintptr_t position, bool free_marker);

// The address's number in units counted from the top of the first block of its chain; -2 when its block waits for
// reuse, -1 when it is in no block of the heap.
int heap_number(const void* address, int unit);

// Marks.

// A mark that is present in no stream and not on the spine.
SyncMark* vnew_sync();

// Frees every mark at once; all their handles read as unset.
void vfree_marks();

// Frees the mark. Its handles lead to `redirect` when there is one, and read as unset otherwise.
void vretire_sync(SyncMark* mark, SyncMark* redirect);

// Makes room in the mark for that many streams, so that it can join them without moving.
void vreserve_places(SyncMark* mark, std::size_t count);

// Makes the mark present in the stream, with a place whose links and token are still to be set.
inline void vadd_place(SyncMark* mark, Stream stream) {
  const std::uint8_t count = mark->count;
  if (count == mark->capacity)
    vreserve_places(mark, count < 2 ? 2 : std::min<std::size_t>(kStreamCount, count + count / 2));
  mark->places[count] = {};
  mark->slot[index_of(stream)] = count;
  mark->count = static_cast<std::uint8_t>(count + 1);
  mark->present |= stream;
}

// Takes the stream out of the mark, with its place and token.
void vremove_place(SyncMark* mark, Stream stream);

}  // namespace narrex
