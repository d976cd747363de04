// The value stack, on which a rule's comparison is evaluated, and the comparisons that rules make. Values are pushed
// in the order in which the rule names them, so a comparison's first operand is the one pushed first. A comparison
// holds (true) or not; each leaves the outcome in the comparison register too.
#pragma once

#include "runtime/machine/value.h"

namespace narrex {

inline constexpr int kValueStackSize = 5;  // a rule holds two values at a time

// A sixth value is reported and unwinds the rule program, and so is a pop from an empty stack.
void value_stack_push(const TypedRef& value);

// The value stays where it is until the next push.
TypedRef value_stack_pop();

// Pushes the variable's value, and ends its selection of a field.
void push_var(ValueCell& cell);
inline void push_var_2(ValueCell& cell) { push_var(cell); }

void push_enum(std::uint8_t index);
void push_enum16(std::int16_t index);
void push_int(std::int16_t value);
void push_double(double value);

// Pushes a field of the next token that the cursor would pass, past any marks; false when there is none. The cursor
// stays.
bool vpush_field(const ScanCursor& cursor, Stream stream, std::size_t field);
inline bool vpush_field(Stream stream, std::size_t field) { return vpush_field(machine.cursor, stream, field); }

// The first-pushed value against the second-pushed one.
bool cmp_eq();
bool cmp_ne();
bool cmp_lt();
bool cmp_le();
bool cmp_gt();
bool cmp_ge();
void cmp_pop();

// The popped value against an enumerated constant.
void pop_cmp_enum(std::uint8_t index);

// The variable against the constant.
bool var_eq_int(ValueCell& cell, std::int16_t constant);
bool var_ne_int(ValueCell& cell, std::int16_t constant);
bool var_lt_int(ValueCell& cell, std::int16_t constant);
bool var_le_int(ValueCell& cell, std::int16_t constant);
bool var_gt_int(ValueCell& cell, std::int16_t constant);
bool var_ge_int(ValueCell& cell, std::int16_t constant);

// Two variables, in the type of the first; both end their selections.
void cmp_vars(ValueCell& a, ValueCell& b);
bool var_eq_var(ValueCell& a, ValueCell& b);
bool var_ne_var(ValueCell& a, ValueCell& b);

// The outcome of the latest comparison.
inline bool result_eq() { return machine.comparison == Comparison::equal; }
inline bool result_ne() { return machine.comparison != Comparison::equal; }

// Whether the span pointers are the same point of time: the register says equal or greater; false when a base has
// no time.
bool vcmp_span();

// Whether the next token that the cursor would pass, past any marks, passes the test, which is given its data; false
// when there is none. The cursor stays.
template <class Test>
[[gnu::always_inline]] inline bool vtest_field(const ScanCursor& cursor, Test&& test) {
  SyncMark* const holder = vnext_token_mark(cursor);
  return holder && test(holder->token(cursor.stream));
}

// Whether a field of that token, as the stream's getter reads it, has the value.
inline bool vtest_field(const ScanCursor& cursor, Stream stream, std::size_t field, int value) {
  return vtest_field(cursor, [=](const std::byte* token) { return field_value(stream, token, field) == value; });
}
inline bool vtest_field(Stream stream, std::size_t field, std::uint8_t value) {
  return vtest_field(machine.cursor, stream, field, value);
}

}  // namespace narrex
