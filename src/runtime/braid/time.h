// Time in the braid. It is measured along `Ms`, whose tokens are durations in milliseconds: a position is a sync mark,
// or a sync mark plus an offset, and a mark is made for it when a change needs one.
#pragma once

#include <optional>

#include "runtime/braid/braid.h"

namespace narrex {

struct TimeValue {
  enum class Kind : std::uint8_t {
    resolved,     // the mark itself
    relative,     // `offset` ms from the mark
    round_left,   // the left edge of the token that the offset reaches
    round_right,  // its right edge
  };

  TimeValue() = default;
  TimeValue(Mark base) : mark(base) {}
  TimeValue(Mark base, int ms, Kind how = Kind::relative) : mark(base), offset(ms), kind(how) {}

  bool resolved() const { return kind == Kind::resolved; }

  // Makes it the mark itself. The stream and the real offset stay.
  void resolve(Mark to) {
    mark = to;
    offset = 0;
    kind = Kind::resolved;
  }

  Mark mark;
  int offset = 0;
  Kind kind = Kind::resolved;
  Stream stream = Stream::Ms;  // along which the offset is measured; times are measured along Ms
  double real_offset = 0;      // carried with the value, and not read by its evaluation
};

// The two positions that a statement acts between.
struct Range {
  Range(TimeValue from, TimeValue to) : left(from), right(to) {}
  Range(Span span) : left(span.left), right(span.right) {}

  TimeValue left;
  TimeValue right;
};

enum class Evaluation : std::uint8_t {
  invalid_base,   // the mark has no definite time
  outside_braid,  // before ^left or after ^right
  inside_token,   // what is left of the offset says how far
  shared_time,    // on one of several marks with the same time
  one_mark,
};

// Moves the value's mark as near to its time as marks go, and leaves the remainder in its offset.
Evaluation veval_tv(TimeValue& value);

// Whether a mark has a definite time: it is in `Ms`, or no time passes between its neighbours there.
bool vhas_time(Mark mark);

// The far end of the marks of `Ms` that have the same time as this one.
Mark vtime_run_edge(Mark mark, Direction side);

// The kinds of expression differ in what they make of a time inside a token, and of a time that several marks share.
// Each resolves the value if it can, and reports what it cannot accept.
//                                                    inside a token       shared time
bool vsync_tv(TimeValue& value);                    // splits it            an error
bool vtmark_tv(TimeValue& value, Direction side);   // splits it            the mark on that side
bool vtimept_tv(TimeValue& value, Direction side);  // stays unresolved     the mark on that side
bool vctxt_tv(TimeValue& value);                    // stays unresolved     reported, but accepted
bool vmove_tv(TimeValue& value);                    // an error             an error

// Their test forms fail without a report, but for a shared time.
bool vtstsync_tv(TimeValue& value);
bool vtstmove_tv(TimeValue& value, Direction side);
bool vtstctxz_tv(TimeValue& value, Direction side);  // inside a token, the value is then based on that edge of it

// Whether two positions are the same point; nothing when a base is invalid.
std::optional<bool> vcomp_pta(TimeValue a, TimeValue b);

// Makes both ends marks of the stream. An unset span, after a report, when they are equal or in the wrong order.
Span vrange_2t(Range range, Stream stream);

// Whether the range is one that vrange_2t accepts and, if an end is timed, has some duration. Changes nothing.
bool vrange_has_room(Range range, Stream stream);

// Which of the marks at one time a range of no duration takes in. Where that is a single mark, a second one is made.
enum class AtRange : std::uint8_t {
  whole_run,  // all of them
  leftward,   // from the first up to the one that the time is given by
  rightward,  // from that one up to the last
  alone,      // that one alone, and a second one made right of it
};

// A range of no duration at a timed position, with both ends in the stream.
Span vrange_at(TimeValue at, Stream stream, AtRange mode);

// The empty range between a position and a new mark directly beside it. With `everywhere`, the new mark joins all the
// streams of that position.
Span vrange_beside(TimeValue at, Stream stream, Direction side, bool everywhere = false);

// Both ends as time points, each moved inward to the edge of the token that it falls into.
Span vtimept_pair(Range range);

// The ms from one position to the other, negative when they are in reverse order. Nothing when no token lies between
// them, or, after a report, when an end has no definite time or a GAP lies between.
std::optional<int> vdur(Range range);

// Scales the durations in the range to a new total. Each is rounded by itself.
bool set_dur(Range range, int total_ms);

}  // namespace narrex
