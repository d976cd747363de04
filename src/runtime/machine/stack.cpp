#include "runtime/machine/stack.h"

#include <algorithm>
#include <vector>

#include "runtime/error.h"
#include "runtime/machine/registers.h"
#include "runtime/machine/value_cell.h"

namespace narrex {

Machine machine;

namespace {

using Kind = StackItemKind;

struct StackItem {
  Kind kind;
  Label label;
  int count;  // the tokens that a retreat point has yet to give back; the bytes of an undo record
  std::byte* variable;
  union {
    ScanCursor cursor;
    std::array<std::byte, kMaxTrailedSize> old_value{};
  };
};

std::vector<StackItem> stack;

void push(const StackItem& item) {
  if (stack.size() == kStackLimit) {
    report_error("STACK", "Braid stack Overflow");
    rule_abort();
  }
  stack.push_back(item);
}

}  // namespace

std::optional<StackEntry> stack_iter_start(StackWalk& walk) {
  walk.below = stack.size();
  return stack_iter_next(walk);
}

std::optional<StackEntry> stack_iter_next(StackWalk& walk) {
  if (walk.below == 0) return std::nullopt;
  const StackItem& item = stack[--walk.below];
  return StackEntry{.kind = item.kind, .label = item.label};
}

void stack_reinit() { std::vector<StackItem>().swap(stack); }

RuleFrame::RuleFrame() : base_(stack.size()) {}

RuleFrame::~RuleFrame() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base_), stack.end()); }

void RuleFrame::push_choice(Label label) { push({.kind = Kind::choice_point, .label = label}); }

void RuleFrame::push_choice_scan(Label label, const ScanCursor& cursor) {
  push({.kind = Kind::scan_point, .label = label, .cursor = cursor});
}

void RuleFrame::push_retry(Label label, const ScanCursor& cursor) {
  push({.kind = Kind::retry_point, .label = label, .cursor = cursor});
}

void RuleFrame::push_retreat(Label label, const ScanCursor& cursor, int tokens) {
  if (tokens > 0) push({.kind = Kind::retreat_point, .label = label, .count = tokens, .cursor = cursor});
}

void RuleFrame::push_undo(std::span<std::byte> variable) {
  push({.kind = Kind::undo_record, .count = static_cast<int>(variable.size()), .variable = variable.data()});
  std::ranges::copy(variable, stack.back().old_value.begin());
}

void RuleFrame::push_group() { push({.kind = Kind::group}); }
void RuleFrame::push_nest() { push({.kind = Kind::nest}); }
void RuleFrame::push_mark() { push({.kind = Kind::mark}); }

void RuleFrame::cut() {
  while (stack.size() > base_ && stack.back().kind != Kind::mark) stack.pop_back();
}

void RuleFrame::pop_item() {
  if (stack.size() > base_) return stack.pop_back();
  report_error("STACK", "Braid stack Underflow");
}

std::optional<Label> RuleFrame::backtrack(ScanCursor& cursor, ContextStreams& context, int groups) {
  if (abort_test()) rule_abort();
  while (stack.size() > base_) {
    const StackItem item = stack.back();
    stack.pop_back();
    switch (item.kind) {
      case Kind::choice_point:
        if (groups == 0) return item.label;
        break;
      case Kind::scan_point:
        cursor = item.cursor;
        if (groups == 0) return item.label;
        break;
      case Kind::retry_point:
        cursor = item.cursor;
        if (groups == 0 && vscan_step(cursor, context, false, true)) return item.label;
        break;
      case Kind::retreat_point: {
        if (groups > 0) break;
        cursor = item.cursor;
        const Direction back = opposite(cursor.direction);
        cursor.mark = cursor.mark.neighbour(cursor.stream, back).run_edge(cursor.stream, back);
        push_retreat(item.label, cursor, item.count - 1);
        return item.label;
      }
      case Kind::undo_record: std::copy_n(item.old_value.begin(), item.count, item.variable); break;
      case Kind::group: groups = std::max(groups - 1, 0); break;
      case Kind::nest: ++groups; break;
      case Kind::mark: break;
    }
  }
  return std::nullopt;
}

}  // namespace narrex
