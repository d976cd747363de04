// Numbers whose type is known only at run time, as that of a field chosen by its index is. Where the type is known,
// rules use int, double, Mark and the token structs.
#pragma once

#include <compare>

#include "data/schema.h"

namespace narrex {

struct Value {
  FieldType type;
  double number;             // of an enumerated value, its index
  bool name_valued = false;  // whether it can be undefined
};

constexpr Value int_value(std::int16_t number) { return {FieldType::integer, static_cast<double>(number)}; }
constexpr Value real_value(double number) { return {FieldType::real, number}; }
Value value_of(const Token& token, std::size_t field);

bool value_is_undefined(Value value);

// The target keeps its type: a real is truncated into an integer, and what is undefined stays so. Numbers and
// enumerated values do not mix, and a field takes no index that it has no name for.
void value_assign(Value& target, Value source);
void value_assign(Token& token, std::size_t field, Value source);

// `b` is taken in the type of `a`, so the integer 2 equals the real 2.7.
std::partial_ordering value_compare(Value a, Value b);

// The result goes to `a` and has its type. Two integers wrap at 16 bits. An undefined operand is reported, but used;
// a zero divisor is reported, and changes nothing.
void value_add(Value& a, Value b);
void value_sub(Value& a, Value b);
void value_mul(Value& a, Value b);
void value_div(Value& a, Value b);
void value_negate(Value& value);
bool value_is_negative(Value value);

// For a rule that finds it cannot go on for want of memory.
void out_of_memory_error();

// A counted loop: whether the counter has yet to pass the limit, in the direction of the step.
bool for_test_step(Value counter, Value limit, Value step);

// The same after one more step. A counter that wraps has passed any limit.
bool for_step(Value& counter, Value limit, Value step);

}  // namespace narrex
