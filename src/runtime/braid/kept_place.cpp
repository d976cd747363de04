#include "runtime/braid/kept_place.h"

#include "runtime/braid/linking.h"

namespace narrex {

KeptPlace::KeptPlace(Stream stream, Mark mark) : next_(braid.kept_places), stream_(stream) {
  braid.kept_places = this;
  hold(mark.node());
}

// Loops nest, so the place that goes is nearly always the newest.
KeptPlace::~KeptPlace() {
  hold(nullptr);
  for (KeptPlace** at = &braid.kept_places; *at; at = &(*at)->next_) {
    if (*at == this) {
      *at = next_;
      return;
    }
  }
}

void KeptPlace::move_to(Mark mark) {
  hold(mark.node());
  at_mark_ = true;
  moved_up_ = false;
}

void KeptPlace::hold(SyncMark* mark) {
  if (mark_) --mark_->kept;
  mark_ = mark;
  if (mark_) ++mark_->kept;
}

void vpass_places(SyncMark* mark, Stream stream, SyncMark* heir, bool onto_heir, bool moves_up) {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) {
    if (place->mark_ != mark || place->stream_ != stream) continue;
    place->hold(heir);
    place->at_mark_ = onto_heir;
    place->moved_up_ = !onto_heir && (moves_up || place->moved_up_);
  }
}

void vend_moves(SyncMark* mark, Stream stream) {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) {
    if (place->mark_ == mark && place->stream_ == stream) place->moved_up_ = false;
  }
}

void vforget_places() {
  for (KeptPlace* place = braid.kept_places; place; place = place->next_) place->mark_ = nullptr;
}

}  // namespace narrex
