// Ranges between two positions, and their durations.

#include "runtime/braid/linking.h"
#include "runtime/braid/time.h"
#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kEqual = "The range pointers are equal";
constexpr std::string_view kReversed = "The range pointers are reversed";

bool is_timed(const Range& range) { return !range.left.resolved() || !range.right.resolved(); }

// Whether the stream has the ends of the span the wrong way round, or would have once they are projected into it.
bool is_reversed(Span span, Stream stream) {
  // Direct neighbours in the right order need no search.
  if (span.left.next(stream) == span.right) return false;
  // A nonsequential end takes its place from its streams. One that holds both ends has the last word.
  if (span.left.node()->nonsequential || span.right.node()->nonsequential) {
    const StreamSet shared = (span.left.streams() & span.right.streams()) - braid.nonsequential_streams;
    if (!shared.empty() && precedes_in(shared.last(), span.right.node(), span.left.node())) return true;
  }
  // Both ends are reduced to the nearest mark at or left of them in this stream. If these differ,
  // their order is the order of the ends.
  SyncMark* const left = vneighbour(Direction::left, span.left, stream).node();
  SyncMark* const right = vneighbour(Direction::left, span.right, stream).node();
  if (left != right) return precedes_in(stream, right, left);
  // Both ends now share one left neighbour. If the left end is that neighbour, the right end lies
  // after it and the order is good; if the right end is, the left end lies after it and the range
  // is reversed.
  if (span.left.in(stream) || span.right.in(stream)) return span.right.in(stream);
  // With both ends inside the same stretch, a range counts as reversed only if the right end is
  // known to lie first. Ends that nothing orders pass, which is why vrange_2t asks again after
  // projecting.
  return !vsync_left_of(span.left, span.right) && vsync_left_of(span.right, span.left);
}

Span refuse_range(std::string_view why) {
  report_error("Two-point Range", why);
  return {};
}

// The mark of `Ms` that a mark's time is measured from.
Mark time_base(Mark mark) { return vhas_time(mark) ? vneighbour(Direction::left, mark, Stream::Ms) : Mark(); }

// Only these two results count as outside; any other result of veval_tv passes.
bool lies_in_braid(TimeValue value) {
  const Evaluation result = veval_tv(value);
  return result != Evaluation::invalid_base && result != Evaluation::outside_braid;
}

}  // namespace

Span vrange_2t(Range range, Stream stream) {
  // Refuses an empty or reversed timed range before vtmark_tv is called for either end. A duration
  // that vdur cannot give counts as 0 and is reported as equal pointers.
  if (is_timed(range) && lies_in_braid(range.left) && lies_in_braid(range.right)) {
    const int ms = vdur(range).value_or(0);
    if (ms <= 0) return refuse_range(ms == 0 ? kEqual : kReversed);
  }
  if (!vtmark_tv(range.left, Direction::right) || !vtmark_tv(range.right, Direction::left)) return {};

  const Span span{range.left.mark, range.right.mark};
  if (span.left == span.right) return refuse_range(kEqual);
  if (is_reversed(span, stream)) return refuse_range(kReversed);
  if (!vensure_present(span.left, stream)) return {};
  // No second test is needed here: the first one found the left end's neighbour before the right
  // end, and the left end was linked directly after that neighbour.
  if (span.right.in(stream)) return span;
  if (!vensure_present(span.right, stream)) return {};
  // Where no stream orders the two ends, the second may have landed before the first.
  return is_reversed(span, stream) ? refuse_range(kReversed) : span;
}

bool vrange_has_room(Range range, Stream stream) {
  // An absent duration compares as less than 0, so it means no room.
  if (is_timed(range)) return lies_in_braid(range.left) && lies_in_braid(range.right) && vdur(range) > 0;
  const Span span{range.left.mark, range.right.mark};
  return span && span.left != span.right && !is_reversed(span, stream);
}

