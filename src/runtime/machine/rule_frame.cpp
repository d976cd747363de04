#include "runtime/machine/rule_frame.h"

#include <array>
#include <exception>

namespace narrex {
namespace {

bool parm_error() { return report_error("ERROR", "Internal error getting parm"); }

// A token's field as a parameter: its 16 bits, the undefined integer among them; a real field saturates.
double field_bits(double field) {
  return field >= INT16_MIN && field <= INT16_MAX ? static_cast<std::int16_t>(field) : to_int16(field);
}

constexpr std::string_view kPointerTag = "POINTER";

struct PointerStack {
  // A frame's own entry holds the base of the frame before it; a pointer's holds nothing.
  std::array<int, 999> previous_base;
  int count = 0;
  int base = 0;  // the first entry of the innermost frame after its own

  bool full() const { return count == static_cast<int>(previous_base.size()); }
} pointers;

bool overflow() { return report_error(kPointerTag, "ptr_stack overflow\n"); }

}  // namespace

bool ptr_stack_push(const ValueCell& /*cell*/) {
  if (pointers.full()) return overflow();
  ++pointers.count;
  return true;
}

bool ptr_stack_enter() {
  if (pointers.full()) return overflow();
  pointers.previous_base[static_cast<std::size_t>(pointers.count++)] = pointers.base;
  pointers.base = pointers.count;
  return true;
}

bool ptr_stack_leave() {
  if (pointers.base == 0) return report_error(kPointerTag, "ptr_stack underflow\n");
  pointers.count = pointers.base - 1;
  pointers.base = pointers.previous_base[static_cast<std::size_t>(pointers.count)];
  return true;
}

int ptr_stack_count() { return pointers.count; }

bool rule_enter(FrameRecord& record) {
  machine.pending_label = 0;
  if (!ptr_stack_enter()) return false;
  record.registers = machine;
  record.frame_item = stack_frame_item();
  record.top = stack_top();
  record.mark = stack_mark();
  FrameItem& item = stack_push<FrameItem>(StackItemKind::rule_frame);
  item.record = &record;
  machine.context = {};
  machine.variable_table = nullptr;  // until the procedure names its own
  stack_set_frame_item(reinterpret_cast<StackItem*>(&item));
  return true;
}

bool get_parm(ValueCell& local, ValueCell& caller, ValueCell::Tag wanted) {
  using Tag = ValueCell::Tag;
  local.tag = wanted;
  if (wanted == Tag::pointer) {
    local.pointer = caller.pointer;
    return ptr_stack_push(local);
  }
  if (wanted != Tag::real && wanted != Tag::integer) return parm_error();
  double number = 0;
  switch (caller.tag) {
    case Tag::real: number = caller.real; break;
    case Tag::integer: number = caller.integer; break;
    case Tag::token:
      number = field_bits(caller.token.field(
          caller.field == ValueCell::kWholeToken ? kNameField : static_cast<std::size_t>(caller.field)));
      caller.field = ValueCell::kWholeToken;
      break;
    case Tag::pointer: return parm_error();
  }
  if (wanted == Tag::real) {
    local.real = number;
  } else {
    local.integer = caller.tag == Tag::real ? to_int16(number) : static_cast<std::int16_t>(number);
  }
  return true;
}

bool ptr_var_init(ValueCell& cell) {
  cell.tag = ValueCell::Tag::pointer;
  cell.pointer = {};
  return ptr_stack_push(cell);
}

bool rule_exit(int /*code*/) {
  bool done = ptr_stack_leave();
  StackItem* const item = stack_reset_to_frame(stack_frame_item());
  if (item->kind != StackItemKind::rule_frame) return false;  // outside every procedure: no caller to go back to
  const FrameRecord& record = *item_as<FrameItem>(item).record;
  const Label pending = machine.pending_label;
  machine = record.registers;
  machine.pending_label = pending;
  stack_set_mark(record.mark);
  stack_set_frame_item(record.frame_item);
  stack_set_top(record.top);
  if (!abort_test()) return done;
  if (stack_at_bottom() || std::uncaught_exceptions() > 0) return false;  // an abort is passing through already
  rule_abort();
}

FrameRecord* find_rule_frame(const void* table) {
  for (StackItem* item = stack_frame_item(); item->kind == StackItemKind::rule_frame;) {
    const FrameRecord& record = *item_as<FrameItem>(item).record;
    if (record.registers.variable_table == table) {
      return record.frame_item->kind == StackItemKind::rule_frame ? item_as<FrameItem>(record.frame_item).record
                                                                  : nullptr;
    }
    item = record.frame_item;
  }
  return nullptr;
}

}  // namespace narrex
