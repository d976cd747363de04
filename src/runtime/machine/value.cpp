#include "runtime/machine/value.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "MEM";
constexpr double kUndefinedReal = std::numeric_limits<double>::min();

// A value's bytes as it lies in memory, low byte first, and zeros beyond its width. Assigning to or comparing an
// enumerated value takes the first one or two of them, whatever the type.
using Image = std::array<std::byte, sizeof(double)>;

bool is_field(const TypedRef& ref) { return ref.field != ValueCell::kWholeToken; }
bool is_number(const TypedRef& ref) { return ref.type == ValueType::real || ref.type == ValueType::integer; }
std::byte* bytes_of(const TypedRef& ref) { return static_cast<std::byte*>(ref.data); }
Stream stream_of(ValueType type) { return static_cast<Stream>(type); }

const FieldDesc& desc_of(const TypedRef& field) {
  return stream_desc(field.stream).fields[static_cast<std::size_t>(field.field)];
}

template <class T>
T load(const void* place) {
  T value;
  std::memcpy(&value, place, sizeof value);
  return value;
}

template <class T>
void store(void* place, T value) {
  std::memcpy(place, &value, sizeof value);
}

std::size_t width(ValueType type) {
  switch (type) {
    case ValueType::real: return sizeof(double);
    case ValueType::integer:
    case ValueType::enum16: return sizeof(std::int16_t);
    case ValueType::enumerated: return sizeof(std::uint8_t);
    default: return 0;
  }
}

Image image(const TypedRef& ref) {
  Image bytes{};
  if (is_field(ref)) {
    const double value = field_value(ref.stream, bytes_of(ref), static_cast<std::size_t>(ref.field));
    if (ref.type == ValueType::real) {
      store(bytes.data(), value);
    } else if (ref.type == ValueType::integer) {
      store(bytes.data(), static_cast<std::int16_t>(value));
    } else {
      store(bytes.data(), static_cast<std::uint8_t>(value));
    }
  } else if (is_token_type(ref.type)) {
    std::memcpy(bytes.data(), ref.data, std::min(bytes.size(), token_size(stream_of(ref.type))));
  } else {
    std::memcpy(bytes.data(), ref.data, width(ref.type));
  }
  return bytes;
}

// Of an integer or a real, which the value must be able to hold.
void store_number(const TypedRef& ref, double value) {
  if (is_field(ref)) return set_field_value(ref.stream, bytes_of(ref), static_cast<std::size_t>(ref.field), value);
  if (ref.type == ValueType::real) return store(ref.data, value);
  store(ref.data, static_cast<std::int16_t>(value));
}

void store_index(const TypedRef& ref, const Image& source) {
  if (!is_field(ref)) return static_cast<void>(std::memcpy(ref.data, source.data(), width(ref.type)));
  const int index =
      ref.type == ValueType::enum16 ? load<std::int16_t>(source.data()) : load<std::uint8_t>(source.data());
  const FieldDesc& desc = desc_of(ref);
  if (desc.type != FieldType::enumerated) return;
  if (index >= 0 && static_cast<std::size_t>(index) < desc.value_names.size()) {
    set_field_value(ref.stream, bytes_of(ref), static_cast<std::size_t>(ref.field), index);
  }
}

Comparison three_way(double a, double b) {
  if (a < b) return Comparison::less;
  return a > b ? Comparison::greater : Comparison::equal;
}

Comparison compare(const TypedRef& a, const TypedRef& b) {
  switch (a.type) {
    case ValueType::pointer: {
      if (b.type != ValueType::pointer) return Comparison::greater;
      const Mark& x = *static_cast<const Mark*>(a.data);
      const Mark& y = *static_cast<const Mark*>(b.data);
      return x == y && x.dangling() == y.dangling() ? Comparison::equal : Comparison::greater;
    }
    case ValueType::real:
    case ValueType::integer: {
      if (b.type == ValueType::pointer || is_token_type(b.type)) return Comparison::greater;
      const double x = value_number(a);
      const double y = value_number(b);
      const bool mixed = a.type != b.type && is_number(b);
      if (mixed && (a.type == ValueType::real ? x == kUndefinedReal && y == kUndefinedInt
                                              : x == kUndefinedInt && y == kUndefinedReal)) {
        return Comparison::equal;
      }
      return three_way(x, a.type == ValueType::integer && b.type == ValueType::real ? std::trunc(y) : y);
    }
    case ValueType::enum16: return three_way(load<std::int16_t>(image(a).data()), load<std::int16_t>(image(b).data()));
    case ValueType::enumerated:
      return three_way(load<std::uint8_t>(image(a).data()), load<std::uint8_t>(image(b).data()));
  }
  if (b.type != a.type) return Comparison::greater;
  // Field by field rather than byte by byte: a token's data has bytes between its fields, which no field holds.
  return three_way(token_order(stream_of(a.type), bytes_of(a), bytes_of(b)), 0);
}

