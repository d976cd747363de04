/*
 * Holds the engine's registers and its run-time stack, one block in which items grow from high
 * addresses to low. stack_init has to run before any push, since it sets the top and lays down the
 * bottom item that ends pops and walks. Values are saved as undo records, which carry their own
 * length so that the size of an item can be worked out again later.
 */
#include "runtime/machine/stack.h"

#include <cstring>
#include <new>

#include "runtime/error.h"

namespace narrex {

Machine machine;
RunTimeStack run_time_stack;

namespace {

// Dynamic initialisation follows the order of definition within a file, so this runs after the
// stack object above exists; the variable serves only that call.
[[maybe_unused]] const bool stack_ready = stack_init(kStackSize);

}  // namespace

bool stack_init(std::size_t size) {
  RunTimeStack& stack = run_time_stack;
  delete[] stack.block;
  stack.block = new (std::nothrow) std::byte[size];
  // If the allocation failed, top and block are both null, which leaves zero free bytes.
  stack.top = stack.block;
  if (!stack.block) return stack_error(4);
  stack.size = size;
  // The top starts on a multiple of the alignment, so a size of 100 uses 96 bytes. As pushes round
  // their sizes too, every item stays aligned.
  stack.top = stack.block + size / kStackAlignment * kStackAlignment;
  stack.bottom = stack_push(StackItemKind::bottom, sizeof(StackItem));
  stack.mark = stack.frame_item = stack.bottom;
  return true;
}

bool stack_reinit() { return stack_init(run_time_stack.size); }

namespace {

std::size_t field_width(const FieldDesc& field) {
  switch (field.storage) {
    case FieldDesc::Storage::int16: return sizeof(std::int16_t);
    case FieldDesc::Storage::real: return sizeof(double);
    default: return 1;
  }
}

std::size_t value_width(ValueType type) {
  switch (type) {
    case ValueType::pointer: return sizeof(Mark);
    case ValueType::real: return sizeof(double);
    case ValueType::integer:
    case ValueType::enum16: return sizeof(std::int16_t);
    case ValueType::enumerated: return 1;
  }
  // The remaining types are streams under the same number, and their value is a whole token.
  return token_size(static_cast<Stream>(type));
}

}  // namespace

StackItem* stack_pop_refused(StackItem* item) {
  stack_error(item->kind == StackItemKind::bottom ? 5 : 7);
  return item;
}

void stack_push_value(const TypedRef& value) {
  auto* const data = static_cast<std::byte*>(value.data);
  if (value.field == ValueCell::kWholeToken) {
    return stack_push_value({data, value_width(value.type)}, value.type);
  }
  const FieldDesc& field = stream_desc(value.stream).fields[static_cast<std::size_t>(value.field)];
  stack_push_value({data + field.offset, field_width(field)}, value.type);
}

void stack_push_value(std::span<std::byte> value, ValueType type) {
  UndoItem& undo = item_as<UndoItem>(stack_push(StackItemKind::undo_record, sizeof(UndoItem) + value.size()));
  undo.type = type;
  // The exact length, not the rounded one: stack_item_size rounds it again and arrives at the size
  // pushed here.
  undo.length = static_cast<std::uint32_t>(value.size());
  undo.address = value.data();
  std::memcpy(&undo + 1, value.data(), value.size());
}

StackItem* stack_iter_start() {
  run_time_stack.walk = run_time_stack.top;
  return stack_top();
}

StackItem* stack_iter_next() {
  std::byte*& walk = run_time_stack.walk;
  if (!walk) return nullptr;
  auto* const item = reinterpret_cast<StackItem*>(walk);
  // The bottom item and an unknown kind both give 0, which ends the walk for later calls too.
  const std::size_t size = item->kind == StackItemKind::bottom ? 0 : stack_item_size(item);
  walk = size == 0 ? nullptr : walk + size;
  return reinterpret_cast<StackItem*>(walk);
}

bool stack_error(int code) {
  constexpr std::string_view kTag = "STACK";
  switch (code) {
    case 4: return report_error(kTag, "Braid stack cannot be initialized");
    case 5: return report_error(kTag, "Braid stack Underflow");
    case 6: return report_error(kTag, "Braid stack Overflow");
    case 7: return report_error(kTag, "Braid stack unknown object");
    default: return report_error(kTag, "Braid stack unknown error ", code);
  }
}

StackItem* stack_push_near_end(StackItemKind kind, std::size_t size) {
  RunTimeStack& stack = run_time_stack;
  // The size arrives already rounded. With 2000 bytes free, a push of 976 would leave 1024, one
  // below the margin: it is reported but still made. Only a size above the free bytes unwinds,
  // before top could drop below the block.
  if (size > stack_free_bytes()) {
    stack_error(6);
    rule_abort();
  }
  stack.top -= size;
  stack_error(6);
  StackItem* const item = stack_top();
  item->kind = kind;
  return item;
}

}  // namespace narrex
