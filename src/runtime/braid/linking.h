// The link surgery that insertion, projection and deletion share. Private to the run time.
#pragma once

#include <string_view>

#include "runtime/braid/braid.h"
#include "runtime/braid/heap.h"

namespace narrex {

// Marks of these streams have been linked in or unlinked, or have lost their place on the spine.
inline void vnote_reordered(StreamSet streams) {
  ++braid.clock;
  for (const Stream stream : streams) braid.reordered[index_of(stream)] = braid.clock;
}

// The mark leaves the stream, and the places kept at it there pass to the stretch left of `next`, its right neighbour
// there; `moves_up` when the token after the mark moves up over that stretch.
void vpass_places(SyncMark* mark, Stream stream, SyncMark* next, bool moves_up);

// `mark` has been linked into the stream directly left of `next`, or projected into the stretch left of it: the places
// in that stretch lie left of `mark` now, on the token that ends there, which has been cut short but stays itself.
void vtake_places(SyncMark* mark, Stream stream, SyncMark* next);

// The token that ends at the mark in the stream has been replaced, erased or joined to the one before it: no token
// that moved up over the mark's places lies there any more.
void vend_moves(SyncMark* mark, Stream stream);

// The braid has been made empty: no kept place holds a mark.
void vforget_places();

// Links `mark` into the stream directly beside `point`, with no token between the two: so a mark linked left of a mark
// lies right of the places kept in the stretch before that mark, and one linked right of a mark lies left of them.
inline void vlink_sync(SyncMark* mark, Stream stream, SyncMark* point, Direction side) {
  SyncMark* const beyond = point->link(stream, side);
  vnote_reordered(stream);
  vadd_place(mark, stream);
  mark->link(stream, opposite(side)) = point;
  mark->link(stream, side) = beyond;
  point->link(stream, side) = mark;
  beyond->link(stream, opposite(side)) = mark;
  if (side == Direction::left) {
    if (point->kept) [[unlikely]]
      vtake_places(mark, stream, point);
  } else if (point->token_follows.contains(stream)) {
    std::memcpy(mark->token(stream), point->token(stream), token_size(stream));
    mark->token_follows |= stream;
    point->token_follows -= stream;
  }
}

inline void vspine_insert(SyncMark* mark, SyncMark* point, Direction side) {
  SyncMark* const beyond = point->spine[side];
  mark->nearest = {};  // what it knew of its old place
  mark->spine[opposite(side)] = point;
  mark->spine[side] = beyond;
  point->spine[side] = mark;
  beyond->spine[opposite(side)] = mark;
}

inline void vspine_unlink(SyncMark* mark) {
  mark->spine[Direction::left]->spine[Direction::right] = mark->spine[Direction::right];
  mark->spine[Direction::right]->spine[Direction::left] = mark->spine[Direction::left];
}

inline bool vis_nonseq_only(const SyncMark* mark) { return braid.nonsequential_streams.contains(mark->present); }

// Whether the mark ties sequential streams together, so that it cannot lose its place on the spine without harm.
inline bool is_anchor(const SyncMark* mark) { return !mark->present.is_single() && !vis_nonseq_only(mark); }

inline void vmake_nonsequential(SyncMark* mark) {
  vnote_reordered(mark->present);
  mark->nonsequential = true;
}

// In context mode an anchor must not become nonsequential. `code` names the caller; its letter gives the cause.
bool vnonseq_check(SyncMark* mark, Stream stream, std::string_view code);

// Whether `a` lies strictly left of `b` in a stream that holds both. Takes time in proportion to their distance.
bool precedes_in(Stream stream, SyncMark* a, SyncMark* b);

}  // namespace narrex
