/*
 * Sets, offsets and moves the span pointers machine.left and machine.right. The public functions
 * only choose a pointer, a direction or a kind and pass them to helpers that both pointers share,
 * so a change in a helper reaches both sides. Offsets merely record a stream and a distance, while
 * moves evaluate the pointer in place first and then replace its mark. Where that evaluation
 * fails, the plain forms unwind through rule_abort and the test_ forms return false.
 */
#include "runtime/machine/span_pointers.h"

#include <algorithm>
#include <cmath>

#include "runtime/error.h"
#include "runtime/machine/backtracking.h"

namespace narrex {
namespace {

void get_from(TimeValue& pointer, ValueCell& variable) {
  // Called for its check alone: a variable of the wrong kind unwinds before vsync_tv can make a
  // mark in the braid.
  pointer_of(variable);
  if (!vsync_tv(pointer)) rule_abort();
  // Trailing comes before the assignment, since it has to record the mark that is about to be
  // lost.
  if (machine.trail) var_trail(variable);
  variable.pointer = pointer.mark;
}

FieldType name_type(Stream stream) { return stream_desc(stream).fields[kNameField].type; }

// Toward zero, within 16 bits.
int truncated(double number) {
  // NaN is sorted out first because clamp would let it through, and converting it to int is
  // undefined. Otherwise -2.9 gives -2 and 40000.7 gives 32767.
  return std::isnan(number) ? 0 : static_cast<int>(std::clamp(std::trunc(number), -32768.0, 32767.0));
}

// Leaves the mark alone, since it is the base that the offset counts from. The caller writes one
// offset field through the returned reference; the other keeps its value.
TimeValue& relative(TimeValue& pointer, Stream stream, TimeValue::Kind kind = TimeValue::Kind::relative) {
  pointer.kind = kind;
  pointer.stream = stream;
  return pointer;
}

void offset_by_variable(TimeValue& pointer, Stream stream, const ValueCell& offset) {
  // The variable's tag picks the case, not the type of the stream's names. Both cases write the
  // integer offset, so a real variable of 2.9 counts as 2.
  switch (offset.tag) {
    case ValueCell::Tag::integer: relative(pointer, stream).offset = offset.integer; return;
    case ValueCell::Tag::real: relative(pointer, stream).offset = truncated(offset.real); return;
    default: rule_abort();
  }
}

FieldType offset_by_int(TimeValue& pointer, Stream stream, std::int16_t offset) {
  const FieldType type = name_type(stream);
  // Integer names take the integer field and names of any other type the real one, which holds
  // every 16-bit value exactly.
  if (type == FieldType::integer) {
    relative(pointer, stream).offset = offset;
  } else {
    relative(pointer, stream).real_offset = offset;
  }
  return type;
}

void offset_by_real(TimeValue& pointer, Stream stream, double offset) {
  // Here real names are the special case: on a stream of integer names a constant of 3.7 becomes
  // an offset of 3.
  if (name_type(stream) == FieldType::real) {
    relative(pointer, stream).real_offset = offset;
  } else {
    relative(pointer, stream).offset = truncated(offset);
  }
}

// To the stream's nearest mark on that side, or to the run's end on that side, of a pointer that has been evaluated.
void move_to_sync(TimeValue& pointer, Stream stream, Direction side) {
  pointer.mark = vneighbour(side, pointer.mark, stream);
}
void move_to_run_edge(TimeValue& pointer, Stream stream, Direction side) {
  // A mark outside the stream stands in no run, so the pointer stays where its evaluation left it.
  // That is no failure: test_to_run_edge still returns true.
  if (pointer.mark.in(stream)) pointer.mark = pointer.mark.run_edge(stream, side);
}

void to_sync(TimeValue& pointer, Stream stream, Direction side) {
  // The evaluation has to come first, because move_to_sync starts from pointer.mark, which for a
  // relative pointer is still the base of its offset.
  if (!vctxt_tv(pointer)) rule_abort();
  move_to_sync(pointer, stream, side);
}

void to_run_edge(TimeValue& pointer, Stream stream, Direction side) {
  if (!vmove_tv(pointer)) rule_abort();
  move_to_run_edge(pointer, stream, side);
}

bool test_to_sync(TimeValue& pointer, Stream stream, Direction side) {
  // The side serves twice: it guides the evaluation and then the search for the stream's mark.
  if (!vtstctxz_tv(pointer, side)) return false;
  move_to_sync(pointer, stream, side);
  return true;
}

// A time that several marks share is taken at the one that lies innermost in the span: the last of them for the left
// pointer, the first for the right one.
bool test_to_run_edge(TimeValue& pointer, Direction inward, Stream stream, Direction side) {
  if (!vtstmove_tv(pointer, inward)) return false;
  move_to_run_edge(pointer, stream, side);
  return true;
}

}  // namespace

void get_left(ValueCell& pointer) { get_from(machine.left, pointer); }
void get_right(ValueCell& pointer) { get_from(machine.right, pointer); }

void left_offset_v(Stream stream, const ValueCell& offset) { offset_by_variable(machine.left, stream, offset); }
void right_offset_v(Stream stream, const ValueCell& offset) { offset_by_variable(machine.right, stream, offset); }
FieldType left_offset_i(Stream stream, std::int16_t offset) { return offset_by_int(machine.left, stream, offset); }
FieldType right_offset_i(Stream stream, std::int16_t offset) { return offset_by_int(machine.right, stream, offset); }
void left_offset_f(Stream stream, double offset) { offset_by_real(machine.left, stream, offset); }
void right_offset_f(Stream stream, double offset) { offset_by_real(machine.right, stream, offset); }

// These four set only the kind and the stream, so an offset given earlier remains in the pointer.
void left_offset_round4(Stream stream) { relative(machine.left, stream, TimeValue::Kind::round_left); }
void right_offset_round4(Stream stream) { relative(machine.right, stream, TimeValue::Kind::round_left); }
void left_offset_round8(Stream stream) { relative(machine.left, stream, TimeValue::Kind::round_right); }
void right_offset_round8(Stream stream) { relative(machine.right, stream, TimeValue::Kind::round_right); }

void left_to_prev_sync(Stream stream) { to_sync(machine.left, stream, Direction::left); }
void right_to_prev_sync(Stream stream) { to_sync(machine.right, stream, Direction::left); }
void left_to_next_sync(Stream stream) { to_sync(machine.left, stream, Direction::right); }
void right_to_next_sync(Stream stream) { to_sync(machine.right, stream, Direction::right); }

void left_to_run_start(Stream stream) { to_run_edge(machine.left, stream, Direction::left); }
void right_to_run_start(Stream stream) { to_run_edge(machine.right, stream, Direction::left); }
void left_to_run_end(Stream stream) { to_run_edge(machine.left, stream, Direction::right); }
void right_to_run_end(Stream stream) { to_run_edge(machine.right, stream, Direction::right); }

bool test_left_to_prev_sync(Stream stream) { return test_to_sync(machine.left, stream, Direction::left); }
bool test_right_to_prev_sync(Stream stream) { return test_to_sync(machine.right, stream, Direction::left); }
bool test_left_to_next_sync(Stream stream) { return test_to_sync(machine.left, stream, Direction::right); }
bool test_right_to_next_sync(Stream stream) { return test_to_sync(machine.right, stream, Direction::right); }

bool test_left_to_run_start(Stream stream) {
  // The first direction settles a shared time, the second picks the end of the run. If marks 4 to
  // 6 share the left pointer's time, it is taken at 6 and then moves to the run's first mark.
  return test_to_run_edge(machine.left, Direction::right, stream, Direction::left);
}
bool test_right_to_run_start(Stream stream) {
  return test_to_run_edge(machine.right, Direction::left, stream, Direction::left);
}
bool test_left_to_run_end(Stream stream) {
  return test_to_run_edge(machine.left, Direction::right, stream, Direction::right);
}
bool test_right_to_run_end(Stream stream) {
  // For the right pointer inward is left, although the move itself goes right.
  return test_to_run_edge(machine.right, Direction::left, stream, Direction::right);
}

}  // namespace narrex
