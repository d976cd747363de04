// The statements that set, move and read the two span pointers of the rule engine, between which insertions,
// deletions, look-ups and durations act.
//
// A pointer set from a variable is that variable's mark. One given an offset becomes relative: a time along its stream
// from the mark that it had, which is evaluated when the pointer is used. A move that needs a mark and finds none
// unwinds the rule program; a test_ form fails instead.
#pragma once

#include "runtime/error.h"
#include "runtime/machine/registers.h"
#include "runtime/machine/value_cell.h"

namespace narrex {

// The mark of a pointer variable. A variable of another kind holds no mark to go by, and unwinds the rule program.
inline Mark pointer_of(const ValueCell& variable) {
  if (variable.tag != ValueCell::Tag::pointer) rule_abort();
  return variable.pointer;
}

// Both pointers, or one, become the variables' marks. Their streams stay. They return nothing, since short of
// unwinding they cannot fail.
inline void set_pointer(TimeValue& pointer, Mark mark) {
  pointer.resolve(mark);
  pointer.real_offset = 0;
}
inline void set_left(const ValueCell& pointer) { set_pointer(machine.left, pointer_of(pointer)); }
inline void set_right(const ValueCell& pointer) { set_pointer(machine.right, pointer_of(pointer)); }
inline void set_span(const ValueCell& left, const ValueCell& right) {
  const Mark right_mark = pointer_of(right);
  set_pointer(machine.left, pointer_of(left));
  set_pointer(machine.right, right_mark);
}
inline void set_left_2(const ValueCell& pointer) { set_left(pointer); }
inline void set_right_2(const ValueCell& pointer) { set_right(pointer); }

// The variable becomes the pointer's mark, made one where the pointer lies inside a token.
void get_left(ValueCell& pointer);
void get_right(ValueCell& pointer);

// Offsets along the stream: an integer or a real variable's value, or a constant. An integer goes into a real offset
// where the stream's names are reals, and a real into the integer offset, truncated, where they are not.
void left_offset_v(Stream stream, const ValueCell& offset);
void right_offset_v(Stream stream, const ValueCell& offset);
FieldType left_offset_i(Stream stream, std::int16_t offset);  // the type of the stream's names
FieldType right_offset_i(Stream stream, std::int16_t offset);
void left_offset_f(Stream stream, double offset);
void right_offset_f(Stream stream, double offset);

// The pointer is evaluated along the stream and rounded to the left or the right edge of the token it reaches.
void left_offset_round4(Stream stream);
void right_offset_round4(Stream stream);
void left_offset_round8(Stream stream);
void right_offset_round8(Stream stream);

// The pointer moves to the nearest mark of the stream on that side, unless its mark is one.
void left_to_prev_sync(Stream stream);
void right_to_prev_sync(Stream stream);
void left_to_next_sync(Stream stream);
void right_to_next_sync(Stream stream);

// The pointer moves to the first or the last mark of the run of the stream that it stands in.
void left_to_run_start(Stream stream);
void right_to_run_start(Stream stream);
void left_to_run_end(Stream stream);
void right_to_run_end(Stream stream);

// The same, but a pointer that denotes no place to move from makes them fail.
bool test_left_to_prev_sync(Stream stream);
bool test_right_to_prev_sync(Stream stream);
bool test_left_to_next_sync(Stream stream);
bool test_right_to_next_sync(Stream stream);
bool test_left_to_run_start(Stream stream);
bool test_right_to_run_start(Stream stream);
bool test_left_to_run_end(Stream stream);
bool test_right_to_run_end(Stream stream);

}  // namespace narrex
