// The scans of the rule engine: starting the cursor at the left span pointer, stepping it, moving it on to marks that
// a rule is looking for, and matching the names of the tokens that it passes.
//
// Results are true for success. The forms without a cursor act on the engine's cursor and context streams; where the
// rule vocabulary walks with a cursor of its own, it passes it.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/machine/registers.h"
#include "runtime/machine/stack.h"
#include "runtime/machine/value_cell.h"
#include "runtime/machine/value_stack.h"

namespace narrex {

// The steps of the engine's cursor.
inline bool vscan_step(bool over_token, bool check_context) {
  return vscan_step(machine.cursor, machine.context, over_token, check_context);
}
inline bool vscan_run_to(Mark stop, bool check_context) {
  return vscan_run_to(machine.cursor, machine.context, stop, check_context);
}
inline bool vscan_run_end(bool check_context) { return vscan_run_end(machine.cursor, machine.context, check_context); }
inline bool vscan_past_token(bool check_context) {
  return vscan_past_token(machine.cursor, machine.context, check_context);
}

// Starting. `from` must denote a mark of the stream, else the cursor stays as it was. The scan's first step is exempt
// from the context check, unless it starts with a `_ctx` form.
inline bool vscan_start(ScanCursor& cursor, TimeValue& from, Stream stream, Direction direction, bool first_step) {
  SyncMark* mark = from.resolved() ? from.mark.node() : nullptr;
  if (!mark) {  // only what is not a plain mark is evaluated
    if (!vtstsync_tv(from)) return false;
    mark = from.mark.node();
  }
  if (!mark || !mark->present.contains(stream)) return false;
  cursor = {.mark = from.mark, .stream = stream, .direction = direction, .first_step = first_step};
  return true;
}
inline bool vscan_left(ScanCursor& cursor, TimeValue& from, Stream stream) {
  return vscan_start(cursor, from, stream, Direction::left, true);
}
inline bool vscan_right(ScanCursor& cursor, TimeValue& from, Stream stream) {
  return vscan_start(cursor, from, stream, Direction::right, true);
}
inline bool vscan_left_ctx(ScanCursor& cursor, TimeValue& from, Stream stream) {
  return vscan_start(cursor, from, stream, Direction::left, false);
}
inline bool vscan_right_ctx(ScanCursor& cursor, TimeValue& from, Stream stream) {
  return vscan_start(cursor, from, stream, Direction::right, false);
}
inline bool vscan_left(Stream stream) { return vscan_left(machine.cursor, machine.left, stream); }
inline bool vscan_right(Stream stream) { return vscan_right(machine.cursor, machine.left, stream); }
inline bool vscan_left_ctx(Stream stream) { return vscan_left_ctx(machine.cursor, machine.left, stream); }
inline bool vscan_right_ctx(Stream stream) { return vscan_right_ctx(machine.cursor, machine.left, stream); }

// To the adjacent mark; over any adjacent marks and the next token. Both are context-checked.
inline bool vstep_sync(ScanCursor& cursor, ContextStreams& context) { return vscan_step(cursor, context, false, true); }
inline bool vstep_token(ScanCursor& cursor, ContextStreams& context) { return vscan_past_token(cursor, context, true); }

inline bool vstep_sync() { return vstep_sync(machine.cursor, machine.context); }
inline bool vstep_token() { return vstep_token(machine.cursor, machine.context); }

// Over any adjacent marks up to the next token, when that token passes the test, which is given its data. On a failure
// the cursor stays where the walk over the marks stopped.
template <class Test>
[[gnu::always_inline]] inline bool vreach_token(ScanCursor& cursor, ContextStreams& context, Test&& test) {
  return vscan_run_end(cursor, context, true) && vtest_field(cursor, test);
}

// The same, and then over the token: the step of the matches of names, and of the patterns of the rule vocabulary.
template <class Test>
[[gnu::always_inline]] inline bool vstep_token(ScanCursor& cursor, ContextStreams& context, Test&& test) {
  return vreach_token(cursor, context, test) && vscan_step(cursor, context, true, false);
}

// Generators. Each moves the cursor over adjacent marks to the first that it is looking for, and leaves a retry point
// with its label and the cursor: a later failure puts the cursor back, moves it on to the adjacent mark and resumes at
// the label, where the generator looks on from there. They fail when a step fails first.
//
// To a mark of the stream, in which the scan then goes on; its flag lets the next step pass the stream's mark bit.
bool vscan_switch(ScanCursor& cursor, ContextStreams& context, Label label, Stream stream);
inline bool vscan_switch(Label label, Stream stream) {
  return vscan_switch(machine.cursor, machine.context, label, stream);
}
// To a mark of all the streams, whose flags are then set.
bool vscan_sync_all(ScanCursor& cursor, ContextStreams& context, Label label, StreamSet streams);
inline bool vscan_sync_all(Label label, StreamSet streams) {
  return vscan_sync_all(machine.cursor, machine.context, label, streams);
}
// To a mark with the mark bit of each of the streams that is not a context stream, whose flags are then set. No streams
// stand for all but the cursor's own; the next step is then a first one.
bool vscan_marked(Label label, StreamSet streams);
// To a mark at the time of the left pointer, which must not lie inside a token. The right pointer follows the cursor.
bool vscan_to_time(Label label);
// The variable takes the cursor's mark, which stays where it is.
void vbind_ptr(Label label, ValueCell& pointer);

// A generator run for the position alone, by a caller that never backtracks into it: its retry point goes at once.
template <class Generator>
bool without_retry(Generator generator) {
  StackItem* const top = stack_top();
  const bool found = generator();
  stack_set_top(top);
  return found;
}

// Over adjacent marks until the cursor stands on the mark of `goal`, which is evaluated first when it is relative.
bool vscan_to_left(ScanCursor& cursor, ContextStreams& context, TimeValue& goal);
inline bool vscan_to_left() { return vscan_to_left(machine.cursor, machine.context, machine.left); }

// Whether only marks lie between the cursor and the variable's mark, along the cursor's stream. A mark that the cursor
// has passed in its direction is drawn up to it.
bool vscan_at_ptr(ValueCell& pointer);

// Matching the names of the tokens from the cursor on, one for each value, over the marks between them. The stream
// gives the type of the names. The cursor ends after the last token, or where a name differs or a step is refused.
//
// One byte a value: the value index of an enumerated name.
bool vmatch_names(Stream stream, std::span<const std::uint8_t> names);
// Two bytes a value, high byte first: bit 7 is the sign, the other 15 bits the magnitude. As integers, or as
// enumerated values of two bytes.
bool vmatch_ints(Stream stream, std::span<const std::uint8_t> bytes);
bool vmatch_enum16(Stream stream, std::span<const std::uint8_t> bytes);
// A length byte and that many characters of decimal text a value.
bool vmatch_floats(Stream stream, std::span<const std::uint8_t> bytes);
// A typed token list: its type byte, then the values in one of the four forms above. An empty list takes any one token.
bool vmatch_typed(Stream stream, std::span<const std::uint8_t> list);

}  // namespace narrex
