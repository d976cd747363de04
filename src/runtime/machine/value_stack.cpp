/*
 * Holds a comparison's operands in a small fixed array and compares them. A push copies the value
 * into the entry above machine.value_top, and a pop hands back a reference into the entry it
 * leaves. The relations pop two values, the latest first, and go through value_compare, which
 * leaves its outcome in machine.comparison for result_eq and result_ne. Comparing two variables
 * directly bypasses the array.
 */
#include "runtime/machine/value_stack.h"

#include "runtime/braid/time.h"
#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "MEM";

std::array<ValueSlot, kValueStackSize> entries;

// The second-pushed value is the first operand of the comparison, which the register gives from its side.
Comparison pop_and_compare() {
  const TypedRef second = value_stack_pop();
  const TypedRef first = value_stack_pop();
  return value_compare(second, first);
}

bool compare_with(ValueCell& cell, std::int16_t constant, bool (*relation)()) {
  push_var(cell);
  push_int(constant);
  return relation();
}

void push(const ValueSlot& slot) {
  ValueSlot copy = slot;
  value_stack_push(copy.ref());
}

}  // namespace

void value_stack_push(const TypedRef& value) {
  // The top is an index, below 0 when the stack is empty, so with five entries a push at 4 is
  // refused.
  if (machine.value_top + 1 >= kValueStackSize) {
    report_error(kTag, "Value stack overflow");
    rule_abort();
  }
  entries[static_cast<std::size_t>(++machine.value_top)].hold(value);
}

TypedRef value_stack_pop() {
  if (machine.value_top < 0) {
    report_error(kTag, "Value stack underflow");
    rule_abort();
  }
  return entries[static_cast<std::size_t>(machine.value_top--)].ref();
}

void push_var(ValueCell& cell) {
  // The push comes first: once the selection has ended, var_ref would give the whole token instead
  // of the field.
  value_stack_push(var_ref(cell));
  var_release(cell);
}

void push_enum(std::uint8_t index) { push(enum_slot(index)); }

void push_enum16(std::int16_t index) {
  ValueSlot slot = int_slot(index);
  slot.type = ValueType::enum16;
  push(slot);
}

void push_int(std::int16_t value) { push(int_slot(value)); }
void push_double(double value) { push(real_slot(value)); }

bool vpush_field(const ScanCursor& cursor, Stream stream, std::size_t field) {
  return vtest_field(cursor, [=](const std::byte* token) {
    ValueSlot slot;
    slot.hold(field_ref(stream, const_cast<std::byte*>(token), field));
    value_stack_push(slot.ref());
    return true;
  });
}

bool cmp_eq() { return pop_and_compare() == Comparison::equal; }
bool cmp_ne() { return pop_and_compare() != Comparison::equal; }
// Pushing 2 and then 3 compares 3 with 2, which gives greater, and so 2 < 3 holds.
bool cmp_lt() { return pop_and_compare() == Comparison::greater; }
bool cmp_le() { return pop_and_compare() != Comparison::less; }
bool cmp_gt() { return pop_and_compare() == Comparison::less; }
bool cmp_ge() { return pop_and_compare() != Comparison::greater; }
void cmp_pop() { pop_and_compare(); }

void pop_cmp_enum(std::uint8_t index) {
  ValueSlot constant = enum_slot(index);
  value_compare(value_stack_pop(), constant.ref());
}

bool var_eq_int(ValueCell& cell, std::int16_t constant) { return compare_with(cell, constant, cmp_eq); }
bool var_ne_int(ValueCell& cell, std::int16_t constant) { return compare_with(cell, constant, cmp_ne); }
bool var_lt_int(ValueCell& cell, std::int16_t constant) { return compare_with(cell, constant, cmp_lt); }
bool var_le_int(ValueCell& cell, std::int16_t constant) { return compare_with(cell, constant, cmp_le); }
bool var_gt_int(ValueCell& cell, std::int16_t constant) { return compare_with(cell, constant, cmp_gt); }
bool var_ge_int(ValueCell& cell, std::int16_t constant) { return compare_with(cell, constant, cmp_ge); }

void cmp_vars(ValueCell& a, ValueCell& b) {
  // The first variable sets the type: a real 2.7 differs from an integer 2, though pushing them in
  // that order would find them equal.
  value_compare(var_ref(a), var_ref(b));
  var_release(a);
  var_release(b);
}

bool var_eq_var(ValueCell& a, ValueCell& b) {
  cmp_vars(a, b);
  return result_eq();
}

bool var_ne_var(ValueCell& a, ValueCell& b) {
  cmp_vars(a, b);
  return result_ne();
}

bool vcmp_span() {
  const std::optional<bool> same = vcomp_pta(machine.left, machine.right);
  // Without a result the register keeps an earlier outcome, so the return value has to be tested
  // first.
  if (same) machine.comparison = *same ? Comparison::equal : Comparison::greater;
  return same.has_value();
}

}  // namespace narrex