template <class Operation>
void calculate(const TypedRef& a, const TypedRef& b, std::string_view word, Operation operation) {
  if (value_is_undefined(a) || value_is_undefined(b)) value_gap_error(word);
  if (!is_number(a) || !is_number(b)) return;
  const double result = operation(value_number(a), value_number(b));
  if (a.type == ValueType::real) return store_number(a, result);
  if (b.type == ValueType::real) return store_number(a, to_int16(result));
  store_number(a, static_cast<std::int16_t>(static_cast<int>(result)));
}

}  // namespace

ValueType field_type(Stream stream, std::size_t field) {
  switch (stream_desc(stream).fields[field].type) {
    case FieldType::enumerated: return ValueType::enumerated;
    case FieldType::integer: return ValueType::integer;
    case FieldType::real: break;
  }
  return ValueType::real;
}

TypedRef var_ref(ValueCell& cell) {
  switch (cell.tag) {
    case ValueCell::Tag::pointer: return {ValueType::pointer, false, &cell.pointer};
    case ValueCell::Tag::real: return {ValueType::real, false, &cell.real};
    case ValueCell::Tag::integer: return {ValueType::integer, false, &cell.integer};
    case ValueCell::Tag::token: return field_ref(cell, cell.field);
  }
  report_error("LOC", "Error in getting var type");
  return {ValueType::integer, false, &cell.integer};
}

TypedRef field_ref(ValueCell& variable, int field) {
  if (variable.tag != ValueCell::Tag::token) return var_ref(variable);
  const Stream stream = variable.token.stream();
  if (field == ValueCell::kWholeToken) return {token_type(stream), false, variable.token.bytes().data(), stream};
  return field_ref(stream, variable.token.bytes().data(), static_cast<std::size_t>(field));
}

TypedRef field_ref(Stream stream, std::byte* data, std::size_t field) {
  return {field_type(stream, field), stream_desc(stream).fields[field].name_valued, data, stream,
          static_cast<int>(field)};
}

double value_number(const TypedRef& ref) {
  if (is_field(ref)) return field_value(ref.stream, bytes_of(ref), static_cast<std::size_t>(ref.field));
  switch (ref.type) {
    case ValueType::real: return load<double>(ref.data);
    case ValueType::integer:
    case ValueType::enum16: return load<std::int16_t>(ref.data);
    case ValueType::enumerated: return load<std::uint8_t>(ref.data);
    default: return 0;
  }
}

void value_assign(const TypedRef& dest, const TypedRef& src) {
  switch (dest.type) {
    case ValueType::pointer:
      if (src.type == ValueType::pointer) *static_cast<Mark*>(dest.data) = *static_cast<const Mark*>(src.data);
      return;
    case ValueType::real:
      if (src.type == ValueType::real) return store_number(dest, value_number(src));
      if (src.type == ValueType::integer) {
        const double number = value_number(src);
        store_number(dest, number == kUndefinedInt ? kUndefinedReal : number);
      }
      return;
    case ValueType::integer:
      if (src.type == ValueType::integer) return store_number(dest, value_number(src));
      if (src.type == ValueType::real) {
        const double number = value_number(src);
        store_number(dest, number == kUndefinedReal ? kUndefinedInt : to_int16(number));
      }
      return;
    case ValueType::enum16:
    case ValueType::enumerated: return store_index(dest, image(src));
  }
  if (src.type == dest.type) std::memcpy(dest.data, src.data, token_size(stream_of(dest.type)));
}

