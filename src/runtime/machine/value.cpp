#include "runtime/machine/value.h"

#include <functional>

#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "MEM";

bool is_number(Value value) { return value.type != FieldType::enumerated; }

void report_gap(std::string_view operation, Value a, Value b) {
  if (value_is_undefined(a) || value_is_undefined(b)) report_error(kTag, operation, " with GAP token");
}

template <class Operation>
void calculate(Value& a, Value b, Operation operation) {
  if (!is_number(a) || !is_number(b)) return;
  const double result = operation(a.number, b.number);
  if (a.type == FieldType::real) {
    a.number = result;
  } else {
    a.number = b.type == FieldType::real ? to_int16(result) : static_cast<std::int16_t>(static_cast<int>(result));
  }
}

}  // namespace

Value value_of(const Token& token, std::size_t field) {
  const FieldDesc& desc = stream_desc(token.stream()).fields[field];
  return {desc.type, token.field(field), desc.name_valued};
}

bool value_is_undefined(Value value) { return value.name_valued && value.number == undefined_value(value.type); }

void value_assign(Value& target, Value source) {
  if (target.type == source.type) {
    target.number = source.number;
  } else if (is_number(target) && is_number(source)) {
    const double converted = target.type == FieldType::integer ? to_int16(source.number) : source.number;
    target.number = source.number == undefined_value(source.type) ? undefined_value(target.type) : converted;
  }
}

void value_assign(Token& token, std::size_t field, Value source) {
  Value value = value_of(token, field);
  value_assign(value, source);
  const auto names = static_cast<double>(stream_desc(token.stream()).fields[field].value_names.size());
  if (is_number(value) || (value.number >= 0 && value.number < names)) token.set_field(field, value.number);
}

std::partial_ordering value_compare(Value a, Value b) {
  if (a.number == undefined_value(a.type) && b.number == undefined_value(b.type) && is_number(a) && is_number(b)) {
    return std::partial_ordering::equivalent;
  }
  return a.number <=> (a.type != FieldType::real && b.type == FieldType::real ? to_int16(b.number) : b.number);
}

void value_add(Value& a, Value b) {
  report_gap("addition", a, b);
  calculate(a, b, std::plus());
}

void value_sub(Value& a, Value b) {
  report_gap("subtraction", a, b);
  calculate(a, b, std::minus());
}

void value_mul(Value& a, Value b) {
  report_gap("multiplication", a, b);
  calculate(a, b, std::multiplies());
}

void value_div(Value& a, Value b) {
  report_gap("division", a, b);
  if (is_number(b) && b.number == 0) {
    report_error(kTag, "Can't divide a float by zero");
  } else {
    calculate(a, b, std::divides());
  }
}

void value_negate(Value& value) {
  report_gap("negation", value, value);
  calculate(value, int_value(-1), std::multiplies());
}

bool value_is_negative(Value value) {
  report_gap("negative test", value, value);
  return value.number < 0;
}

void out_of_memory_error() { report_error(kTag, "Can not allocate enough memory to continue."); }

bool for_test_step(Value counter, Value limit, Value step) {
  const std::partial_ordering order = value_compare(counter, limit);
  return value_is_negative(step) ? order >= 0 : order <= 0;
}

bool for_step(Value& counter, Value limit, Value step) {
  const double before = counter.number;
  value_add(counter, step);
  return (counter.number - before) * step.number >= 0 && for_test_step(counter, limit, step);
}

}  // namespace narrex
