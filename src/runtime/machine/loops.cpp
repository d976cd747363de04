#include "runtime/machine/loops.h"

#include "runtime/machine/backtracking.h"
#include "runtime/machine/scanning.h"
#include "runtime/machine/span_pointers.h"
#include "runtime/machine/value_stack.h"
#include "runtime/machine/variables.h"

namespace narrex {
namespace {

// Where each round of a loop over marks lands.
enum class Round : std::uint8_t {
  mark,   // on the next mark
  run,    // on the far end of the run beyond the next token
  token,  // directly beyond the next token
};

void set_loop_labels(Label exit, Label second) {
  machine.current_label = exit;
  machine.second_label = second;
}

// The cursor of a round: on the variable's mark, heading along the stream, its first step free. The stream's flag
// lets the steps pass marks with its mark bit.
bool set_up(Label exit, Label second, Stream stream, ValueCell& pointer, Direction direction, ScanCursor& cursor) {
  set_loop_labels(exit, second);
  machine.trail = false;
  set_left(pointer);
  if (!vscan_start(cursor, machine.left, stream, direction, true)) return false;
  machine.context.flags |= stream;
  return true;
}

// The cursor to the mark of the next round; false when the loop is over. The steps of a loop pass every mark, fence
// or none; the loop is over where they come to `bound`. A walk to the end of a run that does not end there ends
// before a token.
template <Round round>
bool go_round(ScanCursor& cursor, Mark bound) {
  ContextStreams& context = machine.context;
  SyncMark* const stop = bound.node();
  const auto stands_on_bound = [&] { return stop && cursor.mark.node() == stop; };
  if constexpr (round != Round::mark) {
    if (!vscan_run_to(cursor, context, bound, false) || stands_on_bound()) return false;
  }
  if (!vscan_step(cursor, context, true, false) || stands_on_bound()) return false;
  if constexpr (round == Round::run) return vscan_run_to(cursor, context, bound, false) && !stands_on_bound();
  return true;
}

template <Direction direction, Round round>
LoopResult loop(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                const ValueCell* bound = nullptr) {
  ScanCursor& cursor = machine.cursor;
  if (!set_up(exit, second, stream, pointer, direction, cursor)) return LoopResult::failed;
  if (!go_round<round>(cursor, bound ? bound->pointer : Mark())) return LoopResult::next;
  cut();
  machine.trail = true;
  machine.pending_label = body;
  pointer.pointer = cursor.mark;
  return LoopResult::pending;
}

// Past the limit in the direction of the step.
bool is_past(ValueCell& counter, ValueCell& limit, ValueCell& step) {
  const Comparison order = value_compare(var_ref(counter), var_ref(limit));
  return value_is_negative(var_ref(step)) ? order == Comparison::less : order == Comparison::greater;
}

void release(ValueCell& counter, ValueCell& limit, ValueCell& step) {
  var_release(counter);
  var_release(limit);
  var_release(step);
}

}  // namespace

LoopResult vloop_left(Label exit, Label second, Label body, Stream stream, ValueCell& pointer) {
  return loop<Direction::left, Round::mark>(exit, second, body, stream, pointer);
}
LoopResult vloop_right(Label exit, Label second, Label body, Stream stream, ValueCell& pointer) {
  return loop<Direction::right, Round::mark>(exit, second, body, stream, pointer);
}
LoopResult vloop_left_run(Label exit, Label second, Label body, Stream stream, ValueCell& pointer) {
  return loop<Direction::left, Round::run>(exit, second, body, stream, pointer);
}
LoopResult vloop_right_run(Label exit, Label second, Label body, Stream stream, ValueCell& pointer) {
  return loop<Direction::right, Round::run>(exit, second, body, stream, pointer);
}
LoopResult vloop_left_tok(Label exit, Label second, Label body, Stream stream, ValueCell& pointer) {
  return loop<Direction::left, Round::token>(exit, second, body, stream, pointer);
}
LoopResult vloop_right_tok(Label exit, Label second, Label body, Stream stream, ValueCell& pointer) {
  return loop<Direction::right, Round::token>(exit, second, body, stream, pointer);
}
LoopResult vloop_left_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer, ValueCell& bound) {
  return loop<Direction::left, Round::mark>(exit, second, body, stream, pointer, &bound);
}
LoopResult vloop_right_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer, ValueCell& bound) {
  return loop<Direction::right, Round::mark>(exit, second, body, stream, pointer, &bound);
}
LoopResult vloop_left_run_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                             ValueCell& bound) {
  return loop<Direction::left, Round::run>(exit, second, body, stream, pointer, &bound);
}
LoopResult vloop_right_run_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                              ValueCell& bound) {
  return loop<Direction::right, Round::run>(exit, second, body, stream, pointer, &bound);
}
LoopResult vloop_left_tok_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                             ValueCell& bound) {
  return loop<Direction::left, Round::token>(exit, second, body, stream, pointer, &bound);
}
LoopResult vloop_right_tok_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                              ValueCell& bound) {
  return loop<Direction::right, Round::token>(exit, second, body, stream, pointer, &bound);
}

void cut_set_label(Label label) {
  machine.current_label = label;
  cut();
  machine.trail = false;
}

LoopResult set_labels(Label exit, Label second) {
  set_loop_labels(exit, second);
  cut();
  return LoopResult::pending;
}

LoopResult for_init(Label exit, Label second, ValueCell& counter, ValueCell& initial) {
  var_assign(counter, initial);
  set_loop_labels(exit, second);
  cut();
  return LoopResult::pending;
}

LoopResult loop_test(ValueCell& counter, ValueCell& limit) {
  cmp_vars(counter, limit);
  if (machine.comparison != Comparison::equal) return LoopResult::next;
  machine.pending_label = machine.current_label;
  return LoopResult::pending;
}

LoopResult for_step(Label exit, Label second, ValueCell& counter, ValueCell& limit, ValueCell& step) {
  set_loop_labels(exit, second);
  machine.trail = false;
  const TypedRef count = var_ref(counter);
  const double before = value_number(count);
  value_add(count, var_ref(step));
  const bool wrapped = (value_number(count) - before) * value_number(var_ref(step)) < 0;
  const bool past = wrapped || is_past(counter, limit, step);
  release(counter, limit, step);
  return past ? LoopResult::next : LoopResult::pending;
}

LoopResult for_test_step(ValueCell& counter, ValueCell& limit, ValueCell& step) {
  machine.trail = false;
  const bool past = is_past(counter, limit, step);
  release(counter, limit, step);
  if (!past) return LoopResult::next;
  machine.pending_label = machine.current_label;
  return LoopResult::pending;
}

}  // namespace narrex
