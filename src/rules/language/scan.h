// Walking a stream. A scan is a value: every step returns a new one, and one that has failed stays failed, so a chain
// of steps needs a single test at its end.
//
//   if (const Mark end = scan_right(Stream::word, chunk.left).match("{funct}*.").mark()) ...
//
// The context streams fence a scan: no step but its first leaves a mark that belongs to one of them.
#pragma once

#include <array>
#include <concepts>

#include "rules/language/pattern.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine/scanning.h"

namespace narrex {

class Match;

class Scan {
 public:
  Scan() = default;
  Scan(Stream stream, Mark from, Direction direction, StreamSet context) {
    vset_streams(context_, context);
    if (!start(cursor_, from, stream, direction, false)) cursor_ = {.stream = stream, .direction = direction};
  }

  explicit operator bool() const { return static_cast<bool>(cursor_.mark); }

  // Where the scan stands; unset once it has failed.
  Mark mark() const { return cursor_.mark; }

  // The next token's two marks, without a step and through any fence.
  Span next_token() const { return vnext_token(cursor_); }

  // The same scan with `edge` as the position that # stands for in its patterns.
  Scan toward(Mark edge) const {
    Scan scan = *this;
    scan.edge_ = edge;
    return scan;
  }

  // The same scan started again where it stands, with its first step fenced too.
  Scan strictly() const {
    Scan scan = *this;
    if (*this && !start(scan.cursor_, mark(), cursor_.stream, cursor_.direction, true)) scan.cursor_.mark = {};
    return scan;
  }

  // Over any adjacent marks and one token.
  Scan over_token() const {
    return step([](ScanCursor& cursor, ContextStreams& context) { return vstep_token(cursor, context); });
  }

  // To the adjacent mark.
  Scan over_gap() const {
    return step([](ScanCursor& cursor, ContextStreams& context) { return vstep_sync(cursor, context); });
  }

  // Over adjacent marks: to a given one, to one that is a boundary of all the streams, or into another stream.
  Scan to(Mark goal) const {
    return step([goal](ScanCursor& cursor, ContextStreams& context) {
      TimeValue at = goal;
      return vscan_to_left(cursor, context, at);
    });
  }
  Scan to_boundary(StreamSet streams) const {
    return step([streams](ScanCursor& cursor, ContextStreams& context) {
      return without_retry([&] { return vscan_sync_all(cursor, context, 0, streams); });
    });
  }
  Scan on(Stream stream) const {
    return step([stream](ScanCursor& cursor, ContextStreams& context) {
      return without_retry([&] { return vscan_switch(cursor, context, 0, stream); });
    });
  }

  // Over the first way in which the pattern matches.
  Match match(Pattern pattern) const;

  // Over the first way in which it matches and `accept` agrees.
  template <std::predicate<const Match&> Accept>
  Match match(Pattern pattern, const Accept& accept) const;

 private:
  friend class Matcher;

  struct Condition {
    bool (*holds)(const void* closure, const Match& match);
    const void* closure;
  };
  Match match_if(Pattern pattern, Condition condition) const;

  // The cursor at `from`, a boundary of the stream; `fenced` makes its first step context-checked too.
  static bool start(ScanCursor& cursor, Mark from, Stream stream, Direction direction, bool fenced) {
    TimeValue at = from;
    if (direction == Direction::right) {
      return fenced ? vscan_right_ctx(cursor, at, stream) : vscan_right(cursor, at, stream);
    }
    return fenced ? vscan_left_ctx(cursor, at, stream) : vscan_left(cursor, at, stream);
  }

  template <class Step, class... Arguments>
  Scan step(Step move, Arguments... arguments) const {
    Scan scan = *this;
    if (!move(scan.cursor_, scan.context_, arguments...)) scan.cursor_.mark = {};
    return scan;
  }

  ScanCursor cursor_;
  ContextStreams context_;
  Mark edge_;
};

// A scan that stands at the far end of what a pattern matched.
class Match : public Scan {
 public:
  static constexpr std::size_t kMaxCaptures = 4;

  // The position of an @ of the pattern.
  Mark operator[](std::size_t capture) const { return captures_[capture]; }

 private:
  friend class Matcher;

  std::array<Mark, kMaxCaptures> captures_;
};

inline Match Scan::match(Pattern pattern) const { return match_if(pattern, {}); }

template <std::predicate<const Match&> Accept>
Match Scan::match(Pattern pattern, const Accept& accept) const {
  const auto holds = [](const void* closure, const Match& match) {
    return static_cast<bool>((*static_cast<const Accept*>(closure))(match));
  };
  return match_if(pattern, {holds, &accept});
}

// These fail when `from` is not a boundary of the stream.
inline Scan scan_right(Stream stream, Mark from, StreamSet context = {}) {
  return {stream, from, Direction::right, context};
}
inline Scan scan_left(Stream stream, Mark from, StreamSet context = {}) {
  return {stream, from, Direction::left, context};
}

inline Match text_after(Mark from, Pattern pattern, StreamSet context = {}) {
  return scan_right(Stream::inp, from, context).match(pattern);
}
inline Match text_before(Mark from, Pattern pattern, StreamSet context = {}) {
  return scan_left(Stream::inp, from, context).match(pattern);
}
inline Match phones_after(Mark from, Pattern pattern, StreamSet context = {}) {
  return scan_right(Stream::phone, from, context).match(pattern);
}
inline Match phones_before(Mark from, Pattern pattern, StreamSet context = {}) {
  return scan_left(Stream::phone, from, context).match(pattern);
}

}  // namespace narrex
