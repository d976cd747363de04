/*
 * Walks the braid's list of kept places and adjusts those held at a given mark and stream as marks
 * are linked or leave, so that running loops keep their positions.
 */
#include "runtime/braid/kept_place.h"

#include "runtime/braid/linking.h"

namespace narrex {

void vpass_places(SyncMark* mark, Stream stream, SyncMark* next, bool moves_up) {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) {
    if (place->mark_ != mark || place->stream_ != stream) continue;
    place->hold(next);
    // An earlier move is remembered: passing on again with `moves_up` false does not clear it, and
    // vend_moves does.
    place->moved_up_ = moves_up || place->moved_up_;
    place->at_mark_ = false;
  }
}

void vtake_places(SyncMark* mark, Stream stream, SyncMark* next) {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) {
    if (place->mark_ == next && place->stream_ == stream && !place->at_mark_) place->hold(mark);
  }
}

void vend_moves(SyncMark* mark, Stream stream) {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) {
    if (place->mark_ == mark && place->stream_ == stream) place->moved_up_ = false;
  }
}

void vforget_places() {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) {
    place->mark_ = nullptr;
    place->moved_up_ = false;
  }
}

}  // namespace narrex
