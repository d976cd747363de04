// The scan cursor, which walks one stream of the braid a step at a time, and the steps that move it.
//
// A rule's context streams fence its scans: no step but the first leaves a mark that belongs to one of them. So a scan
// with `word` as its context stays inside a word, unless it starts at the word's edge and heads out. A mark that
// carries the mark bit of a context stream fences it too, unless that stream's flag lets the next step pass.
//
// Every step takes the cursor and the context that it walks in. The rule engine's own are in its registers
// (registers.h); a scan of the rule vocabulary is a value and carries its own.
#pragma once

#include "runtime/braid/time.h"

namespace narrex {

struct ScanCursor {
  Mark mark;
  Stream stream = Stream::inp;
  Direction direction = Direction::right;
  bool first_step = true;  // while set, the next step is exempt from the context check
};

// The context streams of a rule, each with its flag. A flag lets the next step leave a mark that carries the mark bit
// of its stream; any step that moves clears them all.
struct ContextStreams {
  StreamSet streams;
  StreamSet flags;
};

// Whether the context lets the cursor leave `mark`. The streams are asked in their order, and each lets go of its flag
// once it has agreed.
inline bool vcontext_check(const ScanCursor& cursor, ContextStreams& context, const SyncMark& mark) {
  const StreamSet refusing =
      (mark.present & context.streams) | (mark.marked & (context.streams - context.flags - cursor.stream));
  if (refusing.empty()) [[likely]] {
    context.flags -= context.streams;
    return true;
  }
  const Stream first = refusing.first();
  if (first != Stream::inp)
    context.flags -= context.streams & StreamSet::range(Stream::inp, Stream(index_of(first) - 1));
  return false;
}

inline void vscan_move(ScanCursor& cursor, ContextStreams& context, SyncMark* to) {
  cursor.mark = Mark(to);
  cursor.first_step = false;
  context.flags = {};
}

// One step, to the neighbouring mark: to the adjacent one, or over a token when `over_token` allows. With
// `check_context`, the context check comes first. The cursor stays where it is when the step fails.
inline bool vscan_step(ScanCursor& cursor, ContextStreams& context, bool over_token, bool check_context) {
  SyncMark* const mark = cursor.mark.node();
  if (!mark || !mark->present.contains(cursor.stream)) return false;
  if (check_context && !cursor.first_step && !context.streams.empty() && !vcontext_check(cursor, context, *mark)) {
    return false;
  }
  SyncMark* const next = mark->link(cursor.stream, cursor.direction);
  if (!next || (!over_token && mark->token_beside(cursor.stream, cursor.direction))) return false;
  vscan_move(cursor, context, next);
  return true;
}

// Over adjacent marks up to the next token (true) or to `stop` (true), unless the stream ends first.
inline bool vscan_run_to(ScanCursor& cursor, ContextStreams& context, Mark stop, bool check_context) {
  SyncMark* const stop_mark = stop.node();
  for (SyncMark* mark = cursor.mark.node();;) {
    if (!mark || !mark->present.contains(cursor.stream)) return false;
    if (check_context && !cursor.first_step && !context.streams.empty() && !vcontext_check(cursor, context, *mark)) {
      return false;
    }
    SyncMark* const next = mark->link(cursor.stream, cursor.direction);
    if (!next) return false;
    if (mark->token_beside(cursor.stream, cursor.direction)) return true;
    vscan_move(cursor, context, next);
    if (next == stop_mark) return true;
    mark = next;
  }
}

// Over adjacent marks up to the next token.
inline bool vscan_run_end(ScanCursor& cursor, ContextStreams& context, bool check_context) {
  return vscan_run_to(cursor, context, {}, check_context);
}

// Over any adjacent marks and exactly one token. The mark before the token is checked once, before the run's end is
// known to be reached.
inline bool vscan_past_token(ScanCursor& cursor, ContextStreams& context, bool check_context) {
  return vscan_run_end(cursor, context, check_context) && vscan_step(cursor, context, true, false);
}

// The next token that the cursor would pass, past any marks: the mark at its left edge, which holds it. Null at the
// end of the stream. A test looks through any fence.
[[gnu::always_inline]] inline SyncMark* vnext_token_mark(const ScanCursor& cursor) {
  const Stream stream = cursor.stream;
  SyncMark* mark = cursor.mark.in(stream) ? cursor.mark.node() : nullptr;
  while (mark && !mark->token_beside(stream, cursor.direction)) mark = mark->link(stream, cursor.direction);
  return mark && cursor.direction == Direction::left ? mark->left(stream) : mark;
}

// The two marks of that token.
inline Span vnext_token(const ScanCursor& cursor) {
  SyncMark* const holder = vnext_token_mark(cursor);
  if (!holder) return {};
  return {Mark(holder), Mark(holder->right(cursor.stream))};
}

}  // namespace narrex
