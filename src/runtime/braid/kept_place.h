// A place in one stream of the braid that outlives the mark that marked it. A loop over tokens keeps two, where the
// visited token ended and where its span ends, across a body that may take either mark out of the stream.
//
// A place is a mark of the stream or, once that mark has left the stream, a stretch directly left of a mark, where the
// mark that left stood: within the token that ends there, if any. So a place only moves rightward, and two places of
// one stream keep their order. A mark merged into a neighbour leaves the stream as one taken out does, for the braid is
// the same either way. A mark linked in directly left of a mark, or projected into the stretch before it, lies right of
// the places there: they stay on the token that it cuts short, whose other piece is a copy that lies after them. One
// linked in directly right of a mark lies left of them. Making the braid empty leaves a place without a mark.
#pragma once

#include "runtime/braid/braid.h"

namespace narrex {

class KeptPlace {
 public:
  explicit KeptPlace(Stream stream, Mark mark = {}) : next_(braid.kept_places), stream_(stream) {
    braid.kept_places = this;
    hold(mark.node());
  }
  ~KeptPlace() {
    hold(nullptr);
    KeptPlace** at = &braid.kept_places;
    while (*at != this) at = &(*at)->next_;  // loops nest, so it is nearly always the first
    *at = next_;
  }
  KeptPlace(const KeptPlace&) = delete;
  KeptPlace& operator=(const KeptPlace&) = delete;

  // The place becomes the mark itself, which must be present in the stream.
  void move_to(Mark mark) {
    hold(mark.node());
    at_mark_ = true;
    moved_up_ = false;
  }

  // The mark that holds the place, present in the stream.
  Mark mark() const { return Mark(mark_); }

  // Whether the place is that mark itself, rather than the stretch directly left of it.
  bool at_mark() const { return at_mark_; }

  // Whether the token over the place, a stretch, has moved up over it from the right: a mark that held the place left
  // the stream with no token before it and one after it, and that token has since been neither replaced, nor erased,
  // nor joined to the one before it. It stays that token while it shrinks, grows, moves up again, or is cut and joined
  // to its copy again.
  bool moved_up() const { return moved_up_; }

  // The place kept before this one, in the braid's list of them (Braid::kept_places).
  const KeptPlace* older() const { return next_; }

 private:
  friend void vpass_places(SyncMark* mark, Stream stream, SyncMark* next, bool moves_up);
  friend void vtake_places(SyncMark* mark, Stream stream, SyncMark* next);
  friend void vend_moves(SyncMark* mark, Stream stream);
  friend void vforget_places();

  void hold(SyncMark* mark) {
    if (mark_) --mark_->kept;
    mark_ = mark;
    if (mark_) ++mark_->kept;
  }

  KeptPlace* next_;  // in the braid's list, newest first
  SyncMark* mark_ = nullptr;
  Stream stream_;
  bool at_mark_ = true;
  bool moved_up_ = false;
};

}  // namespace narrex
