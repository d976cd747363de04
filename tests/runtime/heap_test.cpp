#include "runtime/braid/heap.h"

#include <algorithm>
#include <cstring>

#include "runtime/io_fixture.h"

namespace narrex::test {
namespace {

class Heap : public IoTest {
 protected:
  // A piece of this size takes 112 bytes with the word that names its block, so a block holds 146 of them.
  static constexpr std::size_t kSize = 100;
  static constexpr int kPiece = 112;
  static constexpr int kPerBlock = static_cast<int>(kHeapBlockBytes) / kPiece;

  static std::vector<void*> allocate(int count) {
    std::vector<void*> pieces;
    for (int i = 0; i < count; ++i) pieces.push_back(heap_alloc(kSize));
    return pieces;
  }

  static void free_block(const std::vector<void*>& pieces, int block) {
    for (int i = block * kPerBlock; i < (block + 1) * kPerBlock; ++i) heap_free(pieces[static_cast<std::size_t>(i)]);
  }
};

TEST_F(Heap, NumbersPiecesDownFromTheTopOfEachBlockInTurn) {
  const std::vector<void*> pieces = allocate(kPerBlock + 3);
  for (int i = 0; i < kPerBlock + 3; ++i) EXPECT_EQ(heap_number(pieces[static_cast<std::size_t>(i)], kPiece), i);
  EXPECT_EQ(static_cast<std::byte*>(pieces[0]) - static_cast<std::byte*>(pieces[1]), kPiece);
  EXPECT_NE(static_cast<std::byte*>(pieces[kPerBlock - 1]) - static_cast<std::byte*>(pieces[kPerBlock]), kPiece);
}

TEST_F(Heap, ReusesAFreedPieceBeforeItCarvesFurther) {
  const std::vector<void*> pieces = allocate(5);
  heap_free(pieces[2]);
  EXPECT_EQ(heap_alloc(kSize), pieces[2]);
  EXPECT_EQ(heap_number(heap_alloc(kSize), kPiece), 5);
}

TEST_F(Heap, AnEmptiedBlockWaitsForReuseWhileTenDoAndGoesBackAfterThat) {
  // The first block stays in the chain, and the last is being carved.
  constexpr int kBlocks = 13;
  const std::vector<void*> pieces = allocate(kBlocks * kPerBlock);
  for (int block = 1; block <= 10; ++block) {
    free_block(pieces, block);
    EXPECT_EQ(heap_number(pieces[static_cast<std::size_t>(block * kPerBlock)], kPiece), -2) << block;
  }
  free_block(pieces, 11);
  EXPECT_EQ(heap_number(pieces[11 * kPerBlock], kPiece), -1);

  // A new block is one that waited, and numbers follow the chain as it is now.
  const std::vector<void*> more = allocate(kPerBlock);
  EXPECT_EQ(heap_number(more.back(), kPiece), 3 * kPerBlock - 1);
}

// So that sentences of one size do not fault the same pages in anew, the system has them only when a sentence has ended
// without taking the block again.
TEST_F(Heap, ABlockGivenBackKeepsItsPagesUntilASentenceEndsWithoutIt) {
  const std::vector<void*> pieces = allocate(13 * kPerBlock);
  auto* const probe = static_cast<std::byte*>(pieces[11 * kPerBlock]);
  std::memset(probe, 0x5a, kSize);
  for (int block = 1; block <= 11; ++block) free_block(pieces, block);
  EXPECT_EQ(heap_number(probe, kPiece), -1) << "given back";
  EXPECT_EQ(probe[0], std::byte{0x5a});
  heap_reset();
  EXPECT_EQ(probe[0], std::byte{0x5a}) << "the sentence that gave it back has only just ended";
  heap_reset();
  EXPECT_EQ(probe[0], std::byte{0}) << "the next ended without it";
  EXPECT_EQ(heap_number(probe, kPiece), -1) << "its memory no longer names its block";
}

// So that making the braid anew cannot fail once the heap has been started: it asks the system for no memory.
TEST_F(Heap, AResetStartsAnewOnABlockThatTheHeapHeld) {
  const std::vector<void*> held = allocate(3 * kPerBlock);
  ASSERT_TRUE(heap_reset());
  EXPECT_NE(std::ranges::find(held, heap_alloc(kSize)), held.end());
}

TEST_F(Heap, TheTopOfAnEmptiedBlockIsReusedAtOnce) {
  const std::vector<void*> pieces = allocate(3);
  for (void* const piece : pieces) heap_free(piece);
  EXPECT_EQ(heap_alloc(kSize), pieces[0]);
}

TEST_F(Heap, ReleasingToAMarkerGivesBackAllThatCameAfterIt) {
  allocate(5);
  ASSERT_TRUE(heap_take_marker());
  const std::uintptr_t position = heap_marker_position();
  const std::vector<void*> after = allocate(2 * kPerBlock);
  const int last = heap_number(after.back(), kPiece);

  heap_release(position + 1, true);  // no marker stands there
  EXPECT_EQ(heap_number(after.back(), kPiece), last);
  heap_release(position, true);
  EXPECT_EQ(heap_number(heap_alloc(kSize), kPiece), 5);
  EXPECT_EQ(reports(), "");
}

// A block holds pieces of one size, so that a marker must stand for every block that is carved, not only for the one
// taken last.
TEST_F(Heap, ReleasingToAMarkerForgetsEveryBlockCarvedAfterIt) {
  auto* const large = static_cast<std::byte*>(heap_alloc(kSize));
  auto* const small = static_cast<std::byte*>(heap_alloc(20));
  std::memset(large, 0x5a, kSize);
  std::memset(small, 0x5b, 20);
  ASSERT_TRUE(heap_take_marker());
  const std::uintptr_t position = heap_marker_position();
  const std::vector<void*> after = allocate(2 * kPerBlock + 8);
  const int last = heap_number(after.back(), kPiece);

  heap_release(position, false);
  EXPECT_LT(heap_number(after.back(), kPiece), 0);
  EXPECT_LT(heap_number(after[kPerBlock], kPiece), 0);
  EXPECT_EQ(heap_number(allocate(2 * kPerBlock + 8).back(), kPiece), last) << "the same room again";
  EXPECT_EQ(large[kSize - 1], std::byte{0x5a});
  EXPECT_EQ(small[19], std::byte{0x5b});
  EXPECT_EQ(reports(), "");
}

// The release goes to the newest marker in use, whichever slot holds it.
TEST_F(Heap, TheNewestMarkerIsTheOneTakenLast) {
  allocate(5);
  ASSERT_TRUE(heap_take_marker());
  const std::uintptr_t older = heap_marker_position();
  allocate(5);
  ASSERT_TRUE(heap_take_marker());
  allocate(5);
  heap_release(older, true);  // frees the older marker's slot, before the slot of the one taken after it

  allocate(3);
  ASSERT_TRUE(heap_take_marker());
  void* const after = heap_alloc(kSize);
  heap_release(heap_marker_position(), true);
  const std::vector<void*> again = allocate(kPerBlock + 1);
  EXPECT_NE(std::ranges::find(again, after), again.end()) << "its room is free again";
  EXPECT_EQ(reports(), "");
}

// What was allocated after a release is no concern of a marker that the release has gone back past.
TEST_F(Heap, AReleaseTakesTheLaterMarkersWithIt) {
  ASSERT_TRUE(heap_take_marker());
  const std::uintptr_t older = heap_marker_position();
  allocate(5);
  ASSERT_TRUE(heap_take_marker());
  const std::uintptr_t later = heap_marker_position();
  heap_release(older, false);
  EXPECT_EQ(heap_marker_position(), older);

  auto* const kept = static_cast<std::byte*>(heap_alloc(kSize));
  std::memset(kept, 0x5a, kSize);
  const int number = heap_number(kept, kPiece);
  heap_release(later, true);
  EXPECT_EQ(heap_number(kept, kPiece), number);
  EXPECT_NE(heap_alloc(kSize), kept);
  EXPECT_EQ(kept[0], std::byte{0x5a});
  for (int i = 2; i < 10; ++i) EXPECT_TRUE(heap_take_marker()) << i;  // vbraid_init's, the older one and these
  EXPECT_EQ(reports(), "");
}

// Any piece that fits in a block: a long token, or the places of a mark in every stream.
TEST_F(Heap, CarvesAnySizeThatABlockHolds) {
  for (const std::size_t size : {std::size_t{1017}, std::size_t{4000}, kHeapBlockBytes - 8}) {
    auto* const piece = static_cast<std::byte*>(heap_alloc(size));
    ASSERT_NE(piece, nullptr) << size;
    std::memset(piece, 0x5a, size);
    auto* const again = static_cast<std::byte*>(heap_alloc(size));
    ASSERT_NE(again, nullptr) << size;
    EXPECT_TRUE(again + size <= piece || piece + size <= again) << size;
    heap_free(piece);
    EXPECT_EQ(heap_alloc(size), piece) << size;
  }
  EXPECT_EQ(reports(), "");
}

// A size that no block holds, also one that its rounding up to whole units would carry past the largest size.
TEST_F(Heap, RefusesASizeThatNoBlockHolds) {
  for (const std::size_t size : {kHeapBlockBytes, SIZE_MAX, SIZE_MAX - 6, SIZE_MAX - 7}) {
    EXPECT_EQ(heap_alloc(size), nullptr) << size;
    EXPECT_EQ(reports(), "Error: HEAP: Braid heap can not get memory.\n") << size;
  }
}

// vbraid_init takes a marker on the empty heap, to which making the braid empty again releases it. What was
// allocated before must not lead pieces of one size into a block of another afterwards, where a freed small piece
// would be taken for a large one.
TEST_F(Heap, AfterAReleaseToTheStartEachSizeKeepsToItsOwnBlocks) {
  heap_alloc(20);
  heap_release(braid.heap_start, false);
  void* const small = heap_alloc(20);
  auto* const large = static_cast<std::byte*>(heap_alloc(kSize));
  heap_free(small);
  auto* const next = static_cast<std::byte*>(heap_alloc(kSize));
  EXPECT_TRUE(next + kSize <= large || large + kSize <= next);
  EXPECT_NE(next, small);
}

TEST_F(Heap, HasTenMarkers) {
  // vbraid_init has taken one.
  for (int i = 1; i < 10; ++i) ASSERT_TRUE(heap_take_marker()) << i;
  EXPECT_FALSE(heap_take_marker());
  EXPECT_EQ(reports(), "Error: HEAP: Braid heap cannot allocate marker.\n");
}

TEST_F(Heap, CarvesBlocksDownwardInWholeUnits) {
  HeapBlock* const block = heap_block_new(4096);  // or one that waited, of whatever size
  ASSERT_NE(block, nullptr);
  const int size = static_cast<int>(block->size);
  std::byte* const top = heap_block_carve(block, 0);
  EXPECT_EQ(heap_block_carve(block, -1), top);
  EXPECT_EQ(heap_block_carve(block, 5), top - 8);
  EXPECT_EQ(heap_block_carve(block, 16), top - 24);
  EXPECT_EQ(heap_block_carve(block, size + 1), nullptr);
  EXPECT_EQ(block->next, nullptr);

  // One that does not fit goes to a new block after this one.
  std::byte* const beyond = heap_block_carve(block, size - 20);
  ASSERT_NE(block->next, nullptr);
  EXPECT_EQ(beyond, heap_block_carve(block->next, 0));
  heap_free_blocks(block);
}

TEST_F(Heap, ReportsEachFaultInItsOwnWords) {
  for (int code = 0; code <= 4; ++code) EXPECT_FALSE(heap_error(static_cast<HeapFault>(code)));
  EXPECT_EQ(reports(),
            "Error: HEAP: Braid heap can not be initialized.\n"
            "Error: HEAP: Braid heap free marker not found.\n"
            "Error: HEAP: Braid heap cannot allocate marker.\n"
            "Error: HEAP: Braid heap can not get memory.\n"
            "Error: HEAP: Braid heap unknown error 4.\n");
}

// The sentinels take the first two numbers; a mark from the heap is numbered by its place there, which the next mark
// takes once it is freed.
TEST_F(Heap, AMarkIsNumberedByItsPlace) {
  EXPECT_EQ(absolute_sync(vbraid_left()), 1);
  EXPECT_EQ(absolute_sync(vbraid_right()), 2);
  EXPECT_EQ(absolute_sync(Mark()), -1);
  const Mark a = vinsert_sync(Stream::inp, vbraid_left(), Direction::right);
  const Mark b = vinsert_sync(Stream::inp, a, Direction::right);
  const Mark c = vinsert_sync(Stream::inp, b, Direction::right);
  EXPECT_EQ(absolute_sync(a), 3);
  EXPECT_EQ(absolute_sync(b), 4);
  EXPECT_EQ(absolute_sync(c), 5);
  EXPECT_GE(heap_number(a.node(), kSyncSize), 0);
  EXPECT_LT(heap_number(a.node(), kSyncSize), heap_number(c.node(), kSyncSize));

  ASSERT_TRUE(vdelete_sync(Stream::inp, b));
  const Mark d = vinsert_sync(Stream::inp, c, Direction::right);
  EXPECT_EQ(absolute_sync(d), 4);
  EXPECT_EQ(reports(), "");
}

TEST_F(Heap, AMarkTakesRoomForItsOwnStreamsAlone) {
  const std::vector<Mark> m = braid_of("ab");
  SyncMark* const mark = m[1].node();
  EXPECT_EQ(mark->present, StreamSet(Stream::inp));
  EXPECT_LE(mark->capacity, 2);
  ASSERT_TRUE(vensure_present(m[1], Stream::phone) && vensure_present(m[1], Stream::Ms));
  EXPECT_LE(mark->capacity, 4);
  EXPECT_EQ(m[1].next(Stream::inp), m[2]);
  EXPECT_EQ(m[1].next(Stream::phone), vbraid_right());
  EXPECT_EQ(m[1].prev(Stream::Ms), vbraid_left());
}

// A handle to a freed mark reads as unset, also once the mark's block has gone back to the system and been reused.
TEST_F(Heap, AStaleHandleStaysUnsetWhateverBecomesOfItsMemory) {
  std::vector<Mark> marks;
  Mark at = vbraid_left();
  for (int i = 0; i < 3000; ++i) marks.push_back(at = vinsert_sync(Stream::inp, at, Direction::right));
  vdelete_tokens(Stream::inp, {marks[10], marks[2990]});
  for (int i = 11; i < 2990; ++i) EXPECT_FALSE(marks[static_cast<std::size_t>(i)]) << i;
  Mark phone = vbraid_left();
  for (int i = 0; i < 3000; ++i) phone = vinsert_sync(Stream::phone, phone, Direction::right);
  for (int i = 11; i < 2990; ++i) EXPECT_FALSE(marks[static_cast<std::size_t>(i)].in(Stream::phone)) << i;
  EXPECT_TRUE(marks[10] && marks[2990]);

  vbraid_init();
  EXPECT_TRUE(marks[10].dangling() && marks[2990].dangling());
}

TEST_F(Heap, AMergedMarksHandlesLeadToTheMarkThatStays) {
  const std::vector<Mark> m = braid_of("ab");
  const Mark dropped = vinsert_sync(Stream::phone, vbraid_left(), Direction::right);
  ASSERT_TRUE(vmerge_sync(m[1], dropped));
  EXPECT_EQ(dropped, m[1]);
  EXPECT_TRUE(dropped.in(Stream::phone));
  vbraid_init();
  EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace narrex::test
