#include "runtime/braid/heap.h"
#include "runtime/braid/linking.h"
#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "BRAID";

SyncMark* sequential_neighbour(SyncMark* mark, Direction side) {
  do mark = mark->spine[side];
  while (mark->nonsequential);
  return mark;
}

// A stretch of the spine that may have to give up its order.
struct Stretch {
  SyncMark* first;
  SyncMark* last;
  bool anchored;  // it holds a mark that should rather keep its place
};

// The marks from `start` outward that share no stream with the mark on the other side of `start`; at least `start`.
Stretch vextend_range(SyncMark* start, Direction side) {
  const StreamSet behind = start->spine[opposite(side)]->present;
  SyncMark* end = start;
  bool anchored = false;
  for (SyncMark* mark = start; !mark->present.meets(behind); mark = mark->spine[side]) {
    end = mark;
    anchored = anchored || !(mark->present.is_single() && vis_nonseq_only(mark));
  }
  return side == Direction::right ? Stretch{start, end, anchored} : Stretch{end, start, anchored};
}

// Whether a mark that is tied only to its left neighbour counts as held all the same: one of its other streams comes
// after such a tie, in the order that runs down from the last stream to `stream` and then up from the first.
bool is_held_from_left(const SyncMark* mark, StreamSet ties, Stream stream) {
  const StreamSet later = StreamSet::range(stream, Stream::Ms);
  const StreamSet others = mark->present - ties - later;
  return !others.empty() && (ties.meets(later) || ties.first() < others.last());
}

// Neighbouring sequential marks share a stream. When `mark` has left the one that it shared with a neighbour, either
// it or the marks on that side lose their place in the order.
void vfix_nonseq_after_delete(SyncMark* mark, Stream stream) {
  SyncMark* const left = sequential_neighbour(mark, Direction::left);
  SyncMark* const right = sequential_neighbour(mark, Direction::right);
  const StreamSet left_ties = mark->present & left->present;
  const bool tied_left = !left_ties.empty();
  const bool tied_right = mark->present.meets(right->present);
  if (tied_left && (tied_right || is_held_from_left(mark, left_ties, stream))) return;

  const auto loose_side = [&] {
    if (tied_right) return vextend_range(left, Direction::left);
    if (tied_left) return vextend_range(right, Direction::right);
    return Stretch{vextend_range(left, Direction::left).first, vextend_range(right, Direction::right).last, false};
  };

  // Tied to neither neighbour, and with no stream that holds both, the mark keeps no place: only its streams order it.
  Stretch loser{mark, mark, false};
  if (left->present.meets(right->present)) {
    if (is_anchor(mark)) loser = loose_side();
  } else if (tied_left || tied_right) {
    loser = loose_side();
    if (loser.anchored) loser = vextend_range(mark, tied_right ? Direction::right : Direction::left);
  }

  for (SyncMark* each = loser.first;; each = each->spine[Direction::right]) {
    vmake_nonsequential(each);
    if (!vnonseq_check(each, stream, "d8") || each == loser.last) return;
  }
}

// The links of the stream no longer lead to `mark`.
void leave_stream(SyncMark* mark, Stream stream, SyncMark* redirect) {
  vnote_reordered(stream);
  vremove_place(mark, stream);
  if (!mark->present.empty()) return vfix_nonseq_after_delete(mark, stream);
  vspine_unlink(mark);
  vretire_sync(mark, redirect);
}

// What keeps the two tokens of a mark from being joined; empty when nothing does.
std::string_view join_obstacle(Stream stream, Mark mark) {
  const bool gap = mark.gap_follows(stream);
  if (gap != mark.prev(stream).gap_follows(stream)) return "a GAP and a non-GAP token";
  return gap || vis_time_stream(stream) ? "" : "two non-GAP tokens";
}

// Makes the token left of the mark stand for both of the mark's tokens.
bool vjoin_tokens(Stream stream, Mark mark) {
  if (const std::string_view obstacle = join_obstacle(stream, mark); !obstacle.empty()) {
    return report_error(kTag, "Cannot delete sync mark ", absolute_sync(mark), " in stream ", vstream_name(stream),
                        " between ", obstacle);
  }
  if (mark.gap_follows(stream)) return true;
  // The left duration grows by the right one: it stays the token that lay there, not a new one put over both.
  const Mark left = mark.prev(stream);
  const auto sum = to_int16(left.value(stream) + mark.value(stream));
  std::memcpy(left.node()->token(stream), &sum, sizeof sum);
  return true;
}

// Where the places kept at a mark that leaves the stream go: to the stretch left of its right neighbour, over which the
// token after it moves up when none lies before it. A merge into a neighbour passes them so too, since it leaves the
// stream as taking the mark out does. Two tokens joined are the left one, which is not the token that ended at the
// neighbour: the token over a place there is no longer one that moved up.
void pass_places(SyncMark* mark, Stream stream, bool token_before, bool token_after) {
  SyncMark* const right = mark->right(stream);
  if (token_before && token_after && right->kept) vend_moves(right, stream);
  if (mark->kept) vpass_places(mark, stream, right, !token_before && token_after);
}

}  // namespace

void vdelete_tokens(Stream stream, Span span) {
  SyncMark* const left = span.left.node();
  SyncMark* const right = span.right.node();
  SyncMark* mark = left->right(stream);
  left->token_follows -= stream;
  left->right(stream) = right;
  right->left(stream) = left;
  while (mark != right) {
    SyncMark* const next = mark->right(stream);
    if (mark->kept) [[unlikely]]
      vpass_places(mark, stream, next, false);
    leave_stream(mark, stream, nullptr);
    mark = next;
  }
  if (right->kept) [[unlikely]]
    vend_moves(right, stream);
}

bool vdelete_sync(Stream stream, Mark mark, Mark redirect) {
  SyncMark* const left = mark.prev(stream).node();
  SyncMark* const right = mark.next(stream).node();
  if (!left || !right) return true;

  SyncMark* const node = mark.node();
  const bool token_before = mark.token_precedes(stream);
  const bool token_after = mark.token_follows(stream);
  if (token_after) {
    if (!token_before) {
      std::memcpy(left->token(stream), node->token(stream), token_size(stream));
      left->token_follows |= stream;
    } else if (!vjoin_tokens(stream, mark)) {
      return false;
    }
  }
  if (node->kept || right->kept) [[unlikely]]
    pass_places(node, stream, token_before, token_after);
  left->right(stream) = right;
  right->left(stream) = left;
  leave_stream(node, stream, redirect.node());
  return true;
}

bool vsync_joinable(Stream stream, Mark mark) {
  if (!mark.prev(stream) || !mark.next(stream)) return false;
  return !mark.token_precedes(stream) || !mark.token_follows(stream) || join_obstacle(stream, mark).empty();
}

}  // namespace narrex
