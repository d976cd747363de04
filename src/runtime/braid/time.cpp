// Evaluating time values.

#include "runtime/braid/time.h"

#include <cstdlib>

#include "runtime/error.h"

namespace narrex {
namespace {

// The ms between a mark of `Ms` and its neighbour; kUndefinedInt over a GAP and at the end of the braid.
int step_ms(Mark mark, Direction side) {
  const Mark beyond = mark.neighbour(Stream::Ms, side);
  if (!beyond) return kUndefinedInt;
  // Marks with no token between them stand at the same time, so the step is 0 ms. A token whose
  // own value is 0 gives the same result.
  if (!mark.token_beside(Stream::Ms, side)) return 0;
  // A token's value is read from the mark at its left end, so a step to the left has to ask the
  // mark beyond.
  return (side == Direction::right ? mark : beyond).value(Stream::Ms);
}

Direction side_of(int offset) { return offset < 0 ? Direction::left : Direction::right; }

// An unset mark still makes the value resolved but gives false, so a caller that passes on an
// unset mark from vsplit_time fails.
bool resolve(TimeValue& value, Mark mark) {
  value.resolve(mark);
  return static_cast<bool>(mark);
}

// Evaluates the value, and reports it when it denotes no place in the braid.
std::optional<Evaluation> evaluate(TimeValue& value, std::string_view tag) {
  const Evaluation result = veval_tv(value);
  if (result != Evaluation::invalid_base && result != Evaluation::outside_braid) return result;
  // For a value that runs off the braid, evaluation has already moved the mark and reduced the
  // offset, so this shows the last mark reached and the ms left over. An invalid base is shown as
  // it was given.
  const std::string shown = concat("(", absolute_sync(value.mark), "+", value.offset, ")");
  if (result == Evaluation::invalid_base) report_error(tag, "Invalid base ", shown);
  if (result == Evaluation::outside_braid) report_error(tag, shown, " falls outside the braid");
  return std::nullopt;
}

// Such a value skips evaluation in the functions below, so its mark is accepted even if it has no
// definite time.
bool is_plain_mark(const TimeValue& value) { return value.resolved() && value.mark; }

bool report_ambiguous(std::string_view tag) { return report_error(tag, "Ambiguous time value"); }

bool on_a_mark(Evaluation result) { return result == Evaluation::shared_time || result == Evaluation::one_mark; }

// A value that lies on a mark becomes that mark, or the one on the given side of those that share its time.
bool resolve_on(TimeValue& value, Evaluation result, Direction side) {
  return resolve(value, result == Evaluation::shared_time ? vtime_run_edge(value.mark, side) : value.mark);
}

Span ensure_ends(Span span, Stream stream) {
  return span && vensure_present(span.left, stream) && vensure_present(span.right, stream) ? span : Span{};
}

// A new mark of `Ms` beside `mark`, and the range between the two.
Span open_beside(Mark mark, Direction side) {
  const bool leftward = side == Direction::left;
  if (mark == (leftward ? vbraid_left() : vbraid_right())) {
    report_error(leftward ? "Left At-range" : "Right at-range", "Can't evaluate at ", leftward ? "^left" : "^right");
    return {};
  }
  const Mark added = vinsert_sync(Stream::Ms, mark, side);
  if (!added) report_error("VRANGE_2PT", "Could not insert sync");
  return leftward ? Span{added, mark} : Span{mark, added};
}

}  // namespace

// The end of the braid and a GAP both give kUndefinedInt, not 0, and so end the run.
Mark vtime_run_edge(Mark mark, Direction side) {
  while (step_ms(mark, side) == 0) mark = mark.neighbour(Stream::Ms, side);
  return mark;
}

bool vhas_time(Mark mark) {
  const Mark right = vneighbour(Direction::right, mark, Stream::Ms);
  // Walks from the left neighbour in `Ms` towards the right one over steps of 0 ms. A token with a
  // duration, or a GAP, stops it short, and the mark between them then has no definite time.
  Mark at = vneighbour(Direction::left, mark, Stream::Ms);
  while (at != right && step_ms(at, Direction::right) == 0) at = at.next(Stream::Ms);
  return mark && at == right;
}

Evaluation veval_tv(TimeValue& value) {
  if (!vhas_time(value.mark)) return Evaluation::invalid_base;

  const Direction side = side_of(value.offset);
  Mark mark = vneighbour(Direction::left, value.mark, Stream::Ms);
  int rest = std::abs(value.offset);
  // Uses up whole tokens while they fit. With 120 ms over tokens of 50, 60 and 40, the rest goes
  // 120, 70, 10 and the mark stops at the left edge of the third. Steps of 0 ms are taken even
  // when nothing is left, so the mark ends at the far edge of its run in the direction of travel.
  for (int ms = step_ms(mark, side); ms != kUndefinedInt && ms <= rest; ms = step_ms(mark, side)) {
    rest -= ms;
    mark = mark.neighbour(Stream::Ms, side);
  }
  value.mark = mark;
  value.offset = side == Direction::left ? -rest : rest;
  // A GAP ahead also stops the loop, but there is a mark beyond it, so that case goes on as
  // inside_token.
  if (rest != 0 && !mark.neighbour(Stream::Ms, side)) return Evaluation::outside_braid;

  if (value.kind == TimeValue::Kind::round_left || value.kind == TimeValue::Kind::round_right) {
    const Direction edge = value.kind == TimeValue::Kind::round_left ? Direction::left : Direction::right;
    if (rest == 0) mark = vtime_run_edge(mark, edge);
    // The mark is at the edge that the walk came from, so only rounding onwards needs another
    // step. Going right 70 ms over tokens of 50 and 60, round_left stays at 50 and round_right
    // goes on to 110.
    if (rest != 0 && edge == side) mark = mark.neighbour(Stream::Ms, side);
    value.mark = mark;
    value.offset = 0;
    value.kind = TimeValue::Kind::relative;
    return Evaluation::one_mark;
  }
  if (rest != 0) return Evaluation::inside_token;
  // The loop has crossed every 0 ms step ahead, so other marks of the same time can only lie
  // behind.
  return step_ms(mark, opposite(side)) == 0 ? Evaluation::shared_time : Evaluation::one_mark;
}

bool vsync_tv(TimeValue& value) {
  constexpr std::string_view kTag = "Sync mark expression";
  if (is_plain_mark(value)) return true;
  const auto result = evaluate(value, kTag);
  if (result == Evaluation::inside_token) return resolve(value, vsplit_time(value.mark, value.offset));
  if (result == Evaluation::shared_time) return report_ambiguous(kTag);
  return result && resolve(value, value.mark);
}

bool vtmark_tv(TimeValue& value, Direction side) {
  if (is_plain_mark(value)) return true;
  const auto result = evaluate(value, "Timemark expression");
  if (result == Evaluation::inside_token) return resolve(value, vsplit_time(value.mark, value.offset));
  return result && resolve_on(value, *result, side);
}

bool vtimept_tv(TimeValue& value, Direction side) {
  if (is_plain_mark(value)) return true;
  const auto result = evaluate(value, "Timepoint expression");
  // True does not mean resolved here: inside a token the value keeps that token's edge and the
  // signed rest, so callers must look at resolved().
  return result && (result == Evaluation::inside_token || resolve_on(value, *result, side));
}

bool vctxt_tv(TimeValue& value) {
  constexpr std::string_view kTag = "Context expression";
  if (is_plain_mark(value)) return true;
  const auto result = evaluate(value, kTag);
  if (result == Evaluation::shared_time) report_ambiguous(kTag);
  return result && (result == Evaluation::inside_token || resolve(value, value.mark));
}

bool vmove_tv(TimeValue& value) {
  constexpr std::string_view kTag = "Move expression";
  if (is_plain_mark(value)) return true;
  const auto result = evaluate(value, kTag);
  if (result == Evaluation::inside_token) return report_error(kTag, "Undefined time value");
  if (result == Evaluation::shared_time) return report_ambiguous(kTag);
  return result && resolve(value, value.mark);
}

bool vtstsync_tv(TimeValue& value) {
  if (is_plain_mark(value)) return true;
  // Calls veval_tv directly, which keeps a bad base or a place outside the braid silent. The value
  // may have been moved even when the test fails.
  const Evaluation result = veval_tv(value);
  if (result == Evaluation::shared_time) report_ambiguous("Test sync mark expression");
  return on_a_mark(result) && resolve(value, value.mark);
}

bool vtstmove_tv(TimeValue& value, Direction side) {
  if (is_plain_mark(value)) return true;
  const Evaluation result = veval_tv(value);
  return on_a_mark(result) && resolve_on(value, result, side);
}

bool vtstctxz_tv(TimeValue& value, Direction side) {
  if (is_plain_mark(value)) return true;
  const Evaluation result = veval_tv(value);
  if (result == Evaluation::shared_time) report_ambiguous("Test context expression");
  if (result != Evaluation::inside_token) return on_a_mark(result) && resolve(value, value.mark);
  // The offset points towards the wanted side, so the mark is the opposite edge and the value is
  // based anew. In a token of 100 ms, 30 from the left edge becomes -70 from the right one.
  if (side_of(value.offset) == side) {
    const int ms = step_ms(value.mark, side);
    if (ms != kUndefinedInt) value.offset += side == Direction::left ? ms : -ms;
    value.mark = value.mark.neighbour(Stream::Ms, side);
  }
  return true;
}

std::optional<bool> vcomp_pta(TimeValue a, TimeValue b) {
  if (a.resolved() && b.resolved()) return a.mark == b.mark;
  // From here on `a` is a timed value, and only `b` can still be a plain mark.
  if (a.resolved()) std::swap(a, b);
  const Evaluation result = veval_tv(a);
  if (!b.resolved()) {
    veval_tv(b);
    return a.mark == b.mark && a.offset == b.offset;
  }
  if (result == Evaluation::invalid_base) return std::nullopt;
  if (result != Evaluation::shared_time) return result == Evaluation::one_mark && a.mark == b.mark;
  // A plain mark matches a shared time if it lies anywhere in the run, even when it is not in
  // `Ms`. The vhas_time test is needed because a mark inside the token after the run has the same
  // left neighbour.
  const Mark run_start = vtime_run_edge(a.mark, Direction::left);
  return vtime_run_edge(vneighbour(Direction::left, b.mark, Stream::Ms), Direction::left) == run_start &&
         vhas_time(b.mark);
}

Span vrange_at(TimeValue at, Stream stream, AtRange mode) {
  constexpr std::string_view kTag = "Two-point Range";
  if (at.resolved()) {
    report_error(kTag, "Sync mark ", absolute_sync(at.mark), " was specified without a time stream");
    return {};
  }
  // Evaluation would move to the right end of the run and lose which mark was named, which the
  // modes depend on. The result set here only lets the value past the tests below.
  const bool on_its_mark = at.offset == 0 && at.mark.in(Stream::Ms);
  const auto result = on_its_mark ? Evaluation::shared_time : evaluate(at, kTag);
  if (!result) return {};
  if (result == Evaluation::inside_token) {
    return ensure_ends(open_beside(vsplit_time(at.mark, at.offset), Direction::right), stream);
  }

  // With marks A, B and C at one time and B given, whole_run takes A to C, leftward A to B,
  // rightward B to C, and alone leaves B to B, which gets a second mark below.
  Span run{at.mark, at.mark};
  if (mode == AtRange::whole_run || mode == AtRange::leftward) run.left = vtime_run_edge(at.mark, Direction::left);
  if (mode == AtRange::whole_run || mode == AtRange::rightward) run.right = vtime_run_edge(at.mark, Direction::right);
  if (run.left == run.right) {
    // No mark can be opened right of ^right, so whole_run opens one to its left there.
    const bool leftward = mode == AtRange::leftward || (mode == AtRange::whole_run && at.mark == vbraid_right());
    run = open_beside(at.mark, leftward ? Direction::left : Direction::right);
  }
  return ensure_ends(run, stream);
}

}  // namespace narrex
