/*
 * Decides whether two marks can be one, and makes them one. The test asks of every stream whether
 * the two could share a position there. The merge first projects the surviving mark into the
 * other's streams, then deletes the other from each of them in favour of the survivor.
 */
#include "runtime/braid/linking.h"
#include "runtime/error.h"

namespace narrex {
namespace {

bool is_sentinel(Mark mark) { return mark == vbraid_left() || mark == vbraid_right(); }

// Where the stream allows the mark to be: at itself, or anywhere between its two neighbours there.
Span context_in(Stream stream, Mark mark) {
  return {vneighbour(Direction::left, mark, stream), vneighbour(Direction::right, mark, stream)};
}

bool may_coincide(Stream stream, Mark a, Mark b) {
  if (a.in(stream) && b.in(stream)) {
    return a.adjacent(stream, Direction::left) == b || a.adjacent(stream, Direction::right) == b;
  }
  // A mark in the stream has itself as both ends of its span. The two spans only have to touch:
  // 3...7 and 7...9 can coincide at 7, while 3...5 and 7...9 cannot.
  const Span first = context_in(stream, a);
  const Span second = context_in(stream, b);
  return !precedes_in(stream, first.right.node(), second.left.node()) &&
         !precedes_in(stream, second.right.node(), first.left.node());
}

}  // namespace

bool vmergeable(Mark a, Mark b) {
  if (!a || !b) return false;
  if (a == b) return true;
  if (is_sentinel(a) && is_sentinel(b)) return false;
  for (const Stream stream : kAllStreams) {
    if (!may_coincide(stream, a, b)) return false;
  }
  return true;
}

bool vmerge_check(Mark a, Mark b) {
  return a == b || !is_sentinel(a) || !is_sentinel(b) || report_error("BRAID", "Attempted to merge ^left...^right");
}

bool vmerge_sync(Mark a, Mark b) {
  if (!a || !b || !vmerge_check(a, b)) return false;
  if (a == b) return true;
  // `a` survives unless `b` is an end of the braid or `a` is nonsequential.
  const bool keep_b = is_sentinel(b) || a.node()->nonsequential;
  const Mark kept = keep_b ? b : a;
  const Mark dropped = keep_b ? a : b;
  const Direction side = vsync_left_of(kept, dropped) ? Direction::left : Direction::right;
  if (!vproject_like(kept, dropped, side)) return false;
  for (const Stream stream : dropped.streams()) {
    if (!vdelete_sync(stream, dropped, kept)) return false;
  }
  return true;
}

bool vmerge_into(Mark a, Stream stream, Mark b) {
  return b.in(stream) && vproject_beside(a, stream, b, Direction::right) && vmergeable(b, a) && vmerge_sync(b, a);
}

}  // namespace narrex