Token token_named_by(Stream stream, const TypedRef& value) {
  Token token(stream);
  if (is_token_type(value.type)) {
    std::memcpy(token.bytes().data(), value.data, std::min(token.bytes().size(), token_size(stream_of(value.type))));
    return token;
  }
  value_assign(field_ref(stream, token.bytes().data(), kNameField), value);
  return vinit_token_by_name(stream, token.field(kNameField));
}

std::int16_t value_as_int(const TypedRef& value) {
  std::int16_t number = 0;
  value_assign({ValueType::integer, false, &number}, value);
  return number;
}

Comparison value_compare(const TypedRef& a, const TypedRef& b) { return machine.comparison = compare(a, b); }

bool value_is_undefined(const TypedRef& ref) {
  if (is_token_type(ref.type)) return vtoken_is_gap(stream_of(ref.type), bytes_of(ref));
  if (!ref.name_valued) return false;
  switch (ref.type) {
    case ValueType::real: return value_number(ref) == kUndefinedReal;
    case ValueType::integer: return value_number(ref) == kUndefinedInt;
    case ValueType::enum16:
    case ValueType::enumerated: return value_number(ref) == 0;
    default: return false;
  }
}

bool tokvar_name_undef(const ValueCell& variable) {
  return variable.tag == ValueCell::Tag::token && vtoken_is_gap(variable.token.stream(), variable.token.bytes().data());
}

void value_add(const TypedRef& a, const TypedRef& b) { calculate(a, b, "addition", std::plus()); }
void value_sub(const TypedRef& a, const TypedRef& b) { calculate(a, b, "subtraction", std::minus()); }
void value_mul(const TypedRef& a, const TypedRef& b) { calculate(a, b, "multiplication", std::multiplies()); }

void value_div(const TypedRef& a, const TypedRef& b) {
  if (is_number(b) && value_number(b) == 0) {
    if (value_is_undefined(a)) value_gap_error("division");
    return value_div_zero_error();
  }
  calculate(a, b, "division", [](double x, double y) { return x / y; });
}

void value_negate(const TypedRef& ref) {
  if (value_is_undefined(ref)) value_gap_error("negation");
  if (ref.type == ValueType::real) store_number(ref, -value_number(ref));
  if (ref.type == ValueType::integer)
    store_number(ref, static_cast<std::int16_t>(-static_cast<int>(value_number(ref))));
}

bool value_is_negative(const TypedRef& ref) {
  if (value_is_undefined(ref)) value_gap_error("negative test");
  return is_number(ref) && value_number(ref) < 0;
}

void value_gap_error(std::string_view operation) { report_error(kTag, operation, " with GAP token"); }

void value_div_zero_error() { report_error(kTag, "Can't divide a float by zero"); }

void out_of_memory_error() { report_error(kTag, "Can not allocate enough memory to continue."); }

void ValueSlot::hold(const TypedRef& ref) {
  type = ref.type;
  if (type == ValueType::pointer) {
    pointer = *static_cast<const Mark*>(ref.data);
  } else if (is_token_type(type)) {
    token = Token(stream_of(type));
    std::memcpy(token.bytes().data(), ref.data, token.bytes().size());
  } else {
    bytes = image(ref);
  }
}

TypedRef ValueSlot::ref() {
  if (type == ValueType::pointer) return {type, false, &pointer};
  if (is_token_type(type)) return {type, false, token.bytes().data(), token.stream()};
  return {type, false, bytes.data()};
}

ValueSlot int_slot(std::int16_t value) {
  ValueSlot slot{.type = ValueType::integer};
  store(slot.bytes.data(), value);
  return slot;
}

ValueSlot real_slot(double value) {
  ValueSlot slot{.type = ValueType::real};
  store(slot.bytes.data(), value);
  return slot;
}

ValueSlot enum_slot(std::uint8_t index) {
  ValueSlot slot{.type = ValueType::enumerated};
  store(slot.bytes.data(), index);
  return slot;
}

ValueSlot slot_of(ValueType type, double number) {
  switch (type) {
    case ValueType::enumerated: return enum_slot(static_cast<std::uint8_t>(number));
    case ValueType::real: return real_slot(number);
    case ValueType::enum16: {
      ValueSlot slot = int_slot(static_cast<std::int16_t>(number));
      slot.type = ValueType::enum16;
      return slot;
    }
    default: return int_slot(static_cast<std::int16_t>(number));
  }
}

}  // namespace narrex