Span vrange_beside(TimeValue at, Stream stream, Direction side, bool everywhere) {
  const bool leftward = side == Direction::left;
  if (!vtmark_tv(at, side) || !vensure_present(at.mark, stream)) return {};
  if (!at.mark.neighbour(stream, side)) {
    report_error("One-point Range", "Can't evaluate ", leftward ? "left-range at ^left" : "right-range at ^right");
    return {};
  }
  const Mark added = vinsert_sync(stream, at.mark, side);
  if (!added) report_error(leftward ? "VRANGE_l" : "VRANGE_R", "Could not insert sync");
  // With `everywhere`, the new mark also joins the other streams of the given mark, on the same
  // side of it.
  if (!added || (everywhere && !vproject_like(added, at.mark, side))) return {};
  return leftward ? Span{added, at.mark} : Span{at.mark, added};
}

// An offset that points inward moves its end to the next mark of `Ms` in that direction. With the
// left end at mark 3 plus 20 and the right end at mark 9 minus 10, the pair runs from the mark
// after 3 to the mark before 9.
Span vtimept_pair(Range range) {
  if (!vtimept_tv(range.left, Direction::right) || !vtimept_tv(range.right, Direction::left)) return {};
  return {range.left.offset > 0 ? range.left.mark.next(Stream::Ms) : range.left.mark,
          range.right.offset < 0 ? range.right.mark.prev(Stream::Ms) : range.right.mark};
}

// Adds up the `Ms` tokens between the two base marks, then the difference of the offsets. Tokens
// of 80 and 50, a left offset of 20 and a right offset of -10 give 130 - 30 = 100. Ends on the
// same mark need no walk.
std::optional<int> vdur(Range range) {
  constexpr std::string_view kTag = "dur()";
  const int offsets = range.right.offset - range.left.offset;
  if (range.left.mark && range.left.mark == range.right.mark) return offsets;

  Mark from = time_base(range.left.mark);
  Mark to = time_base(range.right.mark);
  if (!from || !to) {
    report_error(kTag, from ? "The right end base time is invalid" : "The left end base time is invalid");
    return std::nullopt;
  }
  const bool reversed = precedes_in(Stream::Ms, to.node(), from.node());
  // The walk only goes rightward, so reversed bases are swapped and the sum is negated at the end.
  // The offsets keep their sign: bases 50 apart in reverse with offsets of 60 in all give 10.
  if (reversed) std::swap(from, to);

  int sum = 0;
  bool any_token = false;
  for (; from != to; from = from.next(Stream::Ms)) {
    if (!from.token_follows(Stream::Ms)) continue;
    const int ms = from.value(Stream::Ms);
    if (ms == kUndefinedInt) {
      report_error(kTag, "A duration range contained a GAP");
      return std::nullopt;
    }
    // Added in 64 bits and capped at half the range of int, which leaves room for the offsets.
    sum = static_cast<int>(std::min<std::int64_t>(std::int64_t{sum} + ms, INT32_MAX / 2));
    any_token = true;
  }
  // No value, rather than 0, tells an empty stretch from tokens that add up to 0; set_dur depends
  // on the difference.
  if (!any_token && offsets == 0) return std::nullopt;
  return (reversed ? -sum : sum) + offsets;
}

bool set_dur(Range range, int total_ms) {
  const Span span = vrange_2t(range, Stream::Ms);
  if (!span) return false;
  const std::optional<int> old_total = vdur(span);
  if (!old_total) return report_error("BRTIME", "There are no tokens in the duration range");

  // An old total of 0 offers no ratio to scale by, and the factor 0 avoids the division.
  const double factor = *old_total == 0 ? 0.0 : static_cast<double>(total_ms) / *old_total;
  const double rounding = factor < 0 ? -0.5 : 0.5;
  for (Mark mark = span.left; mark != span.right; mark = mark.next(Stream::Ms)) {
    if (!mark.token_follows(Stream::Ms)) continue;
    // Each token is rounded by itself, so the new total can miss `total_ms` slightly.
    vinsert_value(Stream::Ms, {mark, mark.next(Stream::Ms)}, to_int16(mark.value(Stream::Ms) * factor + rounding));
  }
  return true;
}

}  // namespace narrex
