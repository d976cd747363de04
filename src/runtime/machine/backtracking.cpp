#include "runtime/machine/backtracking.h"

#include <cstring>
#include <utility>

#include "runtime/error.h"
#include "runtime/machine/scanning.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "BACKTRACK";

void push_saved_cursor(const ScanCursor& cursor) {
  stack_push<CursorItem>(StackItemKind::saved_cursor).cursor = cursor;
}

void push_labelled(StackItemKind kind, Label label) { stack_push<LabelItem>(kind).label = label; }

// Back over the token behind the cursor, to the near end of the run before it.
void retreat(ScanCursor& cursor) {
  const Direction back = opposite(cursor.direction);
  cursor.mark = cursor.mark.neighbour(cursor.stream, back).run_edge(cursor.stream, back);
}

}  // namespace

void push_choice(Label label) { push_labelled(StackItemKind::choice_point, label); }

void push_choice_scan(Label label, const ScanCursor& cursor) {
  push_choice(label);
  push_saved_cursor(cursor);
}

void cut_push_choice(Label label) {
  machine.current_label = label;
  cut();
  push_choice(label);
  machine.trail = true;
}

void cut_push_choice_label(Label label) {
  cut();
  push_choice(label);
}

void cut() { stack_cut_to_mark(); }

void push_group() { stack_push(StackItemKind::group, sizeof(StackItem)); }

void open_group(Label label) {
  push_group();
  push_choice(label);
}

void open_group_scan(Label label, const ScanCursor& cursor) {
  push_group();
  push_choice_scan(label, cursor);
}

void push_nest() { stack_push(StackItemKind::nest, sizeof(StackItem)); }

void push_mark() {
  StackItem* const previous = stack_mark();
  MarkItem& mark = stack_push<MarkItem>(StackItemKind::mark);
  mark.previous = previous;
  stack_set_mark(reinterpret_cast<StackItem*>(&mark));
}

void pop_mark() {
  StackItem* const mark = stack_open_mark();
  if (!mark) return;
  stack_set_top(mark);
  stack_set_mark(item_as<MarkItem>(mark).previous);
  stack_pop();
}

void pop_item() {
  if (stack_top()->kind == StackItemKind::mark) stack_set_mark(item_as<MarkItem>(stack_top()).previous);
  stack_pop();
}

void push_retry(Label label, const ScanCursor& cursor) {
  push_labelled(StackItemKind::retry_point, label);
  push_saved_cursor(cursor);
}

void push_retreat(Label label, const ScanCursor& cursor, int tokens) {
  if (tokens <= 0) return;
  RetreatItem& item = stack_push<RetreatItem>(StackItemKind::retreat_point);
  item.label = label;
  item.tokens = tokens;
  item.cursor = cursor;
}

Label backtrack(ScanCursor& cursor, ContextStreams& context, int groups) {
  if (abort_test()) return kNoLabel;
  if (machine.pending_label != 0) return std::exchange(machine.pending_label, 0);
  while (true) {
    StackItem* const item = stack_top();
    switch (item->kind) {
      case StackItemKind::saved_cursor: cursor = item_as<CursorItem>(item).cursor; break;
      case StackItemKind::undo_record: {
        const UndoItem& undo = item_as<UndoItem>(item);
        std::memcpy(undo.address, &undo + 1, undo.length);
        break;
      }
      case StackItemKind::mark: stack_set_mark(item_as<MarkItem>(item).previous); break;
      case StackItemKind::group:
        if (groups > 0) --groups;
        break;
      case StackItemKind::nest: ++groups; break;
      case StackItemKind::choice_point:
        if (groups == 0) return item_as<LabelItem>(stack_pop()).label;
        break;
      case StackItemKind::retry_point:
        if (groups == 0 && vstep_sync(cursor, context)) return item_as<LabelItem>(stack_pop()).label;
        break;
      case StackItemKind::retreat_point: {
        if (groups > 0) break;
        const RetreatItem taken = item_as<RetreatItem>(stack_pop());
        cursor = taken.cursor;
        retreat(cursor);
        push_retreat(taken.label, cursor, taken.tokens - 1);
        return taken.label;
      }
      case StackItemKind::rule_frame: report_error(kTag, "VBS_FRM unexpected"); return kNoLabel;
      case StackItemKind::bottom:
      default: report_error(kTag, "Invalid tag on stack"); return kNoLabel;
    }
    stack_pop();
  }
}

void var_trail(ValueCell& cell) { stack_push_value(var_ref(cell)); }

}  // namespace narrex
