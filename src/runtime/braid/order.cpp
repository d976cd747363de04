// Where a mark stands: against another mark, and in a stream that it is absent from.

#include <vector>

#include "runtime/braid/linking.h"

namespace narrex {
namespace {

// Walks outward from `b` on both sides at once, until one side meets `a` or runs out.
template <class Step>
bool precedes(const SyncMark* a, SyncMark* b, Step step) {
  SyncMark* left = b;
  SyncMark* right = b;
  while (true) {
    left = step(left, Direction::left);
    if (left == a || !left) return left == a;
    right = step(right, Direction::right);
    if (right == a || !right) return right != a;
  }
}

struct SparseSearch {
  std::uint32_t serial = 0;
  std::vector<SyncMark*> queue;
} search;

// Follows every stream of every mark reached, up to the first marks of `stream`, and returns the nearest of those.
SyncMark* sparse_search(Direction side, SyncMark* from, Stream stream) {
  const std::uint32_t serial = ++search.serial;
  search.queue.assign(1, from);
  SyncMark* nearest = nullptr;
  for (std::size_t i = 0; i < search.queue.size(); ++i) {
    SyncMark* const mark = search.queue[i];
    if (mark->present.contains(stream)) {
      if (!nearest || precedes_in(stream, nearest, mark) == (side == Direction::left)) nearest = mark;
      continue;
    }
    for (const Stream via : mark->present) {
      SyncMark* const next = mark->link(via, side);
      if (next->search == serial) continue;
      next->search = serial;
      search.queue.push_back(next);
    }
  }
  return nearest;
}

bool keeps_place_in(Stream stream, const SyncMark* mark) {
  return !mark->nonsequential && mark->present.contains(stream);
}

// The nearest mark of the stream on that side of `mark` that keeps its place on the spine, when `mark` is one or a
// search that came by still knows it.
SyncMark* known_nearest(Direction side, SyncMark* mark, Stream stream) {
  if (keeps_place_in(stream, mark)) return mark;
  const SyncMark::Nearest& known = mark->nearest;
  const bool holds =
      known.mark && known.stream == stream && known.side == side && known.as_of >= braid.reordered[index_of(stream)];
  return holds ? known.mark : nullptr;
}

// The nearest mark of the stream that keeps its place on the spine, on that side of `from`, a mark that keeps its place
// and is not in the stream. Spine and stream agree on the order of such marks, so the one that follows the nearest on
// the other side in the stream is the same mark, and the walk that ends first gives it: inside a long word a track may
// have its next mark far ahead, at the word's end, and its last one just behind. The marks that a walk passes keep its
// answer for the searches after it, as when each nucleus of a long word asks where the word starts.
SyncMark* nearest_on_spine(Direction side, SyncMark* from, Stream stream) {
  SyncMark* found = known_nearest(side, from, stream);
  SyncMark* ahead = from;
  SyncMark* behind = from;
  while (!found) {
    ahead = ahead->spine[side];
    found = known_nearest(side, ahead, stream);
    if (found || !behind) continue;
    behind = behind->spine[opposite(side)];
    if (SyncMark* const last = known_nearest(opposite(side), behind, stream)) {
      SyncMark* const beyond = last->link(stream, side);
      if (!beyond->nonsequential) found = beyond;
      behind = nullptr;
    }
  }
  for (SyncMark* mark = from; mark != ahead; mark = mark->spine[side]) {
    mark->nearest = {.mark = found, .as_of = braid.clock, .stream = stream, .side = side};
  }
  return found;
}

SyncMark* spine_search(Direction side, SyncMark* from, Stream stream) {
  SyncMark* const found = nearest_on_spine(side, from, stream);

  // The spine cannot tell whether nonsequential marks of the stream lie nearer still; the streams can.
  SyncMark* nearer = found->link(stream, opposite(side));
  if (!nearer->nonsequential) return found;
  SyncMark* const by_streams = sparse_search(side, from, stream);
  for (; nearer->nonsequential; nearer = nearer->link(stream, opposite(side))) {
    if (nearer == by_streams) return nearer;
  }
  return found;
}

}  // namespace

bool precedes_in(Stream stream, SyncMark* a, SyncMark* b) {
  return a != b && precedes(a, b, [stream](SyncMark* mark, Direction side) { return mark->link(stream, side); });
}

Mark vneighbour(Direction side, Mark mark, Stream stream) {
  SyncMark* const from = mark.node();
  if (!from || from->present.contains(stream)) return mark;
  const bool off_spine = from->nonsequential || braid.nonsequential_streams.contains(stream);
  return Mark(off_spine ? sparse_search(side, from, stream) : spine_search(side, from, stream));
}

bool vsync_left_of(Mark a, Mark b) {
  SyncMark* const first = a.node();
  SyncMark* const second = b.node();
  if (!first || !second || first == second) return false;
  if (!first->nonsequential && !second->nonsequential) {
    return precedes(first, second, [](SyncMark* mark, Direction side) { return mark->spine[side]; });
  }
  const StreamSet shared = first->present & second->present;
  if (!shared.empty()) return precedes_in(shared.last(), first, second);
  const Stream stream = first->present.first();
  SyncMark* const before_second = vneighbour(Direction::left, b, stream).node();
  return first == before_second || precedes_in(stream, first, before_second);
}

bool vsync_next_in_a_stream(Mark a, Mark b) {
  SyncMark* const first = a.node();
  SyncMark* const second = b.node();
  if (!first || !second) return false;
  for (const Stream stream : first->present & second->present) {
    if (first->right(stream) == second) return true;
  }
  return false;
}

bool vadjacent_syncs(Mark a, Stream stream, Mark b) {
  if (!a.in(stream)) return true;
  while (a && a != b) a = a.adjacent(stream, Direction::right);
  return static_cast<bool>(a);
}

bool vseparated_elsewhere(Stream stream, Mark a, Mark b) {
  for (const Stream other : (a.streams() & b.streams()) - stream) {
    if (a.next(other) != b) return true;
  }
  return false;
}

}  // namespace narrex
