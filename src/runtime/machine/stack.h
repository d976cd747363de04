// The run-time stack, on which a search through alternatives keeps what it has yet to try: choice points, saved scan
// cursors, undo records, retry points, group and nesting markers, marks and the frames of the running rules. It is one
// block, filled from its end toward its start; backtracking restores the scan cursor and trailed variables from it,
// and never undoes a change to the braid.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/machine/registers.h"
#include "runtime/machine/value.h"

namespace narrex {

inline constexpr std::size_t kStackSize = 64000;   // bytes
inline constexpr std::size_t kStackMargin = 1025;  // fewer free bytes than this after a push are an overflow

enum class StackItemKind : std::uint8_t {
  choice_point,  // an alternative: backtracking resumes at its label
  saved_cursor,  // backtracking puts the scan cursor back as it was
  undo_record,   // backtracking writes a variable's old bytes back
  retry_point,   // of a generator: backtracking moves the cursor to the adjacent mark and resumes at the label
  group,
  mark,
  nest,
  rule_frame,
  bottom,
  retreat_point,  // of a pattern element that took as many tokens as it could: it gives them back one by one
};

// Every item begins with its kind; the fields of its kind follow.
struct StackItem {
  StackItemKind kind;
};

struct FrameRecord;

// The items' fields. A choice point and a retry point are alike.
struct LabelItem {
  StackItemKind kind;
  Label label;
};
struct CursorItem {
  StackItemKind kind;
  ScanCursor cursor;
};
struct UndoItem {  // the old bytes follow
  StackItemKind kind;
  ValueType type;
  std::uint32_t length;
  std::byte* address;
};
struct MarkItem {
  StackItemKind kind;
  StackItem* previous;  // the stack mark before this one
};
struct FrameItem {  // the caller's context streams and their flags are kept with its registers
  StackItemKind kind;
  FrameRecord* record;
};
struct RetreatItem {
  StackItemKind kind;
  Label label;
  int tokens;  // still to give back
  ScanCursor cursor;
};

template <class Item>
Item& item_as(StackItem* item) {
  return *reinterpret_cast<Item*>(item);
}

inline constexpr std::size_t kStackAlignment = 8;  // of every item
static_assert(alignof(ScanCursor) <= kStackAlignment && alignof(UndoItem) <= kStackAlignment);

constexpr std::size_t stack_rounded(std::size_t size) {
  return (size + kStackAlignment - 1) / kStackAlignment * kStackAlignment;
}

// The bytes that an item takes; 0 for a kind that no item has.
inline std::size_t stack_item_size(StackItem* item) {
  switch (item->kind) {
    case StackItemKind::choice_point:
    case StackItemKind::retry_point: return stack_rounded(sizeof(LabelItem));
    case StackItemKind::saved_cursor: return stack_rounded(sizeof(CursorItem));
    case StackItemKind::undo_record: return stack_rounded(sizeof(UndoItem) + item_as<UndoItem>(item).length);
    case StackItemKind::mark: return stack_rounded(sizeof(MarkItem));
    case StackItemKind::rule_frame: return stack_rounded(sizeof(FrameItem));
    case StackItemKind::retreat_point: return stack_rounded(sizeof(RetreatItem));
    case StackItemKind::group:
    case StackItemKind::nest:
    case StackItemKind::bottom: return stack_rounded(sizeof(StackItem));
  }
  return 0;
}

// The stack's own state. It has its block from the start, so that rules may run before the run time's start-up.
struct RunTimeStack {
  std::byte* block = nullptr;
  std::size_t size = 0;
  std::byte* top = nullptr;  // the latest item
  StackItem* bottom = nullptr;
  StackItem* mark = nullptr;        // the innermost mark, or the bottom item when none is open
  StackItem* frame_item = nullptr;  // the innermost rule's frame, or the bottom item outside every rule
  std::byte* walk = nullptr;        // the second cursor
};
extern RunTimeStack run_time_stack;

// Takes the block and pushes the bottom item. False after "Braid stack cannot be initialized".
bool stack_init(std::size_t size);

// Gives the block back and takes a new one of the same size; only while no rule runs.
bool stack_reinit();

[[gnu::cold]] StackItem* stack_pop_refused(StackItem* item);

// Drops the latest item and undoes nothing; returns it. The bottom item and an item of no known kind stay, reported.
inline StackItem* stack_pop() {
  auto* const item = reinterpret_cast<StackItem*>(run_time_stack.top);
  const std::size_t size = item->kind == StackItemKind::bottom ? 0 : stack_item_size(item);
  if (size == 0) [[unlikely]]
    return stack_pop_refused(item);
  run_time_stack.top += size;
  return item;
}

inline void stack_set_mark(StackItem* item) { run_time_stack.mark = item; }
inline StackItem* stack_mark() { return run_time_stack.mark; }

inline StackItem* stack_top() { return reinterpret_cast<StackItem*>(run_time_stack.top); }
inline void stack_set_top(StackItem* top) { run_time_stack.top = reinterpret_cast<std::byte*>(top); }
inline bool stack_at_bottom() { return stack_top() == run_time_stack.bottom; }

// The stack ends with the frame's item.
inline StackItem* stack_reset_to_frame(StackItem* item) {
  stack_set_top(item);
  return item;
}

// The innermost mark, while it is on the stack and younger than the running rule's frame; else null. A mark of the
// rule's caller is out of the rule's reach.
inline StackItem* stack_open_mark() {
  const RunTimeStack& stack = run_time_stack;
  const bool open = stack.mark != stack.bottom && stack.mark < stack.frame_item && stack.mark >= stack_top() &&
                    stack.mark->kind == StackItemKind::mark;
  return open ? stack.mark : nullptr;
}

// Drops what has been pushed since the innermost open mark or the rule's frame, which stays.
inline void stack_cut_to_mark() {
  StackItem* const mark = stack_open_mark();
  stack_set_top(mark ? mark : run_time_stack.frame_item);
}

// An undo record of the value as it is now: of the bytes of a field, or of the whole value.
void stack_push_value(const TypedRef& value);
void stack_push_value(std::span<std::byte> value, ValueType type);

// A second cursor, which walks the items from the latest down to the bottom item, and then gives null.
StackItem* stack_iter_start();
StackItem* stack_iter_next();

// Reports under "STACK" and returns false.
bool stack_error(int code);

inline StackItem* stack_frame_item() { return run_time_stack.frame_item; }
inline void stack_set_frame_item(StackItem* item) { run_time_stack.frame_item = item; }

// The bytes that are still free below the latest item.
inline std::size_t stack_free_bytes() { return static_cast<std::size_t>(run_time_stack.top - run_time_stack.block); }

[[gnu::cold]] StackItem* stack_push_near_end(StackItemKind kind, std::size_t size);

// Room for one item of the kind, with the fields still to be written. A push that leaves fewer free bytes than the
// margin reports an overflow, which raises the abort flag, and still takes place; one that finds no room at all
// unwinds the rule program.
inline StackItem* stack_push(StackItemKind kind, std::size_t size) {
  size = stack_rounded(size);
  if (stack_free_bytes() < size + kStackMargin) [[unlikely]]
    return stack_push_near_end(kind, size);
  run_time_stack.top -= size;
  StackItem* const item = stack_top();
  item->kind = kind;
  return item;
}

template <class Item>
Item& stack_push(StackItemKind kind) {
  return item_as<Item>(stack_push(kind, sizeof(Item)));
}

}  // namespace narrex
