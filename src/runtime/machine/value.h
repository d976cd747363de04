// Values whose type is known only at run time: those of rule variables, of fields chosen by their index, and of the
// value stack. A typed reference says where such a value lies and what type it has. Assignment, comparison and
// arithmetic go by the type of their first operand. Where the type is known, rules use int, double, Mark and the
// token structs.
#pragma once

#include <array>

#include "runtime/machine/registers.h"
#include "runtime/machine/value_cell.h"

namespace narrex {

// The types of fields, with an enumeration of two bytes that no field has, and a pointer to a mark. A whole token
// has the number of its stream as its type.
enum class ValueType : std::int16_t { pointer = -5, real = -4, integer = -3, enum16 = -2, enumerated = -1 };

constexpr ValueType token_type(Stream stream) { return static_cast<ValueType>(index_of(stream)); }
constexpr bool is_token_type(ValueType type) { return static_cast<std::int16_t>(type) >= 0; }
ValueType field_type(Stream stream, std::size_t field);

struct TypedRef {
  ValueType type = ValueType::integer;
  bool name_valued = false;  // a name field, which can be undefined
  void* data = nullptr;      // the value: a Mark, a double, an int16, one byte, a token's data; of a field, its token's
  Stream stream = Stream::inp;         // of a field: its token's stream
  int field = ValueCell::kWholeToken;  // the field of the token at `data`, or the value at `data` itself
};

// What a variable holds: its payload, or the field of its token that it has selected, or its whole token.
TypedRef var_ref(ValueCell& cell);

// The same for a field that a token variable has not selected, and for a field of the data of any token.
TypedRef field_ref(ValueCell& variable, int field);
TypedRef field_ref(Stream stream, std::byte* data, std::size_t field);

// Ends the selection of a field.
inline ValueCell& var_release(ValueCell& cell) {
  cell.field = ValueCell::kWholeToken;
  return cell;
}

// The value of a number or an enumerated index, and 0 for a pointer or a whole token.
double value_number(const TypedRef& ref);

// The destination keeps its type: a real is truncated into an integer, and what is undefined stays so. An
// enumerated value takes the low byte, or two, of whatever is assigned. Pointers and whole tokens take only their
// own kind, a token only of its own stream; a field takes no index that it has no name for.
void value_assign(const TypedRef& dest, const TypedRef& src);

// Sets the comparison register, and returns it: `b` is taken in the type of `a`, so the integer 2 equals the real
// 2.7. Pointers are equal or not, and so are tokens of two streams; tokens of one stream go by token_order.
Comparison value_compare(const TypedRef& a, const TypedRef& b);

// A new token of the stream named by the value, in the type of the stream's name, with what the name implies; an
// index that the stream has no name for gives a GAP. A whole token is copied as it is.
Token token_named_by(Stream stream, const TypedRef& value);

// The value as an integer variable would take it.
std::int16_t value_as_int(const TypedRef& value);

// Whether a name-valued value holds the undefined value of its type, or a whole token is a GAP (vtoken_is_gap).
bool value_is_undefined(const TypedRef& ref);

// Whether a token variable's token is a GAP; false for the other kinds.
bool tokvar_name_undef(const ValueCell& variable);

// The result goes to `a` and has its type. Two integers wrap at 16 bits, and what else is put into an integer is
// truncated and saturates. An undefined operand is reported, but used; a zero divisor is reported, and changes
// nothing. Enumerated values, pointers and tokens take no part.
void value_add(const TypedRef& a, const TypedRef& b);
void value_sub(const TypedRef& a, const TypedRef& b);
void value_mul(const TypedRef& a, const TypedRef& b);
void value_div(const TypedRef& a, const TypedRef& b);
void value_negate(const TypedRef& ref);
bool value_is_negative(const TypedRef& ref);

// The reports of the value routines; an operation is named by its word, "addition" say.
void value_gap_error(std::string_view operation);
void value_div_zero_error();
void out_of_memory_error();

// A value that is its own storage: a constant, or an entry of the value stack. Whole tokens and marks are kept
// beside the bytes of the numbers.
struct ValueSlot {
  ValueType type = ValueType::integer;
  alignas(double) std::array<std::byte, sizeof(double)> bytes{};
  Mark pointer;
  Token token{Stream::inp};

  // Holds a copy of the value, without its name-valued flag.
  void hold(const TypedRef& ref);
  TypedRef ref();
};

ValueSlot int_slot(std::int16_t value);
ValueSlot real_slot(double value);
ValueSlot enum_slot(std::uint8_t index);

// A number in a slot of that type: a real, an integer, or an index of either width.
ValueSlot slot_of(ValueType type, double number);

}  // namespace narrex
