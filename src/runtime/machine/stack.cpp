#include "runtime/machine/stack.h"

#include <vector>

#include "runtime/error.h"

namespace narrex {
namespace {

struct StackItem {
  enum class Kind : std::uint8_t { choice_point, retry_point, retreat_point, undo_record };

  Kind kind;
  Label label;
  ScanCursor cursor;  // of an undo record, only the mark: the old value
  Mark* variable;
  int tokens;  // that a retreat point has yet to give back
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

RuleFrame::RuleFrame() : base_(stack.size()) {}

RuleFrame::~RuleFrame() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base_), stack.end()); }

void RuleFrame::push_choice_scan(Label label, const ScanCursor& cursor) {
  push({.kind = StackItem::Kind::choice_point, .label = label, .cursor = cursor});
}

void RuleFrame::push_retry(Label label, const ScanCursor& cursor) {
  push({.kind = StackItem::Kind::retry_point, .label = label, .cursor = cursor});
}

void RuleFrame::push_retreat(Label label, const ScanCursor& cursor, int tokens) {
  if (tokens > 0) push({.kind = StackItem::Kind::retreat_point, .label = label, .cursor = cursor, .tokens = tokens});
}

void RuleFrame::var_trail(Mark& variable) {
  push({.kind = StackItem::Kind::undo_record, .cursor = {.mark = variable}, .variable = &variable});
}

std::optional<Label> RuleFrame::backtrack(ScanCursor& cursor) {
  if (abort_test()) rule_abort();
  while (stack.size() > base_) {
    const StackItem item = stack.back();
    stack.pop_back();
    if (item.kind == StackItem::Kind::undo_record) {
      *item.variable = item.cursor.mark;
      continue;
    }
    cursor = item.cursor;
    if (item.kind == StackItem::Kind::retreat_point) {
      const Direction back = opposite(cursor.direction);
      cursor.mark = cursor.mark.neighbour(cursor.stream, back).run_edge(cursor.stream, back);
      push_retreat(item.label, cursor, item.tokens - 1);
      return item.label;
    }
    if (item.kind == StackItem::Kind::choice_point || vstep_sync(cursor)) return item.label;
  }
  return std::nullopt;
}

}  // namespace narrex
