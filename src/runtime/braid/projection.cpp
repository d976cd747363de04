/*
 * Links marks into streams that they are absent from: where their other streams imply, directly
 * beside a given mark, or inside a GAP. Requests are tested before vlink_sync changes anything,
 * and the tests against the mark's context apply in context mode only. For a nonsequential mark,
 * vensure_present and vproject_beside then adjust its place on the spine and call vnonseq_check.
 * The link already stands at that point, and nothing here takes it out again if the check fails.
 */
#include "runtime/braid/linking.h"
#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "CTXT";

// A projection point as messages show it: "(7...)" for the place right of mark 7, "(...7)" for the place left of it.
std::string point_text(Mark point, Direction side) {
  const int number = absolute_sync(point);
  return side == Direction::right ? concat("(", number, "...)") : concat("(...", number, ")");
}

// A nonsequential mark has no place of its own on the spine, and is kept beside its newest neighbour.
void follow_on_spine(SyncMark* mark, SyncMark* neighbour, Direction side) {
  vspine_unlink(mark);
  vspine_insert(mark, neighbour, side);
}

// The point may be the context's near edge or lie strictly inside the context. In the context
// 3...7, "(3...)" and "(...7)" pass, as does either side of a mark between them, but "(...3)"
// fails because it would land outside.
bool check_point_in_context(Mark mark, Stream stream, Mark point, Direction side) {
  const Span context{vneighbour(Direction::left, mark, stream), vneighbour(Direction::right, mark, stream)};
  const Mark edge = side == Direction::right ? context.left : context.right;
  if (point == edge || (vsync_left_of(context.left, point) && vsync_left_of(point, context.right))) return true;
  return report_error(kTag, "The projection point ", vstream_name(stream), " ", point_text(point, side),
                      " is not in the context ", absolute_sync(context.left), "...", absolute_sync(context.right),
                      " of ", absolute_sync(mark));
}

bool refuse_range(Mark mark, Stream stream, Span range, std::string_view why) {
  return report_error(kTag, "The projection of sync mark ", absolute_sync(mark), " into stream ", vstream_name(stream),
                      ", ", absolute_sync(range.left), "...", absolute_sync(range.right), " ", why);
}

bool check_range_in_context(Mark mark, Stream stream, Span range) {
  if (!vsync_left_of(range.left, mark) || !vsync_left_of(mark, range.right)) {
    return report_error(kTag, "The projection range ", absolute_sync(range.left), "...", absolute_sync(range.right),
                        " for sync mark ", absolute_sync(mark), " is invalid");
  }
  // Another mark of the stream between the two ends leaves more than one place for the new mark,
  // so no choice is made.
  if (range.left.next(stream) != range.right) return refuse_range(mark, stream, range, "is ambiguous");
  if (range.left.token_follows(stream) && !range.left.gap_follows(stream)) {
    return refuse_range(mark, stream, range, "falls on a non-GAP token");
  }
  return true;
}

}  // namespace

bool vensure_present(Mark mark, Stream stream) {
  if (mark.in(stream)) return true;
  const Mark left = vneighbour(Direction::left, mark, stream);
  // Outside context mode the right end is simply the next mark of the stream, so the range cannot
  // be ambiguous.
  const Span range{left, braid.context_mode ? vneighbour(Direction::right, mark, stream) : left.next(stream)};
  if (!range) return report_error(kTag, "Invalid projection range in stream ", vstream_name(stream));
  if (braid.context_mode && !check_range_in_context(mark, stream, range)) return false;

  SyncMark* const node = mark.node();
  // Linking to the right of `left` hands the token over to the new mark. The next line sets the
  // flag on `left` again, so a token that lay there ends up on both sides of the mark.
  vlink_sync(node, stream, left.node(), Direction::right);
  left.node()->token_follows |= node->token_follows & stream;  // `left` still holds its copy of the token
  // vlink_sync passes on kept places only when it links leftward, so it is done here: places in
  // the stretch before `next` stay on the left piece of the token.
  if (SyncMark* const next = node->right(stream); next->kept) [[unlikely]]
    vtake_places(node, stream, next);

  if (!node->nonsequential) return true;
  follow_on_spine(node, range.right.node(), Direction::left);
  return vnonseq_check(node, stream, "p3") || refuse_range(mark, stream, range, "fails on bad nonsequential sync mark");
}

bool vproject_beside(Mark mark, Stream stream, Mark point, Direction side) {
  const bool rightward = side == Direction::right;
  if (mark.in(stream) && point.in(stream)) {
    return point.adjacent(stream, side) == mark ||
           report_error(kTag, absolute_sync(mark), " is already defined in ", vstream_name(stream),
                        rightward ? ", and proj " : ", and project ", point_text(point, side),
                        " is incompatible with it");
  }
  // Read before linking, since the mark becomes the point's neighbour on that side. It is unset
  // beyond an end of the braid and when the point is not in the stream, and vlink_sync needs a
  // real mark there.
  const Mark beyond = point.neighbour(stream, side);
  if (!mark || !beyond) {
    return report_error(kTag, "The projection point ", vstream_name(stream), " ", point_text(point, side),
                        " is undefined");
  }
  if (braid.context_mode && !check_point_in_context(mark, stream, point, side)) return false;

  SyncMark* const node = mark.node();
  vlink_sync(node, stream, point.node(), side);

  if (!node->nonsequential) return true;
  follow_on_spine(node, beyond.node(), opposite(side));
  return vnonseq_check(node, stream, rightward ? "p1" : "p2") ||
         report_error(kTag, "Bad nonsequential sync mark in ", vstream_name(stream), " ", point_text(point, side),
                      " is undefined");
}

// Streams that both marks are already in are passed over without a test of their order. A failure
// stops the loop, and the projections made before it remain.
bool vproject_like(Mark mark, Mark model, Direction side) {
  for (const Stream stream : model.streams() - mark.streams()) {
    if (!vproject_beside(mark, stream, model, side)) return false;
  }
  return true;
}

bool vsplit_gap(Mark mark, Stream stream, Mark point) {
  if (!mark || mark.in(stream) || !point.gap_follows(stream)) return false;
  const Token gap = point.token(stream);
  // Linked to the left of the next mark, so the old GAP keeps its place after `point`, and the
  // stretch from `mark` to that next mark is empty until the second GAP is inserted. That one is
  // built from the name alone, unlike the full copy that vensure_present leaves.
  vlink_sync(mark.node(), stream, point.next(stream).node(), Direction::left);
  vinsert_token({mark, mark.next(stream)}, vinit_token_by_name(stream, gap.field(kNameField)));
  return true;
}

}  // namespace narrex
