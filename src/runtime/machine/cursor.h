// The scan cursor, which walks one stream of the braid a step at a time, and the loops built on it.
//
// A rule's context streams fence its scans: no step but the first leaves a mark that belongs to one of them. So a scan
// with `word` as its context stays inside a word, unless it starts at the word's edge and heads out.
#pragma once

#include <span>

#include "runtime/braid/time.h"

namespace narrex {

struct TypedRef;

struct ScanCursor {
  Mark mark;
  Stream stream = Stream::inp;
  Direction direction = Direction::right;
  bool first_step = true;
  StreamSet context;
  StreamSet excused;  // context streams whose mark bit the next step may pass
};

inline bool vscan_fenced(const ScanCursor& cursor, const SyncMark& mark) {
  return !cursor.first_step &&
         (mark.present.meets(cursor.context) || mark.marked.meets(cursor.context - cursor.excused - cursor.stream));
}

// One step, to the adjacent mark or, if allowed, over a token. The cursor stays where it is when that fails.
inline bool vscan_step(ScanCursor& cursor, bool over_token) {
  SyncMark* const mark = cursor.mark.node();
  if (!mark || !mark->present.contains(cursor.stream) || vscan_fenced(cursor, *mark)) return false;
  SyncMark* const next = mark->link(cursor.stream, cursor.direction);
  if (!next || (!over_token && mark->token_beside(cursor.stream, cursor.direction))) return false;
  cursor.mark = Mark(next);
  cursor.first_step = false;
  cursor.excused = {};
  return true;
}

inline bool vstep_sync(ScanCursor& cursor) { return vscan_step(cursor, false); }

// Up to the next token.
inline bool vscan_run_end(ScanCursor& cursor) {
  while (!cursor.mark.token_beside(cursor.stream, cursor.direction)) {
    if (!vstep_sync(cursor)) return false;
  }
  return true;
}

// Over any adjacent marks and exactly one token.
inline bool vstep_token(ScanCursor& cursor) { return vscan_run_end(cursor) && vscan_step(cursor, true); }

// The two marks of the next token. A test looks through any fence.
inline Span vnext_token(const ScanCursor& cursor) {
  const Mark near = cursor.mark.run_edge(cursor.stream, cursor.direction);
  const Mark far = near.neighbour(cursor.stream, cursor.direction);
  if (!far) return {};
  return cursor.direction == Direction::right ? Span{near, far} : Span{far, near};
}

// Over adjacent marks, until the cursor stands on `goal`.
bool vscan_to(ScanCursor& cursor, Mark goal);

// Over adjacent marks, until the cursor stands on one that is present in all of the streams.
bool vscan_sync_all(ScanCursor& cursor, StreamSet streams);

// The same for one stream, in which the scan then goes on.
bool vscan_switch(ScanCursor& cursor, Stream stream);

// Over adjacent marks, until the cursor stands on one with the mark bit of all of the streams, context streams aside.
// No streams stand for all but the cursor's own, and make its next step a first one.
bool vscan_marked(ScanCursor& cursor, StreamSet streams);

// Over adjacent marks, until the cursor stands at the position, which must not lie inside a token.
bool vscan_to_time(ScanCursor& cursor, TimeValue goal);

// Whether no token lies between the cursor and the mark. A mark that the cursor has passed is drawn up to it.
bool vscan_at_ptr(const ScanCursor& cursor, Mark& mark);

// Over one token for each of the names, which the tokens must have in that order, and over the marks between them.
// Each name is compared in its own type, so a real 60.5 is no name of an integer stream. No names take any one token.
// The cursor stays where a token differs or a step fails.
bool vmatch_typed(ScanCursor& cursor, std::span<const TypedRef> names);

// Where each round of a loop over a stream lands.
enum class LoopStep : std::uint8_t {
  mark,   // on the next mark
  token,  // directly beyond the next token
  run,    // on the far end of the run beyond the next token
};

// The mark of the next round, or an unset one when the loop is over: the stream has ended, or `bound` is reached.
Mark vloop(Mark from, Stream stream, Direction direction, LoopStep step, Mark bound = {});

}  // namespace narrex
